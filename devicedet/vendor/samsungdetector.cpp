#include "vendor/samsungdetector.h"

#include <unordered_map>

#include "deviceapi/deviceapi.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(SamsungMD, NewSetForm);
OW_DETECTOR(SamsungV3MD, NewSetForm);
OW_DETECTOR(SamsungV3Doorbell, NewSetForm);
OW_DETECTOR(SamsungV3App, NewAppListForm);

namespace {

const char kMotionPath[] = "/cgi-bin/control.cgi?msubmenu=motion&action=monitor";
const char kStatusPath[] = "/stw-cgi/eventstatus.cgi?msubmenu=eventstatus&action=monitordiff";
const int kStatusLineMax = 1024;
const int kStatusTimeOutSec = 20;

// The newer generation's key rule: a line holding the key sets the state (true when its value
// holds "True"); a line without it keeps the state, as the stream reports changes only.
bool KeyRule(int camId, const std::string& text, const std::string& key, bool& state, int& level)
{
    TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: strBuf: %s\n", camId, text.c_str());
    std::string value;
    if (detkit::FindValue(detkit::KeyVal(key, "=", "\n"), text, value)) {
        state = value.find("True") != std::string::npos;
    }
    level = state ? 100 : 0;
    TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: strKey: %s, strValue: %s, blTrig: %d, Level: %d.\n", camId, key.c_str(),
          value.c_str(), state, level);
    return state;
}

// The analytics events after the channel prefix and the app index each reports.
const struct {
    const char* name;
    int appIndex;
} kAppEvents[] = {
    {"FaceDetection", 2},
    {"ObjectDetection.Person", 0},
    {"ObjectDetection.Vehicle", 1},
    {"ObjectDetection.Face", 2},
    {"ObjectDetection.LicensePlate", 3},
    {"VideoAnalytics.Passing", 4},
    {"VideoAnalytics.Intrusion", 5},
    {"VideoAnalytics.Entering", 6},
    {"VideoAnalytics.Exiting", 7},
    {"VideoAnalytics.Appearing", 8},
    {"VideoAnalytics.Loitering", 9},
    {"ShockDetection", 10},
    {"DefocusDetection", 11},
    {"FogDetection", 12},
};

}  // namespace

// ---- SamsungMD ----

SamsungMD::SamsungMD(const DetHandlerSet& set) : MultipartDetector(set, 10, 0) {}

SamsungMD::~SamsungMD()
{
    LeaveSharedChannel();
    Stop();
}

int SamsungMD::GetPathPort(std::string& path, int& port)
{
    path = kMotionPath;
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool SamsungMD::IsTrig(const char* part, int length, int& level)
{
    level = 0;
    std::string value;
    if (part == nullptr || FindKeyVal(detkit::MessageText(part, length), "motion", value, ":", "\n") != 0 ||
        value.find('H') == std::string::npos) {
        return false;
    }
    level = 100;
    return true;
}

// ---- newer generation ----

SamsungV3Detector::SamsungV3Detector(const DetHandlerSet& set, int detType)
    : BinStreamDetector(set, kStatusPath, kStatusLineMax, CONN_HTTP_LINE, kStatusTimeOutSec, true)
{
    SetDetType(detType);
}

SamsungV3Detector::~SamsungV3Detector() = default;

std::string SamsungV3Detector::ChannelPrefix()
{
    const std::string channel = m_Driver.Call([](DeviceAPI& d) { return d.GetDetCH(); }, std::string());
    return "Channel." + channel + ".";
}

SamsungV3MD::SamsungV3MD(const DetHandlerSet& set) : SamsungV3Detector(set, 1) {}

SamsungV3MD::~SamsungV3MD()
{
    LeaveSharedChannel();
    Stop();
}

bool SamsungV3MD::IsTrig(const char* data, int length, int& level)
{
    return KeyRule(m_CamId, detkit::MessageText(data, length), ChannelPrefix() + "MotionDetection", m_blTrig,
                   level);
}

SamsungV3Doorbell::SamsungV3Doorbell(const DetHandlerSet& set) : SamsungV3Detector(set, 7) {}

SamsungV3Doorbell::~SamsungV3Doorbell()
{
    LeaveSharedChannel();
    Stop();
}

bool SamsungV3Doorbell::IsTrig(const char* data, int length, int& level)
{
    const std::string text = detkit::MessageText(data, length);
    const std::string prefix = ChannelPrefix();
    level = 0;
    for (const std::string& name : String2StrList("CallRequest,ProximitySensor", ",")) {
        if (KeyRule(m_CamId, text, prefix + name, m_blTrig, level)) {
            return true;
        }
    }
    return false;
}

SamsungV3App::SamsungV3App(const DetHandlerSet& set, const std::vector<DetAppParam>& apps)
    : SamsungV3Detector(set, 5)
{
    m_AppParamList = apps;
}

SamsungV3App::~SamsungV3App()
{
    LeaveSharedChannel();
    Stop();
}

void SamsungV3App::UpdateSts(const char* data, int length)
{
    const std::string text = detkit::MessageText(data, length);
    const std::string prefix = ChannelPrefix();
    std::unordered_map<std::string, int> table;
    for (const auto& event : kAppEvents) {
        table.emplace(prefix + event.name, event.appIndex);
    }
    const std::vector<std::string> pieces = String2StrVector(text, "=");
    if (pieces.size() < 2) {
        return;
    }
    const auto found = table.find(Trim(pieces[0], " "));
    if (found == table.end()) {
        return;
    }
    const int index = found->second;
    const bool trig = Trim(pieces[1], " ").compare(0, 4, "True") == 0;
    for (const DetAppParam& app : m_AppParamList) {
        if (app.appIndex == index) {
            EventBufMapHdlObj.SetStatus(index, trig, trig ? 100 : 0);
        }
    }
}
