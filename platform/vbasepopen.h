// The program runner of the maker's platform library: like popen, but the program is started
// directly (fork and exec, no shell) with its arguments as a list, so no argument text is ever
// read as shell syntax.
#pragma once

#include <cstdio>

// Starts `path` with the arguments that follow (each one argument of the program, the list
// ended by a null pointer; the program's own name is `path`) and returns a stream of its
// standard output. Only mode "r" is supported. Null on failure (errno set); a program that
// cannot be executed gives a stream that ends at once and exit status 127.
FILE* VBASEPopen(const char* path, const char* mode, ...) __attribute__((sentinel));

// Closes a stream of VBASEPopen and waits for its program; the wait status, or -1 for a
// stream that VBASEPopen did not open.
int VBASEPclose(FILE* stream);
