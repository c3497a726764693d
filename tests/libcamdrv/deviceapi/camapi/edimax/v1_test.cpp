// First-generation Edimax: the recording stream on image stream I0, paths and pan/tilt steps
// against the parameter-tree model.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/edimax/edimaxv1api.h"
#include "drivertest.h"
#include "paramtree.h"
#include "tempdir.h"

namespace {

using V1Rig = owtest::DriverRig<EDIMAXAPI_V1>;
using V1Pairs = std::vector<std::pair<std::string, std::string>>;

owtest::ParamDialect V1Dialect()
{
    owtest::ParamDialect d = owtest::ParamDialect::Axis();
    d.paths = {"/camera-cgi/admin/param.cgi"};
    return d;
}

struct V1CamRig {
    V1CamRig() : cam(rig.dev, V1Dialect()) { cam.Load(V1Rig::Fixture("edimax/v1-ic3010.params")); }
    V1Rig rig;
    owtest::ParamTreeModel cam;
};

STM_PROFILE V1Profile(const std::string& reso, const std::string& fps, const std::string& quality)
{
    STM_PROFILE p = V1Rig::Profile(VDO_TYPE_MJPEG, reso, fps, quality);
    p.StmType = STM_TYPE_HTTP;
    return p;
}

}  // namespace

TEST(Edimax1Stream, RecordingStream)
{
    struct Case {
        const char* name;
        STM_PROFILE profile;
        V1Pairs update;  // empty: nothing written
    };
    const Case cases[] = {
        {"matching", V1Profile("640x480", "15", "3"), {}},
        {"empty", V1Profile("", "", ""), {}},
        {"frame rate only", V1Profile("640x480", "10", "3"),
         {{"root.Image.I0.Stream.FPS", "10"},
          {"root.Image.I0.Appearance.Compression", "50"},
          {"root.Image.I0.Appearance.Resolution", "640x480"}}},
        {"all", V1Profile("1280x720", "30", "5"),
         {{"root.Image.I0.Stream.FPS", "30"},
          {"root.Image.I0.Appearance.Compression", "0"},
          {"root.Image.I0.Appearance.Resolution", "1280x720"}}},
    };
    for (const Case& c : cases) {
        V1CamRig r;
        STM_PROFILE p = c.profile;
        EXPECT_EQ(0, r.rig.api.SetStmProfile(p)) << c.name;
        const auto updates = r.cam.Updates();
        if (c.update.empty()) {
            EXPECT_TRUE(updates.empty()) << c.name;
            EXPECT_TRUE(r.rig.clock.Sleeps().empty()) << c.name;
        } else {
            ASSERT_EQ(1u, updates.size()) << c.name;
            EXPECT_EQ(c.update, updates[0]) << c.name;
            EXPECT_EQ(std::vector<int64_t>{2000000}, r.rig.clock.Sleeps()) << c.name;
        }
        EXPECT_EQ(3u - (c.update.empty() ? 1u : 0u), r.rig.dev.RequestCount()) << c.name;
        EXPECT_EQ((std::pair<std::string, int>{"/mjpg/video.mjpg", r.rig.conn.port}), PathPort(r.rig.api)) << c.name;
        // Repeated: the reads only.
        EXPECT_EQ(0, r.rig.api.SetStmProfile(p)) << c.name;
        EXPECT_EQ(c.update.empty() ? 0u : 1u, r.cam.Updates().size()) << c.name;
    }
}

TEST(Edimax1Stream, RefusedAndMissing)
{
    V1CamRig r;
    STM_PROFILE p = V1Profile("", "", "7");
    EXPECT_EQ(3, r.rig.api.SetStmProfile(p));
    EXPECT_EQ(0u, r.rig.dev.RequestCount());
    r.cam.Remove("root.Image.I0.Appearance.Compression");
    p = V1Profile("", "", "");
    EXPECT_EQ(8, r.rig.api.SetStmProfile(p));
    EXPECT_TRUE(r.cam.Updates().empty());
    std::string path;
    int port = -1;
    EXPECT_EQ(7, r.rig.api.GetPathPort(path, port));
}

TEST(Edimax1Stream, ModelWithoutCompression)
{
    owtest::TempDir dir;
    V1Rig rig([&](const owtest::RigConn& c) {
        dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Edimax.conf",
                      "[Edimax*IC-3115W]\n\tmjpeg = http\n");
        Json::Value options;
        options["vendor"] = "Edimax";
        options["model"] = "IC-3115W";
        DeviceCap cap;
        EXPECT_EQ(0, cap.Load(1, options, ""));
        return std::make_unique<V1Rig::Api>(c.host, c.port, c.user, c.password, "1", cap);
    });
    owtest::ParamTreeModel cam(rig.dev, V1Dialect());
    cam.Load(V1Rig::Fixture("edimax/v1-ic3010.params"));
    STM_PROFILE p = V1Profile("1280x720", "15", "1");
    EXPECT_EQ(0, rig.api.SetStmProfile(p));
    EXPECT_EQ("GET /camera-cgi/admin/param.cgi?action=update&Image.I0.Appearance.Resolution=1280x720&Image.I0.Stream.FPS=15",
              rig.Targets().back());
}

TEST(Edimax1Lens, StepsAndConnection)
{
    V1Rig rig(std::map<std::string, std::string>{{"pan", "step"}, {"tilt", "step"}, {"home", "yes"}});
    rig.dev.On("GET", "/camera-cgi/com/ptz.cgi").Reply(owtest::FakeReply::Ok("OK"));
    rig.dev.On("GET", "/camera-cgi/admin/param.cgi").Reply(owtest::FakeReply::Ok("root.Brand.ProdShortName=IC\n"));
    EXPECT_EQ(0, rig.api.LensPTZ(33, 4));
    EXPECT_EQ(3, rig.api.LensPTZ(2, 0));
    EXPECT_EQ(0, rig.api.TestConn());
    EXPECT_EQ((std::vector<std::string>{"GET /camera-cgi/com/ptz.cgi?move=center", "GET /camera-cgi/admin/param.cgi?action=list"}),
              rig.Targets());
    V1Rig none;
    EXPECT_EQ(7, none.api.LensPTZ(1, 0));
    std::string path;
    int port = 0;
    int type = 0;
    EXPECT_EQ(0, none.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/jpg/image.jpg", path);
}
