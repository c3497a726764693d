#include "toolrun.h"

#include <getopt.h>

namespace owtest {

int RunTool(int (*toolMain)(int, char**), const char* program, const std::vector<std::string>& args)
{
    std::vector<std::string> store{program};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : store) {
        argv.push_back(&s[0]);
    }
    argv.push_back(nullptr);
    optind = 0;  // a fresh start of option reading, glibc's full reset
    return toolMain(static_cast<int>(store.size()), argv.data());
}

}  // namespace owtest
