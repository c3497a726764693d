// The folder of the test fixture files (tests/fixtures of the checkout).
#pragma once

#include <string>

namespace owtest {

// Absolute path, without a trailing "/".
std::string FixturesDir();
// The folder of the test kit's own files (tests/support: helper scripts), the same way.
std::string SupportDir();

}  // namespace owtest
