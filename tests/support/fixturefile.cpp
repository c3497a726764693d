#include "fixturefile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "fixturesdir.h"

namespace owtest {

std::string ReadFixture(const std::string& relPath)
{
    std::ifstream in(FixturesDir() + "/" + relPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << "fixture " << relPath << " missing or empty";
    return text.str();
}

void CopyFixtures(const std::string& relDir, const std::string& toDir)
{
    namespace fs = std::filesystem;
    fs::create_directories(toDir);
    for (const fs::directory_entry& e : fs::directory_iterator(FixturesDir() + "/" + relDir)) {
        if (e.is_regular_file()) {
            fs::copy_file(e.path(), fs::path(toDir) / e.path().filename(), fs::copy_options::overwrite_existing);
        }
    }
}

}  // namespace owtest
