// The ini-file functions on capability-file text.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tempdir.h"
#include "vbasefile.h"

namespace {

const char kCapText[] =
    "[Acme*AC-100]\n"
    "{BasicSettings}\n"
    "\tvendor = Acme\n"
    "\tpan = yes\n"
    "\ttilt=yes\r\n"
    "\tzoom  =  no \n"
    "\n"
    "{stream_1}\n"
    "\tpan = step\n";

class VbaseFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.Path() + "/cap.conf";
        dir.WriteFile(path, kCapText);
        ASSERT_EQ(0, chmod(path.c_str(), 0640));
    }
    std::string Get(const char* key, int size = 512)
    {
        char buf[512] = "unchanged";
        const int ret = VBASEFileGetKeyValue(path.c_str(), key, buf, size, 0);
        return std::to_string(ret) + ":" + (ret > 0 ? buf : "");
    }
    owtest::TempDir dir;
    std::string path;
};

TEST_F(VbaseFileTest, ValuesAreFoundByKeyWhateverTheLayout)
{
    EXPECT_EQ("4:yes", Get("pan"));  // the first line of the key
    EXPECT_EQ("4:yes", Get("tilt"));
    EXPECT_EQ("3:no", Get("zoom"));
    EXPECT_EQ("0:", Get("ptz_speed_max"));
    EXPECT_EQ("3:Ac", Get("vendor", 3));  // cut to the buffer
    path += ".missing";
    EXPECT_EQ("-1:", Get("pan"));
}

TEST_F(VbaseFileTest, AReplacedValueKeepsItsLineAndTheFileItsModeAndOwner)
{
    struct stat before;
    ASSERT_EQ(0, stat(path.c_str(), &before));
    EXPECT_EQ(0, VBASEFileSetKeyValue(path.c_str(), "pan", "continuous", "%s= %s\n"));
    // A new file renamed over the old one (checked after one change: later changes may get the
    // freed inode number back).
    struct stat first;
    ASSERT_EQ(0, stat(path.c_str(), &first));
    EXPECT_NE(before.st_ino, first.st_ino);
    EXPECT_EQ(0, VBASEFileSetKeyValue(path.c_str(), "tilt", "step", "%s= %s\n"));
    EXPECT_EQ(0, VBASEFileSetKeyValue(path.c_str(), "zoom", "continuous", "%s= %s\n"));
    EXPECT_EQ("[Acme*AC-100]\n{BasicSettings}\n\tvendor = Acme\n\tpan = continuous\n\ttilt=step\r\n"
              "\tzoom  =  continuous \n\n{stream_1}\n\tpan = step\n",
              dir.ReadFile(path));
    struct stat after;
    ASSERT_EQ(0, stat(path.c_str(), &after));
    EXPECT_EQ(0640u, after.st_mode & 07777);
    EXPECT_EQ(before.st_uid, after.st_uid);
    EXPECT_EQ(before.st_gid, after.st_gid);
}

TEST_F(VbaseFileTest, ANewKeyEndsTheBasicSettingsBlockInTheGivenFormat)
{
    EXPECT_EQ(0, VBASEFileSetKeyValue(path.c_str(), "ptz_speed_max", "1", "%s = %s\n"));
    EXPECT_EQ("[Acme*AC-100]\n{BasicSettings}\n\tvendor = Acme\n\tpan = yes\n\ttilt=yes\r\n\tzoom  =  no \n"
              "ptz_speed_max = 1\n\n{stream_1}\n\tpan = step\n",
              dir.ReadFile(path));

    // Without a basic-settings sub-section: the first block; a last line without a line end
    // gets one before the new line.
    dir.WriteFile(path, "# note\n[Acme*AC-1]\npan = yes\n[Acme*AC-2]\npan = no");
    EXPECT_EQ(0, VBASEFileSetKeyValue(path.c_str(), "ptz_speed_max", "1", "%s = %s\n"));
    EXPECT_EQ("# note\n[Acme*AC-1]\npan = yes\nptz_speed_max = 1\n[Acme*AC-2]\npan = no", dir.ReadFile(path));
    dir.WriteFile(path, "pan = no");
    EXPECT_EQ(0, VBASEFileSetKeyValue(path.c_str(), "tilt", "step", "%s= %s\n"));
    EXPECT_EQ("pan = no\ntilt= step\n", dir.ReadFile(path));
}

TEST_F(VbaseFileTest, RemovingTakesTheFirstLineOfTheKeyOnly)
{
    EXPECT_EQ(0, VBASEFileRemoveKey(path.c_str(), "pan"));
    EXPECT_EQ(0, VBASEFileRemoveKey(path.c_str(), "ptz_continuous_move"));  // absent: nothing to do
    EXPECT_EQ("[Acme*AC-100]\n{BasicSettings}\n\tvendor = Acme\n\ttilt=yes\r\n\tzoom  =  no \n\n{stream_1}\n"
              "\tpan = step\n",
              dir.ReadFile(path));
}

TEST_F(VbaseFileTest, RefusesWhatWouldAddLinesAndFilesThatAreNotRegular)
{
    EXPECT_EQ(-1, VBASEFileSetKeyValue(path.c_str(), "pan", "yes\n[Evil*X]", "%s = %s\n"));
    EXPECT_EQ(-1, VBASEFileSetKeyValue(path.c_str(), "new\nkey", "1", "%s = %s\n"));
    EXPECT_EQ(kCapText, dir.ReadFile(path));

    const std::string link = dir.Path() + "/link.conf";
    ASSERT_EQ(0, symlink(path.c_str(), link.c_str()));
    EXPECT_EQ(-1, VBASEFileSetKeyValue(link.c_str(), "pan", "step", "%s = %s\n"));
    EXPECT_EQ(-1, VBASEFileRemoveKey(link.c_str(), "pan"));
    EXPECT_EQ(kCapText, dir.ReadFile(path));
    EXPECT_EQ(-1, VBASEFileSetKeyValue(dir.Path().c_str(), "pan", "step", "%s = %s\n"));
}

}  // namespace
