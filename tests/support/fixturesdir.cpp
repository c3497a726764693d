// The only unit that sees the checkout's absolute path (OW_TEST_FIXTURES_DIR, set on this file
// alone): every other unit compiles the same in any checkout, so a compiler cache serves a clone
// in another folder.
#include "fixturesdir.h"

namespace owtest {

std::string FixturesDir()
{
    return OW_TEST_FIXTURES_DIR;
}

std::string SupportDir()
{
    return OW_TEST_FIXTURES_DIR "/../support";
}

}  // namespace owtest
