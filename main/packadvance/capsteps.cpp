// The capability-file steps: the PTZ keys of the recorder's capability files brought forward.
#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>

#include "migration/migrationstep.h"
#include "migration/steptables.h"
#include "packadvance.h"
#include "vbasefile.h"

namespace PackAdvance {

std::string gstrRemoteCapDir;

namespace {

const size_t kPathBytes = 512;
const size_t kValueBytes = 512;

// Calls `fn` with the path of every regular file of the capability folder. -1 when no folder
// is set or its name does not fit; 0 when it cannot be opened; else what `fn` returns (a
// negative result ends the pass at once).
int ForEachCapFile(const char* func, const std::function<int(const std::string&)>& fn)
{
    if (gstrRemoteCapDir.empty()) {
        return -1;
    }
    if (gstrRemoteCapDir.size() > kPathBytes - 1) {
        Migration::Log(func, "Capability folder name too long: %s\n", gstrRemoteCapDir.c_str());
        return -1;
    }
    DIR* dir = opendir(gstrRemoteCapDir.c_str());
    if (!dir) {
        return 0;
    }
    int ret = 0;
    while (const dirent* entry = readdir(dir)) {
        if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, "..")) {
            continue;
        }
        const std::string path = gstrRemoteCapDir + "/" + entry->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        if (fn(path) < 0) {
            ret = -1;
            break;
        }
    }
    closedir(dir);
    return ret;
}

}  // namespace

std::string GetConfKeyValue(const std::string& strFilePath, const std::string& strKey)
{
    char value[kValueBytes] = {0};
    if (VBASEFileGetKeyValue(strFilePath.c_str(), strKey.c_str(), value, kValueBytes, 0) >= 1) {
        return value;
    }
    return "";
}

int UpgradeOnvifConfForPtzContinuousMove()
{
    return ForEachCapFile(__func__, [](const std::string& path) {
        bool blContinuous = false;
        if (GetConfKeyValue(path, "ptz_continuous_move") == "yes") {
            if (VBASEFileRemoveKey(path.c_str(), "ptz_continuous_move") < 0) {
                return -1;
            }
            blContinuous = true;
        }
        for (const char* key : {"pan", "tilt", "zoom"}) {
            if (GetConfKeyValue(path, key) == "yes") {
                VBASEFileSetKeyValue(path.c_str(), key, blContinuous ? "continuous" : "step", "%s= %s\n");
            }
        }
        return 0;
    });
}

int UpgradeOnvifConfForContinuousPtzSpeed()
{
    return ForEachCapFile(__func__, [](const std::string& path) {
        if (!GetConfKeyValue(path, "ptz_speed_max").empty()) {
            return 0;
        }
        if (GetConfKeyValue(path, "pan") == "continuous" || GetConfKeyValue(path, "tilt") == "continuous") {
            VBASEFileSetKeyValue(path.c_str(), "ptz_speed_max", "1", "%s = %s\n");
        }
        return 0;
    });
}

const UPD_LIST grgOstRemoteCapUpgradeAction[] = {
    {68, UpgradeOnvifConfForPtzContinuousMove},
    {80, UpgradeOnvifConfForContinuousPtzSpeed},
    {0, nullptr},
};

}  // namespace PackAdvance
