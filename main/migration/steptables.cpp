#include "migration/steptables.h"

#include <vector>

namespace {

// The range tables one after the other, ended by one null step.
template <typename Entry>
std::vector<Entry> Join(std::initializer_list<const Entry*> ranges)
{
    std::vector<Entry> all;
    for (const Entry* range : ranges) {
        for (const Entry* e = range; e->pFuncUpdate; ++e) {
            all.push_back(*e);
        }
    }
    all.push_back(Entry{0, nullptr});
    return all;
}

const std::vector<PackAdvance::UPD_LIST> gUpgrade =
    Join<PackAdvance::UPD_LIST>({PackAdvance::kSteps0083To0539, PackAdvance::kSteps0562To2321,
                                 PackAdvance::kSteps2350To2765, PackAdvance::kSteps2795To5714});
const std::vector<PackRevert::UPD_LIST> gDowngrade =
    Join<PackRevert::UPD_LIST>({PackRevert::kSteps0083To0539, PackRevert::kSteps0562To2321,
                                PackRevert::kSteps2350To2765, PackRevert::kSteps2795To5714});

}  // namespace

namespace PackAdvance {
const UPD_LIST* const grgOstDBUpgradeAction = gUpgrade.data();
}
namespace PackRevert {
const UPD_LIST* const grgOstDBDowngradeAction = gDowngrade.data();
}
