// The Vivotek camera model itself: what the drivers' tests rely on of its CGIs.
#include <gtest/gtest.h>

#include "deviceapi/kit/requestoptions.h"
#include "drivertest.h"
#include "vivomodel.h"

namespace {

using VivoBaseRig = owtest::DriverRig<DeviceAPI>;

TEST(VivotekModel, ReadsNamesAndGroupsWritesKnownNamesOnly)
{
    VivoBaseRig rig;
    owtest::VivoModel cam(rig.dev);
    cam.Load(rig.Fixture("vivotek/7v1.params"));
    std::string reply;
    ASSERT_EQ(0, kit::Get(rig.api, "/cgi-bin/admin/getparam.cgi?video_quant&nosuch&network", reply));
    EXPECT_EQ("video_quant='3'\r\nnetwork.accessname='live.sdp'\r\nnetwork.rtspport='554'\r\n", reply);
    ASSERT_EQ(0, kit::Get(rig.api, "/cgi-bin/admin/setparam.cgi?video_quant=5&nosuch=1", reply));
    EXPECT_EQ("video_quant='5'\r\n", reply);
    EXPECT_EQ("5", cam.Param("video_quant"));
    EXPECT_FALSE(cam.Has("nosuch"));
    ASSERT_EQ(1u, cam.Refused().size());
    EXPECT_EQ((std::vector<std::string>{"video_quant&nosuch&network"}), cam.Reads());
    EXPECT_EQ((std::vector<std::string>{"video_quant=5&nosuch=1"}), cam.Writes());
}

TEST(VivotekModel, PresetsKeepNamesByPositionAndDeleteByDecodedName)
{
    VivoBaseRig rig;
    owtest::VivoModel cam(rig.dev);
    cam.ServePresets(owtest::VivoModel::PresetPages::Operator(), 3, 2);
    cam.SetPresetName(1, 0, "a&korv2");
    cam.SetPresetName(1, 1, "a");
    std::string reply;
    const std::string page = "/cgi-bin/operator/preset.cgi";
    ASSERT_EQ(0, kit::Post(rig.api, page + "?channel=1&addpos=korv2", "?", "", reply));
    EXPECT_EQ((std::map<int, std::string>{{0, "a&korv2"}, {1, "a"}, {2, "korv2"}}), cam.Presets(1));
    ASSERT_EQ(0, kit::Post(rig.api, page + "?channel=1&delpos=a%26korv2", "?", "", reply));
    EXPECT_EQ((std::map<int, std::string>{{1, "a"}, {2, "korv2"}}), cam.Presets(1));
    ASSERT_EQ(0, kit::Post(rig.api, "/cgi-bin/viewer/recall.cgi?channel=1&recall=korv2", "?", "", reply));
    EXPECT_EQ(std::vector<std::string>{"korv2"}, cam.Recalls());
    EXPECT_TRUE(cam.Presets(0).empty());
    EXPECT_EQ("a", cam.Param("camctrl_c1_preset_i1_name"));
}

}  // namespace
