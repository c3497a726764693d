// Every default of the DeviceAPI virtual operations, reached through the base class of a
// driver that overrides nothing.
#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"

namespace {

class BareDriver : public DeviceAPI {
public:
    BareDriver() : DeviceAPI("10.0.0.5", 8080, "admin", "s3cret", "2", true, false) {}
};

// A driver that implements only LensPTZ and SetAudio, to see what the defaults call.
class StepDriver : public BareDriver {
public:
    int LensPTZ(int cmd, int option) override { calls.push_back({cmd, option}); return 0; }
    int SetAudio(int setting) override { audio = setting; return 9; }
    std::vector<std::pair<int, int>> calls;
    int audio = -1;
};

struct Case {
    const char* name;
    std::function<int(DeviceAPI&)> call;
};

std::string s;
int n = 0;
bool b = false;
Json::Value j;

const std::vector<Case>& NotSupportedCases()
{
    static const std::vector<Case> cases = {
        {"CheckStmProfile", [](DeviceAPI& d) { bool c = false; return d.CheckStmProfile(STM_PROFILE(), c); }},
        {"SetStmProfile", [](DeviceAPI& d) { STM_PROFILE p; return d.SetStmProfile(p); }},
        {"SetPreset", [](DeviceAPI& d) { return d.SetPreset(1, "korv1"); }},
        {"SetPTZHome", [](DeviceAPI& d) { return d.SetPTZHome(1, "h"); }},
        {"GetPTZHomePosition", [](DeviceAPI& d) { return d.GetPTZHomePosition(n); }},
        {"DelPreset", [](DeviceAPI& d) { return d.DelPreset(1, "korv1"); }},
        {"SetMotion", [](DeviceAPI& d) { return d.SetMotion(3); }},
        {"SetDefMotion", [](DeviceAPI& d) { return d.SetDefMotion(); }},
        {"SetAlarm", [](DeviceAPI& d) { return d.SetAlarm(); }},
        {"SetTamperingDet", [](DeviceAPI& d) { return d.SetTamperingDet(); }},
        {"SetAudioDet", [](DeviceAPI& d) { return d.SetAudioDet(); }},
        {"SetPirDet", [](DeviceAPI& d) { return d.SetPirDet(); }},
        {"SetAppDet", [](DeviceAPI& d) { return d.SetAppDet(1); }},
        {"SetMDParam", [](DeviceAPI& d) { return d.SetMDParam({{1, "a"}}); }},
        {"SetAudio", [](DeviceAPI& d) { return d.SetAudio(1); }},
        {"GetCurAudioType", [](DeviceAPI& d) { return d.GetCurAudioType(n); }},
        {"GetDiTrigValue", [](DeviceAPI& d) { return d.GetDiTrigValue(s); }},
        {"LensPTZ", [](DeviceAPI& d) { return d.LensPTZ(1, 0); }},
        {"LensPTZPosition", [](DeviceAPI& d) { return d.LensPTZPosition(1, 2, 3); }},
        {"GetLensPTZPosition", [](DeviceAPI& d) { return d.GetLensPTZPosition(1, n, 0); }},
        {"LensABSPosition", [](DeviceAPI& d) { return d.LensABSPosition(1, 2); }},
        {"LensPreset", [](DeviceAPI& d) { return d.LensPreset(1, "korv1"); }},
        {"LensSpeedPreset", [](DeviceAPI& d) { return d.LensSpeedPreset(1, "korv1", 3); }},
        {"SetPTZSpeed", [](DeviceAPI& d) { return d.SetPTZSpeed(1, 2); }},
        {"StartObjTracking", [](DeviceAPI& d) { return d.StartObjTracking(); }},
        {"StopObjTracking", [](DeviceAPI& d) { return d.StopObjTracking(); }},
        {"GetCapability", [](DeviceAPI& d) { std::list<std::map<std::string, std::string>> l; return d.GetCapability(l); }},
        {"GetDeviceInfo", [](DeviceAPI& d) { std::map<std::string, std::string> m; return d.GetDeviceInfo(m); }},
        {"GetApplicationInfo", [](DeviceAPI& d) { std::list<std::map<std::string, std::string>> l; return d.GetApplicationInfo(l); }},
        {"GetApplicationConfig", [](DeviceAPI& d) { return d.GetApplicationConfig("a", j); }},
        {"TestConn", [](DeviceAPI& d) { return d.TestConn(); }},
        {"GetModel", [](DeviceAPI& d) { return d.GetModel(s); }},
        {"SetCamParam", [](DeviceAPI& d) { DevParamProfile p; return d.SetCamParam(p); }},
        {"DelEdgeStorage", [](DeviceAPI& d) { return d.DelEdgeStorage(); }},
        {"SetEdgeStorage", [](DeviceAPI& d) { std::map<std::string, std::string> m; return d.SetEdgeStorage(m); }},
        {"GetEdgeRecList", [](DeviceAPI& d) { std::list<std::map<EDGE_REC_TYPE_KEY, std::string>> l; return d.GetEdgeRecList(0, 1, [] { return false; }, l); }},
        {"FormatSdCard", [](DeviceAPI& d) { return d.FormatSdCard(n); }},
        {"MountSDCard", [](DeviceAPI& d) { return d.MountSDCard(true, n); }},
        {"AudioOutConnect", [](DeviceAPI& d) { return d.AudioOutConnect(); }},
        {"AudioOutSendData", [](DeviceAPI& d) { char buf[4] = {}; int len = 4; return d.AudioOutSendData(buf, len); }},
        {"AudioOutFinish", [](DeviceAPI& d) { return d.AudioOutFinish(); }},
        {"SetAudioOutputGain", [](DeviceAPI& d) { return d.SetAudioOutputGain("5"); }},
        {"SetFetcher", [](DeviceAPI& d) { return d.SetFetcher(nullptr); }},
        {"SetSendOnly", [](DeviceAPI& d) { return d.SetSendOnly(true); }},
        {"ControlWiperWasher", [](DeviceAPI& d) { return d.ControlWiperWasher(true); }},
        {"ControlLight", [](DeviceAPI& d) { return d.ControlLight(1); }},
        {"TriggerSpeedDry", [](DeviceAPI& d) { return d.TriggerSpeedDry(); }},
        {"SetDINormalState", [](DeviceAPI& d) { return d.SetDINormalState({{0, 1}}); }},
        {"GetDONormalState", [](DeviceAPI& d) { std::map<int, int> m; return d.GetDONormalState(m); }},
        {"SetDONormalState", [](DeviceAPI& d) { return d.SetDONormalState({{0, 1}}); }},
        {"GetDOCurrentState", [](DeviceAPI& d) { std::map<int, int> m; return d.GetDOCurrentState(m); }},
        {"TriggerDO", [](DeviceAPI& d) { return d.TriggerDO(0, true); }},
        {"GetDIActiveState", [](DeviceAPI& d) { std::map<int, int> m; return d.GetDIActiveState(m); }},
        {"GetIOSetting", [](DeviceAPI& d) { std::map<int, std::pair<int, int>> m; return d.GetIOSetting(m); }},
        {"SetIOSetting", [](DeviceAPI& d) { return d.SetIOSetting({{0, {1, 2}}}); }},
        {"SetCodecOptimizationText", [](DeviceAPI& d) { return d.SetCodecOptimizationText("x"); }},
        {"SetKeyFrameInterval", [](DeviceAPI& d) { return d.SetKeyFrameInterval(30); }},
        {"GetRoiList", [](DeviceAPI& d) { std::map<int, std::map<int, std::string>> m; return d.GetRoiList(m); }},
        {"SetRoiList", [](DeviceAPI& d) { return d.SetRoiList({}); }},
        {"AddRoi", [](DeviceAPI& d) { std::map<int, std::string> m; return d.AddRoi(m, n); }},
        {"DelRoi", [](DeviceAPI& d) { return d.DelRoi({1}); }},
        {"RestartCam", [](DeviceAPI& d) { return d.RestartCam(); }},
        {"ForceSyncTime", [](DeviceAPI& d) { return d.ForceSyncTime(s); }},
        {"SendSOAPMsg", [](DeviceAPI& d) { _xmlDoc* doc = nullptr; return d.SendSOAPMsg(SOAP_HEADER_ONVIF_DEVICE, "<a/>", doc); }},
        {"SetDynamicGop", [](DeviceAPI& d) { return d.SetDynamicGop(true); }},
        {"SetDynamicFps", [](DeviceAPI& d) { return d.SetDynamicFps(true); }},
        {"SetEnableSRTP", [](DeviceAPI& d) { return d.SetEnableSRTP(true); }},
        {"ControlDoor", [](DeviceAPI& d) { return d.ControlDoor(1, 2, 3); }},
        {"GetHardwareGroup", [](DeviceAPI& d) { return d.GetHardwareGroup(j); }},
        {"SetHardwareGroup", [](DeviceAPI& d) { return d.SetHardwareGroup(j); }},
        {"RemoveHardwareGroup", [](DeviceAPI& d) { return d.RemoveHardwareGroup(j); }},
        {"UpdateConnAuth", [](DeviceAPI& d) { DPNet::OWHttpClient c(DPNet::HttpClientParam("127.0.0.1", 1, "", "", "", false)); return d.UpdateConnAuth(c, j); }},
        {"GetImgByCustomize", [](DeviceAPI& d) { unsigned char* p = nullptr; int size = 0; return d.GetImgByCustomize(&p, &size); }},
        {"RetrieveSettings", [](DeviceAPI& d) { return d.RetrieveSettings(j, "a"); }},
        {"GetCurrentSetting", [](DeviceAPI& d) { return d.GetCurrentSetting(j, 1); }},
        {"SetMiscSetting", [](DeviceAPI& d) { return d.SetMiscSetting(j); }},
        {"ResetCam", [](DeviceAPI& d) { return d.ResetCam("soft"); }},
        {"UpgradeByFile", [](DeviceAPI& d) { return d.UpgradeByFile("/x", true); }},
        {"UploadCertFile", [](DeviceAPI& d) { return d.UploadCertFile("a", "b"); }},
        {"DeleteCertFile", [](DeviceAPI& d) { return d.DeleteCertFile("a"); }},
        {"ActivateCam", [](DeviceAPI& d) { return d.ActivateCam(j); }},
        {"GetActivateStatus", [](DeviceAPI& d) { return d.GetActivateStatus(b); }},
        {"SetAiConfig", [](DeviceAPI& d) { return d.SetAiConfig(j); }},
        {"SetNetworkSetting", [](DeviceAPI& d) { return d.SetNetworkSetting(j); }},
        {"SetNetworkByBroadcast", [](DeviceAPI& d) { return d.SetNetworkByBroadcast(j); }},
        {"GetInfoFromCam", [](DeviceAPI& d) { return d.GetInfoFromCam(j, 1); }},
        {"SetADParam", [](DeviceAPI& d) { return d.SetADParam({}); }},
        {"SetTDParam", [](DeviceAPI& d) { return d.SetTDParam({}); }},
        {"SetPDParam", [](DeviceAPI& d) { return d.SetPDParam({}); }},
        {"SetQRParam", [](DeviceAPI& d) { return d.SetQRParam({}); }},
        {"SetDIOParam", [](DeviceAPI& d) { return d.SetDIOParam({}, 1); }},
        {"SetAutoFocus", [](DeviceAPI& d) { return d.SetAutoFocus(); }},
    };
    return cases;
}

}  // namespace

TEST(DeviceAPIDefaultsTest, UnimplementedOperationsAnswerNotSupported)
{
    BareDriver drv;
    for (const Case& c : NotSupportedCases()) {
        EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, c.call(drv)) << c.name;
    }
}

TEST(DeviceAPIDefaultsTest, PathAndPortOperationsEmptyTheirOutputs)
{
    BareDriver drv;
    using PathPort = int (DeviceAPI::*)(std::string&, int&);
    const std::vector<std::pair<const char*, PathPort>> ops = {
        {"GetPathPort", &DeviceAPI::GetPathPort},         {"GetLivePathPort", &DeviceAPI::GetLivePathPort},
        {"GetMobilePathPort", &DeviceAPI::GetMobilePathPort}, {"GetDetPathPort", &DeviceAPI::GetDetPathPort},
        {"GetAlarmPathPort", &DeviceAPI::GetAlarmPathPort}, {"GetAdoPathPort", &DeviceAPI::GetAdoPathPort},
    };
    for (const auto& op : ops) {
        std::string path = "x";
        int port = 7;
        EXPECT_EQ(2, (drv.*op.second)(path, port)) << op.first;
        EXPECT_EQ("", path) << op.first;
        EXPECT_EQ(0, port) << op.first;
    }
    std::string path = "x", proto = "tcp";
    int port = 7, shot = 4, a = 1, b2 = 2, c = 3, d = 4;
    EXPECT_EQ(2, drv.GetDetPathPortProtocol(path, port, proto));
    EXPECT_EQ("", path + proto);
    EXPECT_EQ(0, port);
    path = "x";
    EXPECT_EQ(2, drv.GetShotPathPort(path, port, shot, 1));
    EXPECT_EQ("", path);
    EXPECT_EQ(0, port + shot);
    EXPECT_EQ(2, drv.GetMDParam(a, b2, c, d));
    EXPECT_EQ((std::vector<int>{-1, -1, -1, -1}), (std::vector<int>{a, b2, c, d}));
    std::map<int, std::string> presets{{1, "korv1"}};
    EXPECT_EQ(2, drv.GetPresets(presets));
    EXPECT_TRUE(presets.empty());
}

TEST(DeviceAPIDefaultsTest, QueriesAndStoredValues)
{
    BareDriver drv;
    EXPECT_FALSE(drv.IsModeledAPI());
    EXPECT_FALSE(drv.IsDefinedAPI());
    EXPECT_FALSE(drv.IsSendOnly());
    EXPECT_FALSE(drv.IsFirmwareGreaterOrEqual("1.0"));
    EXPECT_FALSE(drv.IsGetAdoStmSeparately());
    EXPECT_EQ(nullptr, drv.GetFetcher());
    EXPECT_EQ("", drv.GetUsrAgent());
    EXPECT_EQ(0, drv.GetHttpVersion());
    EXPECT_EQ("10.0.0.5", drv.GetHost());
    EXPECT_EQ(8080, drv.GetPort());
    EXPECT_EQ("admin", drv.GetUser());
    EXPECT_EQ("s3cret", drv.GetPassword());
    EXPECT_EQ("s3cret", drv.GetEncryptedPass());
    EXPECT_EQ("2", drv.GetCH());
    EXPECT_EQ("2", drv.GetDetCH());
    EXPECT_EQ("", drv.GetAPIName());
    drv.SetAPIName("axisv5");
    EXPECT_EQ("axisv5", drv.GetAPIName());
    EXPECT_EQ("/rec/1", drv.GetEdgeRecPath("/rec/1", 5, 9));
    std::map<int, std::string> specific{{1, "a"}};
    drv.GetCameraSpecific(specific);
    EXPECT_EQ(1u, specific.size());
    Json::Value status;
    EXPECT_EQ(2, drv.CheckSDCardStatus(status));
    EXPECT_EQ(0, status["storageSize"].asInt());
    EXPECT_FALSE(status["isNormal"].asBool());
    EXPECT_TRUE(status["isNormal"].isBool());
    EXPECT_EQ(0, status["usedSize"].asInt());
    EXPECT_EQ(0, drv.GetPresetCnt());  // no preset count anywhere in an empty capability
    std::string path = "x";
    int port = 9;
    EXPECT_EQ(2, drv.GetPathPortByProfile(CAM_PROFILE_LIVE, path, port));
    EXPECT_EQ("", path);
    EXPECT_EQ(0, port);
    for (int type = 0; type <= 11; ++type) {
        EXPECT_EQ(2, drv.SetDetParam(type, {{7, "1"}}, 1)) << type;
    }
}

TEST(DeviceAPIDefaultsTest, SettersStoreTheirValues)
{
    struct Stored : BareDriver {
        std::string Text() const { return m_ShotReso + "|" + m_VideoMode; }
        std::vector<int> Numbers() const { return {m_VdoType, m_StmType, m_DetVdoType, m_DetStmType, m_AudioOutType}; }
    };
    Stored drv;
    EXPECT_EQ(0, drv.SetVdoStmType(3, 1));
    EXPECT_EQ(0, drv.SetDetVdoStmType(1, 2));
    EXPECT_EQ(0, drv.SetShotReso("640x480"));
    drv.SetAudioOutType(4);
    drv.SetVideoMode("4:3");
    EXPECT_EQ("640x480|4:3", drv.Text());
    EXPECT_EQ((std::vector<int>{3, 1, 1, 2, 4}), drv.Numbers());
    EXPECT_EQ(0, drv.SetShotReso(""));
    EXPECT_EQ("|4:3", drv.Text());
}

TEST(DeviceAPIDefaultsTest, StreamFormatFollowsStreamingThenVideoType)
{
    struct Row { int stm; int vdo; int format; };
    const Row rows[] = {{1, 5, 1}, {5, 3, 6}, {6, 3, 7}, {2, 5, 4}, {8, 3, 10}, {8, 5, 4}, {2, 3, 3}, {0, 0, 3}};
    for (const Row& r : rows) {
        BareDriver drv;
        drv.SetVdoStmType(r.vdo, r.stm);
        EXPECT_EQ(r.format, drv.GetStreamFormat()) << r.stm << "/" << r.vdo;
        EXPECT_EQ(r.format, drv.GetAdoStreamFormat());
    }
}

TEST(DeviceAPIDefaultsTest, LensAndAudioFallBackToTheSingleOperations)
{
    StepDriver drv;
    EXPECT_EQ(0, drv.LensPTZStop(1, 0));
    EXPECT_EQ(2, BareDriver().LensPTZ(1, 0));
    EXPECT_EQ(0, BareDriver().LensPTZStop(1, 0));
    EXPECT_EQ(0, drv.AutoPanStart(3, false));
    EXPECT_EQ(0, drv.AutoPanStart(3, true));
    EXPECT_EQ(0, drv.LensPTZStart(9, 5));
    EXPECT_EQ(0, drv.LensPTZSpeedStart(25, 4, 7));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{17, -1}, {1, -1}, {9, -1}, {25, -1}}), drv.calls);
    EXPECT_EQ(0, drv.AutoPanStop());

    DevAudioProfile off{4, false};
    EXPECT_EQ(0, BareDriver().SetAudioParams(off));
    EXPECT_EQ(0, drv.SetAudioParams(off));
    EXPECT_EQ(-1, drv.audio);
    DevAudioProfile on{4, true};
    EXPECT_EQ(9, drv.SetAudioParams(on));
    EXPECT_EQ(4, drv.audio);
    EXPECT_EQ(2, BareDriver().SetAudioParams(on));
}

TEST(DeviceAPIDefaultsTest, ConstructorsBuildTheClientParameters)
{
    BareDriver drv;
    struct Probe : DeviceAPI {
        using DeviceAPI::DeviceAPI;
        const DPNet::HttpClientParam& Param() const { return m_HttpParam; }
        int KeyFrame() const { return m_KeyFrameInterval; }
    };
    Probe made("cam", 81, "u", "p", "1", true, true);
    EXPECT_EQ("cam", made.Param().hostName);
    EXPECT_EQ(81, made.Param().port);
    EXPECT_EQ("", made.Param().path);
    EXPECT_EQ("u", made.Param().userName);
    EXPECT_EQ("p", made.Param().password);
    EXPECT_TRUE(made.Param().blSSL);
    EXPECT_EQ(10, made.Param().timeOut);
    EXPECT_EQ(8192, made.Param().bufSize);
    EXPECT_EQ(-1, made.KeyFrame());

    DPNet::HttpClientParam given("other", 99, "x/y", "v", "q", false);
    given.timeOut = 42;
    given.reqOpts["k"] = 1;
    Probe kept("cam", 81, "u", "p", "1", given, true, true);
    EXPECT_EQ("other", kept.Param().hostName);
    EXPECT_EQ(42, kept.Param().timeOut);
    EXPECT_FALSE(kept.Param().blSSL);  // the HTTPS flag does not touch the given record
    EXPECT_EQ(1, kept.Param().reqOpts["k"].asInt());
}
