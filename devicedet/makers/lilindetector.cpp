#include "makers/lilindetector.h"

#include <cstdlib>

#include "deviceapi/deviceapi.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "owclock.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(LilinMD, NewSetForm);
OW_DETECTOR(LilinTD, NewSetForm);
OW_DETECTOR(LilinAD, NewSetForm);
OW_DETECTOR(LilinDI, NewSetForm);
OW_DETECTOR(LilinV2DI, NewSetForm);
OW_DETECTOR(LilinV3App, NewAppListForm);

namespace {

const char kAlarmPath[] = "getalarmmotion";
const char kLineEnd[] = "\r\n";
const int kAppHoldSec = 2;

bool KeyValue(const char* data, int length, const std::string& key, std::string& value)
{
    return detkit::FindValue(detkit::KeyVal(key, "=", kLineEnd), detkit::MessageText(data, length), value);
}

}  // namespace

// ---- multipart classes ----

LilinDetector::LilinDetector(const DetHandlerSet& set, int detType, const char* key, std::vector<std::string> values,
                             int level)
    : MultipartDetector(set, 10, 0), m_Key(key), m_Values(std::move(values)), m_TrigLevel(level)
{
    SetDetType(detType);
}

LilinDetector::~LilinDetector() = default;

int LilinDetector::GetPathPort(std::string& path, int& port)
{
    path = kAlarmPath;
    port = m_Driver.Call([](DeviceAPI& d) { return d.GetPort(); }, 0);
    return 0;
}

bool LilinDetector::IsTrig(const char* part, int length, int& level)
{
    level = 0;
    std::string value;
    if (!KeyValue(part, length, m_Key, value)) {
        return false;
    }
    for (const std::string& on : m_Values) {
        if (value == on) {
            level = m_TrigLevel;
            return true;
        }
    }
    return false;
}

LilinMD::LilinMD(const DetHandlerSet& set) : LilinDetector(set, 1, "MotionDetect", {"1"}, 100) {}
LilinMD::~LilinMD()
{
    StopAndLeave();
}

LilinTD::LilinTD(const DetHandlerSet& set) : LilinDetector(set, 3, "TemperDetect", {"2", "1"}, 100) {}
LilinTD::~LilinTD()
{
    StopAndLeave();
}

LilinAD::LilinAD(const DetHandlerSet& set) : LilinDetector(set, 4, "AudioDetect", {"1"}, 100) {}
LilinAD::~LilinAD()
{
    StopAndLeave();
}

LilinDI::LilinDI(const DetHandlerSet& set) : LilinDetector(set, 2, "AlarmInputDetect", {"1"}, 1) {}
LilinDI::~LilinDI()
{
    StopAndLeave();
}

bool LilinDI::IsTrig(int /*port*/, const char* part, int length, int& level)
{
    return LilinDetector::IsTrig(part, length, level);
}

// ---- LilinV2DI ----

LilinV2DI::LilinV2DI(const DetHandlerSet& set)
    : BinStreamDetector(set, kAlarmPath, 64, CONN_HTTP_LINE, 20, true),
      m_Bits(m_DICnt)
{
    m_DetType = 2;
}

LilinV2DI::~LilinV2DI()
{
    StopAndLeave();
}

bool LilinV2DI::IsTrig(int port, const char* data, int length, int& level)
{
    level = 0;
    if (!m_Bits.Has(port)) {
        return false;
    }
    const std::string key = port == 0 ? "AlarmInputDetect" : "AlarmInput" + std::to_string(port + 1) + "Detect";
    std::string value;
    if (KeyValue(data, length, key, value)) {
        m_Bits.Set(port, value == "1");
    }
    const bool on = m_Bits.Get(port);
    level = on ? 100 : 0;
    return on;
}

// ---- LilinV3App ----

LilinV3App::LilinV3App(const DetHandlerSet& set, const std::vector<DetAppParam>& apps)
    : BinStreamDetector(set, kAlarmPath, 2048, CONN_HTTP_TEXT_PLAIN, 20, true)
{
    m_AppParamList = apps;
    m_DetType = 5;
}

LilinV3App::~LilinV3App()
{
    StopAndLeave();
}

void LilinV3App::UpdateSts(const char* data, int length)
{
    std::string text = detkit::MessageText(data, length);
    Json::Value root;
    int classId = -1;
    if (JsonParse(text, root) == 0) {
        bool missing = false;
        const Json::Value& id = GetJsonValueByPath(root, "AiEngine[0].class_id", missing);
        if (!missing && id.isIntegral() && id.isConvertibleTo(Json::intValue)) {
            classId = id.asInt();
        }
    }
    const int64_t now = OWClock::NowSec();
    for (const DetAppParam& app : m_AppParamList) {
        int64_t& last = m_LastReport[app.appIndex];
        if (app.appIndex == classId) {
            last = now;
            EventBufMapHdlObj.SetStatus(app.appIndex, true, 100);
        } else if (std::llabs(now - last) >= kAppHoldSec) {
            last = now;
            EventBufMapHdlObj.SetStatus(app.appIndex, false, 0);
        }
    }
}
