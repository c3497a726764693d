// Blanks a command-line argument in place once it has been read (a password given with -u),
// so that it no longer shows in the process list.
#pragma once

#include <cstring>

inline void ScrubArg(char* arg)
{
    if (arg) {
        memset(arg, 'x', strlen(arg));
    }
}
