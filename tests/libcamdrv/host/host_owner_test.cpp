#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "utils/dputils.h"
#include "korvuser.h"
#include "logcapture.h"
#include "tempdir.h"

namespace {

const char* const kPasswd =
    "root:x:0:0:root:/root:/bin/bash\n"
    "Ostwatchx:x:4000:4000::/:/bin/false\n"
    "Ostwatch:x:4321:4322:Recorder:/var/packages/Ostwatch:/sbin/nologin\n";

struct stat StatOf(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st;
}

}  // namespace

TEST(HostOwnerTest, AccountLookupReadsTheAccountFile)
{
    owtest::TempDir dir;
    dir.WriteFile("/etc/passwd", kPasswd);
    uid_t uid = 0;
    gid_t gid = 0;
    ASSERT_EQ(0, KORVUserGetUGID("Ostwatch", &uid, &gid));
    EXPECT_EQ(4321u, uid);
    EXPECT_EQ(4322u, gid);
    EXPECT_EQ(-1, KORVUserGetUGID("Ostwat", &uid, &gid));
    EXPECT_EQ(-1, KORVUserGetUGID("", &uid, &gid));
}

TEST(HostOwnerTest, GivesTheFileToTheServiceAccount)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "changing a file's owner needs root";
    }
    owtest::TempDir dir;
    dir.WriteFile("/etc/passwd", kPasswd);
    dir.WriteFile("cap.conf", "[BasicSettings]\n");
    const std::string path = dir.Path() + "/cap.conf";
    ASSERT_EQ(0, chown(path.c_str(), 0, 0));
    owtest::LogCapture log;
    SetFileOwnerToOW(path);
    EXPECT_EQ(4321u, StatOf(path).st_uid);
    EXPECT_EQ(4322u, StatOf(path).st_gid);
    // Already owned: nothing to do, nothing logged.
    SetFileOwnerToOW(path);
    EXPECT_EQ(4321u, StatOf(path).st_uid);
    EXPECT_EQ("", log.Text());
}

TEST(HostOwnerTest, FailuresAreLoggedOnly)
{
    owtest::TempDir dir;
    dir.WriteFile("cap.conf", "x");
    const std::string path = dir.Path() + "/cap.conf";
    const struct stat before = StatOf(path);
    {
        owtest::LogCapture log;
        dir.WriteFile("/etc/passwd", "root:x:0:0:root:/root:/bin/bash\n");
        SetFileOwnerToOW(path);
        EXPECT_TRUE(log.Contains("Failed to get Ostwatch Uid and Gid"));
        EXPECT_EQ(before.st_uid, StatOf(path).st_uid);
    }
    {
        owtest::LogCapture log;
        dir.WriteFile("/etc/passwd", kPasswd);
        SetFileOwnerToOW(dir.Path() + "/missing.conf");
        EXPECT_TRUE(log.Contains("Failed to stat file [" + dir.Path() + "/missing.conf] with errno [2]"));
    }
}
