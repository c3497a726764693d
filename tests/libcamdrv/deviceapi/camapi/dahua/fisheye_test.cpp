// The Dahua driver's fisheye mount and dewarp view and the rotation reset before large streams,
// on the wire against the camera model.
#include <gtest/gtest.h>

#include "dahuacamrig.h"

namespace {

const char kFishEye[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=FishEye";
const char kInOptions[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=VideoInOptions";
const char kImageControl[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=VideoImageControl";
const char kSet[] = "GET /cgi-bin/configManager.cgi?action=setConfig";

STM_ELEMENT Element(const std::string& reso)
{
    STM_ELEMENT e;
    e.StmNo = 1;
    e.Reso = reso;
    return e;
}

TEST(DahuaFishEye, NameTables)
{
    const std::vector<std::pair<int, const char*>> mounts{{0, "1"}, {1, "2"}, {2, "3"}, {3, ""}, {-1, ""}};
    for (const auto& c : mounts) {
        EXPECT_EQ(c.second, DAHUAAPI::GetFishEyePlaceHolder(c.first)) << c.first;
    }
    const std::vector<std::pair<const char*, const char*>> views{
        {"Original View", "Original"},       {"Panorama", "Panorama"},
        {"Panorama(Wall)", "Panorama"},       {"Double Panorama", "DoublePanorama"},
        {"One Region", "Single"},             {"Two Region", "TwoEPtzRegion"},
        {"Four Region", "FourEPtzRegion"},    {"OriginalPlusThreeRegion", "OriginalPlusThreeEPtzRegion"},
        {"panorama", ""},                     {"", ""}};
    for (const auto& c : views) {
        EXPECT_EQ(c.second, DAHUAAPI::GetFishEyeCalibrateMode(c.first)) << c.first;
    }
}

TEST(DahuaFishEye, SetMountAndDewarpTypeWritesOnlyWhatDiffers)
{
    struct Case {
        const char* name;
        bool force;
        int mount;
        const char* fov;
        std::vector<std::string> targets;
        int placeHolder;
        const char* mode;
    };
    const Case cases[] = {
        {"wall panorama", false, 1, "Panorama(Wall)", {kFishEye, std::string(kSet) + "&FishEye[0].PlaceHolder=2"}, 2,
         "Panorama"},
        {"same", false, 0, "Panorama", {kFishEye}, 1, "Panorama"},
        {"both", false, 2, "Four Region",
         {kFishEye, std::string(kSet) + "&FishEye[0].CalibrateMode=FourEPtzRegion&FishEye[0].PlaceHolder=3"}, 3,
         "FourEPtzRegion"},
        {"mount only", true, 2, "Four Region", {kFishEye, std::string(kSet) + "&FishEye[0].PlaceHolder=3"}, 3,
         "Panorama"},
        {"outside the tables", false, 7, "Bird's eye", {kFishEye}, 1, "Panorama"},
    };
    for (const Case& c : cases) {
        CamRig t("dahua/fisheye.json");
        if (c.force) {
            t.rig.api.Cap().AddApiSpecified("FORCE_SET_MOUNT_TYPE");
        }
        EXPECT_EQ(0, t.rig.api.SetMountAndDewarpType(c.mount, c.fov)) << c.name;
        EXPECT_EQ(c.targets, t.rig.Targets()) << c.name;
        EXPECT_EQ(c.placeHolder, t.cam.Table("FishEye")[0]["PlaceHolder"].asInt()) << c.name;
        EXPECT_EQ(c.mode, t.cam.Table("FishEye")[0]["CalibrateMode"].asString()) << c.name;
    }
}

TEST(DahuaFishEye, ReadKeysAndFailures)
{
    CamRig t("dahua/fisheye.json");
    std::map<std::string, std::string> read{{"stale", "x"}};
    EXPECT_EQ(0, t.rig.api.GetMountAndDewarpType(read));
    EXPECT_EQ((std::map<std::string, std::string>{{"table.FishEye[0].CalibrateMode", "Panorama"},
                                                  {"table.FishEye[0].PlaceHolder", "1"}}),
              read);
    t.rig.api.Cap().AddApiSpecified("FORCE_SET_MOUNT_TYPE");
    EXPECT_EQ(0, t.rig.api.GetMountAndDewarpType(read));
    EXPECT_EQ((std::map<std::string, std::string>{{"table.FishEye[0].PlaceHolder", "1"}}), read);

    t.cam.SetStatus("FishEye", 500);
    EXPECT_NE(0, t.rig.api.SetMountAndDewarpType(1, "Panorama"));
    EXPECT_EQ(kFishEye, t.rig.Targets().back());

    // A write the camera refuses (it has no CalibrateMode) is the result; nothing changes.
    CamRig t2("dahua/fisheye.json");
    Json::Value fish = t2.cam.Table("FishEye");
    fish[0].removeMember("CalibrateMode");
    t2.cam.SetTable("FishEye", fish);
    EXPECT_NE(0, t2.rig.api.SetMountAndDewarpType(1, "Panorama"));
    EXPECT_EQ(std::string(kSet) + "&FishEye[0].CalibrateMode=Panorama&FishEye[0].PlaceHolder=2",
              t2.rig.Targets().back());
    EXPECT_EQ(fish, t2.cam.Table("FishEye"));
}

TEST(DahuaFishEye, SetRotate0ResetsTheRotationOfLargeStreamsOnly)
{
    struct Case {
        const char* name;
        std::vector<std::string> flags;
        const char* reso;
        std::vector<std::string> targets;
    };
    const std::string profileReset = std::string(kSet) + "&VideoInOptions[0].NormalOptions.Rotate90=0";
    const std::string controlReset = std::string(kSet) + "&VideoImageControl[0].Rotate90=0";
    const Case cases[] = {
        {"ROTATE_0 large", {"ROTATE_0"}, "2048x1536", {kInOptions, profileReset}},
        {"ROTATE_0 small", {"ROTATE_0"}, "1920x1080", {}},
        {"V2 large", {"ROTATE_0_V2"}, "2592x1944", {kImageControl, controlReset}},
        {"V2 below", {"ROTATE_0_V2"}, "2560x1920", {}},
        {"both", {"ROTATE_0", "ROTATE_0_V2"}, "2592x1944", {kInOptions, profileReset}},
        {"by reso", {"ROTATE_0_BY_RESO:3840:2160"}, "3840x2160", {kImageControl, controlReset}},
        {"by reso below", {"ROTATE_0_BY_RESO:3840:2160"}, "2592x1944", {}},
        {"no flag", {}, "3840x2160", {}},
        {"malformed", {"ROTATE_0", "ROTATE_0_V2"}, "big", {}},
    };
    for (const Case& c : cases) {
        CamRig t("dahua/fisheye.json");
        for (const std::string& f : c.flags) {
            t.rig.api.Cap().AddApiSpecified(f);
        }
        EXPECT_EQ(0, t.rig.api.SetRotate0(Element(c.reso))) << c.name;
        EXPECT_EQ(c.targets, t.rig.Targets()) << c.name;
    }
    // A camera already at no rotation: read, nothing written.
    CamRig t("dahua/fisheye.json");
    Json::Value in = t.cam.Table("VideoInOptions");
    in[0]["NormalOptions"]["Rotate90"] = 0;
    t.cam.SetTable("VideoInOptions", in);
    t.rig.api.Cap().AddApiSpecified("ROTATE_0");
    EXPECT_EQ(0, t.rig.api.SetRotate0(Element("2048x1536")));
    EXPECT_EQ(std::vector<std::string>{kInOptions}, t.rig.Targets());
    // A failed read: the reset is taken as not needed; a failed SetRotateV2 is the result.
    t.cam.SetStatus("VideoInOptions", 500);
    EXPECT_EQ(0, t.rig.api.SetRotate0(Element("2048x1536")));
    CamRig t2("dahua/fisheye.json");
    t2.rig.api.Cap().AddApiSpecified("ROTATE_0_V2");
    t2.cam.SetStatus("VideoImageControl", 500);
    EXPECT_NE(0, t2.rig.api.SetRotate0(Element("2592x1944")));
}

}  // namespace
