// The detector classes the factories build, each with its maker: one sorted registry, the table
// of detectortable.cpp. A class not built yet keeps its row with an empty maker, so a decision
// that names it gives no detector.
#pragma once

#include <vector>

#include "factory/detectorregistry.h"

// Rows sorted by class name (byte order), each name once; looked up by whole, exact name.
class DetectorRegistry {
public:
    explicit DetectorRegistry(std::vector<DetectorRow> rows);
    // Null when the name has no row or no detector yet.
    DetectorMaker Find(const char* name) const;
    const std::vector<DetectorRow>& Rows() const { return m_Rows; }
    // Whether the rows were given sorted and without repeats.
    bool IsSortedUnique() const { return m_blSortedUnique; }

private:
    std::vector<DetectorRow> m_Rows;
    bool m_blSortedUnique;
};

// The pack's registry: every detector class, with the detectors built so far.
const DetectorRegistry& BuiltinDetectorRegistry();
// The registry in force: the built-in one unless a test installed another. Install returns
// the previous one (null: the built-in one).
const DetectorRegistry& ActiveDetectorRegistry();
const DetectorRegistry* InstallDetectorRegistry(const DetectorRegistry* registry);
