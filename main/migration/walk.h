// The walk of the tools over their step tables.
#pragma once

#include <cstdint>

#include "migration/migrationstep.h"

namespace Migration {

// Runs, in stored order, every entry before the first null step whose version is 0 or above
// `version` (unsigned). 0, or -1 when a step that ran failed; a failure does not stop the walk.
int WalkUpgrade(const PackAdvance::UPD_LIST* table, uint32_t version);

// The same for the revert table, newest version first (the entries of one version in stored
// order): a revert may look for values that only the reverts of later versions put back.
int WalkDowngrade(const PackRevert::UPD_LIST* table, uint32_t version);

// The version argument of the tools: base-10 strtol, used as unsigned 32-bit.
uint32_t ParseVersion(const char* text);

}  // namespace Migration
