// Path and port by profile, preset and PTZ checks, NTP server, edge-storage profile and the
// routing of detection parameters.
#include <gtest/gtest.h>

#include "deviceapi/deviceapi.h"
#include "logcapture.h"

namespace {

// A driver over a capability built from one BasicSettings map, answering GetPathPort with
// port 554 and recording what the detection setters receive.
class CapDriver : public DeviceAPI {
public:
    explicit CapDriver(const std::map<std::string, std::string>& basic, int pathRet = 0)
        : DeviceAPI("127.0.0.1", 80, "u", "p", "1", true, false), m_PathRet(pathRet)
    {
        m_DevCap = DeviceCap(basic);
    }
    int GetPathPort(std::string& path, int& port) override { path = "/rec"; port = 554; return m_PathRet; }
    int GetLivePathPort(std::string& path, int& port) override { path = "/live"; port = 555; return 0; }
    int GetMobilePathPort(std::string& path, int& port) override { path = "/mob"; port = 556; return 0; }
    int SetMDParam(const std::map<int, std::string>&) override { return Hit("MD"); }
    int SetTDParam(const std::map<int, std::string>&) override { return Hit("TD"); }
    int SetADParam(const std::map<int, std::string>&) override { return Hit("AD"); }
    int SetPDParam(const std::map<int, std::string>&) override { return Hit("PD"); }
    int SetQRParam(const std::map<int, std::string>&) override { return Hit("QR"); }
    int SetDIOParam(const std::map<int, std::string>&, int index) override { dioIndex = index; return Hit("DIO"); }
    int SetDINormalState(const std::map<int, int>& states) override { di = states; return Hit("DI"); }
    int Hit(const char* what) { called = what; return 40; }

    std::string called;
    std::map<int, int> di;
    int dioIndex = -1;

private:
    int m_PathRet;
};

}  // namespace

TEST(DeviceAPIPtzTest, CustomisedRtspPortReplacesThePortOfRtspOnlyStreams)
{
    struct Row { const char* h264; const char* apiSpecific; int vdo; int pathRet; int type; std::string path; int port; };
    const Row rows[] = {
        {"rtsp", "CUSTOMIZED_RTSP_PORT:8554", 3, 0, 0, "/rec", 8554},
        {"rtsp", "CUSTOMIZED_RTSP_PORT:0", 3, 0, 0, "/rec", 554},
        {"rtsp,http", "CUSTOMIZED_RTSP_PORT:8554", 3, 0, 0, "/rec", 554},
        {"rtsp", "CUSTOMIZED_RTSP_PORT:8554", 0, 0, 1, "/live", 8554},
        {"rtsp", "", 3, 0, 2, "/mob", 556},
        {"rtsp", "CUSTOMIZED_RTSP_PORT:8554", 3, 2, 0, "/rec", 554},
    };
    for (const Row& r : rows) {
        CapDriver drv({{"h264", r.h264}, {"api_specific", r.apiSpecific}}, r.pathRet);
        drv.SetVdoStmType(r.vdo, 1);
        std::string path;
        int port = 0;
        EXPECT_EQ(r.pathRet, drv.GetPathPortByProfile(static_cast<CAM_PROFILE_TYPE>(r.type), path, port));
        EXPECT_EQ(r.path, path);
        EXPECT_EQ(r.port, port) << r.h264 << " " << r.apiSpecific << " type " << r.type;
    }
}

TEST(DeviceAPIPtzTest, PresetChecks)
{
    owtest::LogCapture log;
    CapDriver drv({{"preset", "3"}, {"pan", "yes"}});
    EXPECT_EQ(3, drv.GetPresetCnt());
    EXPECT_EQ(0, drv.IsPresetIdValid(2));
    EXPECT_EQ(3, drv.IsPresetValid(3, "korv3", false));  // position out of range, name not looked at
    EXPECT_FALSE(log.Contains("Invalid preset name"));
    EXPECT_EQ(0, drv.IsPresetNameValid(2, "korv2", true));
    EXPECT_EQ(0, drv.IsPresetNameValid(2, "Gate korv2", false));
    for (const char* bad : {"Korv2", "gate", "korv12", "korv 3"}) {
        log.Clear();
        EXPECT_EQ(3, drv.IsPresetNameValid(2, bad, false)) << bad;
        EXPECT_TRUE(log.Contains(std::string("Invalid preset name: ") + bad + " at Pos 2")) << bad;
    }
    EXPECT_EQ(3, drv.IsPresetNameValid(2, "korv2\xff", true));  // not UTF-8
    EXPECT_EQ(0, drv.IsPresetNameValid(2, "korv2\xff", false));
    EXPECT_EQ(0, drv.IsPresetValid(1, "korv1", true));
    CapDriver none({});
    EXPECT_EQ(0, none.GetPresetCnt());
    EXPECT_EQ(7, none.IsPresetIdValid(0));
}

TEST(DeviceAPIPtzTest, PtzLimitsAndCommands)
{
    CapDriver drv({{"pan", "yes"}, {"ptz_speed_max", "8"}, {"zoom_speed_range", "0,10"}});
    EXPECT_EQ(0, drv.IsPTZValid(1, -1));
    EXPECT_EQ(7, drv.IsPTZValid(9, -1));  // no tilt, no stream capability
    EXPECT_EQ(8, drv.GetPTZSpeedMax());
    EXPECT_EQ(8, drv.GetPTZSpeedMaxByStmNo(-1));
    EXPECT_EQ(std::make_pair(0, 10), drv.GetZoomSpeedRange());
    EXPECT_EQ(std::make_pair(0, 10), drv.GetZoomSpeedRangeByStmNo(1));
    CapDriver none({});
    EXPECT_EQ(0, none.GetPTZSpeedMax());
    EXPECT_EQ(std::make_pair(0, 0), none.GetZoomSpeedRange());
}

TEST(DeviceAPIPtzTest, EdgeStorageProfile)
{
    CapDriver drv({});
    std::map<std::string, std::string> settings;
    EDGE_STORAGE_PROFILE out;
    out.RecTime = 9;
    drv.FillEdgeStorageProfile(settings, out);
    EXPECT_EQ(0, out.RecTime + out.PreRecTime + out.PostRecTime + out.RecMode + out.RecDays + out.DropFrameEdgeStreamNo);
    EXPECT_FALSE(out.DropFrameEdgeEnabled);
    EXPECT_EQ("", out.RecStartTime + out.RecStopTime);
    EXPECT_EQ((std::map<std::string, std::string>{{"RecTime", ""}, {"PreRecTime", ""}, {"PostRecTime", ""},
                                                  {"RecStartTime", ""}, {"RecStopTime", ""}, {"RecMode", ""},
                                                  {"RecDays", ""}}),
              settings);
    settings = {{"RecTime", "30"}, {"PreRecTime", "5x"}, {"PostRecTime", "abc"}, {"RecStartTime", "08:00"},
                {"RecStopTime", "18:00"}, {"RecMode", "2"}, {"RecDays", "7"}, {"DropFrameEdgeStreamNo", "2"},
                {"DropFrameEdgeEnabled", "true"}};
    drv.FillEdgeStorageProfile(settings, out);
    EXPECT_EQ(30, out.RecTime);
    EXPECT_EQ(5, out.PreRecTime);
    EXPECT_EQ(0, out.PostRecTime);
    EXPECT_EQ("08:00", out.RecStartTime);
    EXPECT_EQ("18:00", out.RecStopTime);
    EXPECT_EQ(2, out.RecMode);
    EXPECT_EQ(7, out.RecDays);
    EXPECT_EQ(2, out.DropFrameEdgeStreamNo);
    EXPECT_TRUE(out.DropFrameEdgeEnabled);
    settings["DropFrameEdgeEnabled"] = "yes";
    drv.FillEdgeStorageProfile(settings, out);
    EXPECT_FALSE(out.DropFrameEdgeEnabled);
}

TEST(DeviceAPIPtzTest, DetectionParametersAreRoutedByType)
{
    struct Row { int type; const char* called; };
    const Row rows[] = {{1, "MD"}, {3, "TD"}, {4, "AD"}, {6, "PD"}, {9, "QR"}, {10, "DIO"},
                        {5, ""}, {7, ""}, {8, ""}, {0, ""}, {11, ""}};
    for (const Row& r : rows) {
        CapDriver drv({});
        EXPECT_EQ(*r.called ? 40 : 2, drv.SetDetParam(r.type, {{7, "1"}}, 3)) << r.type;
        EXPECT_EQ(r.called, drv.called) << r.type;
    }
    CapDriver drv({});
    EXPECT_EQ(40, drv.SetDetParam(2, {{7, "1"}}, 1));
    EXPECT_EQ((std::map<int, int>{{1, 1}}), drv.di);
    CapDriver other({});
    EXPECT_EQ(2, other.SetDetParam(2, {{3, "1"}}, 1));
    EXPECT_EQ("", other.called);
    CapDriver dio({});
    dio.SetDetParam(10, {}, 4);
    EXPECT_EQ(4, dio.dioIndex);
}
