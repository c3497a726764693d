// The user and group lookup of the maker's platform library. This stand-in reads the
// machine's account file "/etc/passwd" (through OWPaths, so tests can give their own).
#pragma once

#include <sys/types.h>

// The user id and the primary group id of account `name`; 0, or -1 when the account is not
// listed or the file cannot be read.
int KORVUserGetUGID(const char* name, uid_t* uid, gid_t* gid);
