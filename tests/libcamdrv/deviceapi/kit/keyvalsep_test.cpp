// The key/value separator of a key=value page: pages that answer "key:value" or "KEY,value"
// lines are read with their own separator (the first one of a line splits it) and written as an
// ordinary query of the changed keys.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using KvSepRig = owtest::DriverRig<DeviceAPI>;

TEST(KeyValSep, RepliesReadWithTheirSeparator)
{
    struct Case {
        const char* name;
        char sep;
        bool caseFree;
        const char* reply;
        std::vector<std::pair<std::string, std::string>> wants;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"colon: only the changed key written", ':', false, "Brightness:3\r\nTime:12:30:00\r\n",
         {{"Brightness", "5"}, {"Time", "12:30:00"}}, 0,
         {"GET /get.cgi", "GET /set.cgi?Brightness=5"}},
        {"colon: the first colon splits, nothing changed", ':', false, "Time:12:30:00\n",
         {{"Time", "12:30:00"}}, 0, {"GET /get.cgi"}},
        {"comma: values with commas and equal signs", ',', false, "SENS,a=1,b\nMODE,on\n",
         {{"SENS", "a=1,b"}, {"MODE", "off"}}, 0, {"GET /get.cgi", "GET /set.cgi?MODE=off"}},
        {"comma: a line with '=' is not a comma key", ',', false, "MODE=on\n", {{"MODE", "off"}},
         RET_CAMAPI_KEY_NOT_FOUND, {"GET /get.cgi"}},
        {"comma with case-free ends", ',', true, "root.Video.FPS , 15\n", {{"video.fps", "30"}}, 0,
         {"GET /get.cgi", "GET /set.cgi?video.fps=30"}},
        {"the default stays '='", '=', false, "Brightness=3\n", {{"Brightness", "4"}}, 0,
         {"GET /get.cgi", "GET /set.cgi?Brightness=4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KvSepRig rig;
        rig.dev.On("GET", "/get.cgi").Reply(FakeReply::Ok(c.reply));
        rig.dev.On("GET", "/set.cgi").Reply(FakeReply::Ok(""));
        kit::KeyValPage page("/get.cgi", "/set.cgi");
        page.CaseFreeEnds(c.caseFree);
        if (c.sep != '=') {
            page.KeyValSep(c.sep);
        }
        kit::ParamEdit edit(rig.api, page);
        for (const auto& kv : c.wants) {
            edit.Want(kv.first, kv.second);
        }
        EXPECT_EQ(c.ret, edit.Commit());
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

TEST(KeyValSep, FindCaseFreeEndTakesTheSeparator)
{
    std::string value = "untouched";
    EXPECT_FALSE(kit::FindCaseFreeEnd("A.B:1\n", "b", value));
    EXPECT_EQ("untouched", value);
    EXPECT_TRUE(kit::FindCaseFreeEnd("A.B:1:2\n", "b", value, ':'));
    EXPECT_EQ("1:2", value);
    EXPECT_TRUE(kit::FindCaseFreeEnd("X=\"on\"\n", "x", value));
    EXPECT_EQ("on", value);
}

}  // namespace
