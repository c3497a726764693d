// The DE driver's camera parameters and on-screen display on the ACTi camera model.

#include <gtest/gtest.h>

#include "actiderig.h"

using actidetest::DeRig;
using actidetest::Section;

namespace {

const std::string kDePattern = "%YYYY%X%MM%X%DD%W%hh%H%mm%H%ss";

std::vector<std::string> DeImageWrites(const DeRig& r)
{
    std::vector<std::string> out;
    for (const auto& w : r.cam.Writes()) {
        out.push_back((w.channel != 1 ? std::to_string(w.channel) + ":" : std::string()) + w.key + "=" + w.value);
    }
    return out;
}

DevParamProfile DeParams(uint32_t mask)
{
    DevParamProfile p;
    p.ParamMask = mask;
    return p;
}

}  // namespace

TEST(ActiDeImage, MirrorFlipRotationLineFrequencyDayNight)
{
    struct Case {
        std::string name;
        std::string fixture;
        std::string quirks;
        DevParamProfile profile;
        std::vector<std::string> writes;
        std::vector<int64_t> waits;
        int reboots;
    };
    const std::vector<std::string> none;
    DevParamProfile mirror = DeParams(0x02);
    mirror.Mirror = true;
    DevParamProfile flip = DeParams(0x04);
    flip.Flip = false;
    DevParamProfile upside = DeParams(0x08);
    upside.Rotation = 2;
    DevParamProfile quarter = DeParams(0x08);
    quarter.Rotation = 3;
    DevParamProfile fifty = DeParams(0x10);
    fifty.ExposureControl = 1;
    DevParamProfile night = DeParams(0x20);
    night.ExposureMode = 2;
    DevParamProfile noHz = DeParams(0x10);
    noHz.ExposureControl = 3;
    const Case cases[] = {
        {"nothing asked", "decam.json", "", DeParams(0), none, {}, 0},
        {"mirror: every key read goes back", "decam.json", "", mirror,
         {"LINE_FREQ=60HZ", "VIDEO_DAYNIGHT_MODE=AUTO", "VIDEO_FLIP_MODE=0", "VIDEO_MIRROR_MODE=1"}, {5}, 0},
        {"mirror swapped", "decam.json", "SWAP_FLIP_MIRROR", mirror,
         {"LINE_FREQ=60HZ", "VIDEO_DAYNIGHT_MODE=AUTO", "VIDEO_FLIP_MODE=1", "VIDEO_MIRROR_MODE=0"}, {5}, 0},
        {"flip as it is", "decam.json", "", flip, none, {}, 0},
        {"upside down by mirror and flip", "decam.json", "", upside,
         {"LINE_FREQ=60HZ", "VIDEO_DAYNIGHT_MODE=AUTO", "VIDEO_FLIP_MODE=1", "VIDEO_MIRROR_MODE=1"}, {5}, 0},
        {"quarter turn, restart", "defisheye.json", "ROTATE_V2,SAFE_REBOOT", quarter,
         {"CUR_IMAGE_ROTATION=0", "IMAGE_ROTATION=270", "LINE_FREQ=50HZ", "VIDEO_DAYNIGHT_MODE=AUTO",
          "VIDEO_FLIP_MODE=0", "VIDEO_MIRROR_MODE=0"},
         {20}, 1},
        {"quarter turn written only without safe reboot", "defisheye.json", "ROTATE_V2", quarter,
         {"CUR_IMAGE_ROTATION=0", "IMAGE_ROTATION=270", "LINE_FREQ=50HZ", "VIDEO_DAYNIGHT_MODE=AUTO",
          "VIDEO_FLIP_MODE=0", "VIDEO_MIRROR_MODE=0"},
         {5}, 0},
        {"line frequency", "decam.json", "", fifty,
         {"LINE_FREQ=50HZ", "VIDEO_DAYNIGHT_MODE=AUTO", "VIDEO_FLIP_MODE=0", "VIDEO_MIRROR_MODE=0"}, {5}, 0},
        {"a flicker code without a camera value empties the key", "decam.json", "", noHz,
         {"VIDEO_DAYNIGHT_MODE=AUTO", "VIDEO_FLIP_MODE=0", "VIDEO_MIRROR_MODE=0"}, {5}, 0},
        {"night", "decam.json", "", night,
         {"LINE_FREQ=60HZ", "VIDEO_DAYNIGHT_MODE=NIGHT", "VIDEO_FLIP_MODE=0", "VIDEO_MIRROR_MODE=0"}, {5}, 0},
        {"no day and night", "deserver.json", "", night, none, {}, 0},
    };
    for (const Case& c : cases) {
        DeRig r(c.fixture, {{"api", "actide"}, {"activate_time", "20"}, {"api_specific", c.quirks}});
        DevParamProfile p = c.profile;
        EXPECT_EQ(0, r.rig.api.SetCamParam(p)) << c.name;
        EXPECT_EQ(c.writes, DeImageWrites(r)) << c.name;
        EXPECT_EQ(c.waits, r.WaitSeconds()) << c.name;
        EXPECT_EQ(c.reboots, r.cam.Reboots()) << c.name;
        if (c.profile.ParamMask == 0) {
            EXPECT_TRUE(r.Targets().empty());
        }
    }

    // The current quarter turn: rewritten as the wanted text, no restart; read back without the bit.
    DeRig v("defisheye.json", {{"api", "actide"}, {"api_specific", "ROTATE_V2,SAFE_REBOOT"}});
    v.cam.SetValue("encoder", "CUR_IMAGE_ROTATION", "90");
    DevParamProfile one = DeParams(0x08);
    one.Rotation = 1;
    EXPECT_EQ(0, v.rig.api.SetCamParam(one));
    EXPECT_EQ("90", v.cam.Value("encoder", "IMAGE_ROTATION")) << ::testing::PrintToString(v.Targets());
    EXPECT_EQ(0, v.cam.Reboots());
    EXPECT_EQ("GET /cgi-bin/cmd/encoder?CUR_IMAGE_ROTATION&IMAGE_ROTATION&LINE_FREQ&VIDEO_DAYNIGHT_MODE"
              "&VIDEO_FLIP_MODE&VIDEO_MIRROR_MODE",
              v.Targets().front());
    v.cam.SetValue("encoder", "CUR_IMAGE_ROTATION", "270");
    DevParamProfile back = DeParams(0x02);
    back.Rotation = 0;
    EXPECT_EQ(0, v.rig.api.SetCamParam(back));
    EXPECT_EQ(3, back.Rotation);

    // A video server reads and writes on its channel; a failed read sets nothing.
    DeRig s("deserver.json", {{"api", "actide"}, {"device_type", "video_server"}}, "2");
    EXPECT_EQ(0, s.rig.api.SetCamParam(mirror));
    EXPECT_EQ("GET /cgi-bin/cmd/encoder?CHANNEL=2&LINE_FREQ&VIDEO_DAYNIGHT_MODE&VIDEO_FLIP_MODE&VIDEO_MIRROR_MODE",
              s.Targets().front());
    EXPECT_EQ("GET /cgi-bin/cmd/encoder?CHANNEL=2&VIDEO_DAYNIGHT_MODE=NONE&VIDEO_FLIP_MODE=0&VIDEO_MIRROR_MODE=1",
              s.Targets().back());
    DeRig f;
    f.cam.SetStatus("LINE_FREQ", 500);
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, f.rig.api.SetCamParam(mirror));
    EXPECT_TRUE(f.cam.Writes().empty());
}

TEST(ActiDeImage, OnScreenDisplay)
{
    struct Case {
        std::string name;
        std::string fixture;
        Section cap;
        bool on;
        int position;
        std::vector<std::string> writes;
    };
    const std::string region1 = "1,1,000000,0,TOP," + kDePattern + ",0";
    const Section plain{{"api", "actide"}};
    const Case cases[] = {
        {"as it is", "decam.json", plain, true, 0, {}},
        {"top right", "decam.json", plain, true, 3,
         {"LINE_FREQ=60HZ", "OSD_FORMAT=1,1,000000,0,UPRIGHT," + kDePattern + ",0", "VIDEO_DAYNIGHT_MODE=AUTO",
          "VIDEO_FLIP_MODE=0", "VIDEO_MIRROR_MODE=0"}},
        {"off", "decam.json", plain, false, 0,
         {"LINE_FREQ=60HZ", "OSD_FORMAT=1,0,000000,0,TOP," + kDePattern + ",0", "VIDEO_DAYNIGHT_MODE=AUTO",
          "VIDEO_FLIP_MODE=0", "VIDEO_MIRROR_MODE=0"}},
        {"no keyword: the position stays", "decam.json", plain, true, 6, {}},
        {"four-way camera", "decam.json", {{"api", "actide"}, {"api_specific", "FOUR_WAY_OSD"}}, true, 0,
         {"LINE_FREQ=60HZ", "OSD_FORMAT=1,1,000000,0,UPLEFT," + kDePattern + ",0", "VIDEO_DAYNIGHT_MODE=AUTO",
          "VIDEO_FLIP_MODE=0", "VIDEO_MIRROR_MODE=0"}},
        {"other regions off first, the pattern put in", "deserver.json", plain, true, 0,
         {"OSD_FORMAT=2,0,000000,0,BOTTOM,Gate,0", "OSD_FORMAT=1,1,000000,0,TOP," + kDePattern + ",0",
          "VIDEO_DAYNIGHT_MODE=NONE", "VIDEO_FLIP_MODE=0", "VIDEO_MIRROR_MODE=0"}},
        {"without reading", "decam.json", {{"api", "actide"}, {"api_specific", "SKIP_GET_OSD"}}, true, 3,
         {"LINE_FREQ=60HZ", "OSD_FORMAT=1,1,000000,0,," + kDePattern, "VIDEO_DAYNIGHT_MODE=AUTO",
          "VIDEO_FLIP_MODE=0", "VIDEO_MIRROR_MODE=0"}},
        {"by stream", "decam.json", {{"api", "actide"}, {"multi_streams", "2"}, {"api_specific", "OSD_BY_STREAM"}},
         true, 3,
         {"OSD_FORMAT=1,1,000000,0,UPRIGHT," + kDePattern + ",0",
          "2:OSD_FORMAT=1,1,000000,0,UPRIGHT," + kDePattern + ",0"}},
        {"other streams' first region on", "decam.json",
         {{"api", "actide"}, {"multi_streams", "3"}, {"api_specific", "OSD_BY_STREAM_V2"}}, true, 0,
         {"2:OSD_FORMAT=1,1", "3:OSD_FORMAT=1,1"}},
    };
    for (const Case& c : cases) {
        DeRig r(c.fixture, c.cap);
        r.cam.SetList("encoder", "OSD_FORMAT", {region1}, 2);
        DevParamProfile p = DeParams(0x40);
        p.OsdEnabled = c.on;
        p.OsdPosition = c.position;
        EXPECT_EQ(0, r.rig.api.SetCamParam(p)) << c.name;
        EXPECT_EQ(c.writes, DeImageWrites(r)) << c.name;
    }

    // A region list too short leaves the display alone; the other settings still go.
    DeRig s;
    s.cam.SetList("encoder", "OSD_FORMAT", {"1,1,000000"});
    DevParamProfile p = DeParams(0x42);
    p.Mirror = true;
    p.OsdEnabled = true;
    p.OsdPosition = 3;
    EXPECT_EQ(0, s.rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<std::string>{"LINE_FREQ=60HZ", "VIDEO_DAYNIGHT_MODE=AUTO", "VIDEO_FLIP_MODE=0",
                                        "VIDEO_MIRROR_MODE=1"}),
              DeImageWrites(s));
    // One stream: no other streams to switch on.
    DeRig one("decam.json", {{"api", "actide"}, {"multi_streams", "1"}});
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, one.rig.api.EnableOtherStreamsFirstOsd());
    EXPECT_TRUE(one.Targets().empty());
    EXPECT_EQ(0, one.rig.api.DisableOtherOSD());
    EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/cmd/encoder?OSD_FORMAT"}, one.Targets());
}
