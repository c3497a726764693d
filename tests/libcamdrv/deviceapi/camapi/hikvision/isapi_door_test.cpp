// Door control on the camera model.
#include "hikrig.h"

namespace {

using hiktest::HikRig;

const char* const kRelay1 = "/ISAPI/System/IO/outputs/1";
const char* const kParam1 = "/ISAPI/AccessControl/Door/param/1";
const char* const kDoor1 = "/ISAPI/AccessControl/RemoteControl/door/1";

void Door(HikRig& h, const std::string& useType, const std::string& name, const std::string& duration)
{
    h.cam.SetDoc(kRelay1, "<IOOutputPort version=\"2.0\" xmlns=\"http://www.isapi.org/ver20/XMLSchema\"><id>1</id>"
                          "<IOUseType>" + useType + "</IOUseType></IOOutputPort>");
    h.cam.SetDoc(kParam1, "<DoorParam version=\"2.0\" xmlns=\"http://www.isapi.org/ver20/XMLSchema\"><doorName>" + name +
                              "</doorName><openDuration>" + duration + "</openDuration></DoorParam>");
}

TEST(HikDoor, CommandsAfterTheRelayAndTheDuration)
{
    struct Row {
        const char* name;
        int type;
        int duration;
        const char* useType;
        const char* openDuration;
        std::vector<std::string> puts;
        const char* cmd;
        std::vector<int64_t> sleeps;
        const char* durationAfter;
    } rows[] = {
        {"all set", 2, 600, "electricLock", "255", {kDoor1}, "open", {}, "255"},
        {"duration capped", 2, 600, "electricLock", "5", {kParam1, kDoor1}, "open", {3000000}, "255"},
        {"short opening", 2, 7, "electricLock", "5", {kParam1, kDoor1}, "open", {3000000}, "7"},
        {"relay switched", 0, 9, "disable", "5", {kRelay1, kDoor1}, "resume", {3000000}, "5"},
        {"always open", 1, 9, "electricLock", "5", {kDoor1}, "alwaysOpen", {}, "5"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HikRig h("");
        Door(h, r.useType, "Front &amp; back", r.openDuration);
        EXPECT_EQ(0, h.rig.api.ControlDoor(1, r.type, r.duration));
        EXPECT_EQ(r.puts, h.cam.Puts());
        EXPECT_EQ(r.cmd, h.cam.DoorCommand(1));
        EXPECT_EQ(r.sleeps, h.rig.clock.Sleeps());
        EXPECT_EQ("electricLock", h.cam.Value(kRelay1, "IOOutputPort/IOUseType"));
        EXPECT_EQ(r.durationAfter, h.cam.Value(kParam1, "DoorParam/openDuration"));
        EXPECT_EQ("Front & back", h.cam.Value(kParam1, "DoorParam/doorName"));
    }
    HikRig h("");
    Door(h, "electricLock", "x", "5");
    EXPECT_EQ(0, h.rig.api.ControlDoor(1, 2, 30));
    const std::string body = h.LastBody(kDoor1);
    EXPECT_EQ("<RemoteControlDoor xmlns=\"http://www.isapi.org/ver20/XMLSchema\" version=\"2.0\"><cmd>open</cmd>"
              "</RemoteControlDoor>\n",
              body.substr(body.find("<RemoteControlDoor")));
}

TEST(HikDoor, RefusalsAndFailures)
{
    HikRig h("");
    Door(h, "disable", "x", "5");
    // An unknown control type sends nothing.
    EXPECT_EQ(2, h.rig.api.ControlDoor(1, 3, 5));
    EXPECT_EQ(2, h.rig.api.ControlDoor(1, -1, 5));
    EXPECT_TRUE(h.rig.dev.Requests().empty());
    // A refused relay write ends the command before the door is touched.
    h.cam.Refuse("PUT", kRelay1, 403);
    EXPECT_NE(0, h.rig.api.ControlDoor(1, 2, 5));
    EXPECT_EQ("", h.cam.DoorCommand(1));
    h.cam.Refuse("PUT", kRelay1, 0);
    // A refused duration write: the relay stays switched, no command.
    h.cam.Refuse("PUT", kParam1, 403);
    EXPECT_NE(0, h.rig.api.ControlDoor(1, 2, 9));
    EXPECT_EQ("electricLock", h.cam.Value(kRelay1, "IOOutputPort/IOUseType"));
    EXPECT_EQ("", h.cam.DoorCommand(1));
    // A door without a relay document: the read's code.
    EXPECT_EQ(6, h.rig.api.ControlDoor(2, 0, 0));
    // The command itself refused.
    h.cam.Refuse("PUT", kDoor1, 403);
    EXPECT_NE(0, h.rig.api.ControlDoor(1, 1, 0));
}

}  // namespace
