// The AXIS I/O-module driver: port configuration and state maps on modules of 2+2, 6+2 and 8+8
// ports, the output switch, the stream operations it refuses.
#include "axisrig.h"
#include "deviceapi/ioapi/ioapi-axis.h"

namespace {

using IoRig = axistest::AxisRigOf<AXISAPI_IO>;
using Config = std::map<int, std::pair<int, int>>;
using States = std::map<int, int>;

axistest::Section Ports(int inputs, int outputs)
{
    return {{"alarm_input", std::to_string(inputs)}, {"digital_output", std::to_string(outputs)}};
}

TEST(AxisIoModule, PortConfigurationOfEachModuleSize)
{
    struct Row {
        const char* fixture;
        int inputs;
        int outputs;
        Config expected;
    };
    const Row rows[] = {
        {"iomodule-2x2.params", 2, 2, {{0, {0, 0}}, {1, {0, 1}}, {2, {1, 1}}, {3, {1, 0}}}},
        {"iomodule-6x2.params", 6, 2,
         {{0, {0, 0}}, {1, {0, 1}}, {2, {0, 0}}, {3, {0, 1}}, {4, {0, 0}}, {5, {0, 1}}, {6, {1, 1}}, {7, {1, -1}}}},
        {"iomodule-8x8.params", 8, 8,
         {{0, {0, 0}}, {1, {0, 1}}, {2, {0, 0}}, {3, {0, -1}}, {4, {0, 0}}, {5, {0, 1}}, {6, {0, 0}}, {7, {0, 1}},
          {8, {1, 1}}, {9, {1, 0}}, {10, {1, 1}}, {11, {1, 0}}, {12, {1, 1}}, {13, {1, 0}}, {14, {1, 1}},
          {15, {1, 0}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture);
        IoRig a(row.fixture, Ports(row.inputs, row.outputs));
        Config got{{99, {7, 7}}};  // a key outside the module stays as it is
        EXPECT_EQ(0, a.rig.api.GetIOSetting(got));
        Config expected = row.expected;
        expected[99] = {7, 7};
        EXPECT_EQ(expected, got);
        EXPECT_EQ((std::vector<std::string>{"GET /axis-cgi/admin/param.cgi?action=list&group=IOPort"}), a.rig.Targets());
    }
}

TEST(AxisIoModule, UnreadableModuleGivesTheReadsCodeAndIndeterminateStates)
{
    IoRig a("iomodule-2x2.params", Ports(2, 2));
    a.rig.dev.Stop();
    Config got;
    EXPECT_EQ(4, a.rig.api.GetIOSetting(got));
    EXPECT_EQ((Config{{0, {0, -1}}, {1, {0, -1}}, {2, {1, -1}}, {3, {1, -1}}}), got);
}

TEST(AxisIoModule, SetIOSettingWritesOneUpdateSortedByName)
{
    struct Row {
        Config settings;
        const char* target;
    };
    const Row rows[] = {
        {{{0, {1, 1}}},
         "GET /axis-cgi/admin/param.cgi?action=update&IOPort.I0.Direction=output&IOPort.I0.Output.Active=open"},
        {{{3, {0, 0}}}, "GET /axis-cgi/admin/param.cgi?action=update&IOPort.I3.Direction=input&IOPort.I3.Input.Trig=closed"},
        {{{2, {5, -1}}, {10, {0, 1}}},
         "GET /axis-cgi/admin/param.cgi?action=update&IOPort.I10.Direction=input&IOPort.I10.Input.Trig=open"
         "&IOPort.I2.Direction=output&IOPort.I2.Output.Active=open"},
        {{}, "GET /axis-cgi/admin/param.cgi?action=update"},
    };
    for (const Row& row : rows) {
        IoRig a("iomodule-8x8.params", Ports(8, 8));
        EXPECT_EQ(0, a.rig.api.SetIOSetting(row.settings));
        EXPECT_EQ(std::vector<std::string>{row.target}, a.rig.Targets());
    }
    IoRig gone("iomodule-2x2.params", Ports(2, 2));
    gone.rig.dev.Stop();
    EXPECT_EQ(4, gone.rig.api.SetIOSetting({{0, {0, 0}}}));
}

TEST(AxisIoModule, WrittenConfigurationReadsBack)
{
    IoRig a("iomodule-6x2.params", Ports(6, 2));
    ASSERT_EQ(0, a.rig.api.SetIOSetting({{0, {0, 1}}, {7, {1, 0}}}));
    EXPECT_EQ("open", a.cam.Param("root.IOPort.I0.Input.Trig"));
    EXPECT_EQ("closed", a.cam.Param("root.IOPort.I7.Output.Active"));
    Config got;
    ASSERT_EQ(0, a.rig.api.GetIOSetting(got));
    EXPECT_EQ(std::make_pair(0, 1), got[0]);
    EXPECT_EQ(std::make_pair(1, 0), got[7]);
}

TEST(AxisIoModule, OutputAndInputStates)
{
    IoRig a("iomodule-2x2.params", Ports(2, 2));
    a.cam.ServePorts({{1, "1"}, {2, "0"}, {4, "x"}}, {{1, "active"}, {2, "inactive"}, {3, "high"}});

    States outputs{{0, 9}, {2, 9}};
    EXPECT_EQ(0, a.rig.api.GetDOCurrentState(outputs));
    EXPECT_EQ((States{{0, 1}, {2, -1}}), outputs);
    States more{{1, 9}, {3, 9}};
    EXPECT_EQ(0, a.rig.api.GetDOCurrentState(more));
    EXPECT_EQ((States{{1, 0}, {3, -1}}), more);

    States inputs{{0, 9}, {1, 9}, {2, 9}, {5, 9}};
    EXPECT_EQ(0, a.rig.api.GetDIActiveState(inputs));
    EXPECT_EQ((States{{0, 1}, {1, 0}, {2, -1}, {5, -1}}), inputs);

    States none;
    EXPECT_EQ(0, a.rig.api.GetDOCurrentState(none));
    EXPECT_EQ((std::vector<std::string>{"GET /axis-cgi/io/port.cgi?check=1,3", "GET /axis-cgi/io/port.cgi?check=2,4",
                                        "GET /axis-cgi/io/port.cgi?checkactive=1,2,3,6"}),
              a.rig.Targets());

    a.rig.dev.Stop();
    States kept{{0, 9}};
    EXPECT_EQ(4, a.rig.api.GetDIActiveState(kept));
    EXPECT_EQ((States{{0, 9}}), kept);
    EXPECT_EQ(4, a.rig.api.GetDOCurrentState(kept));
    EXPECT_EQ((States{{0, 9}}), kept);
}

TEST(AxisIoModule, TriggerDOUsesThePassedIndex)
{
    IoRig a("iomodule-2x2.params", Ports(2, 2));
    a.cam.ServeOutputs(4);
    EXPECT_EQ(0, a.rig.api.TriggerDO(0, true));
    EXPECT_EQ(0, a.rig.api.TriggerDO(1, false));
    // The client sends the query's reserved characters encoded ("1:/" is "1%3A%2F").
    EXPECT_EQ((std::vector<std::string>{"GET /axis-cgi/io/output.cgi?action=1%3A%2F",
                                        "GET /axis-cgi/io/output.cgi?action=2%3A%5C"}),
              a.rig.Targets());
    EXPECT_EQ(1, a.cam.OutputStates()[1]);
}

TEST(AxisIoModule, StreamOperationsAreRefusedWithoutARequest)
{
    IoRig a("iomodule-2x2.params", Ports(2, 2));
    std::string path = "x";
    int port = 7;
    int shotType = 0;
    STM_PROFILE profile;
    EXPECT_EQ(2, a.rig.api.SetStmProfile(profile));
    EXPECT_EQ(2, a.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ(2, a.rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ(2, a.rig.api.GetShotPathPort(path, port, shotType, 0));
    EXPECT_EQ(2, a.rig.api.SetDONormalState({{0, 1}}));
    EXPECT_EQ(2, a.rig.api.GetPathPortByProfile(CAM_PROFILE_LIVE, path, port));
    EXPECT_EQ("x", path);
    EXPECT_EQ(7, port);
    EXPECT_TRUE(a.rig.Targets().empty());
}

TEST(AxisIoModule, RecordingPathAndRtspPort)
{
    IoRig a("iomodule-2x2.params", Ports(2, 2));
    a.cam.Set("root.Network.RTSP.Port", "8554");
    EXPECT_EQ((std::pair<std::string, int>{"axis-media/media.amp?videocodec=h264", 8554}), PathPort(a.rig.api));

    a.cam.Remove("root.Network.RTSP.Port");
    std::string path;
    int port = 7;
    EXPECT_EQ(8, a.rig.api.GetPathPort(path, port));
    EXPECT_EQ("axis-media/media.amp?videocodec=h264", path);
    EXPECT_EQ(7, port);
    a.rig.dev.Stop();
    path.clear();
    EXPECT_EQ(4, a.rig.api.GetPathPort(path, port));
    EXPECT_EQ("axis-media/media.amp?videocodec=h264", path);
}

}  // namespace
