// The per-type factories over the recorder's objects: the handler set each binds and checks,
// the camera settings made first, the values read for the rows, and construction through the
// registry in force (stand-ins for classes not built yet).
#include <gtest/gtest.h>

#include <memory>

#include "detentry.h"
#include "detregistrycheck.h"
#include "dethost.h"
#include "factory/detfactories.h"
#include "logcapture.h"
#include "recorderhost/hostfunctables.h"
#include "tempdir.h"
#include "testfactorydetectors.h"

namespace {

using owtest::DetHost;

DetFactoryParams ParamsOf(DetHost& host)
{
    DetFactoryParams p;
    p.pCamMediator = &host.mediator;
    p.pDeviceAPI = &host.driver;
    p.pEventBuf = &host.eventBuf;
    p.pEventBufMap = &host.eventBufMap;
    p.pStreamFifo = &host.streamFifo;
    p.pDevCap = &host.cap;
    p.pRtspFetch = &host.rtspFetch;
    p.blDetSet = true;
    return p;
}

// The detector a factory made, owned (released through the entry point).
struct Made {
    explicit Made(DPObjectBase* o) : obj(o) {}
    ~Made() { ReleaseDetDPObj(obj); }
    StandInDetector* StandIn() const { return dynamic_cast<StandInDetector*>(obj); }
    DPObjectBase* obj;
};

class DetFactoriesTest : public owtest::DetRegistryTest {
protected:
    ScopedDetectorRegistry m_Registry{{
        {"AcapAxisDet", &MakeStandIn<1>},
        {"DahuaApp", &MakeStandIn<2>},
        {"MilesightDI", &MakeStandIn<3>},
        {"OnvifDO", &MakeStandIn<4>},
        {"OnvifMD", &MakeStandIn<5>},
        {"PanaJpgDIMD", &MakeStandIn<6>},
        {"VivotekJpgDetector", &MakeStandIn<7>},
        {"ZNDoorbell", &MakeStandIn<8>},
    }};
};

// Every type reaches its factory; the stand-in gets the camera's handler set.
TEST_F(DetFactoriesTest, EachTypeBuildsFromTheLentObjects)
{
    struct Case {
        int detType;
        std::map<std::string, std::string> cap;
        int vdoType;
        int tag;
        DetectorArgs args;
    };
    DetectorArgs vivotek;
    vivotek.flag = true;
    vivotek.first = 3;
    vivotek.second = 6;
    DetectorArgs pana;
    pana.flag = true;
    pana.first = 1;
    DetectorArgs none;
    const Case cases[] = {
        {1, {{"api", "onvif"}}, 3, 5, none},
        {1, {{"api", "panasonicfw3"}}, 1, 6, pana},
        {2, {{"api", "milesight"}, {"alarm_input", "2"}}, 3, 3, none},
        {6, {{"api", "vivotek7v2"}}, 1, 7, vivotek},
        {7, {{"api", "2n"}, {"doorbell", "1"}}, 3, 8, none},
        {8, {{"api", "acme"}, {"digital_output", "1"}, {"api_specific", "ONVIF_DO"}}, 3, 4, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detType);
        DetHost host(c.cap, 12);
        CamMediatorInfo info = host.mediator.Info();
        info.detVdoType = c.vdoType;
        host.mediator.SetInfo(info);
        Made made(DetectFactory(0, c.detType, ParamsOf(host)));
        ASSERT_NE(nullptr, made.StandIn());
        EXPECT_EQ(c.tag, made.StandIn()->m_Tag);
        EXPECT_EQ(12, made.StandIn()->CamId());
        EXPECT_TRUE(made.StandIn()->HasDriver());
        EXPECT_EQ(c.args.flag, made.StandIn()->m_Args.flag);
        EXPECT_EQ(c.args.first, made.StandIn()->m_Args.first);
        EXPECT_EQ(c.args.second, made.StandIn()->m_Args.second);
    }
}

// A row whose class is not built yet decides and gives no detector; a key of no row gives none.
TEST_F(DetFactoriesTest, UnbuiltClassOrUnknownKeyGivesNull)
{
    for (const char* key : {"sonygen7", "acme", ""}) {
        SCOPED_TRACE(key);
        DetHost host({{"api", key}}, 1);
        EXPECT_EQ(nullptr, DetectFactory(0, 1, ParamsOf(host)));
    }
    // The pack's rows with one class not built.
    DetHost unbuilt({{"api", "ycam"}}, 1);
    std::vector<DetectorRow> rows = BuiltinDetectorRegistry().Rows();
    for (DetectorRow& row : rows) {
        if (std::string(row.name) == "YcamMD") {
            row.make = nullptr;
        }
    }
    ScopedDetectorRegistry builtin(rows);
    EXPECT_EQ(nullptr, DetectFactory(0, 1, ParamsOf(unbuilt)));
}

// The camera settings made before the class is chosen, and only with a usable set.
TEST_F(DetFactoriesTest, CameraSettingsComeFirst)
{
    struct Case {
        int detType;
        int motionSetting;
        bool detSet;
        std::map<std::string, std::string> cap;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {1, 0, false, {}, {}},
        {1, 7, true, {}, {"SetMotion(7)"}},
        {2, 0, false, {{"alarm_input", "1"}}, {"SetAlarm()"}},
        {2, 0, true, {{"alarm_input", "1"}}, {}},
        {2, 0, false, {{"alarm_input", "0"}}, {}},
        {10, 0, false, {{"digital_io", "2"}}, {"SetAlarm()"}},
        {10, 0, false, {}, {}},
        {3, 0, false, {}, {"SetTamperingDet()"}},
        {3, 0, true, {}, {}},
        {4, 0, false, {}, {"SetAudioDet()"}},
        {6, 0, false, {}, {"SetPirDet()"}},
        {6, 0, true, {}, {}},
        {7, 0, false, {{"doorbell", "1"}}, {}},
        {8, 0, false, {{"digital_output", "1"}}, {}},
        {9, 0, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detType);
        std::map<std::string, std::string> cap = c.cap;
        cap["api"] = "acme";
        DetHost host(cap);
        DetFactoryParams p = ParamsOf(host);
        p.MotionSetting = c.motionSetting;
        p.blDetSet = c.detSet;
        Made made(DetectFactory(0, c.detType, p));
        EXPECT_EQ(nullptr, made.obj);
        EXPECT_EQ(c.calls, host.driver.Calls());

        // Without a capability object no factory builds, calls or reads the key.
        host.driver.ClearCalls();
        p.pDevCap = nullptr;
        EXPECT_EQ(nullptr, DetectFactory(0, c.detType, p));
        EXPECT_TRUE(host.driver.Calls().empty());
    }
}

// The handler set of each type: which event buffers are bound and required, and the FIFO.
TEST_F(DetFactoriesTest, HandlerSetsBindWhatTheTypeUses)
{
    struct Case {
        int detType;
        bool eventBuf;
        bool eventBufMap;
        bool fifo;
    };
    const Case cases[] = {
        {1, true, false, true}, {2, true, true, true},   {3, true, false, true}, {4, true, false, true},
        {5, false, true, false}, {6, true, false, true}, {7, true, false, true}, {8, false, true, true},
        {9, true, false, true}, {10, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detType);
        DetHost host({{"api", "acme"}}, 1);
        DetHandlerSet set;
        EXPECT_TRUE(BuildDetHandlerSet(0, c.detType, ParamsOf(host), set));
        EXPECT_EQ(c.eventBuf, set.EventBufHdlObj.IsValid());
        EXPECT_EQ(c.eventBufMap, set.EventBufMapHdlObj.IsValid());
        EXPECT_EQ(c.fifo, set.StreamFifoHdlObj.IsValid());
        EXPECT_TRUE(set.RtspFetchHdlObj.IsValid());
        EXPECT_EQ(&host.driver, set.pDeviceAPI);

        // A missing required buffer refuses the set; a missing FIFO or RTSP fetch does not.
        DetFactoryParams p = ParamsOf(host);
        p.pStreamFifo = nullptr;
        p.pRtspFetch = nullptr;
        EXPECT_TRUE(BuildDetHandlerSet(0, c.detType, p, set));
        EXPECT_FALSE(set.StreamFifoHdlObj.IsValid());
        EXPECT_FALSE(set.RtspFetchHdlObj.IsValid());
        p = ParamsOf(host);
        p.pEventBuf = nullptr;
        EXPECT_EQ(!c.eventBuf, BuildDetHandlerSet(0, c.detType, p, set));
        p = ParamsOf(host);
        p.pEventBufMap = nullptr;
        EXPECT_EQ(!c.eventBufMap, BuildDetHandlerSet(0, c.detType, p, set));
        // A driver that is no DeviceAPI counts as none.
        p = ParamsOf(host);
        p.pDeviceAPI = &host.cap;
        EXPECT_FALSE(BuildDetHandlerSet(0, c.detType, p, set));
        EXPECT_EQ(nullptr, set.pDeviceAPI);
    }
}

// Device type 16: the digital-input factory binds the I/O-module mediator; the others the
// camera mediator whatever the device type.
TEST_F(DetFactoriesTest, IOModuleMediatorForDigitalInputsOnly)
{
    DetHost host({{"api", "milesight"}, {"alarm_input", "1"}, {"digital_io", "1"}});
    CamMediatorInfo io = host.ioMediator.Info();
    io.camId = 44;
    host.ioMediator.SetInfo(io);
    DetFactoryParams p = ParamsOf(host);
    p.pCamMediator = &host.ioMediator;
    Made di(DetectFactory(16, 2, p));
    ASSERT_NE(nullptr, di.StandIn());
    EXPECT_EQ(44, di.StandIn()->CamId());

    DetHandlerSet set;
    EXPECT_TRUE(BuildDetHandlerSet(0, 10, p, set));
    EXPECT_EQ(GetCamMediatorFuncTable(), set.CamMediatorHdlObj.m_pFuncTable);
    EXPECT_TRUE(BuildDetHandlerSet(16, 2, p, set));
    EXPECT_EQ(GetIOModuleMediatorFuncTable(), set.CamMediatorHdlObj.m_pFuncTable);
}

TEST_F(DetFactoriesTest, RefusedSetsAreLoggedByTheirFactories)
{
    struct Case {
        int detType;
        const char* func;  // null: the factory is silent
    };
    const Case cases[] = {{1, "NewMotionDet"}, {3, "NewTamperingDet"}, {4, "NewAudioDet"}, {5, "NewAppDet"},
                          {9, "NewQRCodeDet"}, {2, nullptr},           {6, nullptr},         {7, nullptr},
                          {8, nullptr},        {10, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detType);
        owtest::LogCapture log;
        DetHost host({{"api", "onvif"}}, 31);
        DetFactoryParams p = ParamsOf(host);
        p.pDevCap = nullptr;
        EXPECT_EQ(nullptr, DetectFactory(0, c.detType, p));
        int lines = 0;
        for (const OWLogRecord& r : log.Records()) {
            if (r.message == "Cam[31] Wrong parameters.\n") {
                ++lines;
                EXPECT_EQ(c.func ? c.func : "", r.func);
            }
        }
        EXPECT_EQ(c.func ? 1 : 0, lines);
    }
}

// The application factory: the camera's applications watched by the recorder's map become the
// detector's list, each enabled at the camera, whatever detector follows.
TEST_F(DetFactoriesTest, ApplicationsWatchedAndEnabled)
{
    owtest::TempDir dir;
    dir.WriteFile("/var/packages/Ostwatch/target/device_pack/application_support/DahuaIVS.conf",
                  "[Dahua*Tripwire]\nname = Tripwire\nidx = 3\ntopic_path = a/b,,c\ndata_det_area_name = Area\n"
                  "[Dahua*Intrusion]\nname = Intrusion\nidx = 5\n"
                  "[Dahua*Loiter]\nname = Loiter\nidx = 7\n"
                  "[Dahua*NoIdx]\nname = NoIdx\n");
    DetHost host({{"api", "dahua"}}, 1);
    DetFactoryParams p = ParamsOf(host);
    p.AppDetMap = {{3, false}, {5, false}, {7, true}, {9, false}};
    Made made(DetectFactory(0, 5, p));
    ASSERT_NE(nullptr, made.StandIn());
    EXPECT_EQ(2, made.StandIn()->m_Tag);
    const std::vector<DetAppParam>& apps = made.StandIn()->m_Args.apps;
    ASSERT_EQ(2u, apps.size());
    EXPECT_EQ("Tripwire", apps[0].name);
    EXPECT_EQ((std::vector<std::string>{"a/b", "", "c"}), apps[0].topicPaths);
    EXPECT_EQ("Area", apps[0].dataAreaName);
    EXPECT_EQ(3, apps[0].appIndex);
    EXPECT_EQ("Intrusion", apps[1].name);
    EXPECT_TRUE(apps[1].topicPaths.empty());
    EXPECT_EQ(5, apps[1].appIndex);
    EXPECT_EQ((std::vector<std::string>{"SetAppDet(3)", "SetAppDet(5)"}), host.driver.Calls());

    // An application without an index reads index 0.
    host.driver.ClearCalls();
    p.AppDetMap = {{0, false}};
    Made noIdx(DetectFactory(0, 5, p));
    ASSERT_NE(nullptr, noIdx.StandIn());
    ASSERT_EQ(1u, noIdx.StandIn()->m_Args.apps.size());
    EXPECT_EQ("NoIdx", noIdx.StandIn()->m_Args.apps[0].name);
    EXPECT_EQ((std::vector<std::string>{"SetAppDet(0)"}), host.driver.Calls());

    // None watched: the maker's detector needs one, so none, and nothing is enabled.
    for (const std::map<int, bool>& map : {std::map<int, bool>{}, std::map<int, bool>{{3, true}, {5, true}}}) {
        host.driver.ClearCalls();
        p.AppDetMap = map;
        EXPECT_EQ(nullptr, DetectFactory(0, 5, p));
        EXPECT_TRUE(host.driver.Calls().empty());
    }
}

}  // namespace
