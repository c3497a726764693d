#include <algorithm>
#include <atomic>
#include <cstring>

#include "factory/detectortable.h"

namespace {

bool RowLess(const DetectorRow& a, const DetectorRow& b) { return std::strcmp(a.name, b.name) < 0; }

std::atomic<const DetectorRegistry*> g_Installed{nullptr};

}  // namespace

DetectorRegistry::DetectorRegistry(std::vector<DetectorRow> rows)
    : m_Rows(std::move(rows)), m_blSortedUnique(std::adjacent_find(m_Rows.begin(), m_Rows.end(),
                                                                    [](const DetectorRow& a, const DetectorRow& b) {
                                                                        return !RowLess(a, b);
                                                                    }) == m_Rows.end())
{
    if (!m_blSortedUnique) {
        // Lookups stay correct whatever order the rows came in; the first of a repeated name wins.
        std::stable_sort(m_Rows.begin(), m_Rows.end(), RowLess);
        m_Rows.erase(std::unique(m_Rows.begin(), m_Rows.end(),
                                 [](const DetectorRow& a, const DetectorRow& b) { return !RowLess(a, b); }),
                     m_Rows.end());
    }
}

DetectorMaker DetectorRegistry::Find(const char* name) const
{
    if (!name) {
        return nullptr;
    }
    const DetectorRow key{name, nullptr};
    const auto it = std::lower_bound(m_Rows.begin(), m_Rows.end(), key, RowLess);
    if (it == m_Rows.end() || std::strcmp(it->name, name) != 0) {
        return nullptr;
    }
    return it->make;
}

const DetectorRegistry& ActiveDetectorRegistry()
{
    const DetectorRegistry* r = g_Installed.load();
    return r ? *r : BuiltinDetectorRegistry();
}

const DetectorRegistry* InstallDetectorRegistry(const DetectorRegistry* registry)
{
    return g_Installed.exchange(registry);
}
