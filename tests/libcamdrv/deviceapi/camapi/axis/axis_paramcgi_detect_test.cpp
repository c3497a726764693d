// The AXIS parameter-CGI drivers' motion windows and motion parameters, digital inputs and
// outputs, and audio codec, on the VAPIX model.
#include "axispcrig.h"
#include "logcapture.h"

namespace {

using axistest::V3Rig;
using axistest::V3SRig;
using axistest::V5SRig;

const char* const kDtList = "GET /axis-cgi/admin/param.cgi?action=list&group=";
const char* const kDtUpdate = "GET /axis-cgi/admin/param.cgi?action=update&";

std::string Window(const char* action, int n, int source)
{
    const std::string w = "root.Motion.M" + std::to_string(n);
    return std::string("GET /axis-cgi/admin/param.cgi?action=") + action + "&group=Motion&template=motion&" + w +
           ".Name=ow_md_win&" + w + ".Top=0&" + w + ".Left=0&" + w + ".Bottom=9999&" + w + ".Right=9999&" + w +
           ".ImageSource=" + std::to_string(source);
}

TEST(AxisParamCgiMotion, CameraWindowAddedOnceThenItsParameters)
{
    V3Rig a("gen3camera.params");
    EXPECT_EQ(0, a.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{std::string(kDtList) + "Motion.M0.Name", Window("add", 0, 0)}), a.rig.Targets());
    EXPECT_EQ("ow_md_win", a.cam.Param("root.Motion.M0.Name"));
    a.rig.dev.ClearRequests();
    EXPECT_EQ(0, a.rig.api.SetMotion(0));
    EXPECT_EQ(1u, a.rig.Targets().size());

    // Sensitivity and object size; "050" is 50; negative values leave the camera's.
    struct Row {
        std::map<int, std::string> params;
        int ret;
        const char* write;  // "" for none
    } rows[] = {
        {{{1, "050"}, {4, "10"}, {8, "3"}}, 0,
         "root.Motion.M0.ObjectSize=10&root.Motion.M0.Sensitivity=50"},
        {{{1, "50"}, {4, "10"}}, 0, ""},
        {{{1, "-1"}, {4, "-1"}}, 0, ""},
        {{{1, "abc"}, {4, "-1"}}, 0, "root.Motion.M0.ObjectSize=10&root.Motion.M0.Sensitivity=0"},
        {{{1, "20"}}, RET_CAMAPI_INVALID_PARAM, ""},
    };
    for (const Row& r : rows) {
        a.rig.dev.ClearRequests();
        EXPECT_EQ(r.ret, a.rig.api.SetMDParam(r.params));
        const auto targets = a.rig.Targets();
        if (r.ret != 0) {
            EXPECT_TRUE(targets.empty());
            continue;
        }
        EXPECT_EQ(std::string(kDtList) + "Motion.M0", targets.at(0));
        EXPECT_EQ(*r.write ? 2u : 1u, targets.size()) << r.write;
        if (*r.write) {
            EXPECT_EQ(kDtUpdate + std::string(r.write), targets.at(1));
        }
    }
    EXPECT_TRUE(a.cam.Refused().empty());
    std::string path;
    int port = 0;
    EXPECT_EQ(0, a.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("axis-cgi/motion/motiondata.cgi", path);
    EXPECT_EQ(a.rig.dev.Port(), port);
}

TEST(AxisParamCgiMotion, VideoServerWindowPerChannelOfTheList)
{
    V3SRig a("gen3server.params", {{"channel_list", "1,2,3,4"}}, "2");
    a.cam.Set("root.Motion.M1.Name", "ow_md_win");  // the driver's name on the wrong source
    for (const char* k : {"ImageSource", "Top", "Left", "Bottom", "Right", "Sensitivity", "ObjectSize"}) {
        a.cam.Set(std::string("root.Motion.M1.") + k, "0");
    }
    EXPECT_EQ(0, a.rig.api.SetMotion(0));
    // M0 is someone else's: rewritten; M1 on source 0: rewritten; M2, M3 not there: added.
    EXPECT_EQ((std::vector<std::string>{Window("update", 0, 0), Window("update", 1, 1), Window("add", 2, 2),
                                        Window("add", 3, 3)}),
              a.Writes());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::to_string(i), a.cam.Param("root.Motion.M" + std::to_string(i) + ".ImageSource"));
    }
    EXPECT_TRUE(a.cam.Refused().empty());
    a.rig.dev.ClearRequests();
    EXPECT_EQ(0, a.rig.api.SetMotion(0));
    EXPECT_TRUE(a.Writes().empty());

    a.rig.dev.ClearRequests();
    EXPECT_EQ(0, a.rig.api.SetMDParam({{1, "70"}, {4, "15"}, {8, "5"}}));
    EXPECT_EQ((std::vector<std::string>{std::string(kDtList) + "Motion",
                                        std::string(kDtUpdate) + "root.Motion.M1.ObjectSize=15"
                                                                 "&root.Motion.M1.Sensitivity=70"}),
              a.rig.Targets());
    std::string path;
    int port = 0;
    EXPECT_EQ(0, a.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("axis-cgi/motion/motiondata.cgi?ImageSource=1", path);

    V3SRig empty("gen3server.params");
    EXPECT_EQ(0, empty.rig.api.SetMotion(0));
    EXPECT_TRUE(empty.rig.Targets().empty());
}

TEST(AxisParamCgiMotion, Generation5ServerWritesHistoryToo)
{
    V5SRig a("gen5server.params", {{"channel_list", "1,2"}}, "2");
    EXPECT_EQ(0, a.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{Window("add", 0, 0), Window("add", 1, 1)}), a.Writes());
    a.rig.dev.ClearRequests();
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, a.rig.api.SetMDParam({{1, "70"}, {4, "15"}}));
    EXPECT_EQ(0, a.rig.api.SetMDParam({{1, "70"}, {4, "-1"}, {8, "40"}}));
    EXPECT_EQ((std::vector<std::string>{std::string(kDtList) + "Motion",
                                        std::string(kDtUpdate) + "root.Motion.M1.History=40"
                                                                 "&root.Motion.M1.ObjectSize=15"
                                                                 "&root.Motion.M1.Sensitivity=70"}),
              a.rig.Targets());
    EXPECT_TRUE(a.NewNames().size() == 20u);  // the two windows of the template, nothing else
}

TEST(AxisParamCgiIo, OutputsSwitchedReadAndNormalStates)
{
    V3SRig a("gen3server.params", {}, "3");
    a.cam.ServeOutputs(4);
    EXPECT_EQ(0, a.rig.api.TriggerDO(0, true));
    EXPECT_EQ(0, a.rig.api.TriggerDO(2, true));
    EXPECT_EQ(0, a.rig.api.TriggerDO(2, false));
    std::map<int, int> states{{0, 9}, {2, 9}, {5, 9}};
    EXPECT_EQ(0, a.rig.api.GetDOCurrentState(states));
    EXPECT_EQ((std::map<int, int>{{0, 1}, {2, 0}, {5, -1}}), states);
    EXPECT_EQ((std::vector<std::string>{"GET /axis-cgi/io/output.cgi?action=1%3A%2F",
                                        "GET /axis-cgi/io/output.cgi?action=3%3A%2F",
                                        "GET /axis-cgi/io/output.cgi?action=3%3A%5C",
                                        "GET /axis-cgi/io/output.cgi?check=1,3,6"}),
              a.rig.Targets());
    std::map<int, int> none;
    a.rig.dev.ClearRequests();
    EXPECT_EQ(0, a.rig.api.GetDOCurrentState(none));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, a.rig.api.SetDINormalState(none));
    EXPECT_TRUE(a.rig.Targets().empty());

    struct Row {
        bool input;
        std::map<int, int> states;
        const char* write;
    } rows[] = {
        // Every key read goes out, the unchanged ones with the text read.
        {false, {{0, 1}, {1, 2}}, "root.Output.O0.Active=open&root.Output.O1.Active=closed"},
        {false, {{0, 1}}, ""},
        {false, {{0, 2}}, ""},
        {false, {}, ""},
        // Input 7 is not listed: not written.
        {true, {{3, 1}, {0, 0}, {7, 1}}, "root.Input.I0.Trig=closed&root.Input.I3.Trig=open"},
    };
    for (const Row& r : rows) {
        a.rig.dev.ClearRequests();
        EXPECT_EQ(0, r.input ? a.rig.api.SetDINormalState(r.states) : a.rig.api.SetDONormalState(r.states));
        std::vector<std::string> want{std::string(kDtList) + (r.input ? "Input" : "Output")};
        if (*r.write) {
            want.push_back(kDtUpdate + std::string(r.write));
        }
        EXPECT_EQ(want, a.rig.Targets());
    }
    EXPECT_TRUE(a.cam.Refused().empty());

    V3Rig bypass("gen3camera.params", {{"bypass_setting", "yes"}});
    EXPECT_EQ(0, bypass.rig.api.SetDONormalState({{0, 1}}));
    EXPECT_TRUE(bypass.rig.Targets().empty());

    owtest::LogCapture log;
    bypass.rig.dev.SetAuth(owtest::FakeAuth::Basic("admin", "other"));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, bypass.rig.api.SetDINormalState({{0, 1}}));
    EXPECT_TRUE(log.Contains("Get parameter error. (5)"));
    V5SRig v5s("gen5server.params");
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, v5s.rig.api.TriggerDO(0, true));
}

TEST(AxisParamCgiAudio, CodecWrittenThenAudioOn)
{
    V3Rig none("gen3camera.params");
    EXPECT_EQ(0, none.rig.api.SetAudio(3));
    EXPECT_TRUE(none.rig.Targets().empty());

    V3Rig a("gen3camera.params", {{"audio_format", "G711,G726,AAC"}});
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, a.rig.api.SetAudio(5));
    EXPECT_EQ((std::vector<std::string>{std::string(kDtList) + "AudioSource.A0"}), a.rig.Targets());
    a.rig.dev.ClearRequests();
    EXPECT_EQ(0, a.rig.api.SetAudio(3));
    EXPECT_EQ((std::vector<std::string>{std::string(kDtList) + "AudioSource.A0",
                                        std::string(kDtUpdate) + "root.AudioSource.A0.AudioEncoding=g726"
                                                                 "&root.AudioSource.A0.BitRate=32000",
                                        std::string(kDtList) + "root.Audio.A0.Enabled",
                                        std::string(kDtUpdate) + "root.Audio.A0.Enabled=yes"}),
              a.rig.Targets());
    a.rig.dev.ClearRequests();
    EXPECT_EQ(0, a.rig.api.SetAudio(3));
    EXPECT_TRUE(a.Writes().empty());
    a.rig.dev.ClearRequests();
    EXPECT_EQ(0, a.rig.api.SetAudio(2));  // the encoding alone
    EXPECT_EQ((std::vector<std::string>{std::string(kDtUpdate) + "root.AudioSource.A0.AudioEncoding=g711"}), a.Writes());
}

TEST(AxisParamCgiAudio, Generation5ServerFollowsTheChannelsAudioSource)
{
    const std::map<std::string, std::string> cap{
        {"audio_format", "G711,G726,AAC"}, {"channel_list", "1,2,3,4"}, {"multi_channel_audio", "1,3"}};
    V5SRig gated("gen5server.params", cap, "2");
    EXPECT_EQ(0, gated.rig.api.SetAudio(2));
    EXPECT_TRUE(gated.rig.Targets().empty());

    V5SRig a("gen5server.params", cap, "3");
    a.cam.Set("root.Audio.A2.Source", "1");
    EXPECT_EQ(0, a.rig.api.SetAudio(3));
    EXPECT_EQ((std::vector<std::string>{std::string(kDtList) + "root.Audio.A2.Source",
                                        std::string(kDtList) + "AudioSource.A1",
                                        std::string(kDtUpdate) + "root.AudioSource.A1.AudioEncoding=g726"
                                                                 "&root.AudioSource.A1.BitRate=32000",
                                        std::string(kDtList) + "root.Audio.A2.Enabled",
                                        std::string(kDtUpdate) + "root.Audio.A2.Enabled=yes"}),
              a.rig.Targets());
    EXPECT_EQ("aac", a.cam.Param("root.AudioSource.A2.AudioEncoding"));

    // Without the source key: source 0; without its encoding: a log line, 0, audio stays off.
    V5SRig b("gen5server.params", cap, "1");
    b.cam.Remove("root.Audio.A0.Source");
    b.cam.Remove("root.AudioSource.A0.AudioEncoding");
    owtest::LogCapture log;
    EXPECT_EQ(0, b.rig.api.SetAudio(2));
    EXPECT_TRUE(log.Contains("Audio is not support. (8)"));
    EXPECT_EQ("no", b.cam.Param("root.Audio.A0.Enabled"));
    EXPECT_EQ(2u, b.rig.Targets().size());
}

}  // namespace
