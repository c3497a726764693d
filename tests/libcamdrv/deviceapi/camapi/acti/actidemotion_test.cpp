// The DE driver's motion detection on the ACTi camera model.

#include <gtest/gtest.h>

#include "actiderig.h"

using actidetest::DeRig;
using actidetest::Section;

namespace {

std::vector<std::string> DeMotionWrites(const DeRig& r)
{
    std::vector<std::string> out;
    for (const auto& w : r.cam.Writes()) {
        out.push_back(w.key + "=" + w.value);
    }
    return out;
}

}  // namespace

TEST(ActiDeMotion, WholePictureWindow)
{
    struct Case {
        std::string name;
        std::string quirks;
        std::string reso;
        std::vector<std::string> config;  // the camera's windows
        bool setMotion;                   // SetMotion, else SetMDParam(60, 12)
        int ret;
        std::vector<std::string> writes;
    };
    const std::vector<std::string> none;
    const Case cases[] = {
        {"whole picture already", "", "N1920x1080", {"1,1,0,0,1919,1079,50,0,10"}, true, 0, none},
        {"new resolution", "", "N640x480", {"1,1,0,0,1919,1079,50,0,10"}, true, 0,
         {"MOTION_CONFIG=1,1,0,0,639,479,50,0,10"}},
        {"switched on", "", "N640x480", {"1,0,0,0,639,479,50,0,10"}, true, 0, {"MOTION_CONFIG=1,1,0,0,639,479,50,0,10"}},
        {"no resolution: nothing merged", "", "auto", {"1,0,0,0,639,479,50,0,10"}, true, 0, none},
        {"sensitivity and threshold", "", "N640x480", {"1,1,0,0,639,479,50,0,10"}, false, 0,
         {"MOTION_CONFIG=1,1,0,0,639,479,60,0,12"}},
        {"window 2 keeps its rectangle", "", "N640x480", {"2,0,5,5,100,100,50,7,10"}, true, 0, none},
        {"window 2 takes the levels", "", "N640x480", {"2,0,5,5,100,100,50,7,10"}, false, 0,
         {"MOTION_CONFIG=2,0,5,5,100,100,60,7,12"}},
        {"eight numbers", "", "N640x480", {"1,0,0,639,479,50,0,10"}, true, RET_CAMAPI_FAIL, none},
        {"ten numbers", "", "N640x480", {"1,1,0,0,639,479,50,0,10,3"}, false, RET_CAMAPI_FAIL, none},
        {"window and levels together", "ENABLE_MD_IN_SETMDPARAM", "N640x480", {"1,0,0,0,10,10,50,0,10"}, false, 0,
         {"MOTION_CONFIG=1,1,0,0,639,479,60,0,12"}},
        {"switched on with the levels only", "ENABLE_MD_IN_SETMDPARAM", "N640x480", {"1,0,0,0,10,10,50,0,10"}, true, 0,
         none},
    };
    for (const Case& c : cases) {
        DeRig r("decam.json", {{"api", "actide"}, {"api_specific", c.quirks}});
        r.cam.SetValue("encoder", "VIDEO_RESOLUTION", c.reso);
        r.cam.SetList("encoder", "MOTION_CONFIG", c.config);
        const int ret = c.setMotion ? r.rig.api.SetMotion(3) : r.rig.api.SetMDParam({{1, "60"}, {3, "12"}});
        EXPECT_EQ(c.ret, ret) << c.name;
        EXPECT_EQ(c.writes, DeMotionWrites(r)) << c.name;
    }
    DeRig r;
    EXPECT_EQ(0, r.rig.api.SetMotion(3));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/encoder?VIDEO_RESOLUTION", "GET /cgi-bin/cmd/encoder?MOTION_CONFIG"}),
              r.Targets());
    // Levels missing: nothing sent.
    r.rig.dev.ClearRequests();
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, r.rig.api.SetMDParam({{1, "60"}}));
    EXPECT_TRUE(r.Targets().empty());
    // A video server reads its motion on its channel, the resolution without.
    DeRig s("deserver.json", {{"api", "actide"}, {"device_type", "video_server"}}, "2");
    EXPECT_EQ(0, s.rig.api.SetMDParam({{1, "60"}, {3, "12"}}));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/encoder?CHANNEL=2&MOTION_CONFIG",
                                        "GET /cgi-bin/cmd/encoder?CHANNEL=2&MOTION_CONFIG=1,1,0,0,719,479,60,0,12"}),
              s.Targets());
}

TEST(ActiDeMotion, SeveralWindows)
{
    struct Case {
        std::string name;
        std::vector<std::string> config;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"one of three changed: all written",
         {"1,1,0,0,639,479,60,0,12", "2,0,0,0,319,239,50,0,10", "3,0,0,0,10,10,60,0,12"},
         {"GET /cgi-bin/cmd/encoder?MOTION_CONFIG",
          "GET /cgi-bin/cmd/encoder?MOTION_CONFIG=1,1,0,0,639,479,60,0,12&MOTION_CONFIG=2,0,0,0,319,239,60,0,12"
          "&MOTION_CONFIG=3,0,0,0,10,10,60,0,12"}},
        {"none changed", {"1,1,0,0,639,479,60,0,12", "2,0,0,0,319,239,60,0,12"}, {"GET /cgi-bin/cmd/encoder?MOTION_CONFIG"}},
        {"no window", {}, {"GET /cgi-bin/cmd/encoder?MOTION_CONFIG"}},
    };
    for (const Case& c : cases) {
        DeRig r("decam.json", {{"api", "actide"}, {"api_specific", "SET_MULTI_MD_REGION"}});
        r.cam.SetList("encoder", "MOTION_CONFIG", c.config);
        EXPECT_EQ(0, r.rig.api.SetMDParam({{1, "60"}, {3, "12"}})) << c.name;
        EXPECT_EQ(c.targets, r.Targets()) << c.name;
    }
}

TEST(ActiDeMotion, ObjectRegion)
{
    struct Case {
        std::string name;
        std::string quirks;
        std::string reso;
        std::string region;
        std::string rotation;  // CUR_IMAGE_ROTATION
        bool setMotion;
        std::vector<std::string> writes;
    };
    const std::vector<std::string> none;
    const std::string whole = "1,1,0,20,20,10,4,0,0,1919,0,1919,1919,0,1919";
    const Case cases[] = {
        {"as it is", "OBJ_MD_CONFIG", "N1920x1920", whole, "0", true, none},
        {"sensitivity and threshold", "OBJ_MD_CONFIG", "N1920x1920", whole, "0", false,
         {"OBJ_MD_REGION=1,1,0,20,20,12,4,0,0,1919,0,1919,1919,0,1919", "OBJ_MD_SEN=60"}},
        {"small sizes raised to 16", "OBJ_MD_CONFIG", "N1920x1920", "1,1,0,10,16,10,4,0,0,1919,0,1919,1919,0,1919", "0",
         true, {"OBJ_MD_REGION=1,1,0,16,16,10,4,0,0,1919,0,1919,1919,0,1919"}},
        {"twelve numbers padded", "OBJ_MD_CONFIG", "N1280x720", "1,0,0,20,20,10,4,0,0,1,2,3", "0", true,
         {"OBJ_MD_REGION=1,1,0,20,20,10,4,0,0,1279,0,1279,719,0,719"}},
        {"seventeen numbers cut", "OBJ_MD_CONFIG", "N1280x720", "1,1,0,20,20,10,4,0,0,1279,0,1279,719,0,719,8,9", "0",
         true, {"OBJ_MD_REGION=1,1,0,20,20,10,4,0,0,1279,0,1279,719,0,719"}},
        {"quarter turn swaps the axes", "OBJ_MD_CONFIG,MD_WITH_ROTATION", "N1280x720", whole, "90", true,
         {"OBJ_MD_REGION=1,1,0,20,20,10,4,0,0,719,0,719,1279,0,1279"}},
        {"half turn does not", "OBJ_MD_CONFIG,MD_WITH_ROTATION", "N1280x720", whole, "180", true,
         {"OBJ_MD_REGION=1,1,0,20,20,10,4,0,0,1279,0,1279,719,0,719"}},
        {"empty current rotation: the set one", "OBJ_MD_CONFIG,MD_WITH_ROTATION", "N1280x720", whole, "", true,
         {"OBJ_MD_REGION=1,1,0,20,20,10,4,0,0,719,0,719,1279,0,1279"}},
    };
    for (const Case& c : cases) {
        DeRig r("defisheye.json", {{"api", "actide"}, {"api_specific", c.quirks}});
        r.cam.SetValue("encoder", "VIDEO_RESOLUTION", c.reso);
        r.cam.SetValue("encoder", "OBJ_MD_REGION", c.region);
        r.cam.SetValue("encoder", "CUR_IMAGE_ROTATION", c.rotation);
        r.cam.SetValue("encoder", "IMAGE_ROTATION", "90");
        const int ret = c.setMotion ? r.rig.api.SetMotion(3) : r.rig.api.SetMDParam({{1, "60"}, {3, "12"}});
        EXPECT_EQ(0, ret) << c.name;
        EXPECT_EQ(c.writes, DeMotionWrites(r)) << c.name;
    }
    DeRig r("defisheye.json", {{"api", "actide"}, {"api_specific", "OBJ_MD_CONFIG,MD_WITH_ROTATION"}});
    EXPECT_EQ(0, r.rig.api.SetMDParam({{1, "7"}, {3, "10"}}));
    EXPECT_EQ((std::vector<std::string>{
                  "GET /cgi-bin/cmd/encoder?CUR_IMAGE_ROTATION&IMAGE_ROTATION&OBJ_MD_REGION&OBJ_MD_SEN",
                  "GET /cgi-bin/cmd/encoder?OBJ_MD_REGION=1,1,0,20,20,10,4,0,0,1919,0,1919,1919,0,1919&OBJ_MD_SEN=7"}),
              r.Targets());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), ACTiAPI_DE::ParseObjMdRegion("'1,2,,3'"));
}
