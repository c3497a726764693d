#include "migration/walk.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Migration {

int WalkUpgrade(const PackAdvance::UPD_LIST* table, uint32_t version)
{
    int ret = 0;
    for (const PackAdvance::UPD_LIST* e = table; e->pFuncUpdate; ++e) {
        if ((e->orgVersion == 0 || e->orgVersion > version) && e->pFuncUpdate() < 0) {
            ret = -1;
        }
    }
    return ret;
}

int WalkDowngrade(const PackRevert::UPD_LIST* table, uint32_t version)
{
    std::vector<const PackRevert::UPD_LIST*> run;
    for (const PackRevert::UPD_LIST* e = table; e->pFuncUpdate; ++e) {
        if (e->OrgVersion == 0 || e->OrgVersion > version) {
            run.push_back(e);
        }
    }
    std::stable_sort(run.begin(), run.end(), [](const PackRevert::UPD_LIST* a, const PackRevert::UPD_LIST* b) {
        return a->OrgVersion > b->OrgVersion;
    });
    int ret = 0;
    for (const PackRevert::UPD_LIST* e : run) {
        if (e->pFuncUpdate() < 0) {
            ret = -1;
        }
    }
    return ret;
}

uint32_t ParseVersion(const char* text)
{
    return static_cast<uint32_t>(std::strtol(text, nullptr, 10));
}

}  // namespace Migration
