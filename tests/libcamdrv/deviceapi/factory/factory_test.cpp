// The driver factory: options, the API-name lookup, the generic device's capability file, the
// user-defined fallback and the two probes, with test drivers under the candidates' names.
#include <gtest/gtest.h>

#include <thread>

#include "apinames.h"
#include "capfile/capfilenames.h"
#include "deviceapi/camapi/userdefinedapi.h"
#include "deviceapi/speakerapi/speakerapi-user.h"
#include "interface/libentry.h"
#include "logcapture.h"
#include "owclock.h"
#include "tempdir.h"
#include "testdrivers.h"

namespace {

using facttest::MakeTestRegistry;
using facttest::Script;
using facttest::Stage;
using facttest::TestDriver;

const char* const kCatalog = "/var/packages/Ostwatch/target/device_pack/camera_support/Testo.conf";

// A catalog of vendor "Testo" with one model "M-<api>" per API name.
std::string Catalog(const std::vector<std::string>& apis)
{
    std::string text = "Testo test catalog.\n";
    for (const std::string& api : apis) {
        text += "[Testo*M-" + api + "]\n{BasicSettings}\n\tapi = " + api + "\n\tvendor = Testo\n\tmodel = M-" + api +
                "\n\th264 = rtsp\n\tresolutions_h264 = 1920x1080\n\tfps_h264_1920x1080 = 1-30\n";
    }
    return text;
}

Json::Value Options(const std::string& api)
{
    Json::Value o(Json::objectValue);
    o["vendor"] = "Testo";
    o["model"] = "M-" + api;
    return o;
}

class Factory : public ::testing::Test {
protected:
    void SetUp() override
    {
        Stage::Get().Reset();
        m_Dir.WriteFile(kCatalog, Catalog({"alpha", "general", "dlinkgeneric", "Onvif", "nowhere"}));
    }
    void TearDown() override { InstallApiNameRegistry(m_Prev); }

    void Use(const ApiNameRegistry& registry) { m_Prev = InstallApiNameRegistry(&registry); }

    std::unique_ptr<DeviceAPI> Make(const Json::Value& options, int devType = 1, const std::string& capPath = "",
                                    const std::string& streamPath = "rtsp://cam/stream")
    {
        STM_PROFILE profile;
        return std::unique_ptr<DeviceAPI>(
            NewDeviceAPI(devType, 0, "127.0.0.1", 8080, "admin", "pw", options, streamPath, profile, capPath));
    }

    owtest::TempDir m_Dir;
    const ApiNameRegistry* m_Prev = nullptr;
};

TestDriver* AsTest(const std::unique_ptr<DeviceAPI>& api) { return dynamic_cast<TestDriver*>(api.get()); }

TEST_F(Factory, OptionsWithoutKeysGiveTheDefaults)
{
    const ApiNameRegistry reg = MakeTestRegistry({"alpha"});
    Use(reg);
    auto api = Make(Options("alpha"));
    TestDriver* d = AsTest(api);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ("1", d->GetCH());
    EXPECT_FALSE(d->m_blTls);
    EXPECT_TRUE(d->m_blInitProfToken);
    EXPECT_EQ("alpha", d->m_CapApi);
    EXPECT_EQ("alpha", d->GetAPIName());
    EXPECT_EQ((std::vector<std::string>{"SetAPIName:alpha", "SetVideoMode:", "SaveStmProfileParams"}), d->m_Calls);
    EXPECT_EQ(1, Stage::Get().live.load());
}

TEST_F(Factory, OptionsReachTheDriver)
{
    const ApiNameRegistry reg = MakeTestRegistry({"alpha"});
    Use(reg);
    Json::Value o = Options("alpha");
    o["channel"] = "3";
    o["over_ssl"] = true;
    o["blInitProfToken"] = false;
    o["video_mode"] = "corridor";
    auto api = Make(o);
    TestDriver* d = AsTest(api);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ("3", d->GetCH());
    EXPECT_TRUE(d->m_blTls);
    EXPECT_FALSE(d->m_blInitProfToken);
    EXPECT_EQ("SetVideoMode:corridor", d->m_Calls.at(1));
}

TEST_F(Factory, NamesMatchWholeAndWithCaseOnly)
{
    const ApiNameRegistry reg = MakeTestRegistry({"alpha", "onvif"});
    Use(reg);
    for (const char* api : {"Onvif", "nowhere"}) {
        auto d = Make(Options(api));
        ASSERT_NE(nullptr, d) << api;
        EXPECT_TRUE(d->IsDefinedAPI()) << api;
        EXPECT_EQ("1", d->GetCH()) << api;
    }
    EXPECT_EQ(0, Stage::Get().constructed.load());
    EXPECT_EQ(nullptr, reg.Find(" onvif"));
    EXPECT_EQ(nullptr, reg.Find("alpha "));
    EXPECT_EQ(nullptr, reg.Find("alph"));
    EXPECT_NE(nullptr, reg.Find("alpha"));
}

TEST_F(Factory, UnknownNameFallsBackToTheUserDefinedDriverWithChannelOne)
{
    const ApiNameRegistry reg = MakeTestRegistry({"alpha"});
    Use(reg);
    Json::Value o = Options("nowhere");
    o["channel"] = "5";
    for (int devType : {1, 512}) {
        auto d = Make(o, devType);
        // A speaker gets the user-defined speaker driver.
        if (devType == 512) {
            ASSERT_NE(nullptr, dynamic_cast<UserDefinedSpeakerAPI*>(d.get()));
            EXPECT_EQ("user_defined", d->GetAPIName());
        } else {
            ASSERT_NE(nullptr, dynamic_cast<UserDefinedAPI*>(d.get())) << devType;
        }
        EXPECT_EQ("1", d->GetCH());
        EXPECT_EQ(nullptr, NewSupportAPI(devType, 0, "127.0.0.1", 80, "u", "p", o, ""));
    }
}

TEST_F(Factory, CapabilityLoadFailureLogsOnceThenFallsBack)
{
    owtest::LogCapture log;
    Json::Value o(Json::objectValue);
    o["vendor"] = "Nobody";
    o["model"] = "N-1";
    auto d = Make(o, 999);
    ASSERT_NE(nullptr, dynamic_cast<UserDefinedAPI*>(d.get()));
    int notices = 0;
    for (const auto& r : log.Records()) {
        if (r.message == "Get device[999] capability failed\n") {
            ++notices;
            EXPECT_EQ("NewSupportAPI", r.func);
        }
    }
    EXPECT_EQ(1, notices);
}

TEST_F(Factory, NonGenericDeviceIgnoresTheCapabilityPath)
{
    const ApiNameRegistry reg = MakeTestRegistry({"alpha", "beta"});
    Use(reg);
    const std::string other = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/other";
    m_Dir.WriteFile(other, "[Testo*M-alpha]\n{BasicSettings}\n\tapi = beta\n");
    auto api = Make(Options("alpha"), 1, other);
    ASSERT_NE(nullptr, AsTest(api));
    EXPECT_EQ("alpha", AsTest(api)->m_Name);
}

TEST_F(Factory, GenericOnvifDeviceTakesTheTemporaryFileWhenItsOwnNamesAnotherModel)
{
    const ApiNameRegistry reg = MakeTestRegistry({"alpha"});
    Use(reg);
    m_Dir.WriteFile("/var/packages/Ostwatch/target/@ostwatch/.keep", "");
    std::string folder;
    ASSERT_EQ(0, CheckAndMakeCapDir(folder));
    const std::string own = GetCapFilePath("ONVIF", "NV-2", 0, "127.0.0.1", 8080, folder);
    m_Dir.WriteFile(own, "[ONVIF*NV-1]\n{}\n\tvendor = ONVIF\n\tapi = nowhere\n\th264 = rtsp\n");
    const std::string tmp = GetTmpCapFilePath(0, "127.0.0.1", 8080);
    m_Dir.WriteFile(tmp, "[ONVIF*NV-2]\n{}\n\tvendor = ONVIF\n\tapi = alpha\n\th264 = rtsp\n"
                         "\tchannel_list = 1,2,4\n\tdefault_channel = 4\n");
    Json::Value o(Json::objectValue);
    o["vendor"] = "ONVIF";
    o["model"] = "NV-2";
    o["channel"] = "2";
    auto api = Make(o);
    ASSERT_NE(nullptr, AsTest(api));
    EXPECT_EQ("4", api->GetCH());

    // Neither file usable: the capability is loaded without a path and the channel stays.
    m_Dir.WriteFile(tmp, "[ONVIF*NV-9]\n{}\n\tapi = alpha\n");
    auto fallback = Make(o);
    ASSERT_NE(nullptr, fallback);
    EXPECT_EQ("1", fallback->GetCH());
}

TEST_F(Factory, CapFileUsability)
{
    const std::string path = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/f";
    EXPECT_FALSE(IsCapFileUsable(path, "Acme", "A"));
    EXPECT_FALSE(IsCapFileUsable("", "Acme", "A"));
    struct Case {
        const char* firstLine;
        const char* vendor;
        const char* model;
        bool usable;
    } cases[] = {
        {"[ONVIF*NV-1]", "ONVIF", "NV-1", true},  {"[ONVIF*NV-1]", "ONVIF", "NV-2", false},
        {"[ONVIF*NV-1]", "Acme", "other", true},  {"[ONVIF NV-1]", "ONVIF", "", true},
        {"]ONVIF*NV-1", "ONVIF", "", true},       {"[ONVIF*NV-1]x]", "ONVIF", "NV-1", true},
        {"[ONVIF*]", "ONVIF", "", true},          {"[ONVIF*NV-1", "ONVIF", "NV-1", false},
    };
    for (const Case& c : cases) {
        m_Dir.WriteFile(path, std::string(c.firstLine) + "\n{}\n\tapi = onvif\n");
        EXPECT_EQ(c.usable, IsCapFileUsable(path, c.vendor, c.model)) << c.firstLine << " " << c.model;
    }
}

// ---- the general probe ----

TEST_F(Factory, GeneralProbeTakesHuntAndReportsGeneral)
{
    const ApiNameRegistry reg = MakeTestRegistry(
        {"dahua", "hikvisionv3", "axisv5", "bosch", "dlinknipcav3", "sunell", "hunt", "onvif"});
    Use(reg);
    Stage::Get().SetScript("hunt", {RET_CAMAPI_SUCCESS, RET_CAMAPI_SUCCESS});
    Stage::Get().SetScript("onvif", {RET_CAMAPI_SUCCESS, RET_CAMAPI_SUCCESS});
    owtest::LogCapture log;
    auto api = Make(Options("general"));
    TestDriver* d = AsTest(api);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ("hunt", d->m_Name);
    EXPECT_EQ("general", d->GetAPIName());
    EXPECT_EQ("tls", reg.Find("dahua") ? "tls" : "");
    EXPECT_EQ(1, Stage::Get().live.load());
    // Seven tested, plus the fresh instance of the winner; ONVIF never tried.
    EXPECT_EQ(8, Stage::Get().constructed.load());
    auto tried = Stage::Get().Tried();
    std::sort(tried.begin(), tried.end());
    EXPECT_EQ((std::vector<std::string>{"axisv5", "bosch", "dahua", "dlinknipcav3", "hikvisionv3", "hunt", "sunell"}),
              tried);
    EXPECT_TRUE(log.Contains("Try hunt API.\n"));
}

TEST_F(Factory, GeneralProbeKeepsTheOrderWhenALaterCandidateEndsFirst)
{
    const ApiNameRegistry reg = MakeTestRegistry(
        {"dahua", "hikvisionv3", "axisv5", "bosch", "dlinknipcav3", "sunell", "hunt"});
    Use(reg);
    Script dahua{RET_CAMAPI_SUCCESS, RET_CAMAPI_SUCCESS};
    dahua.blWaitGate = true;
    Script axis{RET_CAMAPI_SUCCESS, RET_CAMAPI_SUCCESS};
    axis.blOpenGate = true;  // AXIS has its report before Dahua's test ends
    Stage::Get().SetScript("dahua", dahua);
    Stage::Get().SetScript("axisv5", axis);
    auto api = Make(Options("general"));
    ASSERT_NE(nullptr, AsTest(api));
    EXPECT_EQ("dahua", AsTest(api)->m_Name);
    EXPECT_EQ(7, Stage::Get().ended.load());  // every task had ended
    EXPECT_EQ(1, Stage::Get().live.load());   // the AXIS driver is gone
}

TEST_F(Factory, GeneralProbeCandidateWhoseReportFailsDoesNotWin)
{
    const ApiNameRegistry reg = MakeTestRegistry({"dahua", "hunt", "onvif"});
    Use(reg);
    Stage::Get().SetScript("dahua", {RET_CAMAPI_UNAUTHORIZED, RET_CAMAPI_FAIL});
    Stage::Get().SetScript("hunt", {RET_CAMAPI_UNAUTHORIZED, RET_CAMAPI_SUCCESS});
    auto api = Make(Options("general"));
    ASSERT_NE(nullptr, AsTest(api));
    EXPECT_EQ("hunt", AsTest(api)->m_Name);
    EXPECT_EQ(1, Stage::Get().live.load());
}

TEST_F(Factory, GeneralProbeFallsToOnvifThenToTheUserDefinedDriver)
{
    const ApiNameRegistry reg = MakeTestRegistry({"dahua", "hunt", "onvif"});
    Use(reg);
    Json::Value o = Options("general");
    o["blInitProfToken"] = false;
    o["over_ssl"] = true;
    Stage::Get().SetScript("onvif", {RET_CAMAPI_SUCCESS, RET_CAMAPI_SUCCESS});
    {
        auto api = Make(o);
        ASSERT_NE(nullptr, AsTest(api));
        EXPECT_EQ("onvif", AsTest(api)->m_Name);
        EXPECT_FALSE(AsTest(api)->m_blInitProfToken);
        EXPECT_TRUE(AsTest(api)->m_blTls);
        EXPECT_EQ(1, Stage::Get().live.load());
    }
    Stage::Get().SetScript("onvif", {RET_CAMAPI_SUCCESS, RET_CAMAPI_FAIL});
    auto api = Make(o);
    EXPECT_NE(nullptr, dynamic_cast<UserDefinedAPI*>(api.get()));
    EXPECT_EQ(0, Stage::Get().live.load());
}

TEST_F(Factory, GeneralProbeExceptionReachesTheCallerAfterEveryTaskEnded)
{
    const ApiNameRegistry reg = MakeTestRegistry({"dahua", "hikvisionv3", "hunt"});
    Use(reg);
    Script thrower;
    thrower.blThrow = true;
    Stage::Get().SetScript("dahua", thrower);
    Stage::Get().SetScript("hunt", {RET_CAMAPI_SUCCESS, RET_CAMAPI_SUCCESS});
    EXPECT_THROW(Make(Options("general")), std::runtime_error);
    EXPECT_EQ(3, Stage::Get().ended.load());
    EXPECT_EQ(0, Stage::Get().live.load());

    // The library's exported factory lets nothing out: no driver and a log line.
    Stage::Get().Reset();
    Stage::Get().SetScript("dahua", thrower);
    Stage::Get().SetScript("hunt", {RET_CAMAPI_SUCCESS, RET_CAMAPI_SUCCESS});
    {
        owtest::LogCapture logs;
        STM_PROFILE profile;
        EXPECT_EQ(nullptr, NewDeviceAPIFactory(1, 0, "127.0.0.1", 8080, "admin", "pw", Options("general"),
                                               "rtsp://cam/stream", profile, ""));
        EXPECT_TRUE(logs.Contains("NewDeviceAPIFactory failed with an exception: ")) << logs.Text();
        EXPECT_EQ(0, Stage::Get().live.load());
    }

    // A throw after the winner in the order is dropped with its task.
    Stage::Get().Reset();
    Stage::Get().SetScript("dahua", {RET_CAMAPI_SUCCESS, RET_CAMAPI_SUCCESS});
    Stage::Get().SetScript("hunt", thrower);
    auto api = Make(Options("general"));
    ASSERT_NE(nullptr, AsTest(api));
    EXPECT_EQ("dahua", AsTest(api)->m_Name);
}

// Time passes only once every candidate but the hanging one has ended.
class HangClock : public OWClock::Clock {
public:
    explicit HangClock(int others) : m_Others(others) { m_Prev = OWClock::Install(this); }
    ~HangClock() override { OWClock::Install(m_Prev); }
    int64_t MonotonicUs() override { return m_Us.load(); }
    int64_t RealtimeUs() override { return m_Us.load(); }
    void SleepUs(int64_t usec) override
    {
        std::this_thread::yield();
        if (Stage::Get().ended.load() >= m_Others) {
            m_Us += usec;
        }
    }

private:
    int m_Others;
    std::atomic<int64_t> m_Us{0};
    OWClock::Clock* m_Prev;
};

TEST_F(Factory, GeneralProbeDoesNotWaitPastItsBudgetForAHangingCandidate)
{
    const ApiNameRegistry reg = MakeTestRegistry(
        {"dahua", "hikvisionv3", "axisv5", "bosch", "dlinknipcav3", "sunell", "hunt"});
    Use(reg);
    Script hang{RET_CAMAPI_SUCCESS, RET_CAMAPI_SUCCESS};
    hang.blWaitGate = true;
    Stage::Get().SetScript("hunt", hang);
    Stage::Get().SetScript("bosch", {RET_CAMAPI_SUCCESS, RET_CAMAPI_SUCCESS});
    {
        HangClock clock(6);
        owtest::LogCapture log;
        auto api = Make(Options("general"));
        ASSERT_NE(nullptr, AsTest(api));
        EXPECT_EQ("bosch", AsTest(api)->m_Name);
        EXPECT_GE(clock.MonotonicUs(), kGeneralProbeBudgetMs * 1000);
        EXPECT_TRUE(log.Contains("Stop waiting for hunt API.\n"));
    }
    // The hanging candidate ends later and deletes its own drivers.
    Stage::Get().OpenGate();
    for (int i = 0; i < 100000000 && Stage::Get().live.load() != 0; ++i) {
        std::this_thread::yield();
    }
    EXPECT_EQ(0, Stage::Get().live.load());
}

// ---- the dlinkgeneric probe ----

TEST_F(Factory, DLinkGenericTakesTheFirstMatchInOrder)
{
    const ApiNameRegistry reg = MakeTestRegistry({"dlinknipcav3", "sunell", "hunt", "onvif"});
    Use(reg);
    Stage::Get().SetScript("dlinknipcav3", {RET_CAMAPI_UNAUTHORIZED, RET_CAMAPI_FAIL});
    {
        auto api = Make(Options("dlinkgeneric"));
        ASSERT_NE(nullptr, AsTest(api));
        EXPECT_EQ("dlinknipcav3", AsTest(api)->m_Name);
        EXPECT_EQ("dlinkgeneric", api->GetAPIName());
        EXPECT_EQ(std::vector<std::string>{"dlinknipcav3"}, Stage::Get().Tried());
        EXPECT_EQ(1, Stage::Get().constructed.load());  // no capability report, no fresh instance
    }
    Stage::Get().Reset();
    Stage::Get().SetScript("hunt", {RET_CAMAPI_SUCCESS, RET_CAMAPI_FAIL});
    {
        auto api = Make(Options("dlinkgeneric"));
        ASSERT_NE(nullptr, AsTest(api));
        EXPECT_EQ("hunt", AsTest(api)->m_Name);
        EXPECT_EQ((std::vector<std::string>{"dlinknipcav3", "sunell", "hunt"}), Stage::Get().Tried());
        EXPECT_EQ(1, Stage::Get().live.load());
    }
    Stage::Get().Reset();
    auto none = Make(Options("dlinkgeneric"));
    EXPECT_NE(nullptr, dynamic_cast<UserDefinedAPI*>(none.get()));
    EXPECT_EQ((std::vector<std::string>{"dlinknipcav3", "sunell", "hunt", "onvif"}), Stage::Get().Tried());
    EXPECT_EQ(0, Stage::Get().live.load());
}

// ---- the constructor forms ----

struct FormProbe : DeviceAPI {
    FormProbe(const std::string& h, int p, const std::string& u, const std::string& pw, const std::string& ch,
              const DeviceCap&)
        : DeviceAPI(h, p, u, pw, ch, true, false), form("common") {}
    FormProbe(const std::string& h, int p, const std::string& u, const std::string& pw, const std::string& ch,
              const DeviceCap&, bool tls)
        : DeviceAPI(h, p, u, pw, ch, true, tls), form("tls") {}
    FormProbe(const std::string& h, int p, const std::string& u, const std::string& pw, const std::string& ch,
              const DeviceCap&, bool init, bool tls)
        : DeviceAPI(h, p, u, pw, ch, true, tls), form(init ? "onvif+init" : "onvif") {}
    std::string form;
};

TEST(FactoryForms, EachFormPassesItsArguments)
{
    DeviceCap cap;
    DriverArgs a;
    a.host = "h";
    a.port = 1;
    a.channel = "2";
    a.cap = &cap;
    a.blTls = true;
    a.blInitProfToken = false;
    const ApiNameRegistry& reg = BuiltinApiNameRegistry();
    std::unique_ptr<DeviceAPI> c(NewCommonForm<FormProbe>(a, reg));
    std::unique_ptr<DeviceAPI> t(NewTlsForm<FormProbe>(a, reg));
    std::unique_ptr<DeviceAPI> o(NewOnvifForm<FormProbe>(a, reg));
    EXPECT_EQ("common", static_cast<FormProbe*>(c.get())->form);
    EXPECT_EQ("tls", static_cast<FormProbe*>(t.get())->form);
    EXPECT_EQ("onvif", static_cast<FormProbe*>(o.get())->form);
    EXPECT_EQ("2", o->GetCH());
}

}  // namespace
