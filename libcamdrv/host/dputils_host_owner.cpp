// Handing files the pack writes to the recorder's service account.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "utils/dputils.h"
#include "korvuser.h"
#include "owdebuglog.h"

namespace {
const char* const kServiceAccount = "Ostwatch";
}  // namespace

void SetFileOwnerToOW(const std::string& path)
{
    uid_t uid = 0;
    gid_t gid = 0;
    if (KORVUserGetUGID(kServiceAccount, &uid, &gid) != 0) {
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_NOTICE, "Failed to get Ostwatch Uid and Gid\n");
        return;
    }
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        const int error = errno;
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_ERROR, "Failed to stat file [%s] with errno [%d]\n",
              path.c_str(), error);
        return;
    }
    if (st.st_uid == uid && st.st_gid == gid) {
        return;
    }
    if (chown(path.c_str(), uid, gid) != 0) {
        const char* error = strerror(errno);
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_NOTICE, "Failed to chown: %s\n", error);
    }
}
