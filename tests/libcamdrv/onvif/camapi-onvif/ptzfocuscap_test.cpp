// The PTZ and focus steps of the ONVIF capability report: pan/tilt and zoom spaces, presets and
// the prefix of a full camera's preset names, home position, auto focus and focus moves. Both
// steps only read the camera.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "onvifrig.h"
#include "scriptedreply.h"

namespace {

using Section = std::map<std::string, std::string>;

std::string Presets(int n, const std::string& prefix)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += "<tptz:Preset token=\"P" + std::to_string(i) + "\"><tt:Name>" + prefix + std::to_string(i) +
               "</tt:Name></tptz:Preset>";
    }
    return out;
}

std::string Node(const std::string& maxPresets, const std::string& home)
{
    return "<tptz:PTZNode token=\"PTZNode_1\"><tt:Name>Dome</tt:Name><tt:MaximumNumberOfPresets>" + maxPresets +
           "</tt:MaximumNumberOfPresets><tt:HomeSupported>" + home + "</tt:HomeSupported></tptz:PTZNode>";
}

std::string Options(bool panTilt, const char* ptSpace, bool zoom, const char* zoomSpace)
{
    std::string spaces;
    if (panTilt) {
        spaces += std::string("<tt:") + ptSpace + "><tt:URI>u</tt:URI><tt:XRange><tt:Min>-1</tt:Min><tt:Max>1</tt:Max>"
                  "</tt:XRange><tt:YRange><tt:Min>-0.5</tt:Min><tt:Max>0.5</tt:Max></tt:YRange></tt:" + ptSpace + ">";
    }
    if (zoom) {
        spaces += std::string("<tt:") + zoomSpace + "><tt:URI>z</tt:URI><tt:XRange><tt:Min>0</tt:Min><tt:Max>1</tt:Max>"
                  "</tt:XRange></tt:" + zoomSpace + ">";
    }
    return "<tptz:PTZConfigurationOptions><tt:Spaces>" + spaces + "</tt:Spaces></tptz:PTZConfigurationOptions>";
}

}  // namespace

TEST(OnvifPtzCap, SpacesPresetsAndHome)
{
    const Section ptRelative = {{"ptz_direction", "8"}, {"pan", "step"}, {"tilt", "step"}, {"ptz_xmin", "-1"},
                                {"ptz_xmax", "1"}, {"ptz_ymin", "-0.5"}, {"ptz_ymax", "0.5"}};
    struct Case {
        const char* name;
        std::string options;
        std::string node;
        std::string presets;
        bool nodesFail;
        Section expected;
    } cases[] = {
        {"relative pan/tilt, continuous zoom: all continuous",
         Options(true, "RelativePanTiltTranslationSpace", true, "ContinuousZoomVelocitySpace"), Node("256", "true"),
         Presets(256, "Preset"), false,
         {{"ptz_direction", "8"}, {"pan", "continuous"}, {"tilt", "continuous"}, {"ptz_speed_max", "1"},
          {"ptz_xmin", "-1"}, {"ptz_xmax", "1"}, {"ptz_ymin", "-0.5"}, {"ptz_ymax", "0.5"}, {"preset", "256"},
          {"preset_prefix", "Preset"}, {"home", "yes"}, {"zoom", "continuous"}, {"ptz_zmin", "0"}, {"ptz_zmax", "1"}}},
        {"not full: no prefix", Options(true, "RelativePanTiltTranslationSpace", false, ""), Node("256", "false"),
         Presets(3, "Preset"), false, [&] { Section s = ptRelative; s["preset"] = "256"; return s; }()},
        {"full, first name starts with a digit", Options(true, "RelativePanTiltTranslationSpace", false, ""),
         Node("2", "false"), Presets(2, "7x"), false,
         [&] { Section s = ptRelative; s["preset"] = "2"; s["preset_prefix"] = "none"; return s; }()},
        {"no presets, home", Options(true, "RelativePanTiltTranslationSpace", false, ""), Node("0", "true"), "", false,
         [&] { Section s = ptRelative; s["home"] = "yes"; return s; }()},
        {"zoom only", Options(false, "", true, "RelativeZoomTranslationSpace"), Node("8", "true"), "", false,
         {{"zoom", "step"}, {"ptz_zmin", "0"}, {"ptz_zmax", "1"}}},
        {"GetNodes fails: no preset, home or zoom",
         Options(true, "RelativePanTiltTranslationSpace", true, "RelativeZoomTranslationSpace"), Node("8", "true"), "",
         true, ptRelative},
    };
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AuthName(auth)) + ": " + c.name);
            OnvifRig r(OnvifMediaForms::Both, auth, {{"ptz_entry", OnvifCameraModel::kPtzPath}});
            r.cam.Soap().AnswerRaw("GetConfigurationOptions",
                                   ScriptedReply("tptz", kTptzNs, "GetConfigurationOptions", c.options));
            r.cam.Soap().AnswerRaw("GetNodes", c.nodesFail ? ReceiverFault()
                                                           : ScriptedReply("tptz", kTptzNs, "GetNodes", c.node));
            r.cam.Soap().AnswerRaw("GetPresets", ScriptedReply("tptz", kTptzNs, "GetPresets", c.presets));
            owtest::LogCapture logs;
            Section basic;
            r.api->GetPTZCap(basic);
            EXPECT_EQ(c.expected, basic);
            if (c.nodesFail) {
                EXPECT_TRUE(logs.Contains("Onvif ptz GetNodes failed: 4"));
                EXPECT_TRUE(logs.Contains("Get ptz capability failed. [4]"));
            }
            // Nothing but reads.
            for (const std::string& op : r.cam.Ops()) {
                EXPECT_EQ(0u, op.find("Get")) << op;
            }
        }
    }
    // Without a PTZ service nothing is asked.
    OnvifRig none;
    Section basic;
    none.api->GetPTZCap(basic);
    EXPECT_TRUE(basic.empty());
    EXPECT_TRUE(none.cam.Ops().empty());
}

TEST(OnvifFocusCap, AutoFocusAndFocusMoves)
{
    auto options = [](const std::string& modes) {
        return "<timg:ImagingOptions><tt:Focus>" + modes + "</tt:Focus></timg:ImagingOptions>";
    };
    auto moves = [](const std::string& relative, const std::string& continuous) {
        return "<timg:MoveOptions>" + relative + continuous + "</timg:MoveOptions>";
    };
    const std::string rel = "<tt:Relative><tt:Distance><tt:Min>-1</tt:Min><tt:Max>1</tt:Max></tt:Distance></tt:Relative>";
    const std::string cont = "<tt:Continuous><tt:Speed><tt:Min>0</tt:Min><tt:Max>1</tt:Max></tt:Speed></tt:Continuous>";
    const std::string bothModes = "<tt:AutoFocusModes>AUTO</tt:AutoFocusModes><tt:AutoFocusModes>MANUAL</tt:AutoFocusModes>";
    struct Case {
        const char* name;
        std::string options;
        std::string moves;
        Section expected;
    } cases[] = {
        {"auto and manual, continuous", options(bothModes), moves(rel, cont), {{"auto_focus", "yes"}, {"focus", "continuous"}}},
        {"relative only", options(bothModes), moves(rel, ""), {{"auto_focus", "yes"}, {"focus", "step"}}},
        {"auto only", options("<tt:AutoFocusModes>AUTO</tt:AutoFocusModes>"), moves(rel, cont), {{"auto_focus", "yes"}}},
        {"manual without ranges", options("<tt:AutoFocusModes>MANUAL</tt:AutoFocusModes>"), moves("", ""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig r(OnvifMediaForms::Both, Auth::Token, {{"imaging_entry", "/onvif/imaging_service"}});
        r.cam.Soap().Serve("/onvif/imaging_service");
        r.cam.Soap().AnswerRaw("GetOptions", ScriptedReply("timg", kTimgNs, "GetOptions", c.options));
        r.cam.Soap().AnswerRaw("GetMoveOptions", ScriptedReply("timg", kTimgNs, "GetMoveOptions", c.moves));
        Section basic = {{"onvif_vdo_src_conf_token", "VideoSourceConfig_1"}};
        r.api->GetFocusCap(basic);
        Section expected = {{"onvif_vdo_src_conf_token", "VideoSourceConfig_1"}};
        expected.insert(c.expected.begin(), c.expected.end());
        EXPECT_EQ(expected, basic);
        // The options of the configuration's own video source.
        const auto asked = r.cam.Answered("GetOptions");
        ASSERT_EQ(1u, asked.size());
        EXPECT_NE(std::string::npos, asked[0].compact.find(">VideoSource_1<"));
    }
}
