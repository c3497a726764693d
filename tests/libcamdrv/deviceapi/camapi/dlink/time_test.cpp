// The D-Link time synchronisation of every class that has one: without this NAS's address the
// camera keeps its time source and clock; daylight saving comes back after a failed step.
#include "deviceapi/camapi/dlink/dlinkdcsv9v2api.h"
#include "deviceapi/camapi/dlink/dlinknipcaapi.h"
#include "deviceapi/camapi/dlink/dlinknipcav2api.h"
#include "deviceapi/camapi/dlink/dlinknipcav4api.h"
#include "dlinktest.h"
#include "netns.h"

namespace {

// One class's run without a NAS address: "SetCamParam ForceSyncTime writes method".
template <typename Driver>
std::string DLinkNoNasRun(const std::string& fixture, const std::string& page, const std::string& methodKey,
                          const std::string& method)
{
    dlinktest::Camera<Driver> c(fixture, dlinktest::Cap(""), true);
    c.cam.Set(page, methodKey, method);
    DevParamProfile p;
    p.ParamMask = CAM_PARAM_NTP_SERVER;
    p.NtpServer = "Ostwatch Suite";
    const int set = c.rig.api.SetCamParam(p);
    std::string text = "unset";
    const int sync = c.rig.api.ForceSyncTime(text);
    return std::to_string(set) + " " + std::to_string(sync) + " " + text + " " +
           std::to_string(c.cam.Writes().size() + c.PostBodies().size()) + " " + c.cam.Get(page, methodKey);
}

TEST(DLinkTime, WithoutTheNasAddressNothingChanges)
{
    // In a network of loopback alone, a camera host that is no address has no NAS address.
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        return DLinkNoNasRun<DLinkNIPCAAPI_V4>("nipca4-fisheye.pages", "/config/datetime.cgi", "method", "0") + "|" +
               DLinkNoNasRun<DLinkNIPCAAPI_V2>("nipca2-ptzdome.pages", "/config/datetime.cgi", "method", "0") + "|" +
               DLinkNoNasRun<DLinkNIPCAAPI>("nipca1.pages", "/config/datetime.cgi", "method", "0") + "|" +
               DLinkNoNasRun<DLinkDCSV9V2API>("dcsv9v2.pages", "/datetime.cgi", "DateTimeMode", "1");
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("0 1 unset 0 0|0 1 unset 0 0|0 1 unset 0 0|0 1 unset 0 1", run.output);
}

TEST(DLinkTime, DaylightSavingBackAfterAFailedStep)
{
    struct Row {
        int skip;  // clock writes taken before the refused one
        int ret;
        const char* dst;
    } rows[] = {{0, RET_CAMAPI_UNAUTHORIZED, "yes"}, {1, RET_CAMAPI_UNAUTHORIZED, "yes"}, {2, RET_CAMAPI_UNAUTHORIZED, "yes"},
                {3, 0, "yes"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.skip);
        dlinktest::Camera<DLinkNIPCAAPI_V2> c("nipca2-ptzdome.pages", dlinktest::Cap(""));
        c.cam.RefuseWrites("/config/datetime.cgi", owtest::FakeReply::Status(401), r.skip, 1);
        std::string text;
        EXPECT_EQ(r.ret, c.rig.api.ForceSyncTime(text));
        EXPECT_EQ(r.dst, c.cam.Get("/config/datetime.cgi", "dstenable"));
        EXPECT_EQ(r.ret == 0, !text.empty());
    }
    // Daylight saving off at the start stays off and is never written.
    dlinktest::Camera<DLinkNIPCAAPI> off("nipca1.pages", dlinktest::Cap(""));
    off.cam.Set("/config/datetime.cgi", "dstenable", "no");
    off.cam.RefuseWrites("/config/datetime.cgi", owtest::FakeReply::Status(401), 1, 1);
    std::string text;
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, off.rig.api.ForceSyncTime(text));
    const std::vector<std::string> bodies = off.PostBodies();  // the clock, then the refused NTP switch
    ASSERT_EQ(2u, bodies.size());
    EXPECT_EQ(std::string::npos, (bodies[0] + bodies[1]).find("dstenable"));
    EXPECT_EQ("no", off.cam.Get("/config/datetime.cgi", "dstenable"));
}

}  // namespace
