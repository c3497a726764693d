// EverFocus cameras: an HTTP reply that never ends, made of fixed-size 308-byte event records.
// Only two bytes of a record are read: the input state at 48 and the motion state at 56 (1
// active). The camera's detectors share one stream: the first reads it and hands each record to
// the others.
#pragma once

#include "stream/binstreamdetector.h"

// Motion: byte 56 of each record.
class EverFocusMD : public BinStreamDetector {
public:
    explicit EverFocusMD(const DetHandlerSet& set);
    ~EverFocusMD() override;

    bool IsTrig(const char* data, int length, int& level) override;
};
