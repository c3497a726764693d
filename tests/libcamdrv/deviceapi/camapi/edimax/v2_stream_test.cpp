// Second-generation Edimax: RTSP set-up, the three image streams and the paths against the
// parameter-tree model.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/edimax/edimaxv2api.h"
#include "drivertest.h"
#include "paramtree.h"
#include "tempdir.h"

namespace {

using V2Rig = owtest::DriverRig<EDIMAXAPI_V2>;
using V2Pairs = std::vector<std::pair<std::string, std::string>>;

owtest::ParamDialect V2Dialect()
{
    owtest::ParamDialect d = owtest::ParamDialect::Axis();
    d.paths = {"/camera-cgi/admin/param.cgi"};
    return d;
}

// A camera of the model with the codecs of the capability line.
struct V2CamRig {
    V2CamRig(const std::string& model, const std::string& codecs)
        : rig([this, model, codecs](const owtest::RigConn& c) {
              dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Edimax.conf",
                            "[Edimax*" + model + "]\n" + codecs);
              Json::Value options;
              options["vendor"] = "Edimax";
              options["model"] = model;
              DeviceCap cap;
              EXPECT_EQ(0, cap.Load(1, options, ""));
              return std::make_unique<V2Rig::Api>(c.host, c.port, c.user, c.password, "1", cap);
          }),
          cam(rig.dev, V2Dialect())
    {
        cam.Load(V2Rig::Fixture("edimax/v2-ic3010.params"));
        rig.dev.On("GET", "/form/enet").Reply(owtest::FakeReply::Ok("<html>OK</html>"));
    }
    owtest::TempDir dir;
    V2Rig rig;
    owtest::ParamTreeModel cam;
};

STM_PROFILE V2Profile(int vdoType, int stmType, const std::string& reso, const std::string& fps,
                      const std::string& quality, int ctrl = 1, int cbr = 0)
{
    STM_PROFILE p = V2Rig::Profile(vdoType, reso, fps, quality);
    p.StmType = stmType;
    p.RecStm.BitrateCtrl = ctrl;
    p.RecStm.Cbr = cbr;
    return p;
}

}  // namespace

TEST(Edimax2Stream, MatchingWritesNothing)
{
    V2CamRig r("IC-3010", "\th264 = rtsp\n\tmpeg4 = rtsp\n");
    STM_PROFILE p = V2Profile(VDO_TYPE_MPEG4, STM_TYPE_RTSP, "640x480", "15", "3");
    EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
    EXPECT_TRUE(r.cam.Updates().empty());
    EXPECT_EQ((std::vector<std::string>{
                  "GET /form/enet?enet_source=lan.asp&enet_rtspEnable=Yes&enet_rtspPath=KorvStream",
                  "GET /camera-cgi/admin/param.cgi?action=list&group=Image.I0.Appearance",
                  "GET /camera-cgi/admin/param.cgi?action=list&group=Image.I1.Appearance",
                  "GET /camera-cgi/admin/param.cgi?action=list&group=Image.I2.Appearance",
                  "GET /camera-cgi/admin/param.cgi?action=list&group=Image.I0.Stream",
                  "GET /camera-cgi/admin/param.cgi?action=list&group=Image.I1.Stream",
                  "GET /camera-cgi/admin/param.cgi?action=list&group=Image.I2.Stream",
                  "GET /form/enet?enet_source=avs.asp&enet_avs_pixel_mode=0"}),
              r.rig.Targets());
    EXPECT_EQ(std::vector<int64_t>{5000000}, r.rig.clock.Sleeps());
    EXPECT_EQ((std::pair<std::string, int>{"/KorvStream.sdp", 554}), PathPort(r.rig.api));
}

TEST(Edimax2Stream, ChangedStreams)
{
    struct Case {
        const char* name;
        const char* model;
        const char* codecs;
        STM_PROFILE profile;
        std::vector<V2Pairs> updates;
    };
    const Case cases[] = {
        {"quality", "IC-3100", "\th264 = rtsp\n", V2Profile(VDO_TYPE_H264, STM_TYPE_RTSP, "", "", "5"),
         {{{"root.Network.RTSP.Enable", "1"}},
          {{"root.Image.I0.Appearance.Compression", "4"}},
          {{"root.Image.I1.Appearance.compression", "5"}},
          {{"root.Image.I2.Appearance.compression", "29"}}}},
        {"bitrate", "IC-3100", "\th264 = rtsp\n", V2Profile(VDO_TYPE_H264, STM_TYPE_RTSP, "", "", "", 2, 512),
         {{{"root.Network.RTSP.Enable", "1"}},
          {},
          {{"root.Image.I1.Appearance.bitrate", "512000"}, {"root.Image.I1.Appearance.stats", "0"}},
          {}}},
        // Without H.264 the third stream is neither read nor written: its empty frame rate differs.
        {"mjpeg only", "IC-1500", "\tmjpeg = http\n", V2Profile(VDO_TYPE_MJPEG, STM_TYPE_HTTP, "", "15", ""),
         {{{"root.Image.I0.Stream.FPS", "15"}}, {{"root.Image.I1.Stream.FPS", "15"}}}},
    };
    // Each update sends its stream's whole map; the pairs listed must be among them.
    for (const Case& c : cases) {
        V2CamRig r(c.model, c.codecs);
        STM_PROFILE p = c.profile;
        EXPECT_EQ(0, r.rig.api.SetStmProfile(p)) << c.name;
        const auto updates = r.cam.Updates();
        ASSERT_EQ(c.updates.size(), updates.size()) << c.name;
        for (size_t i = 0; i < updates.size(); ++i) {
            for (const auto& kv : c.updates[i]) {
                bool found = false;
                for (const auto& sent : updates[i]) {
                    found = found || (sent.first == kv.first && sent.second == kv.second);
                }
                EXPECT_TRUE(found) << c.name << " " << kv.first;
            }
        }
        EXPECT_TRUE(r.cam.Refused().empty()) << c.name;
    }
}

TEST(Edimax2Stream, RefusedAndPaths)
{
    V2CamRig r("IC-3100", "\th264 = rtsp\n");
    STM_PROFILE p = V2Profile(VDO_TYPE_MPEG4, STM_TYPE_HTTP, "", "", "3");
    EXPECT_EQ(7, r.rig.api.SetStmProfile(p));
    p = V2Profile(VDO_TYPE_H264, STM_TYPE_RTSP, "", "", "8");
    EXPECT_EQ(3, r.rig.api.SetStmProfile(p));
    EXPECT_EQ(0u, r.rig.dev.RequestCount());

    r.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    EXPECT_EQ((std::pair<std::string, int>{"/ipcam_h264.sdp", 554}), PathPort(r.rig.api));
    r.rig.api.SetVdoStmType(VDO_TYPE_MPEG4, STM_TYPE_RTSP);
    EXPECT_EQ((std::pair<std::string, int>{"/ipcam.sdp", 554}), PathPort(r.rig.api));
    r.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP);
    EXPECT_EQ((std::pair<std::string, int>{"/mjpg/video.mjpg", r.rig.conn.port}), PathPort(r.rig.api));
    std::string path;
    int port = 0;
    r.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_HTTP);
    EXPECT_EQ(7, r.rig.api.GetPathPort(path, port));
    EXPECT_EQ(0, r.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/mjpg/video.mjpg", path);

    // Pixel mode of the IC-30 models by the width.
    V2CamRig ic30("IC-3030", "\tmjpeg = http\n");
    p = V2Profile(VDO_TYPE_MJPEG, STM_TYPE_HTTP, "1280x1024", "", "3");
    EXPECT_EQ(0, ic30.rig.api.SetStmProfile(p));
    EXPECT_EQ("GET /form/enet?enet_source=avs.asp&enet_avs_pixel_mode=1", ic30.rig.Targets()[4]);
    EXPECT_EQ(0, ic30.rig.api.TestConn());
    EXPECT_EQ("GET /camera-cgi/admin/param.cgi?action=list", ic30.rig.Targets().back());
}
