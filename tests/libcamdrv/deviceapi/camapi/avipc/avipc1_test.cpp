// The first-generation AVIPC driver on the AVIPC camera model: paths, stream settings, lens
// steps, named presets and audio.
#include <gtest/gtest.h>

#include "avipcrig.h"
#include "deviceapi/camapi/avipc/avipcapi.h"

namespace {

using Avipc1Cam = avipctest::AvipcCam<AVIPCAPI>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

const std::map<std::string, std::string> kAvipc1Ptz = {
    {"pan", "continuous"}, {"tilt", "continuous"}, {"home", "yes"}, {"preset", "4"}, {"audio_format", "G711"}};

struct Avipc1PathCase {
    int vdoType;
    int stmType;
    std::string reso;
    int ret;
    std::string path;
    bool rtspPort;
};

TEST(Avipc1Paths, ByCodecStreamTypeAndResolution)
{
    const Avipc1PathCase cases[] = {
        {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "640x480", 0, "/mjpg/1/video.mjpg", false},
        {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "640x480", 0, "/mpeg4/1/media.amp?resolution=640x480", true},
        {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "", 0, "/mpeg4/1/media.amp", true},
        {VDO_TYPE_MJPEG, STM_TYPE_RTSP, "", 7, "?", false},
        {VDO_TYPE_H264, STM_TYPE_RTSP, "", 7, "?", false},
    };
    for (const Avipc1PathCase& c : cases) {
        Avipc1Cam t("avipc1.params");
        t.cam.Set("Network.RTSP.Port", "8554");
        t.rig.api.SetVdoStmType(c.vdoType, c.stmType);
        t.rig.api.DeviceAPI::SetStream(c.reso, "", "");
        std::string path = "?";
        int port = -1;
        EXPECT_EQ(c.ret, t.rig.api.GetPathPort(path, port)) << c.path;
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.ret != 0 ? -1 : c.rtspPort ? 8554 : t.rig.dev.Port(), port) << c.path;
    }
    // Without the port key: the path is set, the port untouched, 8.
    Avipc1Cam t("avipc1.params");
    t.cam.Remove("Network.RTSP.Port");
    t.rig.api.SetVdoStmType(VDO_TYPE_MPEG4, STM_TYPE_RTSP);
    std::string path;
    int port = -1;
    EXPECT_EQ(8, t.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/mpeg4/1/media.amp", path);
    EXPECT_EQ(-1, port);
    // Snapshot and connection test.
    int type = 0;
    EXPECT_EQ(0, t.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/cgi-bin/jpg/image.cgi", path);
    EXPECT_EQ(1, type);
    EXPECT_EQ(0, t.rig.api.TestConn());
    EXPECT_EQ("GET /cgi-bin/admin/param.cgi?action=list", t.rig.Targets().back());
}

TEST(Avipc1Stream, WritesOnlyWhatDiffersThenSaves)
{
    Avipc1Cam t("avipc1.params");
    t.cam.Set("Image.I0.Stream1.FPS", "15");
    t.cam.Set("Image.I0.Stream2.FPS", "15");
    t.cam.Set("Image.I0.Stream3.FPS", "15");
    EXPECT_EQ(0, t.rig.api.SetStream("640x480", "15", "4"));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/admin/param.cgi?action=update"
                                        "&Image.I0.Appearance1.Compression=80&Image.I0.Appearance2.Compression=80"
                                        "&Image.I0.Appearance3.Compression=80&Image.I0.Appearance4.Compression=80"
                                        "&Image.I0.Stream4.FPS=15"}),
              t.Writes());
    EXPECT_EQ("640x480", t.rig.api.Rec().Reso);
    // The same again, and for the live view: nothing written, the live view saved.
    EXPECT_EQ(0, t.rig.api.SetStream("640x480", "15", "4"));
    EXPECT_EQ(0, t.rig.api.SetLiveStream("640x480", "15", "4"));
    EXPECT_EQ(1u, t.Writes().size());
    EXPECT_EQ("15", t.rig.api.Live().Fps);
    EXPECT_TRUE(t.cam.Refused().empty());

    // A quality without compression is refused before any request.
    Avipc1Cam q("avipc1.params");
    EXPECT_EQ(3, q.rig.api.SetStream("", "", "6"));
    EXPECT_TRUE(q.rig.Targets().empty());
    // A camera that lacks one of the keys: 8 from the read, nothing written or saved.
    q.cam.Remove("Image.I0.Stream4.FPS");
    EXPECT_EQ(8, q.rig.api.SetStream("320x240", "", ""));
    EXPECT_TRUE(q.Writes().empty());
    EXPECT_EQ("", q.rig.api.Rec().Reso);
}

TEST(Avipc1Ptz, LensStepsByCapability)
{
    Avipc1Cam t("avipc1.params", kAvipc1Ptz);
    t.rig.dev.On("GET", "/cgi-bin/com/ptz.cgi").Reply(owtest::FakeReply::Ok(""));
    EXPECT_EQ(0, t.rig.api.LensPTZ(1, -1));
    EXPECT_EQ(0, t.rig.api.LensPTZ(33, -1));
    EXPECT_EQ(7, t.rig.api.LensPTZ(34, -1));  // no zoom
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/com/ptz.cgi?move=right&speed=10",
                                        "GET /cgi-bin/com/ptz.cgi?move=home&speed=10"}),
              t.rig.Targets());
    Avipc1Cam z("avipc1.params", {{"zoom", "continuous"}, {"pan", "continuous"}, {"ptz_direction", "8"}});
    z.rig.dev.On("GET", "/cgi-bin/com/ptz.cgi").Reply(owtest::FakeReply::Ok(""));
    EXPECT_EQ(0, z.rig.api.LensPTZ(35, -1));
    EXPECT_EQ(3, z.rig.api.LensPTZ(5, -1));  // a diagonal has no request
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/com/ptz.cgi?rzoom=-100"}), z.rig.Targets());
}

TEST(Avipc1Presets, StoreListRecallDeleteAndClearForeign)
{
    Avipc1Cam t("avipc1.params", kAvipc1Ptz);
    owtest::ServerPresets presets(t.rig.dev, t.cam, 4);
    const std::string own0 = "Door&Gate=korv0";
    EXPECT_EQ(0, t.rig.api.SetPreset(0, own0));
    EXPECT_EQ(own0, presets.Name(0));  // whole: "&" and "=" stay in the name
    EXPECT_EQ(3, t.rig.api.SetPreset(1, own0));                        // number of another position
    EXPECT_EQ(3, t.rig.api.SetPreset(1, std::string(26, 'x') + "korv1"));  // 31 bytes
    EXPECT_EQ(3, t.rig.api.SetPreset(4, "korv4"));                     // outside the count
    t.cam.Set("PTZ.PresetPos.P1.Pos", "user view~1,2,3:false");
    t.cam.Set("PTZ.PresetPos.P2.Pos", "korv3~1,2,3:false");            // marker of another position
    t.cam.Set("PTZ.PresetPos.P3.Pos", "\xff\xfekorv3~0:false");         // not UTF-8

    std::map<int, std::string> listed{{9, "kept"}};
    EXPECT_EQ(0, t.rig.api.GetPresets(listed));
    EXPECT_EQ((std::map<int, std::string>{{0, own0}, {9, "kept"}}), listed);
    EXPECT_EQ("", presets.Name(1));
    EXPECT_EQ("", presets.Name(2));
    EXPECT_EQ("", presets.Name(3));

    EXPECT_EQ(0, t.rig.api.LensPreset(0, own0));
    EXPECT_EQ(std::vector<std::string>{own0}, presets.Recalls());
    EXPECT_EQ(0, t.rig.api.DelPreset(0, own0));
    EXPECT_EQ("", presets.Name(0));

    Avipc1Cam none("avipc1.params");
    std::map<int, std::string> empty;
    EXPECT_EQ(7, none.rig.api.GetPresets(empty));
    EXPECT_EQ(7, none.rig.api.SetPreset(0, "korv0"));
    EXPECT_TRUE(none.rig.Targets().empty());
}

TEST(Avipc1Audio, CodecThenSwitchOn)
{
    Avipc1Cam t("avipc1.params", kAvipc1Ptz);
    EXPECT_EQ(0, t.rig.api.SetAudio(3));
    ASSERT_EQ(2u, t.cam.Updates().size());
    EXPECT_EQ((Pairs{{"root.AudioSource.A0.AudioEncoding", "g726"}, {"root.AudioSource.A0.BitRate", "32000"}}),
              t.cam.Updates()[0]);
    EXPECT_EQ((Pairs{{"root.Audio.A0.Enabled", "yes"}}), t.cam.Updates()[1]);
    EXPECT_TRUE(t.rig.clock.Sleeps().empty());
    EXPECT_EQ(0, t.rig.api.SetAudio(3));  // as wanted already
    EXPECT_EQ(2u, t.cam.Updates().size());
    const size_t before = t.rig.Targets().size();
    EXPECT_EQ(3, t.rig.api.SetAudio(1));  // PCM: after the read, nothing written
    EXPECT_EQ(before + 1, t.rig.Targets().size());
    EXPECT_EQ(2u, t.cam.Updates().size());
    Avipc1Cam mute("avipc1.params");
    EXPECT_EQ(0, mute.rig.api.SetAudio(2));
    EXPECT_TRUE(mute.rig.Targets().empty());
}

}  // namespace
