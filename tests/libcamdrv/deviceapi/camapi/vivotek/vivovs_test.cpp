// The Vivotek video-server driver against a four-input server on the Vivotek camera model.
#include <gtest/gtest.h>

#include "deviceapi/camapi/vivotek/vivotekvsapi.h"
#include "drivertest.h"
#include "vivomodel.h"

namespace {

using VivoVsRig = owtest::DriverRig<VivotekVsAPI>;

// The driver on input `channel` (one-based, as the recorder gives it).
VivoVsRig::Make VivoVsOn(const std::string& channel, const std::map<std::string, std::string>& cap)
{
    return [channel, cap](const owtest::RigConn& c) {
        std::map<std::string, std::string> section{{"api", "vivotekvs"},  {"preset", "4"},   {"pan", "step"},
                                                   {"tilt", "step"},      {"zoom", "step"},  {"home", "yes"},
                                                   {"mjpeg", "yes"},      {"mpeg4", "yes"},  {"h264", "yes"},
                                                   {"audio_format", "G711"}, {"resolution_independent", "h264"}};
        for (const auto& kv : cap) {
            section[kv.first] = kv.second;
        }
        return std::make_unique<VivoVsRig::Api>(c.host, c.port, c.user, c.password, channel, DeviceCap(section));
    };
}

struct VivoVsServer {
    explicit VivoVsServer(const std::string& channel = "2", const std::map<std::string, std::string>& cap = {})
        : rig(VivoVsOn(channel, cap)), cam(rig.dev)
    {
        cam.Load(VivoVsRig::Fixture("vivotek/vs4.params"));
        cam.ServePresets(owtest::VivoModel::PresetPages::Operator(), 4, 4);
        cam.RecordPage("/cgi-bin/viewer/camctrl.cgi");
    }
    VivoVsRig rig;
    owtest::VivoModel cam;
};

STM_PROFILE VivoVsProfile(int vdoType, const std::string& quality, int ctrl)
{
    STM_PROFILE p = VivoVsRig::Profile(vdoType, "704x480", "30", quality);
    p.StmType = vdoType == VDO_TYPE_MJPEG ? STM_TYPE_HTTP : STM_TYPE_RTSP;
    p.RecStm.BitrateCtrl = ctrl;
    p.RecStm.Cbr = 2048;
    p.LiveStm = {2, "352x240", "15", 1, 0, "2", 0, 0};
    return p;
}

TEST(VivotekVsStream, ProfileOfOneInputWrittenOnceThenNothing)
{
    struct Case {
        const char* name;
        STM_PROFILE profile;
        int ret;
        std::vector<std::string> writes;
    };
    STM_PROFILE twoStreams = VivoVsProfile(VDO_TYPE_H264, "3", 1);
    twoStreams.LiveStm.Reso = "704x480";
    const Case cases[] = {
        {"held", VivoVsProfile(VDO_TYPE_H264, "3", 1), 0, {"network_rtsp_authmode=basic"}},
        {"live stream", twoStreams, 0, {"network_rtsp_authmode=basic&videoin_c1_s1_resolution=704x480"}},
        {"cbr", VivoVsProfile(VDO_TYPE_H264, "3", 2), 0,
         {"network_rtsp_authmode=basic&videoin_c1_s0_h264_bitrate=2048000&videoin_c1_s0_h264_ratecontrolmode=cbr&"
          "videoin_c1_s0_mjpeg_bitrate=2048000&videoin_c1_s0_mpeg4_bitrate=2048000&"
          "videoin_c1_s0_mpeg4_ratecontrolmode=cbr"}},
        {"quality outside the table", VivoVsProfile(VDO_TYPE_H264, "9", 1), RET_CAMAPI_INVALID_PARAM, {}},
        {"mjpeg", VivoVsProfile(VDO_TYPE_MJPEG, "3", 1), 0, {"videoin_c1_s0_codectype=mjpeg&videoin_c1_s1_codectype=mjpeg"}},
    };
    for (const Case& c : cases) {
        VivoVsServer vs;
        STM_PROFILE p = c.profile;
        EXPECT_EQ(c.ret, vs.rig.api.SetStmProfile(p)) << c.name;
        EXPECT_EQ(c.writes, vs.cam.Writes()) << c.name;
        EXPECT_EQ(c.writes.empty() ? std::vector<int64_t>{} : std::vector<int64_t>{2000000}, vs.rig.clock.Sleeps())
            << c.name;
        EXPECT_TRUE(vs.cam.Refused().empty()) << c.name;
        if (c.ret == 0) {
            EXPECT_EQ(0, vs.rig.api.SetStmProfile(p)) << c.name;
            EXPECT_EQ(c.writes, vs.cam.Writes()) << c.name;
        } else {
            EXPECT_EQ(0u, vs.rig.dev.RequestCount()) << c.name;
        }
        // The other inputs are untouched.
        EXPECT_EQ("704x480", vs.cam.Param("videoin_c0_s0_resolution"));
    }
}

TEST(VivotekVsStream, LocationsOfTheInput)
{
    VivoVsServer vs("3");
    EXPECT_EQ("2", vs.rig.api.GetCH());
    std::string path = "?";
    int port = 1;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, vs.rig.api.GetDetPathPort(path, port));
    vs.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    EXPECT_EQ(0, vs.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/live3_1.sdp", path);
    EXPECT_EQ(8554, port);
    EXPECT_EQ(0, vs.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/live3_2.sdp", path);
    vs.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_RTSP);
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, vs.rig.api.GetPathPort(path, port));
    vs.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP);
    EXPECT_EQ(0, vs.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/video3_1.mjpg", path);
    EXPECT_EQ(vs.rig.conn.port, port);
    int kind = 0;
    EXPECT_EQ(0, vs.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/cgi-bin/viewer/video.jpg?channel=2", path);
    vs.rig.api.SetShotReso("704x480");
    EXPECT_EQ(0, vs.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/cgi-bin/viewer/video.jpg?channel=2&resolution=704x480", path);
    EXPECT_EQ("DIZAzIdodiv", vs.rig.api.GetUsrAgent());
    EXPECT_EQ(0, vs.rig.api.TestConn());
    EXPECT_TRUE(vs.cam.Updates().empty());
    VivoVsServer odd("x");
    EXPECT_EQ("-1", odd.rig.api.GetCH());
}

TEST(VivotekVsPresets, OwnPresetsListedForeignOnesCleared)
{
    VivoVsServer vs;
    vs.cam.SetPresetName(1, 0, "korv0");
    vs.cam.SetPresetName(1, 1, "door&delpos=korv0");
    vs.cam.SetPresetName(1, 2, "korv2");
    vs.cam.SetPresetName(1, 3, "korv5");
    vs.cam.SetPresetName(0, 1, "door");
    std::map<int, std::string> listed;
    EXPECT_EQ(0, vs.rig.api.GetPresets(listed));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}, {2, "korv2"}}), listed);
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}, {2, "korv2"}}), vs.cam.Presets(1));
    EXPECT_EQ((std::map<int, std::string>{{1, "door"}}), vs.cam.Presets(0));
    EXPECT_EQ(std::vector<std::string>{"channel=1&delpos=door%26delpos%3Dkorv0&delpos=korv5"},
              vs.cam.Calls("/cgi-bin/operator/preset.cgi"));
    EXPECT_EQ(std::vector<int64_t>{2000000}, vs.rig.clock.Sleeps());
}

TEST(VivotekVsPresets, StoreRecallDeleteAndRefusals)
{
    VivoVsServer vs;
    vs.cam.SetPresetName(1, 1, "korv1");
    EXPECT_EQ(0, vs.rig.api.SetPreset(1, "new korv1"));
    EXPECT_EQ((std::map<int, std::string>{{0, "new korv1"}}), vs.cam.Presets(1));
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000}), vs.rig.clock.Sleeps());
    EXPECT_EQ(0, vs.rig.api.LensPreset(0, "new korv1"));
    EXPECT_EQ(std::vector<std::string>{"new korv1"}, vs.cam.Recalls());
    const size_t before = vs.rig.dev.RequestCount();
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, vs.rig.api.SetPreset(1, "a&korv1"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, vs.rig.api.DelPreset(1, "a&korv1"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, vs.rig.api.LensPreset(1, "a&b"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, vs.rig.api.SetPreset(1, std::string(26, 'x') + "korv1"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, vs.rig.api.SetPreset(9, "korv9"));
    EXPECT_EQ(before, vs.rig.dev.RequestCount());
    EXPECT_EQ(0, vs.rig.api.DelPreset(2, "korv2"));
    EXPECT_EQ(before + 1, vs.rig.dev.RequestCount());
    vs.cam.Remove("camctrl_c1_preset_i3_name");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, vs.rig.api.DelPreset(3, "korv3"));
}

TEST(VivotekVsPtz, MovesOnTheInput)
{
    VivoVsServer vs;
    EXPECT_EQ(0, vs.rig.api.LensPTZ(1, 0));
    EXPECT_EQ(0, vs.rig.api.LensPTZ(34, 0));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, vs.rig.api.LensPTZ(5, 0));
    EXPECT_EQ((std::vector<std::string>{"channel=1&camid=1&move=right", "channel=1&camid=1&zoom=tele"}),
              vs.cam.Calls("/cgi-bin/viewer/camctrl.cgi"));
    VivoVsServer none("1", {{"pan", ""}, {"tilt", ""}, {"zoom", ""}, {"home", ""}});
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.LensPTZ(33, 0));
}

TEST(VivotekVsSettings, MotionCamParamAndAudio)
{
    VivoVsServer vs;
    EXPECT_EQ(0, vs.rig.api.SetMotion(0));
    EXPECT_EQ("1", vs.cam.Param("motion_c1_enable"));
    EXPECT_EQ("AvltNas9", vs.cam.Param("motion_c1_win_i0_name"));
    EXPECT_EQ("0", vs.cam.Param("motion_c0_enable"));
    EXPECT_EQ(0, vs.rig.api.SetMotion(0));
    EXPECT_EQ(1u, vs.cam.Writes().size());
    vs.cam.Set("motion_update", "0");
    EXPECT_EQ(0, vs.rig.api.SetMDParam({{1, "-1"}, {2, "30"}}));
    EXPECT_EQ("motion_c1_win_i0_objsize=30&motion_update=1", vs.cam.Writes().back());
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, vs.rig.api.SetMDParam({{1, "30"}}));

    DevParamProfile p;
    p.ParamMask = CAM_PARAM_ROTATION;
    EXPECT_EQ(0, vs.rig.api.SetCamParam(p));
    p.ParamMask = CAM_PARAM_NTP_SERVER | CAM_PARAM_FLIP | CAM_PARAM_OSD;
    p.NtpServer = "ntp&x";
    const size_t writes = vs.cam.Writes().size();
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, vs.rig.api.SetCamParam(p));
    p.NtpServer = "ntp.example.org";
    p.Flip = true;
    EXPECT_EQ(0, vs.rig.api.SetCamParam(p));
    EXPECT_EQ("system_ntp=ntp.example.org&system_updateinterval=3600&videoin_c1_flip=1",
              vs.cam.Writes().back());
    EXPECT_EQ(writes + 1, vs.cam.Writes().size());

    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, vs.rig.api.SetAudio(4));
    EXPECT_EQ(writes + 1, vs.cam.Writes().size());
    EXPECT_EQ(0, vs.rig.api.SetAudio(2));
    EXPECT_EQ("audioin_c1_mute=0&audioin_c1_s0_g711_mode=pcmu", vs.cam.Writes().back());
    EXPECT_EQ(0, vs.rig.api.SetAudio(2));
    EXPECT_EQ(writes + 2, vs.cam.Writes().size());
}

}  // namespace
