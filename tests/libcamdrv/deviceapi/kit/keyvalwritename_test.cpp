// The write name of a key=value page: a page that writes a key under another name than the one
// it reads (a prefix added, as "OidTR" + identifier, or a leading "root." dropped) compares the
// values under the read name and writes only the changed keys under the written name.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using WriteNameRig = owtest::DriverRig<DeviceAPI>;

TEST(KeyValWriteName, ChangedKeysAreWrittenUnderTheWriteName)
{
    struct Case {
        const char* name;
        const char* get;
        const char* reply;
        const char* drop;
        const char* add;
        std::vector<std::pair<std::string, std::string>> wants;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"identifiers read bare, written with a prefix", "/get.oid?2.4",
         "2.4=IQ732N\r\n1.2.10=xlow\r\n1.2.31=5\r\n1.2.6.1=7.5\r\n", "", "OidTR",
         {{"1.2.10", "high"}, {"1.2.31", "5"}, {"1.2.6.1", "7.5"}}, 0,
         {"GET /get.oid?2.4&1.2.10&1.2.31&1.2.6.1", "GET /set.oid?OidTR1.2.10=high"}},
        {"values written as they compare, one request for several", "/get.oid?2.4",
         "1.2.10=xlow\n1.2.31=0\n", "", "OidTR", {{"1.2.10", "xlow"}, {"1.2.31", "7.5"}}, 0,
         {"GET /get.oid?2.4&1.2.10&1.2.31", "GET /set.oid?OidTR1.2.31=7.5"}},
        {"nothing changed under the read name: no write", "/get.oid?2.4", "1.2.10=xlow\n", "", "OidTR",
         {{"1.2.10", "xlow"}}, 0, {"GET /get.oid?2.4&1.2.10"}},
        {"a leading prefix dropped", "/get.cgi", "root.Image.Fps=30\nroot.Image.Text=Gate\n", "root.", "",
         {{"root.Image.Fps", "25"}, {"root.Image.Text", "a&b=1"}}, 0,
         {"GET /get.cgi?root.Image.Fps&root.Image.Text", "GET /set.oid?Image.Fps=25&Image.Text=a%26b%3D1"}},
        {"a key without the dropped prefix stays whole", "/get.cgi", "Image.Fps=30\n", "root.", "",
         {{"Image.Fps", "25"}}, 0, {"GET /get.cgi?Image.Fps", "GET /set.oid?Image.Fps=25"}},
        {"a missing key writes nothing", "/get.oid?2.4", "1.2.10=xlow\n", "", "OidTR",
         {{"1.2.10", "high"}, {"1.2.8", "1"}}, RET_CAMAPI_KEY_NOT_FOUND, {"GET /get.oid?2.4&1.2.10&1.2.8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteNameRig rig;
        const std::string getPath = std::string(c.get).substr(0, std::string(c.get).find('?'));
        rig.dev.On("GET", getPath).Reply(FakeReply::Ok(c.reply));
        rig.dev.On("GET", "/set.oid").Reply(FakeReply::Ok(""));
        kit::ParamEdit edit(rig.api, kit::KeyValPage(c.get, "/set.oid").AppendKeys().WriteName(c.drop, c.add));
        for (const auto& kv : c.wants) {
            edit.Want(kv.first, kv.second);
        }
        EXPECT_EQ(c.ret, edit.Commit());
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

TEST(KeyValWriteName, WrittenNameAndKeyOrder)
{
    kit::KeyValPage plain("/get", "/set");
    EXPECT_EQ("1.2.10", plain.WrittenName("1.2.10"));
    kit::KeyValPage oid("/get", "/set");
    oid.WriteName("", "OidSB");
    EXPECT_EQ("OidSB1.17.2.6", oid.WrittenName("1.17.2.6"));
    kit::KeyValPage root("/get", "/set");
    root.WriteName("root.", "");
    EXPECT_EQ("Image.Fps", root.WrittenName("root.Image.Fps"));
    EXPECT_EQ("rootImage", root.WrittenName("rootImage"));

    // Sorted by the names read, not by the names written.
    WriteNameRig rig;
    rig.dev.On("GET", "/get.cgi").Reply(FakeReply::Ok("b=1\nroot.a=2\n"));
    rig.dev.On("GET", "/set.cgi").Reply(FakeReply::Ok(""));
    kit::ParamEdit edit(rig.api, kit::KeyValPage("/get.cgi", "/set.cgi").WriteName("root.", "z.").SortKeys());
    edit.Want("root.a", "5").Want("b", "6");
    EXPECT_EQ(0, edit.Commit());
    EXPECT_EQ((std::vector<std::string>{"GET /get.cgi", "GET /set.cgi?z.b=6&z.a=5"}), rig.Targets());
}

// A setter that decides from values it reads: the keys read are not wanted, so only what it
// wants afterwards is written, under the write name, without a second read.
TEST(KeyValWriteName, KeysReadWithoutWantingThem)
{
    WriteNameRig rig;
    rig.dev.On("GET", "/get.oid").Reply(FakeReply::Ok("1.3.19=disabled\n1.11.1.7.1=disabled\n1.11.1.7.2=enabled\n"));
    rig.dev.On("GET", "/set.oid").Reply(FakeReply::Ok(""));
    kit::ParamEdit edit(rig.api, kit::KeyValPage("/get.oid?2.4", "/set.oid").AppendKeys().WriteName("", "OidTR"));
    ASSERT_EQ(0, edit.ReadKeys({"1.11.1.7.1", "1.11.1.7.2", "1.3.19"}));
    std::string value;
    ASSERT_EQ(0, edit.Current("1.11.1.7.2", value));
    EXPECT_EQ("enabled", value);
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, edit.Current("1.11.1.7.3", value));
    edit.Want("1.3.19", "enabled").Want("1.11.1.7.2", "enabled");
    EXPECT_EQ(0, edit.Commit());
    EXPECT_EQ((std::vector<std::string>{"GET /get.oid?2.4&1.11.1.7.1&1.11.1.7.2&1.3.19", "GET /set.oid?OidTR1.3.19=enabled"}),
              rig.Targets());
}

}  // namespace
