// The LevelOne camera models answer as the cameras do.
#include <gtest/gtest.h>

#include "levelonemodel.h"
#include "deviceapi/deviceapi.h"

namespace {

// One GET of the model, its body.
std::string ModelGet(owtest::FakeDevice& dev, const std::string& target)
{
    DeviceAPI api(dev.Host(), dev.Port(), "admin", "pass", "1", false, false);
    std::string body;
    return api.SendHttpGet(target, body) == 0 ? body : "<failed>";
}

TEST(LevelOneModel, Gr4ListsSeveralGroupsAndUpdatesWithTheFixedPair)
{
    owtest::FakeDevice dev;
    owtest::LevelOneGr4Model cam(dev);
    cam.Load("root.Motion.M0.Enabled=no\nroot.Event.E1.Enabled=yes\nroot.Audio.A0.DetectionLevel=5\n");
    EXPECT_EQ("root.Motion.M0.Enabled=no\nroot.Event.E1.Enabled=yes\n",
              ModelGet(dev, "/cgi-bin/admin/param.cgi?action=list&group=Motion&group=Event"));
    ModelGet(dev, "/cgi-bin/admin/param.cgi?action=update&Image.I0.TriggerData.IOStatus=1&Motion.M0.Enabled=yes");
    EXPECT_EQ("yes", cam.Param("Motion.M0.Enabled"));
    ModelGet(dev, "/cgi-bin/admin/param.cgi?action=update&Image.I0.TriggerData.IOStatus=1&Motion.M9.Enabled=yes");
    EXPECT_EQ(1u, cam.Refused().size());
}

TEST(LevelOneModel, Gr4WithoutRootListsBareNames)
{
    owtest::FakeDevice dev;
    owtest::LevelOneGr4Model cam(dev, false);
    cam.Load("Event.E2.Enabled=no\n");
    EXPECT_EQ("Event.E2.Enabled=no\n", ModelGet(dev, "/cgi-bin/admin/param.cgi?action=list&group=Event"));
}

TEST(LevelOneModel, Gr1GroupsListWithoutTheGroupName)
{
    owtest::FakeDevice dev;
    owtest::LevelOneGr1Model cam(dev);
    cam.Load("JPEG.resolution=3\nJPEG.frame_rate=30\nAUDIO.audio_mode=0\n");
    EXPECT_EQ("frame_rate=30\nresolution=3\n", ModelGet(dev, "/adm/get_group.cgi?group=JPEG"));
    ModelGet(dev, "/adm/set_group.cgi?group=JPEG&resolution=4");
    EXPECT_EQ("4", cam.Param("JPEG.resolution"));
}

TEST(LevelOneModel, Gr2StoresNamedPresetsInFreeSlots)
{
    owtest::FakeDevice dev;
    owtest::LevelOneGr2Model cam(dev, 3);
    ModelGet(dev, "/cgi-bin/operator/ptzconfig?setserverpresetname=korv0");
    ModelGet(dev, "/cgi-bin/operator/ptzconfig?setserverpresetname=korv2");
    ModelGet(dev, "/cgi-bin/operator/ptzconfig?removeserverpresetname=korv0");
    EXPECT_EQ((std::map<int, std::string>{{1, "korv2"}}), cam.Presets());
}

}  // namespace
