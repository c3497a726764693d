// PTZ and presets on the wire: relative steps and continuous velocities from the capability's
// space limits, stop with its zero-velocity fallback, home, the virtual start a vendor driver
// overrides, and the presets named prefix + number on the camera.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "onvifrig.h"

namespace {

using Preset = OnvifCameraModel::Preset;

const char* const kSchema = "xmlns=\"http://www.onvif.org/ver10/schema\"";

// A PTZ camera bound to the model's PTZ service; the recording profile is Profile_1.
struct PtzRig : OnvifRig {
    explicit PtzRig(Auth auth = Auth::Token, const std::map<std::string, std::string>& more = {})
        : OnvifRig(OnvifMediaForms::Both, auth, Cap(more), "Profile_1,Profile_2")
    {
    }
    static std::map<std::string, std::string> Cap(const std::map<std::string, std::string>& more)
    {
        std::map<std::string, std::string> cap = {
            {"ptz_entry", OnvifCameraModel::kPtzPath}, {"pan", "step"}, {"tilt", "step"}, {"zoom", "step"},
            {"home", "yes"}, {"ptz_xmin", "-1"}, {"ptz_xmax", "1"}, {"ptz_ymin", "-1"}, {"ptz_ymax", "1"},
            {"ptz_zmin", "0"}, {"ptz_zmax", "1"}, {"preset", "8"}};
        for (const auto& kv : more) {
            cap[kv.first] = kv.second;
        }
        return cap;
    }
    // The compact bodies of the answered calls of one operation.
    std::vector<std::string> Bodies(const std::string& op) const
    {
        std::vector<std::string> out;
        for (const auto& c : cam.Answered(op)) {
            out.push_back(c.compact);
        }
        return out;
    }
    void SetPresets(const std::vector<Preset>& presets)
    {
        auto ptz = cam.Ptz();
        ptz.presets = presets;
        cam.SetPtz(ptz);
    }
    std::vector<std::string> PresetNames() const
    {
        std::vector<std::string> out;
        for (const auto& p : cam.Ptz().presets) {
            out.push_back(p.token + "=" + p.name);
        }
        return out;
    }
};

std::string PanTilt(const std::string& x, const std::string& y)
{
    return "<PanTilt " + std::string(kSchema) + " x=\"" + x + "\" y=\"" + y + "\"/>";
}

std::string Zoom(const std::string& x) { return "<Zoom " + std::string(kSchema) + " x=\"" + x + "\"/>"; }

std::string Body(const std::string& op, const std::string& inner)
{
    return "<" + op + " xmlns=\"http://www.onvif.org/ver20/ptz/wsdl\"><ProfileToken>Profile_1</ProfileToken>" + inner +
           "</" + op + ">";
}

std::string RelativeMove(const std::string& x, const std::string& y, const std::string& z)
{
    return Body("RelativeMove", "<Translation>" + PanTilt(x, y) + Zoom(z) + "</Translation><Speed>" + PanTilt("1", "1") +
                                    Zoom("1") + "</Speed>");
}

// A vendor driver that handles its own continuous moves.
class VendorPtz : public TestONVIFAPI {
public:
    using TestONVIFAPI::TestONVIFAPI;
    int LensPTZSpeedStart(int cmd, int speed, int option) override
    {
        seen.push_back(cmd * 100 + speed * 10 + option);
        return 42;
    }
    std::vector<int> seen;
};

}  // namespace

TEST(OnvifPtz, RelativeStepsFromTheSpaceLimits)
{
    struct Case {
        int cmd;
        std::string body;
        double pan, tilt, zoom;  // the camera's position afterwards
    };
    const Case cases[] = {
        {1, RelativeMove("0.0625", "0", "0"), 0.0625, 0, 0},
        {9, RelativeMove("0", "0.125", "0"), 0, 0.125, 0},
        {21, RelativeMove("-0.0625", "-0.125", "0"), -0.0625, -0.125, 0},
        {34, RelativeMove("0", "0", "0.0625"), 0, 0, 0.0625},
        {35, RelativeMove("0", "0", "-0.0625"), 0, 0, -0.0625},
    };
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AuthName(auth)) + " command " + std::to_string(c.cmd));
            PtzRig rig(auth);
            EXPECT_EQ(0, rig.api->LensPTZ(c.cmd, 0));
            EXPECT_EQ(std::vector<std::string>{c.body}, rig.Bodies("RelativeMove"));
            const auto ptz = rig.cam.Ptz();
            EXPECT_DOUBLE_EQ(c.pan, ptz.pan);
            EXPECT_DOUBLE_EQ(c.tilt, ptz.tilt);
            EXPECT_DOUBLE_EQ(c.zoom, ptz.zoom);
        }
    }
    // Unbounded pan: the step is 0.2; no limits at all: zero steps, still sent.
    PtzRig inf(Auth::Token, {{"ptz_xmin", "-INF"}, {"ptz_xmax", "INF"}});
    EXPECT_EQ(0, inf.api->LensPTZ(17, 0));
    EXPECT_EQ(std::vector<std::string>{RelativeMove("-0.2", "0", "0")}, inf.Bodies("RelativeMove"));
    PtzRig none(Auth::Token, {{"ptz_xmin", ""}, {"ptz_xmax", ""}, {"ptz_ymin", ""}, {"ptz_ymax", ""}});
    EXPECT_EQ(0, none.api->LensPTZ(5, 0));
    EXPECT_EQ(std::vector<std::string>{RelativeMove("0", "0", "0")}, none.Bodies("RelativeMove"));
}

TEST(OnvifPtz, CommandsNoTableKnowsOrTheCapabilityRefuses)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        int cmd;
        bool blSpeedStart;
        int want;
        const char* logged;
    };
    const Case cases[] = {
        {"an 11.25-degree direction", {}, 2, false, 1, "Unknown ptz command: 2"},
        {"an 11.25-degree direction, continuous", {}, 3, true, 1, "Unknown ptz command: 3"},
        {"auto focus has no velocity", {}, 40, true, 1, "Unknown ptz command: 40"},
        {"no pan in the capability", {{"pan", ""}}, 1, false, 7, "PTZ is not supported."},
        {"no zoom, continuous", {{"zoom", ""}}, 34, true, 7, "PTZ is not supported."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtzRig rig(Auth::Token, c.cap);
        owtest::LogCapture log;
        EXPECT_EQ(c.want, c.blSpeedStart ? rig.api->LensPTZSpeedStart(c.cmd, 3, 0) : rig.api->LensPTZ(c.cmd, 0));
        EXPECT_TRUE(rig.cam.Calls().empty());
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

TEST(OnvifPtz, ContinuousMovesStopAndHome)
{
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        SCOPED_TRACE(AuthName(auth));
        PtzRig rig(auth, {{"ptz_xmin", "-INF"}, {"ptz_xmax", "INF"}});
        EXPECT_EQ(0, rig.api->LensPTZSpeedStart(17, 3, -1));
        EXPECT_TRUE(rig.cam.Ptz().moving);
        EXPECT_EQ(0, rig.api->LensPTZStop(17, 0));
        EXPECT_FALSE(rig.cam.Ptz().moving);
        EXPECT_EQ(0, rig.api->LensPTZSpeedStart(34, 5, -1));
        EXPECT_EQ((std::vector<std::string>{Body("ContinuousMove", "<Velocity>" + PanTilt("-0.6", "0") + "</Velocity>"),
                                            Body("ContinuousMove", "<Velocity>" + Zoom("1") + "</Velocity>")}),
                  rig.Bodies("ContinuousMove"));
        EXPECT_EQ(std::vector<std::string>{Body("Stop", "<PanTilt>true</PanTilt><Zoom>true</Zoom>")}, rig.Bodies("Stop"));

        // A camera that refuses Stop gets a zero-velocity move; one that refuses both: 1.
        rig.cam.ClearCalls();
        rig.cam.FailCall("Stop", ReceiverFault());
        EXPECT_EQ(0, rig.api->LensPTZStop(34, 0));
        EXPECT_FALSE(rig.cam.Ptz().moving);
        EXPECT_EQ(std::vector<std::string>{Body("ContinuousMove", "<Velocity/>")}, rig.Bodies("ContinuousMove"));
        rig.cam.FailCall("Stop", ReceiverFault());
        rig.cam.FailCall("ContinuousMove", NotAuthorized());
        owtest::LogCapture log;
        EXPECT_EQ(1, rig.api->LensPTZStop(1, 0));
        EXPECT_TRUE(log.Contains("Failed to stop continous move. [3]"));

        rig.cam.ClearCalls();
        EXPECT_EQ(0, rig.api->LensPTZ(33, 0));
        EXPECT_EQ(0, rig.api->LensPTZSpeedStart(33, 1, 0));
        EXPECT_EQ(2, rig.cam.Ptz().homes);
        rig.cam.FailCall("GotoHomePosition", ReceiverFault());
        EXPECT_EQ(1, rig.api->LensPTZ(33, 0));
    }
}

TEST(OnvifPtz, StartGoesThroughTheVirtualSpeedStart)
{
    PtzRig rig;
    // The driver's own start: full speed towards up and right.
    EXPECT_EQ(0, rig.api->LensPTZStart(5, 123));
    EXPECT_EQ(std::vector<std::string>{Body("ContinuousMove", "<Velocity>" + PanTilt("1", "1") + "</Velocity>")},
              rig.Bodies("ContinuousMove"));
    // A vendor driver's override is reached.
    std::map<std::string, std::string> cap = ModelCap(OnvifMediaForms::Both);
    for (const auto& kv : PtzRig::Cap({})) {
        cap[kv.first] = kv.second;
    }
    DeviceCap devCap(cap);
    VendorPtz vendor("127.0.0.1", rig.cam.Port(), "admin", "secret", "Profile_1,Profile_2", devCap, false, false);
    ONVIFAPI& base = vendor;
    EXPECT_EQ(42, base.LensPTZStart(9, 7));
    EXPECT_EQ(std::vector<int>{9 * 100 + 5 * 10 - 1}, vendor.seen);
}

TEST(OnvifPresets, SetPresetNamesItPrefixAndNumber)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        int pos;
        int want;
        std::string body;  // "" : nothing sent
    };
    const std::string ns = "xmlns=\"http://www.onvif.org/ver20/ptz/wsdl\"";
    const Case cases[] = {
        {"position 0", {}, 0, 0, "<PresetName>KORV0</PresetName>"},
        {"adjusted index", {{"api_specific", "ADJUST_PRESET_INDEX"}}, 0, 0, "<PresetName>KORV1</PresetName>"},
        {"adjusted with token", {{"api_specific", "ADJUST_PRESET_INDEX,ADD_POSNO_PRESET_TOKEN"}}, 0, 0,
         "<PresetName>KORV1</PresetName><PresetToken>2</PresetToken>"},
        {"own prefix", {{"preset_prefix", "NX"}}, 7, 0, "<PresetName>NX7</PresetName>"},
        {"no prefix", {{"preset_prefix", "none"}}, 3, 0, "<PresetName>3</PresetName>"},
        {"beyond the count", {}, 8, 3, ""},
        {"negative", {}, -1, 3, ""},
        {"no presets", {{"preset", "0"}}, 0, 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtzRig rig(Auth::Digest, c.cap);
        EXPECT_EQ(c.want, rig.api->SetPreset(c.pos, "Recorder's own name"));
        if (c.body.empty()) {
            EXPECT_TRUE(rig.cam.Calls().empty());
        } else {
            EXPECT_EQ(std::vector<std::string>{Body("SetPreset", c.body)}, rig.Bodies("SetPreset"));
            ASSERT_EQ(1u, rig.cam.Ptz().presets.size());
        }
    }
}

TEST(OnvifPresets, ListReadsPositionsFromNamesThatStartWithThePrefix)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        std::vector<Preset> presets;
        std::map<int, std::string> want;
    };
    const std::vector<Preset> mixed = {{"t1", "KORV1"}, {"t2", "Home"}, {"t3", " KORV001 "}, {"t4", "KORV3x"},
                                       {"t5", "XKORV3"}, {"t6", "KORV"}, {"t7", "KORV-1"}, {"t8", "KORV 2x"}};
    const Case cases[] = {
        {"later number replaces", {}, mixed, {{1, " KORV001 "}, {9, "old"}}},
        {"adjusted index", {{"api_specific", "ADJUST_PRESET_INDEX"}}, mixed, {{0, " KORV001 "}, {9, "old"}}},
        {"no prefix: whole numbers", {{"preset_prefix", "none"}}, {{"a", "4"}, {"b", "KORV5"}, {"c", "4a"}},
         {{4, "4"}, {9, "old"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtzRig rig(Auth::Token, c.cap);
        rig.SetPresets(c.presets);
        std::map<int, std::string> presets{{9, "old"}};
        EXPECT_EQ(0, rig.api->GetPresets(presets));
        EXPECT_EQ(c.want, presets);
    }
    int number = 0;
    PtzRig rig;
    EXPECT_FALSE(rig.api->GetPresetNoByName("XKORV3", number));
    EXPECT_EQ(-1, number);
    EXPECT_TRUE(rig.api->GetPresetNoByName("\"KORV12\"", number));
    EXPECT_EQ(12, number);
    rig.cam.FailCall("GetPresets", NotAuthorized());
    std::map<int, std::string> presets;
    EXPECT_EQ(1, rig.api->GetPresets(presets));
    PtzRig none(Auth::Token, {{"preset", ""}});
    EXPECT_EQ(7, none.api->GetPresets(presets));
    EXPECT_TRUE(none.cam.Calls().empty());
}

TEST(OnvifPresets, GotoAndDeleteFindTheCameraPresetByName)
{
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        SCOPED_TRACE(AuthName(auth));
        PtzRig rig(auth);
        // The unpadded name is tried first.
        rig.SetPresets({{"p03", "KORV03"}, {"p3", "KORV3"}, {"p5", "KORV0005"}, {"x4", "XKORV4"}});
        EXPECT_EQ(0, rig.api->LensPreset(3, ""));
        EXPECT_EQ("p3", rig.cam.Ptz().gone);
        EXPECT_EQ(0, rig.api->LensPreset(5, ""));
        EXPECT_EQ("p5", rig.cam.Ptz().gone);
        EXPECT_EQ(0, rig.api->DelPreset(5, ""));
        EXPECT_EQ((std::vector<std::string>{"p03=KORV03", "p3=KORV3", "x4=XKORV4"}), rig.PresetNames());
        EXPECT_EQ(std::vector<std::string>{Body("RemovePreset", "<PresetToken>p5</PresetToken>")},
                  rig.Bodies("RemovePreset"));

        // No preset of that number (XKORV4 is not one): 1, and no request with an empty token.
        rig.cam.ClearCalls();
        owtest::LogCapture log;
        EXPECT_EQ(1, rig.api->LensPreset(4, ""));
        EXPECT_EQ(1, rig.api->DelPreset(4, ""));
        EXPECT_EQ((Ops{"GetPresets", "GetPresets"}), rig.cam.Ops());
        EXPECT_TRUE(log.Contains("Failed to find preset token for ID: 4"));
        EXPECT_EQ(3, rig.api->DelPreset(8, ""));
        rig.cam.FailCall("GotoPreset", ReceiverFault());
        EXPECT_EQ(1, rig.api->LensPreset(3, ""));
        rig.cam.FailCall("GetPresets", ReceiverFault());
        EXPECT_EQ(1, rig.api->DelPreset(3, ""));
        EXPECT_EQ(3u, rig.cam.Ptz().presets.size());
    }
}
