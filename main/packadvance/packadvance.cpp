#include "packadvance.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "migration/steptables.h"
#include "migration/walk.h"
#include "owpaths.h"
#include "vbasebanner.h"

namespace {

void Usage()
{
    VBASEPrintBanner("packadvance");
    std::printf("Usage:\npackadvance {pre-upgrade-version}|{--updateCap remote-cap-dir}\n");
    std::fflush(stdout);
}

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int PackAdvanceMain(int argc, char** argv)
{
    using namespace PackAdvance;
    Migration::SetToolName("packadvance");
    gstrRemoteCapDir.clear();
    if (argc == 3 && !std::strcmp(argv[1], "--updateCap")) {
        gstrRemoteCapDir = argv[2];
        int ret = 0;
        for (const UPD_LIST* e = grgOstRemoteCapUpgradeAction; e->pFuncUpdate; ++e) {
            if (e->pFuncUpdate() < 0) {
                ret = -1;
            }
        }
        return ret;
    }
    if (argc != 2) {
        Usage();
        return 1;
    }
    const uint32_t version = Migration::ParseVersion(argv[1]);
    Migration::Log("main", "DP pre-upgrade version: %u\n", version);
    int ret = Migration::WalkUpgrade(grgOstDBUpgradeAction, version);
    if (IsDirectory(OWPaths::Resolve("/var/packages/Ostwatch/target/@ostwatch"))) {
        gstrRemoteCapDir = OWPaths::Resolve("/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo");
    }
    if (Migration::WalkUpgrade(grgOstRemoteCapUpgradeAction, version) < 0) {
        ret = -1;
    }
    return ret;
}
