// The Messoa mount of the parameter tree on the wire: ini listings with sections in fixture
// order, aliased writes with their type word, refusals, the model text.

#include <gtest/gtest.h>

#include "fakedevice.h"
#include "messoamodel.h"
#include "rawclient.h"

namespace {

std::string MessoaGet(uint16_t port, const std::string& target)
{
    return kittest::BodyOf(
        kittest::Exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
}

}  // namespace

TEST(MessoaModel, ListsGroupsWritesAliasesAndRefuses)
{
    owtest::FakeDevice dev;
    owtest::MessoaModel cam(dev);
    cam.Load("model IPCAM-MD21\n"
             "Alarm.MotionDetection.Mode=1\nAlarm.AlarmType.Mode=0\n"
             "Motionarea.Motionarea.Motion Area1=0\n"
             "alias Image.Alarm.Mode@MotionDetection Alarm.MotionDetection.Mode\n"
             "alias Image.Motionarea.MotionArea1 Motionarea.Motionarea.Motion Area1\n");

    EXPECT_EQ("[MotionDetection]\r\nMode=1\r\n[AlarmType]\r\nMode=0\r\n",
              MessoaGet(dev.Port(), "/cgi-bin/admin/param.cgi?type=Get&group=Alarm"));
    EXPECT_EQ("", MessoaGet(dev.Port(), "/cgi-bin/admin/param.cgi?type=Get&group=Nope"));
    EXPECT_EQ("IPCAM-MD21", MessoaGet(dev.Port(), "/cgi-bin/admin/getModel.cgi?Type=1"));

    EXPECT_EQ("OK\r\n", MessoaGet(dev.Port(), "/cgi-bin/admin/param.cgi?Image.Alarm.Mode=2&type=MotionDetection"));
    EXPECT_EQ("2", cam.Param("Alarm.MotionDetection.Mode"));
    EXPECT_EQ("0", cam.Param("Alarm.AlarmType.Mode"));
    EXPECT_EQ("ERROR\r\n",
              MessoaGet(dev.Port(), "/cgi-bin/admin/param.cgi?type=Set&Image.Motionarea.MotionArea1=255&Image.X=1"));
    EXPECT_EQ("0", cam.Param("Motionarea.Motionarea.Motion Area1"));

    using Pairs = std::vector<std::pair<std::string, std::string>>;
    ASSERT_EQ(1u, cam.Updates().size());
    EXPECT_EQ((Pairs{{"type", "MotionDetection"}, {"Image.Alarm.Mode", "2"}}), cam.Updates()[0]);
    ASSERT_EQ(1u, cam.Refused().size());
    EXPECT_EQ((Pairs{{"type", "Set"}, {"Image.Motionarea.MotionArea1", "255"}, {"Image.X", "1"}}),
              cam.Refused()[0]);
}
