// The Dahua driver's default image path and rotation keys, on the wire against the camera model.
#include <gtest/gtest.h>

#include "dahuacamrig.h"

namespace {

const char kImageControl[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=VideoImageControl";
const char kInOptions[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=VideoInOptions";
const char kSet[] = "GET /cgi-bin/configManager.cgi?action=setConfig";

DevParamProfile Profile(uint32_t mask)
{
    DevParamProfile p;
    p.ParamMask = mask;
    return p;
}

TEST(DahuaImage, ValueTables)
{
    const std::vector<std::pair<int, const char*>> rotate{{0, "0"}, {1, "1"}, {2, "0"}, {3, "2"}, {4, ""}, {-1, ""}};
    for (const auto& c : rotate) {
        EXPECT_EQ(c.second, DAHUAAPI::GetRotate90Value(c.first)) << c.first;
    }
    const std::vector<std::pair<int, const char*>> flicker{{1, "1"}, {2, "2"}, {4, "0"}, {0, ""}, {7, ""}};
    for (const auto& c : flicker) {
        EXPECT_EQ(c.second, DAHUAAPI::GetAntiFlickerText(c.first)) << c.first;
    }
    const std::vector<std::pair<int, const char*>> color{{0, "1"}, {1, "0"}, {2, "2"}, {3, ""}};
    for (const auto& c : color) {
        EXPECT_EQ(c.second, DAHUAAPI::GetDayNightColorText(c.first)) << c.first;
    }
    const std::vector<std::pair<int, const char*>> mode{{0, "Brightness"}, {1, "Color"}, {2, "BlackWhite"}, {3, ""}};
    for (const auto& c : mode) {
        EXPECT_EQ(c.second, DAHUAAPI::GetDayNightModeText(c.first)) << c.first;
    }
}

TEST(DahuaImage, SetImageParamsWritesEveryReportedGroupOnce)
{
    struct Case {
        const char* name;
        DevParamProfile profile;
        std::vector<std::string> targets;
        bool aissaOff;
    };
    DevParamProfile all = Profile(CAM_PARAM_MIRROR | CAM_PARAM_FLIP | CAM_PARAM_EXPOSURE_CONTROL |
                                  CAM_PARAM_EXPOSURE_MODE);
    all.Mirror = true;
    all.Flip = true;
    all.ExposureControl = 2;
    all.ExposureMode = 1;
    // What the camera has already, anti-flicker outside the table: nothing to write.
    DevParamProfile same = Profile(CAM_PARAM_MIRROR | CAM_PARAM_EXPOSURE_CONTROL | CAM_PARAM_EXPOSURE_MODE);
    same.ExposureControl = 7;
    same.ExposureMode = 0;
    const Case cases[] = {
        {"all",
         all,
         {kImageControl, kInOptions, kInOptions,
          std::string(kSet) +
              "&VideoInOptions[0].AntiFlicker=2&VideoInOptions[0].DayNightColor=0&VideoInOptions[0].Flip=true"
              "&VideoInOptions[0].Mirror=true&VideoInOptions[0].NightOptions.AntiFlicker=2"
              "&VideoInOptions[0].NightOptions.DayNightColor=0&VideoInOptions[0].NightOptions.Flip=true"
              "&VideoInOptions[0].NightOptions.Mirror=true&VideoInOptions[0].NormalOptions.AntiFlicker=2"
              "&VideoInOptions[0].NormalOptions.DayNightColor=0&VideoInOptions[0].NormalOptions.Flip=true"
              "&VideoInOptions[0].NormalOptions.Mirror=true&VideoInOptions[0].NormalOptions.Rotate90=0"},
         true},
        {"same", same, {kImageControl, kInOptions}, false},
    };
    for (const Case& c : cases) {
        CamRig t("dahua/fisheye.json", true);
        auto& rig = t.rig;
        auto& cam = t.cam;
        DevParamProfile p = c.profile;
        EXPECT_EQ(0, rig.api.SetImageParams(p)) << c.name;
        EXPECT_EQ(c.targets, t.Cgi()) << c.name;
        EXPECT_EQ(c.aissaOff, !cam.Table("AISSA")[0]["Enable"].asBool()) << c.name;
        EXPECT_EQ(3, p.Rotation) << c.name;  // the camera's Rotate90 "2", read back
        if (c.aissaOff) {
            const Json::Value in = cam.Table("VideoInOptions")[0];
            EXPECT_TRUE(in["NightOptions"]["Mirror"].asBool());
            EXPECT_EQ(0, in["NormalOptions"]["Rotate90"].asInt());
        }
    }
}

TEST(DahuaImage, ABaseOnlyCameraIsWrittenInTheBaseGroup)
{
    owtest::DriverRig<DahuaUnderTest> rig;
    owtest::DahuaModel cam(rig.dev, "dahua/single.json");
    Json::Value in;
    in["Mirror"] = false;
    in["AntiFlicker"] = 1;
    Json::Value table(Json::arrayValue);
    table.append(in);
    cam.SetTable("VideoInOptions", table);
    DevParamProfile p = Profile(CAM_PARAM_MIRROR | CAM_PARAM_EXPOSURE_CONTROL | CAM_PARAM_EXPOSURE_MODE);
    p.Mirror = true;
    p.ExposureControl = 4;
    p.ExposureMode = 2;
    p.Rotation = 2;
    EXPECT_EQ(0, rig.api.SetImageParams(p));
    // No VideoImageControl table: the rotation reads back as none.
    EXPECT_EQ(0, p.Rotation);
    EXPECT_EQ(std::string(kSet) + "&VideoInOptions[0].AntiFlicker=0&VideoInOptions[0].Mirror=true",
              rig.Targets().back());
    EXPECT_TRUE(cam.Table("VideoInOptions")[0]["Mirror"].asBool());
    EXPECT_EQ(0, cam.Table("VideoInOptions")[0]["AntiFlicker"].asInt());

    // A failed read of the table ends it before anything is written.
    cam.SetStatus("VideoInOptions", 500);
    p.Mirror = false;
    EXPECT_NE(0, rig.api.SetImageParams(p));
    EXPECT_EQ(kInOptions, rig.Targets().back());
}

TEST(DahuaImage, SetRotateV2WritesFlipAndRotate90)
{
    struct Case {
        int rotation;
        std::vector<std::string> targets;
        bool flip;
        int rotate90;
    };
    const Case cases[] = {
        {2, {kImageControl, std::string(kSet) + "&VideoImageControl[0].Flip=true&VideoImageControl[0].Rotate90=0"},
         true, 0},
        {3, {kImageControl}, false, 2},  // what the camera has already
        {1, {kImageControl, std::string(kSet) + "&VideoImageControl[0].Rotate90=1"}, false, 1},
        {9, {kImageControl}, false, 2},  // outside the table: no quarter turn is written
    };
    for (const Case& c : cases) {
        owtest::DriverRig<DahuaUnderTest> rig;
        owtest::DahuaModel cam(rig.dev, "dahua/fisheye.json");
        EXPECT_EQ(0, rig.api.SetRotateV2(c.rotation)) << c.rotation;
        EXPECT_EQ(c.targets, rig.Targets()) << c.rotation;
        EXPECT_EQ(c.flip, cam.Table("VideoImageControl")[0]["Flip"].asBool()) << c.rotation;
        EXPECT_EQ(c.rotate90, cam.Table("VideoImageControl")[0]["Rotate90"].asInt()) << c.rotation;
    }
    // A failed read writes nothing; a refused write is the result.
    owtest::DriverRig<DahuaUnderTest> rig;
    owtest::DahuaModel cam(rig.dev, "dahua/fisheye.json");
    cam.SetStatus("VideoImageControl", 500);
    EXPECT_NE(0, rig.api.SetRotateV2(2));
    EXPECT_EQ(std::vector<std::string>{kImageControl}, rig.Targets());
    owtest::DriverRig<DahuaUnderTest> rig2;
    rig2.dev.On("GET", "/cgi-bin/configManager.cgi")
        .Replies({owtest::FakeReply::Ok("table.VideoImageControl[0].Flip=false\r\n"), owtest::FakeReply::Ok("Error\r\n")});
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, rig2.api.SetRotateV2(2));
}

TEST(DahuaImage, RotateInProfileWritesTheHalfTurnAsFlipInTheSameRequest)
{
    owtest::DriverRig<DahuaUnderTest> rig;
    owtest::DahuaModel cam(rig.dev, "dahua/fisheye.json");
    rig.api.Cap().AddApiSpecified("ROTATE_IN_PROFILE");
    DevParamProfile p = Profile(CAM_PARAM_ROTATION);
    p.Rotation = 2;
    p.Flip = false;
    EXPECT_EQ(0, rig.api.SetImageParams(p));
    EXPECT_EQ((std::vector<std::string>{
                  kInOptions, kInOptions,
                  std::string(kSet) + "&VideoInOptions[0].Flip=true&VideoInOptions[0].NightOptions.Flip=true"
                                      "&VideoInOptions[0].NormalOptions.Flip=true"
                                      "&VideoInOptions[0].NormalOptions.Rotate90=0"}),
              rig.Targets());
    // Rotation 3 is a quarter turn in every reported group, and no flip.
    p.Rotation = 3;
    EXPECT_EQ(0, rig.api.SetImageParams(p));
    const Json::Value in = cam.Table("VideoInOptions")[0];
    EXPECT_EQ(2, in["Rotate90"].asInt());
    EXPECT_EQ(2, in["NightOptions"]["Rotate90"].asInt());
    EXPECT_FALSE(in["NormalOptions"]["Flip"].asBool());
}

TEST(DahuaImage, MirrorV2WritesTheImageControlTable)
{
    owtest::DriverRig<DahuaUnderTest> rig;
    owtest::DahuaModel cam(rig.dev, "dahua/fisheye.json");
    rig.api.Cap().AddApiSpecified("MIRROR_V2");
    DevParamProfile p = Profile(CAM_PARAM_MIRROR);
    p.Mirror = true;
    EXPECT_EQ(0, rig.api.SetImageParams(p));
    EXPECT_EQ((std::vector<std::string>{kImageControl, kInOptions, kImageControl,
                                        std::string(kSet) + "&VideoImageControl[0].Mirror=true"}),
              rig.Targets());
    EXPECT_TRUE(cam.Table("VideoImageControl")[0]["Mirror"].asBool());
    EXPECT_FALSE(cam.Table("VideoInOptions")[0]["Mirror"].asBool());
    EXPECT_EQ(0, rig.api.SetMirrorV2(true, "0"));  // unchanged: read only
    EXPECT_EQ(5u, rig.dev.RequestCount());
    EXPECT_EQ((std::vector<std::string>{kImageControl, kInOptions, kImageControl,
                                        std::string(kSet) + "&VideoImageControl[0].Mirror=true", kImageControl}),
              rig.Targets());
}

TEST(DahuaImage, EachChannelAndDigestFirstQuirks)
{
    owtest::DriverRig<DahuaUnderTest> rig([](const owtest::RigConn& c) {
        return std::make_unique<owtest::RiggedDriver<DahuaUnderTest>>(c.host, c.port, c.user, c.password, "2",
                                                                      DeviceCap(), false);
    });
    owtest::DahuaModel cam(rig.dev, "dahua/fisheye.json");
    EXPECT_EQ("0", rig.api.GetImageParamChannel());
    EXPECT_TRUE(rig.api.GetParamAuthFirst());
    rig.api.Cap().AddApiSpecified("SET_PARAM_EACH_CHANNEL");
    rig.api.Cap().AddApiSpecified("GET_PARAM_BY_DIGEST");
    EXPECT_EQ("1", rig.api.GetImageParamChannel());
    EXPECT_FALSE(rig.api.GetParamAuthFirst());
    DevParamProfile p = Profile(CAM_PARAM_MIRROR);
    p.Mirror = true;
    rig.api.SetImageParams(p);
    EXPECT_EQ(std::string(kInOptions) + "%5B1%5D", rig.Targets().back());  // the transport encodes the path
}

}  // namespace
