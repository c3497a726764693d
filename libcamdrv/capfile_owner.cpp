// Ownership of the files and folders the pack creates for the recorder.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "capfile.h"
#include "owdebuglog.h"

namespace {

const char* const kServiceAccount = "Ostwatch";

bool GetServiceIds(uid_t& uid, gid_t& gid)
{
    struct passwd pw;
    struct passwd* pResult = nullptr;
    std::vector<char> buf(16384);
    if (getpwnam_r(kServiceAccount, &pw, buf.data(), buf.size(), &pResult) != 0 || !pResult) {
        return false;
    }
    uid = pw.pw_uid;
    gid = pw.pw_gid;
    return true;
}

}  // namespace

void SetFileOwnerToOW(const std::string& strPath)
{
    uid_t uid = 0;
    gid_t gid = 0;
    if (!GetServiceIds(uid, gid)) {
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_NOTICE, "Failed to get Ostwatch Uid and Gid\n");
        return;
    }
    struct stat st;
    if (stat(strPath.c_str(), &st) != 0) {
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_ERROR, "Failed to stat file [%s] with errno [%d]\n",
              strPath.c_str(), errno);
        return;
    }
    if (st.st_uid == uid && st.st_gid == gid) {
        return;
    }
    if (chown(strPath.c_str(), uid, gid) != 0) {
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_NOTICE, "Failed to chown: %m\n");
    }
}
