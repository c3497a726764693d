// Digital outputs and restart on the wire: relay requests on the device I/O service with the
// device service as the fallback, output numbers, normal states, the probe that must leave the
// relays as they are, and the reboot.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "onvifrig.h"

namespace {

using Relay = OnvifCameraModel::Relay;

const char* const kIo = OnvifCameraModel::kDeviceIoPath;
const char* const kDev = OnvifCameraModel::kDevicePath;

// A camera with two relays: a door strike (pulse, idle closed) and a siren (latched, idle open).
std::vector<Relay> TwoRelays()
{
    Relay strike;
    strike.token = "Relay_1";
    strike.mode = "Monostable";
    strike.delay = "PT5S";
    strike.idle = "closed";
    Relay siren;
    siren.token = "Relay_2";
    siren.mode = "Bistable";
    siren.delay = "PT0S";
    siren.idle = "open";
    return {strike, siren};
}

struct RelayRig : OnvifRig {
    explicit RelayRig(Auth auth = Auth::Token, bool blIoEntry = true)
        : OnvifRig(OnvifMediaForms::Both, auth, {{"deviceio_entry", blIoEntry ? kIo : ""}})
    {
        cam.SetRelays(TwoRelays());
    }
    // "path op" of the answered relay calls.
    std::vector<std::string> RelayCalls() const
    {
        std::vector<std::string> out;
        for (const auto& c : cam.Calls()) {
            if (c.answered && c.op.find("Relay") != std::string::npos) {
                out.push_back(c.path + " " + c.op);
            }
        }
        return out;
    }
};

}  // namespace

// The probe asks the camera to take the first relay's own settings: the contact never moves,
// whichever service answers and whatever it answers.
TEST(OnvifDigitalOutputs, ConfigurableProbeSendsTheSettingsBackUnchanged)
{
    struct Case {
        const char* name;
        Auth auth;
        bool blIoEntry;
        bool blIoFails;
        bool blDevFails;
        bool want;
        Ops calls;
    };
    const std::string ioSet = std::string(kIo) + " SetRelayOutputSettings";
    const std::string devSet = std::string(kDev) + " SetRelayOutputSettings";
    const Case cases[] = {
        {"device I/O takes it", Auth::Token, true, false, false, true, {ioSet}},
        {"device I/O takes it, digest", Auth::Digest, true, false, false, true, {ioSet}},
        {"device I/O refuses, device takes it", Auth::Digest, true, true, false, true, {ioSet, devSet}},
        {"no device I/O service", Auth::Token, false, false, false, true, {devSet}},
        {"both refuse", Auth::Token, true, true, true, false, {ioSet, devSet}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RelayRig rig(c.auth, c.blIoEntry);
        if (c.blIoFails) {
            rig.cam.FailCallAt(kIo, "SetRelayOutputSettings", ReceiverFault());
        }
        if (c.blDevFails) {
            rig.cam.FailCallAt(kDev, "SetRelayOutputSettings", OnvifCameraModel::ArgFault("ter:RelayToken"));
        }
        OVF_DEVIO_RELAY_OUTPUT relay{"Relay_1", "Monostable", "PT5S", "closed"};
        owtest::LogCapture log;
        EXPECT_EQ(c.want, rig.api->IsDOConfigurable(relay));
        EXPECT_EQ(c.calls, rig.RelayCalls());
        // Exactly the settings read, on either service.
        const std::string props = "<Mode xmlns=\"http://www.onvif.org/ver10/schema\">Monostable</Mode>"
                                  "<DelayTime xmlns=\"http://www.onvif.org/ver10/schema\">PT5S</DelayTime>"
                                  "<IdleState xmlns=\"http://www.onvif.org/ver10/schema\">closed</IdleState>";
        for (const auto& call : rig.cam.Answered("SetRelayOutputSettings")) {
            EXPECT_EQ(call.path == kIo ? "<SetRelayOutputSettings xmlns=\"http://www.onvif.org/ver10/deviceIO/wsdl\">"
                                         "<RelayOutput token=\"Relay_1\"><Properties xmlns=\"http://www.onvif.org/ver10/schema\">" +
                                             props + "</Properties></RelayOutput></SetRelayOutputSettings>"
                                       : "<SetRelayOutputSettings xmlns=\"http://www.onvif.org/ver10/device/wsdl\">"
                                         "<RelayOutputToken>Relay_1</RelayOutputToken><Properties>" +
                                             props + "</Properties></SetRelayOutputSettings>",
                      call.compact);
        }
        EXPECT_TRUE(TwoRelays() == rig.cam.Relays());
        EXPECT_EQ(0, rig.cam.ContactChanges());
        EXPECT_EQ(!c.want, log.Contains("Set digital output settings failed. [4]"));
    }
}

TEST(OnvifDigitalOutputs, RelayListFallsBackToTheDeviceService)
{
    struct Case {
        const char* name;
        bool blIoEntry;
        owtest::FakeReply ioReply;  // status 0: the device I/O answers
        owtest::FakeReply devReply;
        int want;  // of GetDOVec
        size_t relays;
    };
    const owtest::FakeReply none;
    const Case cases[] = {
        {"device I/O answers", true, none, ReceiverFault(), 0, 2},
        {"device I/O fails, device answers", true, ReceiverFault(), none, 0, 2},
        {"no device I/O, device refuses", false, none, NotAuthorized(), 5, 0},
        {"both fail: the first result", true, NotAuthorized(), ReceiverFault(), 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RelayRig rig(Auth::Token, c.blIoEntry);
        if (c.ioReply.status != 200 || !c.ioReply.body.empty()) {
            rig.cam.FailCallAt(kIo, "GetRelayOutputs", c.ioReply);
        }
        if (c.devReply.status != 200 || !c.devReply.body.empty()) {
            rig.cam.FailCallAt(kDev, "GetRelayOutputs", c.devReply);
        }
        std::vector<OVF_DEVIO_RELAY_OUTPUT> relays;
        EXPECT_EQ(c.want, rig.api->GetDOVec(relays));
        ASSERT_EQ(c.relays, relays.size());
        if (c.relays) {
            EXPECT_EQ("Relay_1", relays[0].strToken);
            EXPECT_EQ("Monostable", relays[0].strMode);
            EXPECT_EQ("PT5S", relays[0].strDelayTime);
            EXPECT_EQ("closed", relays[0].strIdleState);
            EXPECT_EQ("open", relays[1].strIdleState);
        }
    }
}

TEST(OnvifDigitalOutputs, TriggerSwitchesTheOutputOfThatNumber)
{
    struct Case {
        const char* name;
        Auth auth;
        int output;
        bool blOn;
        int want;
        std::vector<std::string> states;  // of the two relays afterwards
        const char* logged;
    };
    const Case cases[] = {
        {"first on", Auth::Token, 0, true, 0, {"active", "inactive"}, nullptr},
        {"second on, digest", Auth::Digest, 1, true, 0, {"inactive", "active"}, nullptr},
        {"no such output", Auth::Token, 2, true, 3, {"inactive", "inactive"},
         "No corresponding digital output. DoNumber[2] TrigPort[2]"},
        {"negative output", Auth::Token, -1, true, 3, {"inactive", "inactive"},
         "No corresponding digital output. DoNumber[2] TrigPort[-1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RelayRig rig(c.auth);
        owtest::LogCapture log;
        EXPECT_EQ(c.want, rig.api->TriggerDO(c.output, c.blOn));
        const auto relays = rig.cam.Relays();
        EXPECT_EQ(c.states, (std::vector<std::string>{relays[0].state, relays[1].state}));
        EXPECT_EQ(c.want == 0 ? 1u : 0u, rig.cam.Answered("SetRelayOutputState").size());
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
    // Switching off again, and a list the camera refuses.
    RelayRig rig;
    ASSERT_EQ(0, rig.api->TriggerDO(0, true));
    EXPECT_EQ(0, rig.api->TriggerDO(0, false));
    EXPECT_EQ("inactive", rig.cam.Relays()[0].state);
    EXPECT_EQ(2, rig.cam.ContactChanges());
    const auto sent = rig.cam.Answered("SetRelayOutputState");
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(std::string(kIo), sent[1].path);
    EXPECT_NE(std::string::npos, sent[1].compact.find("Relay_1")) << sent[1].compact;
    EXPECT_NE(std::string::npos, sent[1].compact.find(">inactive<")) << sent[1].compact;
    rig.cam.FailCallAt(kIo, "GetRelayOutputs", NotAuthorized());
    rig.cam.FailCallAt(kDev, "GetRelayOutputs", NotAuthorized());
    EXPECT_EQ(5, rig.api->TriggerDO(0, true));
}

TEST(OnvifDigitalOutputs, NormalStatesAreReadAndSetOnlyWhereTheyDiffer)
{
    RelayRig rig(Auth::Digest);
    auto relays = TwoRelays();
    relays.push_back(Relay{"Relay_3", "Bistable", "PT0S", "", "inactive"});
    rig.cam.SetRelays(relays);
    std::map<int, int> states{{7, 9}};
    EXPECT_EQ(0, rig.api->GetDONormalState(states));
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 0}, {7, 9}}), states);

    struct Case {
        const char* name;
        std::map<int, int> wanted;
        int want;
        std::vector<std::string> modeIdle;  // of relays 1 and 2 afterwards
        size_t sets;
    };
    const Case cases[] = {
        {"already so", {{1, 0}, {5, 1}}, 0, {"Monostable/closed", "Bistable/open"}, 0},
        {"a pulse relay becomes latched", {{0, 1}}, 0, {"Bistable/closed", "Bistable/open"}, 1},
        {"idle swapped", {{1, 1}}, 0, {"Monostable/closed", "Bistable/closed"}, 1},
        {"unknown state stops at once", {{0, 2}, {1, 1}}, 3, {"Monostable/closed", "Bistable/open"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.cam.SetRelays(TwoRelays());
        rig.cam.ClearCalls();
        owtest::LogCapture log;
        EXPECT_EQ(c.want, rig.api->SetDONormalState(c.wanted));
        const auto now = rig.cam.Relays();
        EXPECT_EQ(c.modeIdle, (std::vector<std::string>{now[0].mode + "/" + now[0].idle, now[1].mode + "/" + now[1].idle}));
        EXPECT_EQ(c.sets, rig.cam.Answered("SetRelayOutputSettings").size());
        EXPECT_EQ(c.want == 3, log.Contains("Unknown IO state [2]."));
    }
    rig.cam.FailCallAt(kIo, "SetRelayOutputSettings", ReceiverFault());
    rig.cam.FailCallAt(kDev, "SetRelayOutputSettings", ReceiverFault());
    EXPECT_EQ(6, rig.api->SetDONormalState({{0, 0}}));
}

TEST(OnvifDigitalOutputs, RestartRebootsThroughTheDeviceService)
{
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        SCOPED_TRACE(AuthName(auth));
        RelayRig rig(auth);
        EXPECT_EQ(0, rig.api->RestartCam());
        EXPECT_EQ(1, rig.cam.Clock().reboots);
        rig.cam.FailCall("SystemReboot", NotAuthorized());
        owtest::LogCapture log;
        EXPECT_EQ(5, rig.api->RestartCam());
        EXPECT_TRUE(log.Contains("Failed to reboot camera. [3]"));
        EXPECT_EQ(1, rig.cam.Clock().reboots);
    }
}
