#include "packrevert.h"

#include <cstdio>

#include "migration/steptables.h"
#include "migration/walk.h"
#include "vbasebanner.h"

int PackRevertMain(int argc, char** argv)
{
    Migration::SetToolName("packrevert");
    if (argc != 2) {
        VBASEPrintBanner("packrevert");
        std::printf("Usage:\npackrevert [pre-downgrade-version]\n");
        std::fflush(stdout);
        return 1;
    }
    const uint32_t version = Migration::ParseVersion(argv[1]);
    Migration::Log("main", "DP downgrade target version: %u\n", version);
    return Migration::WalkDowngrade(PackRevert::grgOstDBDowngradeAction, version);
}
