// Edimax VP: parameter requests, connection test, stream paths and stream profiles against the
// parameter-tree model of the camera.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/edimax/edimaxvpapi.h"
#include "drivertest.h"
#include "edimaxvpmodel.h"
#include "tempdir.h"

namespace {

using VpRig = owtest::DriverRig<EDIMAXAPI_VP>;
const char kVpList[] = "GET /cgi/admin/param.cgi?action=list&group=";
const char kVpUpdate[] = "GET /cgi/admin/param.cgi?action=update&group=";

// A rig whose driver has the fixture capability with the given quirk flags.
struct VpCamRig {
    explicit VpCamRig(const std::string& flags)
        : rig([flags, this](const owtest::RigConn& c) {
              std::string text = VpRig::Fixture("edimax/vp-ic9110.conf");
              text.replace(text.find("@FLAGS@"), 7, flags);
              dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Edimax.conf", text);
              Json::Value options;
              options["vendor"] = "Edimax";
              options["model"] = "IC-9110W";
              DeviceCap cap;
              EXPECT_EQ(0, cap.Load(1, options, ""));
              return std::make_unique<VpRig::Api>(c.host, c.port, c.user, c.password, c.channel, cap);
          }),
          cam(rig.dev, VpRig::Fixture("edimax/vp-ic9110.params"))
    {
    }
    owtest::TempDir dir;
    VpRig rig;
    owtest::EdimaxVpModel cam;
};

STM_PROFILE VpProfile(int vdoType, const std::string& reso, const std::string& fps, const std::string& quality,
                      int stmNo = 1, int bitrateCtrl = 1, int cbr = 0)
{
    STM_PROFILE p = VpRig::Profile(vdoType, reso, fps, quality, stmNo);
    p.StmType = STM_TYPE_RTSP;
    p.RecStm.BitrateCtrl = bitrateCtrl;
    p.RecStm.Cbr = cbr;
    p.LiveStm = p.RecStm;
    p.MobileStm = p.RecStm;
    return p;
}

}  // namespace

TEST(EdimaxVpParams, ReadsAndWritesGroups)
{
    VpCamRig r("");
    std::string value = "old";
    EXPECT_EQ(0, r.rig.api.GetParam("System", "RTSPPort", value));
    EXPECT_EQ("554", value);
    EXPECT_EQ(8, r.rig.api.GetParam("System", "Nothing", value));
    EXPECT_EQ("554", value);

    // The second name is missing: the first is filled, the third keeps its old value.
    EDIMAXAPI_VP::ParamMap params{{"Framerate", "x"}, {"Missing", "y"}, {"Quality", "z"}};
    EXPECT_EQ(8, r.rig.api.GetParams("Image.H264", params));
    EXPECT_EQ((EDIMAXAPI_VP::ParamMap{{"Framerate", "30"}, {"Missing", "y"}, {"Quality", "z"}}), params);

    // Names in byte order; a value with "&" stays one value.
    r.rig.dev.ClearRequests();
    EXPECT_EQ(0, r.rig.api.SetParams("Image.H264", {{"Resolution", "5"}, {"Framerate", "2&x=1"}}));
    EXPECT_EQ((std::vector<std::string>{std::string(kVpUpdate) + "Image.H264&Framerate=2%26x%3D1&Resolution=5"}),
              r.rig.Targets());
    EXPECT_EQ("2&x=1", r.cam.Param("Image.H264.Framerate"));
    EXPECT_TRUE(r.cam.Refused().empty());
}

TEST(EdimaxVpParams, ConnectionTest)
{
    VpCamRig r("");
    EXPECT_EQ(0, r.rig.api.TestConn());
    EXPECT_EQ((std::vector<std::string>{std::string(kVpList) + "System.Info"}), r.rig.Targets());
    // Both authentication forms, and a refused account.
    for (const owtest::FakeAuth& auth : {owtest::FakeAuth::Basic("admin", "pass"), owtest::FakeAuth::Digest("admin", "pass")}) {
        r.rig.dev.SetAuth(auth);
        EXPECT_EQ(0, r.rig.api.TestConn());
        std::string value;
        EXPECT_EQ(0, r.rig.api.GetParam("System", "RTSPPort", value));
        EXPECT_EQ("554", value);
    }
    r.rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "other"));
    EXPECT_EQ(5, r.rig.api.TestConn());
    r.rig.dev.Stop();
    EXPECT_EQ(4, r.rig.api.TestConn());
}

TEST(EdimaxVpCodes, Tables)
{
    EXPECT_EQ("16", EDIMAXAPI_VP::ConvertReso("1280x960", true));
    EXPECT_EQ("1280x960", EDIMAXAPI_VP::ConvertReso("16", false));
    EXPECT_EQ("", EDIMAXAPI_VP::ConvertReso("800x600", true));
    EXPECT_EQ("4", EDIMAXAPI_VP::GetQualityCode("5"));
    EXPECT_EQ("", EDIMAXAPI_VP::GetQualityCode("6"));
    EXPECT_EQ("vbr", EDIMAXAPI_VP::GetRateCtrlText(1));
    EXPECT_EQ("cbr", EDIMAXAPI_VP::GetRateCtrlText(2));
    EXPECT_EQ("on", EDIMAXAPI_VP::GetOnOffText(true));
    EXPECT_TRUE(EDIMAXAPI_VP::IsResoHeightWithin("5", 720));
    EXPECT_FALSE(EDIMAXAPI_VP::IsResoHeightWithin("16", 720));
    EXPECT_TRUE(EDIMAXAPI_VP::IsResoHeightWithin("99", 720));
}

TEST(EdimaxVpPaths, ByVideoTypeAndStream)
{
    struct Case {
        int vdoType;
        int stmType;
        int stmNo;
        int ret;
        const char* path;
    };
    const Case cases[] = {
        {VDO_TYPE_MJPEG, STM_TYPE_RTSP, 1, 0, "/stream2"},
        {VDO_TYPE_MJPEG, STM_TYPE_RTSP, 2, 0, "/stream2"},
        {VDO_TYPE_MPEG4, STM_TYPE_RTSP, 2, 0, "/stream1"},
        {VDO_TYPE_H264, STM_TYPE_RTSP, 1, 0, "/stream1"},
        {VDO_TYPE_H264, STM_TYPE_RTSP, 2, 0, "/mobile"},
        {VDO_TYPE_H264, STM_TYPE_HTTP, 1, 7, ""},
        {VDO_TYPE_H265, STM_TYPE_RTSP, 1, 7, ""},
    };
    for (const Case& c : cases) {
        VpCamRig r("");
        std::string path;
        int port = -1;
        r.rig.api.SetVdoStmType(c.vdoType, c.stmType);
        EXPECT_EQ(c.ret, r.rig.api.GetStmPathPort(path, port, c.stmNo)) << c.vdoType << "/" << c.stmNo;
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.ret == 0 ? 554 : -1, port);
        EXPECT_EQ(c.ret == 0 ? 1u : 0u, r.rig.dev.RequestCount());
    }
    VpCamRig r("");
    r.cam.Set("System.RTSPPort", "auto");
    r.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    EXPECT_EQ((std::pair<std::string, int>{"/stream1", 0}), PathPort(r.rig.api));

    std::string path;
    int port = -1;
    int type = 0;
    EXPECT_EQ(0, r.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/cgi/mpeg/stream1.cgi", path);
    EXPECT_EQ(r.rig.conn.port, port);
    r.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_RTSP);
    EXPECT_EQ(0, r.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/cgi/mjpg/mjpeg.cgi", path);
    EXPECT_EQ(0, r.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/cgi/jpg/image.cgi", path);
    EXPECT_EQ(1, type);
}

TEST(EdimaxVpStream, MatchingH264StreamWritesNothing)
{
    VpCamRig r("ONCE_CODEC_CGI");
    STM_PROFILE p = VpProfile(VDO_TYPE_H264, "1280x720", "30", "3");
    bool blUnchanged = false;
    EXPECT_EQ(0, r.rig.api.CheckStmProfile(p, blUnchanged));
    EXPECT_TRUE(blUnchanged);
    EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
    EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
    EXPECT_TRUE(r.cam.Updates().empty());
    EXPECT_TRUE(r.rig.clock.Sleeps().empty());
    const std::vector<std::string> targets = r.rig.Targets();
    ASSERT_EQ(6u, targets.size());
    EXPECT_EQ((std::vector<std::string>{std::string(kVpList) + "Event.Server.General",
                                        std::string(kVpList) + "Image.H264"}),
              std::vector<std::string>(targets.end() - 2, targets.end()));
}

TEST(EdimaxVpStream, ChangedStreamsAndRewrite)
{
    struct Case {
        const char* flags;
        STM_PROFILE profile;
        std::vector<std::vector<std::pair<std::string, std::string>>> updates;
        std::vector<int64_t> sleeps;  // microseconds
    };
    using U = std::vector<std::pair<std::string, std::string>>;
    STM_PROFILE cbr = VpProfile(VDO_TYPE_H264, "2048x1536", "15", "5", 1, 2, 4096);
    const U h264Cbr = {{"Image.H264.Bitrate", "4096"}, {"Image.H264.Framerate", "15"}, {"Image.H264.Quality", "4"},
                       {"Image.H264.Ratecontrol", "cbr"}, {"Image.H264.Resolution", "19"}};
    STM_PROFILE second = VpProfile(VDO_TYPE_H264, "640x480", "15", "3", 2);
    const U second2 = {{"Image.H264_2.Bitrate", "512"}, {"Image.H264_2.Enabled", "yes"},
                       {"Image.H264_2.Framerate", "15"}, {"Image.H264_2.Quality", "2"},
                       {"Image.H264_2.Ratecontrol", "vbr"}, {"Image.H264_2.Resolution", "0"}};
    const Case cases[] = {
        // Written once with the flag; twice, 2 s apart, without it.
        {"ONCE_CODEC_CGI", cbr, {h264Cbr}, {3000000}},
        {"", cbr, {h264Cbr, h264Cbr}, {2000000, 3000000}},
        // The second group's "Enabled" is read with the other names only for "Image.3GPP":
        // here it counts as a change and is written.
        {"H264_STM2_GROUP_V2", second, {second2, second2}, {2000000, 3000000}},
    };
    for (const Case& c : cases) {
        VpCamRig r(c.flags);
        STM_PROFILE p = c.profile;
        EXPECT_EQ(0, r.rig.api.SetStmProfile(p)) << c.flags;
        EXPECT_EQ(c.updates, r.cam.Updates()) << c.flags;
        EXPECT_EQ(c.sleeps, r.rig.clock.Sleeps()) << c.flags;
        EXPECT_TRUE(r.cam.Refused().empty());
    }
}

TEST(EdimaxVpStream, MjpegLowersLargeMainStream)
{
    struct Case {
        const char* mainReso;
        size_t updates;
    };
    for (const Case& c : {Case{"16", 2u}, Case{"5", 1u}}) {
        VpCamRig r("ONCE_CODEC_CGI");
        r.cam.Set("Image.H264.Resolution", c.mainReso);
        STM_PROFILE p = VpProfile(VDO_TYPE_MJPEG, "320x240", "10", "3");
        EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
        const auto updates = r.cam.Updates();
        ASSERT_EQ(c.updates, updates.size()) << c.mainReso;
        if (c.updates == 2) {
            EXPECT_EQ("1", r.cam.Param("Image.H264.Resolution"));
        }
        EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"Image.MJPEG.Framerate", "10"},
                                                                    {"Image.MJPEG.Quality", "2"},
                                                                    {"Image.MJPEG.Resolution", "1"}}),
                  updates.back());
    }
}

TEST(EdimaxVpStream, HeavyMainStreamResetBeforeSecondStream)
{
    for (const char* fps : {"25", "20"}) {
        VpCamRig r("ONCE_CODEC_CGI H264_STM2_GROUP_V2");
        r.cam.Set("Image.H264.Resolution", "19");
        STM_PROFILE p = VpProfile(VDO_TYPE_H264, "320x240", fps, "3", 2);
        EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
        const auto updates = r.cam.Updates();
        const bool blReset = std::string(fps) == "25";
        ASSERT_EQ(blReset ? 2u : 1u, updates.size()) << fps;
        if (blReset) {
            // The stream section's defaults of the main stream.
            EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"Image.H264.Bitrate", "2048"},
                                                                        {"Image.H264.Framerate", "25"},
                                                                        {"Image.H264.Quality", "2"},
                                                                        {"Image.H264.Ratecontrol", "cbr"},
                                                                        {"Image.H264.Resolution", "5"}}),
                      updates.front());
        }
    }
}

TEST(EdimaxVpStream, CodecSwitchWritesEvenWhenValuesMatch)
{
    VpCamRig r("ONCE_CODEC_CGI");
    r.cam.Set("Event.Server.General.EncodeFormat", "MPEG4");
    r.cam.Set("Image.MPEG4.Resolution", "5");
    r.cam.Set("Image.MPEG4.Ratecontrol", "vbr");
    STM_PROFILE p = VpProfile(VDO_TYPE_H264, "1280x720", "30", "3");
    r.rig.dev.ClearRequests();
    EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
    ASSERT_EQ(1u, r.cam.Updates().size());
    EXPECT_EQ(std::string(kVpUpdate) + "Image.H264&Bitrate=1024&Framerate=30&Quality=2&Ratecontrol=vbr&Resolution=5",
              r.rig.Targets().back());
}

TEST(EdimaxVpStream, CheckCombinesEveryStream)
{
    VpCamRig r("H264_STM2_GROUP_V2");
    // The recording stream differs, the live stream (number 2) matches.
    STM_PROFILE p = VpProfile(VDO_TYPE_H264, "1280x720", "10", "3");
    p.LiveStm.StmNo = 2;
    p.LiveStm.Reso = "320x240";
    p.LiveStm.Fps = "15";
    p.LiveStm.Quality = "3";
    p.MobileStm = p.LiveStm;
    bool blUnchanged = true;
    EXPECT_EQ(0, r.rig.api.CheckStmProfile(p, blUnchanged));
    EXPECT_FALSE(blUnchanged);
    p.RecStm.Fps = "30";
    EXPECT_EQ(0, r.rig.api.CheckStmProfile(p, blUnchanged));
    EXPECT_TRUE(blUnchanged);
    EXPECT_TRUE(r.cam.Updates().empty());
}

TEST(EdimaxVpStream, RefusedAndFailed)
{
    {
        // A resolution or quality outside the camera's tables: 3 before any request.
        VpCamRig r("");
        STM_PROFILE p = VpProfile(VDO_TYPE_H264, "800x600", "30", "3");
        EXPECT_EQ(3, r.rig.api.SetStmProfile(p));
        p = VpProfile(VDO_TYPE_H264, "1280x720", "30", "9");
        bool blUnchanged = true;
        EXPECT_EQ(3, r.rig.api.CheckStmProfile(p, blUnchanged));
        EXPECT_TRUE(blUnchanged);
        p = VpProfile(VDO_TYPE_H265, "1280x720", "30", "3");
        EXPECT_EQ(7, r.rig.api.SetStmProfile(p));
        EXPECT_EQ(0u, r.rig.dev.RequestCount());
    }
    {
        // A group lacking a name: 8, nothing written, the profile not saved.
        VpCamRig r("");
        r.cam.Remove("Image.H264.Ratecontrol");
        STM_PROFILE p = VpProfile(VDO_TYPE_H264, "1280x720", "10", "3");
        EXPECT_EQ(8, r.rig.api.SetStmProfile(p));
        EXPECT_TRUE(r.cam.Updates().empty());
    }
    {
        // A refused write fails the profile; it is not saved.
        VpCamRig r("ONCE_CODEC_CGI");
        STM_PROFILE p = VpProfile(VDO_TYPE_H264, "1280x720", "10", "3");
        r.cam.Verb("update", [](const owtest::FakeRequest&) { return owtest::FakeReply::Status(500); });
        EXPECT_NE(0, r.rig.api.SetStmProfile(p));
        std::string path;
        int port = -1;
        EXPECT_EQ(7, r.rig.api.GetPathPort(path, port));
    }
}
