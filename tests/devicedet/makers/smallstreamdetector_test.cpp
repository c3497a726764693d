#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rowtest.h"

extern const DetectorRow kDetectorRow_DLinkV9V2DI;

using rowtest::ONE;
using rowtest::PORTS;
using vendortest::Camera;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct SmallStream : vendortest::VendorTest {};

const std::map<std::string, std::string> kTwo = {{"api", "eneov2"}, {"alarm_input", "2"}};

}  // namespace

TEST_F(SmallStream, PartsGiveTriggerAndLevel)
{
    rowtest::RunRuleCases({
        {"DLinkV9V2MD", kTwo, std::string("\xff\xd8\xff\xe0", 4), ONE, {{true, 100}}},
        {"DLinkV9V2MD", kTwo, std::string("\0\xd8", 2), ONE, {{false, 0}}},
        {"OncamGrandeyeMD", kTwo, "alarm=1\n", ONE, {{true, 100}}},
        {"OncamGrandeyeDI", kTwo, "state0:H\n", PORTS, {{false, 0}, {false, 0}}},
        {"OncamGrandeyeDI", kTwo, "state0:L\n", PORTS, {{true, 100}, {true, 100}}},
        {"AcumenMD", kTwo, "MotionDetect=1\r\nAlarmInputDetect=0\r\n", ONE, {{true, 100}}},
        {"AcumenDI", kTwo, "MotionDetect=1\r\nAlarmInputDetect=1\r\n", PORTS, {{true, 1}, {true, 1}}},
        {"EneoMD", kTwo, "motion=1\ntampering=0\n", ONE, {{true, 100}}},
        {"EneoTD", kTwo, "motion=1\ntampering=0\n", ONE, {{false, 0}}},
        {"EneoTD", kTwo, "tampering=1\n", ONE, {{true, 100}}},
        {"EneoDI", kTwo, "alarm1=0\nalarm2=1\n", PORTS, {{false, 0}, {true, 100}}},
    });
    rowtest::RunPathCases({
        {"DLinkV9V2MD", kTwo, "", "", "mdjpeg.cgi", 9090},
        {"OncamGrandeyeMD", kTwo, "", "", "io/motiondata.cgi", 9090},
        {"OncamGrandeyeDI", kTwo, "", "", "io/input.cgi", 9090},
        {"AcumenDI", kTwo, "", "", "getalarmmotion", 9090},
        {"EneoTD", kTwo, "", "", "/stream/event_stream.php?ch=1&strm=1", 0},
    });
}

// The D-Link input class is built though no decision row makes it.
TEST_F(SmallStream, DLinkV9V2InputsWithoutFactoryRow)
{
    EXPECT_EQ(nullptr, BuiltinDetectorRegistry().Find("DLinkV9V2DI"));
    rowtest::Host h(kTwo);
    h.driver.port = 9090;
    std::unique_ptr<DPObjectBase> det(kDetectorRow_DLinkV9V2DI.make(h.Set(), DetectorArgs()));
    detkit::RowJudge* judge = rowtest::JudgeOf(det);
    ASSERT_NE(nullptr, judge);
    EXPECT_EQ((TrigStates{{false, 0}, {true, 1}}), rowtest::JudgeReply(*judge, "x Trigger2=1 Trigger1=0", PORTS, 2));
    EXPECT_EQ((TrigStates{{false, 0}, {false, 0}}), rowtest::JudgeReply(*judge, "", PORTS, 2));
    std::string path;
    int port = 0;
    EXPECT_EQ(0, judge->PathPort(path, port));
    EXPECT_EQ("iocontrol.cgi", path);
    EXPECT_EQ(9090, port);
}

// Eneo motion, tampering and inputs read one event stream of the camera.
TEST_F(SmallStream, EneoEventStreamIsShared)
{
    Camera cam(kTwo);
    owtest::DetHost tamperHost(kTwo, 1);
    tamperHost.PointAt(cam.dev.Host(), cam.dev.Port());
    cam.dev.On("GET", "/stream/event_stream.php")
        .Reply(vendortest::OpenStream(vendortest::Part("motion=1\ntampering=1\nalarm2=1\n")));
    {
        auto md = rowtest::Make("EneoMD", cam.host.HandlerSet());
        auto td = rowtest::Make("EneoTD", tamperHost.HandlerSet());
        auto di = rowtest::Make("EneoDI", cam.host.HandlerSet());
        // The owner (made first) starts last: the single part must find the others running.
        for (auto* d : {td.get(), di.get(), md.get()}) {
            ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*d).Start());
        }
        ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBuf.Log(), {true, 100}));
        ASSERT_TRUE(vendortest::WaitForState(tamperHost.eventBuf.Log(), {true, 100}));
        ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBufMap.Log(), {true, 100}, 1));
        cam.dev.Stop();
    }
    EXPECT_EQ(1, cam.dev.ConnectionCount());
    EXPECT_EQ("/stream/event_stream.php?ch=1&strm=1", cam.dev.Request(0).target);
}
