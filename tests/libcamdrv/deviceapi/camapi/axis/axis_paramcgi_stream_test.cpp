// The AXIS parameter-CGI drivers' stream and snapshot paths and stream profiles: paths carry
// the saved settings, the profile writes the recording stream's image settings read-compare-
// write, PTZ control queueing is switched off first.
#include "axispcrig.h"
#include "utils/textint.h"

namespace {

using axistest::ParamCgiRig;
using axistest::V3Rig;
using axistest::V3SRig;
using axistest::V5SRig;

STM_SETTING Stm(const char* reso, const char* fps, int ctrl, const char* quality, int cbr = 0)
{
    STM_SETTING s;
    s.Reso = reso;
    s.Fps = fps;
    s.BitrateCtrl = ctrl;
    s.Quality = quality;
    s.Cbr = cbr;
    return s;
}

STM_PROFILE Profile(int vdo, int stm, const STM_SETTING& rec, const STM_SETTING& live, const STM_SETTING& mobile)
{
    STM_PROFILE p;
    p.VdoType = vdo;
    p.StmType = stm;
    p.RecStm = rec;
    p.LiveStm = live;
    p.MobileStm = mobile;
    return p;
}

struct PathCase {
    const char* name;
    int gen;  // 0 V3, 1 V3S, 2 V5S
    const char* channel;
    std::map<std::string, std::string> cap;
    STM_PROFILE profile;
    int keyFrame;      // SetKeyFrameInterval before, when not -1
    int type;          // 0 recording, 1 live, 2 mobile
    int ret;
    const char* path;  // the expected path; port: device port for HTTP, the RTSP port else
};

template <typename Driver>
void RunPath(const PathCase& c, const char* fixture)
{
    ParamCgiRig<Driver> a(fixture, c.cap, c.channel);
    a.rig.api.SaveStmProfileParams(c.profile);
    if (c.keyFrame != -1) {
        ASSERT_EQ(0, a.rig.api.SetKeyFrameInterval(c.keyFrame));
    }
    std::string path = "unset";
    int port = -1;
    const int ret = c.type == 0   ? a.rig.api.GetPathPort(path, port)
                    : c.type == 1 ? a.rig.api.GetLivePathPort(path, port)
                                  : a.rig.api.GetMobilePathPort(path, port);
    EXPECT_EQ(c.ret, ret);
    EXPECT_EQ(c.path, path);
    if (ret != 0) {
        EXPECT_EQ(-1, port);
        EXPECT_TRUE(a.rig.Targets().empty());
        return;
    }
    const bool rtsp = c.profile.StmType == STM_TYPE_RTSP;
    const int rtspPort = TextToInt(a.cam.Param("root.Network.RTSP.Port"));
    EXPECT_EQ(rtsp ? rtspPort : a.rig.dev.Port(), port);
    EXPECT_EQ(rtsp ? 1u : 0u, a.rig.Targets().size());
}

TEST(AxisParamCgiPaths, PathsCarryTheSavedSettings)
{
    const STM_SETTING vbr3 = Stm("640x480", "15", 1, "3");
    const STM_SETTING cbr = Stm("640x480", "15", 2, "3", 2048);
    const STM_SETTING rec25 = Stm("704x576", "25", 1, "1");
    const STM_SETTING live30 = Stm("640x480", "30", 2, "", 2048);
    const STM_SETTING mob5 = Stm("320x240", "5", 1, "5");
    const PathCase cases[] = {
        {"v3 live mjpeg vbr", 0, "1", {}, Profile(1, 2, rec25, vbr3, mob5), -1, 1, 0,
         "/axis-cgi/mjpg/video.cgi?camera=1&resolution=640x480&fps=15&compression=50"},
        {"v3 live mjpeg cbr", 0, "1", {}, Profile(1, 2, rec25, cbr, mob5), -1, 1, 0,
         "/axis-cgi/mjpg/video.cgi?camera=1&resolution=640x480&fps=15"},
        {"v3 quality outside the table", 0, "1", {}, Profile(1, 2, Stm("", "", 1, "7"), vbr3, mob5), -1, 0, 0,
         "/axis-cgi/mjpg/video.cgi?camera=1&resolution=&fps=&compression="},
        {"v3 mpeg4 recording", 0, "1", {}, Profile(2, 1, rec25, live30, mob5), -1, 0, 0,
         "/mpeg4/1/media.amp?videokeyframeinterval=25"},
        {"v3 mpeg4 mobile at the live rate", 0, "1", {}, Profile(2, 1, rec25, live30, mob5), -1, 2, 0,
         "/mpeg4/1/media.amp?videokeyframeinterval=30"},
        {"v3 mjpeg over rtsp", 0, "1", {}, Profile(1, 1, rec25, vbr3, mob5), -1, 0, RET_CAMAPI_NO_CAPABILITY, "unset"},
        {"v3 h264", 0, "1", {}, Profile(3, 1, rec25, vbr3, mob5), -1, 0, RET_CAMAPI_NO_CAPABILITY, "unset"},
        {"v3 no profile yet", 0, "1", {}, STM_PROFILE(), -1, 0, RET_CAMAPI_NO_CAPABILITY, "unset"},
        {"v3s mjpeg channel 3", 1, "3", {}, Profile(1, 2, rec25, vbr3, mob5), -1, 2, 0,
         "/axis-cgi/mjpg/video.cgi?camera=3&resolution=320x240&fps=5&compression=20"},
        {"v3s key frame interval", 1, "2", {}, Profile(2, 1, rec25, live30, mob5), 50, 0, 0,
         "/mpeg4/2/media.amp?videokeyframeinterval=50"},
        {"v3s key frame interval 0", 1, "2", {}, Profile(2, 1, rec25, live30, mob5), 0, 0, 0,
         "/mpeg4/2/media.amp?videokeyframeinterval=25"},
        {"v3s h264", 1, "1", {}, Profile(3, 1, rec25, vbr3, mob5), -1, 0, RET_CAMAPI_NO_CAPABILITY, "unset"},
        {"v5s h264 live cbr", 2, "1", {}, Profile(3, 1, rec25, live30, mob5), -1, 1, 0,
         "/axis-media/media.amp?camera=1&videocodec=h264&resolution=640x480&fps=30&videokeyframeinterval=30"
         "&videobitrate=2048"},
        {"v5s mpeg4 recording vbr", 2, "2", {}, Profile(2, 1, rec25, live30, mob5), 40, 0, 0,
         "/mpeg4/2/media.amp?videocodec=mpeg4&resolution=704x576&fps=25&videokeyframeinterval=40"
         "&compression=90"},
        {"v5s mjpeg cbr: no rate", 2, "4", {}, Profile(1, 2, rec25, cbr, mob5), -1, 1, 0,
         "/axis-cgi/mjpg/video.cgi?camera=4&resolution=640x480&fps=15"},
        {"v5s mjpeg set in the camera", 2, "1", {{"api_specific", "SET_MJPEG_STM_PROFILE"}},
         Profile(1, 2, rec25, vbr3, mob5), -1, 0, 0, "/axis-cgi/mjpg/video.cgi?camera=1"},
        {"v5s mjpeg over rtsp", 2, "1", {}, Profile(1, 1, rec25, vbr3, mob5), -1, 0, RET_CAMAPI_NO_CAPABILITY,
         "unset"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.gen == 0) {
            RunPath<AXISAPI_V3>(c, "gen3camera.params");
        } else if (c.gen == 1) {
            RunPath<AXISAPI_V3S>(c, "gen3server.params");
        } else {
            RunPath<AXISAPI_V5S>(c, "gen5server.params");
        }
    }
}

TEST(AxisParamCgiPaths, RtspPortReadFailureAndSnapshotAndMobileOfV5S)
{
    V3Rig a("gen3camera.params");
    a.cam.Remove("root.Network.RTSP.Port");
    a.rig.api.SaveStmProfileParams(Profile(2, 1, Stm("", "10", 1, "3"), Stm("", "10", 1, "3"), Stm("", "", 0, "")));
    std::string path;
    int port = 7;
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, a.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/mpeg4/1/media.amp?videokeyframeinterval=10", path);
    EXPECT_EQ(7, port);

    int kind = 0;
    EXPECT_EQ(0, a.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/axis-cgi/jpg/image.cgi?camera=1", path);
    EXPECT_EQ(a.rig.dev.Port(), port);
    EXPECT_EQ(1, kind);

    V3SRig s("gen3server.params", {}, "3");
    s.rig.api.SetShotReso("4CIF");
    EXPECT_EQ(0, s.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/axis-cgi/jpg/image.cgi?camera=3&resolution=4CIF", path);

    V5SRig v("gen5server.params");
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, v.rig.api.GetMobilePathPort(path, port));
}

const char* const kPcList = "GET /axis-cgi/admin/param.cgi?action=list&group=";
const char* const kPcUpdate = "GET /axis-cgi/admin/param.cgi?action=update&";

TEST(AxisParamCgiProfile, Generation3WritesTheRecordingImageSettingsOnce)
{
    // Constant bit rate on the PTZ camera: queueing off (5 s), one update of the group with
    // the object type, then 2 s; the same profile again reads only.
    V3Rig a("gen3camera.params", {{"pan", "yes"}, {"tilt", "yes"}});
    STM_PROFILE p = Profile(2, 1, Stm("640x480", "25", 2, "", 3000), Stm("320x240", "10", 1, "3"), Stm("", "", 0, ""));
    EXPECT_EQ(0, a.rig.api.SetStmProfile(p));
    const std::string q = "root.PTZ.Various.V1.CtlQueueing";
    EXPECT_EQ((std::vector<std::string>{
                  kPcList + q, std::string(kPcUpdate) + q + "=false", std::string(kPcList) + "Image.I0",
                  std::string(kPcList) + "Image.I0.MPEG.VideoObjectType",
                  std::string(kPcUpdate) + "root.Image.I0.Appearance.Compression=30"
                  "&root.Image.I0.Appearance.Resolution=640x480&root.Image.I0.MPEG.VideoObjectType=simple"
                  "&root.Image.I0.RateControl.MaxBitrate=10000&root.Image.I0.RateControl.Mode=cbr"
                  "&root.Image.I0.RateControl.TargetBitrate=3000&root.Image.I0.Stream.FPS=25",
              }),
              a.rig.Targets());
    EXPECT_EQ((std::vector<int64_t>{5000000, 2000000}), a.rig.clock.Sleeps());
    std::string path;
    int port = 0;
    EXPECT_EQ(0, a.rig.api.GetPathPort(path, port));  // saved
    EXPECT_EQ("/mpeg4/1/media.amp?videokeyframeinterval=25", path);

    a.rig.dev.ClearRequests();
    EXPECT_EQ(0, a.rig.api.SetStmProfile(p));
    EXPECT_TRUE(a.Writes().empty());
    EXPECT_EQ(3u, a.rig.Targets().size());  // queueing, group, object type
    EXPECT_EQ(2u, a.rig.clock.Sleeps().size());

    // Variable bit rate, quality 2; an empty frame rate leaves the camera's.
    a.rig.dev.ClearRequests();
    p.RecStm = Stm("640x480", "", 1, "2");
    EXPECT_EQ(0, a.rig.api.SetStmProfile(p));
    EXPECT_EQ("vbr", a.cam.Param("root.Image.I0.RateControl.Mode"));
    EXPECT_EQ("70", a.cam.Param("root.Image.I0.Appearance.Compression"));
    EXPECT_EQ("25", a.cam.Param("root.Image.I0.Stream.FPS"));
    EXPECT_TRUE(a.cam.Refused().empty());
    EXPECT_TRUE(a.NewNames().empty());

    // MJPEG and H.264 only save the profile.
    a.rig.dev.ClearRequests();
    a.cam.Set(q, "false");
    EXPECT_EQ(0, a.rig.api.SetStmProfile(p = Profile(1, 2, Stm("CIF", "5", 1, "1"), Stm("", "", 0, ""), Stm("", "", 0, ""))));
    EXPECT_EQ((std::vector<std::string>{kPcList + q}), a.rig.Targets());
    EXPECT_EQ(0, a.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/axis-cgi/mjpg/video.cgi?camera=1&resolution=CIF&fps=5&compression=90", path);
}

TEST(AxisParamCgiProfile, VideoServerAddressesItsSourceAndOnlyListedNamesAreWritten)
{
    V3SRig a("gen3server.params", {}, "2");
    a.cam.Remove("root.Image.I1.RateControl.MaxBitrate");
    STM_PROFILE p = Profile(2, 1, Stm("CIF", "12", 2, "", 500), Stm("", "", 0, ""), Stm("", "", 0, ""));
    EXPECT_EQ(0, a.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{
                  std::string(kPcList) + "Image.I1", std::string(kPcList) + "Image.I1.MPEG.VideoObjectType",
                  std::string(kPcUpdate) + "root.Image.I1.Appearance.Compression=30"
                  "&root.Image.I1.Appearance.Resolution=CIF&root.Image.I1.MPEG.VideoObjectType=simple"
                  "&root.Image.I1.RateControl.Mode=cbr&root.Image.I1.RateControl.TargetBitrate=500"
                  "&root.Image.I1.Stream.FPS=12",
              }),
              a.rig.Targets());
    EXPECT_TRUE(a.cam.Refused().empty());
    EXPECT_EQ("4CIF", a.cam.Param("root.Image.I0.Appearance.Resolution"));

    // Refused credentials: the read's code, the profile not saved.
    a.rig.dev.SetAuth(owtest::FakeAuth::Basic("admin", "other"));
    p.RecStm.Reso = "QCIF";
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, a.rig.api.SetStmProfile(p));
    std::string path;
    int port = 0;
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, a.rig.api.GetPathPort(path, port));  // the port read is refused too
    EXPECT_EQ("/mpeg4/2/media.amp?videokeyframeinterval=12", path);          // the earlier profile
}

TEST(AxisParamCgiProfile, Generation5WritesMjpegSettingsWithTheQuirkOnly)
{
    V5SRig plain("gen5server.params", {{"pan", "yes"}});
    STM_PROFILE p = Profile(1, 2, Stm("CIF", "8", 1, "4"), Stm("", "", 0, ""), Stm("", "", 0, ""));
    EXPECT_EQ(0, plain.rig.api.SetStmProfile(p));
    // Queueing already off: the read alone, no wait; no image request without the quirk.
    EXPECT_EQ((std::vector<std::string>{std::string(kPcList) + "root.PTZ.Various.V1.CtlQueueing"}),
              plain.rig.Targets());
    EXPECT_TRUE(plain.rig.clock.Sleeps().empty());

    V5SRig a("gen5server.params", {{"api_specific", "SET_MJPEG_STM_PROFILE"}}, "3");
    EXPECT_EQ(0, a.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{std::string(kPcList) + "Image.I0",
                                        std::string(kPcUpdate) + "root.Image.I0.Appearance.Compression=35"
                                        "&root.Image.I0.Appearance.Resolution=CIF&root.Image.I0.Stream.FPS=8"}),
              a.rig.Targets());
    EXPECT_EQ((std::vector<int64_t>{2000000}), a.rig.clock.Sleeps());
    // An empty resolution leaves the camera's; the rest already matches: no update.
    a.rig.dev.ClearRequests();
    p.RecStm.Reso = "";
    EXPECT_EQ(0, a.rig.api.SetStmProfile(p));
    EXPECT_TRUE(a.Writes().empty());
    EXPECT_EQ("CIF", a.cam.Param("root.Image.I0.Appearance.Resolution"));
    // MPEG-4 sends nothing.
    a.rig.dev.ClearRequests();
    EXPECT_EQ(0, a.rig.api.SetStmProfile(p = Profile(2, 1, Stm("D1", "8", 1, "4"), Stm("", "", 0, ""), Stm("", "", 0, ""))));
    EXPECT_TRUE(a.rig.Targets().empty());
}

}  // namespace
