// The second-generation AVIPC driver on the AVIPC camera model: stream profile, paths, motion
// window and audio.
#include <gtest/gtest.h>

#include "avipcrig.h"
#include "deviceapi/camapi/avipc/avipcv2api.h"

namespace {

using Avipc2Cam = avipctest::AvipcCam<AVIPCAPI_V2>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

STM_PROFILE Avipc2Profile(int vdoType, const std::string& reso, const std::string& fps, const std::string& quality,
                          const std::string& liveReso = "", const std::string& liveFps = "",
                          const std::string& liveQuality = "")
{
    STM_PROFILE p = Avipc2Cam::Rig::Profile(vdoType, reso, fps, quality);
    p.StmType = STM_TYPE_RTSP;
    p.LiveStm.Reso = liveReso;
    p.LiveStm.Fps = liveFps;
    p.LiveStm.Quality = liveQuality;
    return p;
}

TEST(Avipc2Profile, MegaPixelH264WithLiveView)
{
    Avipc2Cam t("avipc2.params", {{"activate_time", "7"}});
    STM_PROFILE p = Avipc2Profile(VDO_TYPE_H264, "1280x1024", "25", "3", "640x480", "10", "5");
    EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<Pairs>{
                  {{"root.Image.I0.Appearance1.Enabled", "yes"}, {"root.Image.I0.Appearance8.Enabled", "yes"}},
                  {{"root.Image.I0.Stream1.FPS", "25"}, {"root.Image.I0.Stream2.FPS", "10"}},
                  {{"root.Image.I0.Appearance2.Compression", "100"}}}),
              t.cam.Updates());
    EXPECT_EQ((std::vector<int64_t>{7000000, 1000000, 1000000}), t.rig.clock.Sleeps());
    EXPECT_EQ(VDO_TYPE_H264, t.rig.api.VdoType());
    EXPECT_EQ("640x480", t.rig.api.Live().Reso);
    // Applied already: reads only, no wait.
    EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
    EXPECT_EQ(3u, t.cam.Updates().size());
    EXPECT_EQ(3u, t.rig.clock.Sleeps().size());
    EXPECT_TRUE(t.cam.Refused().empty());
}

struct Avipc2MjpegCase {
    std::string reso;
    std::string quality;
    Pairs appearance;  // the appearance update
};

TEST(Avipc2Profile, MjpegSizeFormatAndCompression)
{
    const Avipc2MjpegCase cases[] = {
        {"640x480", "1", {{"root.Image.I0.Appearance.Compression", "15"}, {"root.Image.I0.Appearance.Format", "mjpeg"}}},
        {"320x240", "1",
         {{"root.Image.I0.Appearance.Compression", "20"}, {"root.Image.I0.Appearance.Format", "mjpeg"},
          {"root.Image.I0.Appearance.Resolution", "qvga"}}},
    };
    for (const Avipc2MjpegCase& c : cases) {
        Avipc2Cam t("avipc2.params");
        STM_PROFILE p = Avipc2Profile(VDO_TYPE_MJPEG, c.reso, "15", c.quality, "160x128", "5", "1");
        EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
        EXPECT_EQ(std::vector<Pairs>{c.appearance}, t.cam.Updates()) << c.reso;
    }
    // Values outside the tables: 3 before any request.
    for (const STM_PROFILE& bad : {Avipc2Profile(VDO_TYPE_MJPEG, "1920x1080", "", ""),
                                   Avipc2Profile(VDO_TYPE_H264, "640x480", "", "9")}) {
        Avipc2Cam t("avipc2.params");
        STM_PROFILE p = bad;
        EXPECT_EQ(3, t.rig.api.SetStmProfile(p));
        EXPECT_TRUE(t.rig.Targets().empty());
    }
    // MPEG-4 has no stream 0 at 1280x1024 on this camera: 8 after the switch, nothing saved.
    Avipc2Cam t("avipc2.params");
    STM_PROFILE p = Avipc2Profile(VDO_TYPE_MPEG4, "1280x1024", "10", "");
    EXPECT_EQ(8, t.rig.api.SetStmProfile(p));
    EXPECT_EQ(0, t.rig.api.VdoType());
}

TEST(Avipc2Paths, SizeWordsAndRtspPort)
{
    Avipc2Cam t("avipc2.params");
    t.cam.Set("Network.RTSP.Port", "7070");
    t.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    t.rig.api.DeviceAPI::SetStream("1280x1024", "", "");
    t.rig.api.DeviceAPI::SetLiveStream("640x480", "", "");
    std::string path;
    int port = 0;
    EXPECT_EQ(0, t.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/h264/1/media.amp?resolution=vga", path);
    EXPECT_EQ(7070, port);
    EXPECT_EQ(0, t.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/h264/1/media.amp?resolution=sxga", path);
    t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_RTSP);
    EXPECT_EQ(0, t.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/mjpeg/video.mjpg", path);
    t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP);
    EXPECT_EQ(7, t.rig.api.GetPathPort(path, port));
    EXPECT_EQ(0, t.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/motion/motiondata.cgi", path);
    EXPECT_EQ(t.rig.dev.Port(), port);
    int type = 0;
    t.rig.api.SetShotReso("320x240");
    EXPECT_EQ(0, t.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/cgi-bin/jpg/image.cgi?resolution=qvga", path);
}

TEST(Avipc2Motion, WindowOfItsOwnThenParameters)
{
    Avipc2Cam t("avipc2.params");
    EXPECT_EQ(0, t.rig.api.SetMotion(0));  // no window 0: added from the template
    EXPECT_EQ("ow_md_win", t.cam.Param("Motion.M0.Name"));
    EXPECT_EQ("0", t.cam.Param("Motion.M0.ImageSource"));
    EXPECT_EQ(0, t.rig.api.SetMotion(0));  // the driver's window: nothing sent
    t.cam.Set("Motion.M0.Name", "user");
    EXPECT_EQ(0, t.rig.api.SetMotion(0));  // another name: updated
    EXPECT_EQ("ow_md_win", t.cam.Param("Motion.M0.Name"));
    EXPECT_EQ(2u, t.Writes().size());
    EXPECT_EQ(0u, t.Writes()[0].find("GET /cgi-bin/admin/param.cgi?action=add&group=Motion&template=motion"
                                     "&Motion.M0.Name=ow_md_win&Motion.M0.Top=0"));

    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "070"}, {4, "15"}}));
    EXPECT_EQ("70", t.cam.Param("Motion.M0.Sensitivity"));
    const size_t writes = t.Writes().size();
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "70"}, {4, "-1"}}));
    EXPECT_EQ(writes, t.Writes().size());
    const size_t all = t.rig.Targets().size();
    EXPECT_EQ(3, t.rig.api.SetMDParam({{1, "70"}}));
    EXPECT_EQ(all, t.rig.Targets().size());
    EXPECT_TRUE(t.cam.Refused().empty());
}

TEST(Avipc2Audio, CodecChangeWaitsOneSecond)
{
    Avipc2Cam t("avipc2.params", {{"audio_format", "G711"}});
    EXPECT_EQ(0, t.rig.api.SetAudio(4));
    EXPECT_EQ((std::vector<Pairs>{{{"root.AudioSource.A0.AudioEncoding", "aac"}}}), t.cam.Updates());
    EXPECT_EQ(std::vector<int64_t>{1000000}, t.rig.clock.Sleeps());
    t.cam.Remove("Audio.A0.Enabled");
    EXPECT_EQ(8, t.rig.api.SetAudio(4));
}

}  // namespace
