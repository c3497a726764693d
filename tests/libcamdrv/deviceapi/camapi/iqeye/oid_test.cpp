// The object-identifier requests every IQEYE generation speaks: reads in byte order of the
// identifiers, replies with line ends of either kind, a missing identifier (8 for generations
// 1 to 4, empty for generation 5), writes of the changed identifiers only, and the frame
// period of the server-push path.
#include <gtest/gtest.h>

#include "deviceapi/camapi/iqeye/iqeyeoid.h"
#include "iqeyerig.h"

namespace {

using owtest::FakeReply;
using OidRig = owtest::DriverRig<DeviceAPI>;

TEST(IqeyeOid, ReadsInIdentifierOrderAndStopsAtTheFirstMissingOne)
{
    struct Case {
        const char* name;
        const iqeye::OidForm& form;
        const char* reply;
        int ret;
        iqeye::OidMap after;
    };
    const Case cases[] = {
        {"all found, line ends CR LF", iqeye::kGen2Form, "2.4=IQ732N\r\n1.2.10=xlow\r\n1.2.6.1=0\r\n1.2.7=60\r\n", 0,
         {{"1.2.10", "xlow"}, {"1.2.6.1", "0"}, {"1.2.7", "60"}}},
        {"the second missing: the first stored, the third as given", iqeye::kGen1Form,
         "2.4=IQ041S\n1.2.10=xlow\n1.2.7=60\n", RET_CAMAPI_KEY_NOT_FOUND,
         {{"1.2.10", "xlow"}, {"1.2.6.1", "keep"}, {"1.2.7", "keep"}}},
        {"generation 5: a missing identifier reads as empty", iqeye::kGen5Form, "1.2.10=xlow\n1.2.7=60\n", 0,
         {{"1.2.10", "xlow"}, {"1.2.6.1", ""}, {"1.2.7", "60"}}},
        {"a line with a prefix before the identifier serves", iqeye::kGen4Form,
         "x1.2.10=low\n1.2.6.1 = \"3\"\n1.2.7=60\n", 0, {{"1.2.10", "low"}, {"1.2.6.1", "3"}, {"1.2.7", "60"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OidRig rig;
        rig.dev.On("GET", "/get.oid").Reply(FakeReply::Ok(c.reply));
        iqeye::OidMap oids{{"1.2.6.1", "keep"}, {"1.2.7", "keep"}, {"1.2.10", "keep"}};
        iqeye::OidEdit edit(rig.api, c.form);
        EXPECT_EQ(c.ret, edit.Read(oids));
        EXPECT_EQ(c.after, oids);
        EXPECT_EQ(std::vector<std::string>{"GET /get.oid?2.4&1.2.10&1.2.6.1&1.2.7"}, rig.Targets());
    }
}

TEST(IqeyeOid, WritesChangedAndUnreadIdentifiersInOneRequest)
{
    OidRig rig;
    rig.dev.On("GET", "/get.oid").Reply(FakeReply::Ok("1.2.10=xlow\r\n1.2.31=0\r\n"));
    rig.dev.On("GET", "/set.oid").Reply(FakeReply::Ok());
    iqeye::OidMap oids{{"1.2.10", ""}, {"1.2.31", ""}};
    iqeye::OidEdit edit(rig.api, iqeye::kGen1Form);
    ASSERT_EQ(0, edit.Read(oids));
    EXPECT_EQ(0, edit.Write(oids));
    EXPECT_FALSE(edit.Wrote());
    oids["1.2.31"] = "7.5";
    oids["1.2.6.1"] = "0";
    EXPECT_EQ(0, edit.Write(oids));
    EXPECT_TRUE(edit.Wrote());
    EXPECT_EQ(0, iqeye::SetOids(rig.api, iqeye::kGen5Form, {}));
    EXPECT_EQ(0, iqeye::SetSensorMode(rig.api, "mode9"));
    EXPECT_EQ((std::vector<std::string>{"GET /get.oid?2.4&1.2.10&1.2.31", "GET /set.oid?OidTR1.2.31=7.5&OidTR1.2.6.1=0",
                                        "GET /set.oid", "GET /set.oid?OidSB1.17.2.6=mode9"}),
              rig.Targets());
}

TEST(IqeyeOid, FailuresAreTheRequestResults)
{
    OidRig rig;
    rig.dev.On("GET", "/get.oid").Reply(FakeReply::Status(401, ""));
    rig.dev.On("GET", "/set.oid").Reply(FakeReply::Status(500, ""));
    iqeye::OidMap oids{{"1.2.10", "keep"}};
    iqeye::OidEdit edit(rig.api, iqeye::kGen1Form);
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, edit.Read(oids));
    EXPECT_EQ("keep", oids["1.2.10"]);
    std::string value = "keep";
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, iqeye::GetOid(rig.api, iqeye::kGen5Form, "1.17.3.1", value));
    EXPECT_EQ("keep", value);
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, iqeye::SetOids(rig.api, iqeye::kGen2Form, {{"1.2.7", "20"}}));
}

TEST(IqeyeOid, FramePeriodAndMotionValues)
{
    const std::pair<const char*, const char*> periods[] = {
        {"30", "0.033"}, {"1", "1.000"}, {"7.5", "0.143"}, {"", "1.000"}, {"0", "1.000"}, {"-3", "1.000"}, {"10", "0.100"}};
    for (const auto& p : periods) {
        EXPECT_EQ(p.second, iqeye::FramePeriod(p.first)) << p.first;
    }
    const std::pair<int, const char*> sensitivities[] = {{0, "255"}, {1, "253"}, {20, "204"}, {50, "128"}, {100, "1"}};
    for (const auto& s : sensitivities) {
        EXPECT_EQ(s.second, iqeye::MotionSensitivityValue(s.first)) << s.first;
    }
    const std::pair<int, const char*> fractions[] = {{35, "0.35"}, {0, "0"}, {5, "0.05"}, {50, "0.5"}, {100, "0.01"}, {250, "0.01"}};
    for (const auto& f : fractions) {
        EXPECT_EQ(f.second, iqeye::MotionFractionValue(f.first)) << f.first;
    }
    int s = 0;
    int p = 0;
    EXPECT_FALSE(iqeye::MotionParams({{1, "50"}}, s, p));
    EXPECT_FALSE(iqeye::MotionParams({{2, "50"}}, s, p));
    EXPECT_TRUE(iqeye::MotionParams({{1, "50x"}, {2, ""}}, s, p));
    EXPECT_EQ(50, s);
    EXPECT_EQ(0, p);
}

}  // namespace
