// The folder of the test fixture files (tests/fixtures of the checkout).
#pragma once

#include <string>

namespace owtest {

// Absolute path, without a trailing "/".
std::string FixturesDir();

}  // namespace owtest
