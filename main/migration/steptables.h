// The step tables of the two tools. The database steps live in one file per version range
// (steps_<first>_<last>.cpp), each holding the packadvance and the packrevert steps of its
// range and one table of each, in stored order, ended by an entry whose step is null. The
// tools' tables are those range tables one after the other.
#pragma once

#include "migration/migrationstep.h"

namespace PackAdvance {
extern const UPD_LIST kSteps0083To0539[];
extern const UPD_LIST kSteps0562To2321[];
extern const UPD_LIST kSteps2350To2765[];
extern const UPD_LIST kSteps2795To5714[];

// The whole database table and the capability-file table, each ended by a null step.
extern const UPD_LIST* const grgOstDBUpgradeAction;
extern const UPD_LIST grgOstRemoteCapUpgradeAction[];
}  // namespace PackAdvance

namespace PackRevert {
extern const UPD_LIST kSteps0083To0539[];
extern const UPD_LIST kSteps0562To2321[];
extern const UPD_LIST kSteps2350To2765[];
extern const UPD_LIST kSteps2795To5714[];

extern const UPD_LIST* const grgOstDBDowngradeAction;
}  // namespace PackRevert
