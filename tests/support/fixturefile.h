// Fixture files read whole, and fixture folders copied into a test's folder.
#pragma once

#include <string>

namespace owtest {

// The bytes of tests/fixtures/<relPath>; a missing or empty file fails the test.
std::string ReadFixture(const std::string& relPath);

// Copies the regular files of tests/fixtures/<relDir> into `toDir` (created when missing).
void CopyFixtures(const std::string& relDir, const std::string& toDir);

}  // namespace owtest
