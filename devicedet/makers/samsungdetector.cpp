#include "makers/samsungdetector.h"

#include <unordered_map>

#include "deviceapi/deviceapi.h"
#include "detkit/rowdetector.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(SamsungMD, NewSetForm);
OW_DETECTOR(SamsungDI, NewSetForm);
OW_DETECTOR(SamsungTD, NewSetForm);
OW_DETECTOR(SamsungAD, NewSetForm);
OW_DETECTOR(SamsungV3MD, NewSetForm);
OW_DETECTOR(SamsungV3DI, NewSetForm);
OW_DETECTOR(SamsungV3TD, NewSetForm);
OW_DETECTOR(SamsungV3AD, NewSetForm);
OW_DETECTOR(SamsungV3Doorbell, NewSetForm);
OW_DETECTOR(SamsungV3App, NewAppListForm);

using detkit::ClassRow;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;

namespace {

// The older generation's event kinds: a control-CGI stream each, read as "key:value" lines.
// Motion, tampering and audio trigger on "H" anywhere in the value, an input on "H" exactly.
const int kOlderTimeOutSec = 10;
const ClassRow kSamsungMD{"/cgi-bin/control.cgi?msubmenu=motion&action=monitor", nullptr, PortFrom::HTTP_PORT,
                          TypeHold::LEFT, 0, [](RowCamera&, int, const std::string& t, int& level) {
                              return detkit::KeyHas(t, "motion", ":", "\n", "H", 100, level);
                          }};
const ClassRow kSamsungTD{"/cgi-bin/control.cgi?msubmenu=tampering&action=monitor", nullptr, PortFrom::HTTP_PORT,
                          TypeHold::DIRECT, 3, [](RowCamera&, int, const std::string& t, int& level) {
                              return detkit::KeyHas(t, "tampering", ":", "\n", "H", 100, level);
                          }};
const ClassRow kSamsungAD{"/cgi-bin/control.cgi?msubmenu=audio&action=monitor", nullptr, PortFrom::HTTP_PORT,
                          TypeHold::DIRECT, 4, [](RowCamera&, int, const std::string& t, int& level) {
                              return detkit::KeyHas(t, "audio", ":", "\n", "H", 100, level);
                          }};
// Input index i reads "IO0" followed by i + 1 ("IO01", "IO010" for the tenth).
const ClassRow kSamsungDI{"/cgi-bin/control.cgi?msubmenu=input&action=monitor", nullptr, PortFrom::HTTP_PORT,
                          TypeHold::DIRECT, 2, [](RowCamera&, int port, const std::string& t, int& level) {
                              return detkit::KeyIs(t, detkit::PortKey("IO0%d", port), ":", "\n", {"H"}, 1, level);
                          }};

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

// ---- older generation ----

SamsungMD::SamsungMD(const DetHandlerSet& set) : RowStream(set, kOlderTimeOutSec, 0, kSamsungMD) {}

SamsungDI::SamsungDI(const DetHandlerSet& set) : RowStream(set, kOlderTimeOutSec, 0, kSamsungDI) {}

SamsungTD::SamsungTD(const DetHandlerSet& set) : RowStream(set, kOlderTimeOutSec, 0, kSamsungTD) {}

SamsungAD::SamsungAD(const DetHandlerSet& set) : RowStream(set, kOlderTimeOutSec, 0, kSamsungAD) {}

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

SamsungV3EventDetector::SamsungV3EventDetector(const DetHandlerSet& set, int detType, const char* event)
    : SamsungV3Detector(set, detType), m_Event(event)
{
}

SamsungV3EventDetector::~SamsungV3EventDetector() = default;

bool SamsungV3EventDetector::IsTrig(const char* data, int length, int& level)
{
    return KeyRule(m_CamId, detkit::MessageText(data, length), ChannelPrefix() + m_Event, m_blTrig, level);
}

SamsungV3MD::SamsungV3MD(const DetHandlerSet& set) : SamsungV3EventDetector(set, 1, "MotionDetection") {}

SamsungV3MD::~SamsungV3MD()
{
    StopAndLeave();
}

SamsungV3TD::SamsungV3TD(const DetHandlerSet& set) : SamsungV3EventDetector(set, 3, "Tampering") {}

SamsungV3TD::~SamsungV3TD()
{
    StopAndLeave();
}

SamsungV3AD::SamsungV3AD(const DetHandlerSet& set) : SamsungV3EventDetector(set, 4, "AudioDetection") {}

SamsungV3AD::~SamsungV3AD()
{
    StopAndLeave();
}

SamsungV3DI::SamsungV3DI(const DetHandlerSet& set)
    : SamsungV3Detector(set, 2), m_Inputs(m_DICnt)
{
}

SamsungV3DI::~SamsungV3DI()
{
    StopAndLeave();
}

bool SamsungV3DI::IsTrig(int port, const char* data, int length, int& level)
{
    // An index beyond the inputs counted at construction has no remembered state: it reports
    // only what this line says.
    bool state = m_Inputs.Get(port);
    const bool trig = KeyRule(m_CamId, detkit::MessageText(data, length), detkit::PortKey("AlarmInput.%d", port),
                              state, level);
    m_Inputs.Set(port, state);
    return trig;
}

SamsungV3Doorbell::SamsungV3Doorbell(const DetHandlerSet& set) : SamsungV3Detector(set, 7) {}

SamsungV3Doorbell::~SamsungV3Doorbell()
{
    StopAndLeave();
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
    StopAndLeave();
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
