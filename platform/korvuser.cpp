#include "korvuser.h"

#include <pwd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "owpaths.h"

int KORVUserGetUGID(const char* name, uid_t* uid, gid_t* gid)
{
    if (!name || !*name || !uid || !gid) {
        return -1;
    }
    FILE* file = fopen(OWPaths::Resolve("/etc/passwd").c_str(), "re");
    if (!file) {
        return -1;
    }
    std::vector<char> buf(16384);
    passwd entry;
    passwd* result = nullptr;
    int ret = -1;
    while (fgetpwent_r(file, &entry, buf.data(), buf.size(), &result) == 0 && result) {
        if (strcmp(result->pw_name, name) == 0) {
            *uid = result->pw_uid;
            *gid = result->pw_gid;
            ret = 0;
            break;
        }
    }
    fclose(file);
    return ret;
}
