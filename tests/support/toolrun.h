// A command-line tool's entry function called in-process, as a new process would run it.
#pragma once

#include <string>
#include <vector>

namespace owtest {

// Calls `toolMain` with the program name and the arguments, option reading (getopt) reset first.
int RunTool(int (*toolMain)(int, char**), const char* program, const std::vector<std::string>& args);

}  // namespace owtest
