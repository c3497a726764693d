#include "makers/vivotekdetector.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "deviceapi/deviceapi.h"
#include "detkit/bytereader.h"
#include "detkit/httppage.h"
#include "detkit/pacedloop.h"
#include "detkit/paramread.h"
#include "detkit/portpages.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/sharedchannel.h"

OW_DETECTOR(Vivotek2DI, NewSetForm);
OW_DETECTOR(Vivotek8DI, NewIntForm);
OW_DETECTOR(Vivotek8AD, NewSetForm);
OW_DETECTOR(VivotekJpgDetector, NewFlagIntIntForm);
OW_DETECTOR(VivotekMp4Detector, NewIntIntForm);
OW_DETECTOR(VivotekApp, NewAppListForm);

namespace {

const int kReplyBytes = 1024;
const int kParamBodyBytes = 1023;
const int kSidePaceMs = 200;
// Audio detection is switched on again every 30 min, the alarm level read every 5 s.
const int kEnableEveryMs = 1800000;
const int kThresholdEveryMs = 5000;

// Counts the passes of a side thread: due on the first pass, then once `everyMs` have passed.
bool Due(int& elapsedMs, int everyMs)
{
    if (elapsedMs < everyMs) {
        elapsedMs += kSidePaceMs;
        return false;
    }
    elapsedMs = kSidePaceMs;
    return true;
}

// The side thread that switches the camera's tampering detection on, at once and then every
// 30 min, through the driver's lock.
void StartTamperingThread(detkit::SideThread& thread, detkit::LentDriver& driver, int camId)
{
    if (thread.Started()) {
        return;
    }
    const bool started = thread.Start(detkit::SideThread::PollPace(kSidePaceMs, 1), [] { return true; },
                                      [&driver, camId, elapsed = kEnableEveryMs]() mutable {
                                          if (!Due(elapsed, kEnableEveryMs)) {
                                              return;
                                          }
                                          if (driver.Call([](DeviceAPI& d) { return d.SetTamperingDet(); }) != 0) {
                                              TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: Failed to enable tampering.\n", camId);
                                          }
                                      });
    if (!started) {
        TRLOG(LOG_LEVEL_ERROR, "Failed to create thread.\n");
    }
}

bool InputIs(const char* reply, int size, const std::string& key, const char* on, int& level)
{
    const detkit::TriggerRule input{detkit::KeyVal(key, "=", "\n"), detkit::Equals(on), detkit::Fixed(1)};
    return detkit::Judge(input, detkit::MessageText(reply, size), level);
}

}  // namespace

// ---- Vivotek2DI ----

Vivotek2DI::Vivotek2DI(const DetHandlerSet& set) : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 1000)
{
    m_DetType = 2;
}

Vivotek2DI::~Vivotek2DI() { Stop(); }

int Vivotek2DI::GetPathPort(std::string& path, int& port)
{
    return detkit::HttpPage(CamMediatorHdlObj, "cgi-bin/getdi.cgi?di", path, port);
}

int Vivotek2DI::DetMain()
{
    std::string path;
    int port = 0;
    if (GetPathPort(path, port) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
        return 0;
    }
    detkit::RunInputPages({*this, m_HttpClient, CamMediatorHdlObj, EventBufMapHdlObj, m_CycleMs, m_DICnt}, path, port,
                          [&path](int number) { return path + std::to_string(number); },
                          [this](int p, const char* reply, int size, int& level) { return IsTrig(p, reply, size, level); });
    return 0;
}

bool Vivotek2DI::IsTrig(int port, const char* reply, int size, int& level)
{
    return InputIs(reply, size, detkit::PortKey("DI%d", port), "H", level);
}

// ---- Vivotek8DI ----

Vivotek8DI::Vivotek8DI(const DetHandlerSet& set, int generation)
    : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 1000), m_Generation(generation), m_DIOffset(0)
{
    m_DetType = 2;
    if (m_Generation == 4) {
        // A video server: the one input of this channel.
        m_DIOffset = atoi(CamMediatorHdlObj.GetChannel().c_str()) - 1;
        m_DICnt = 1;
    }
}

Vivotek8DI::~Vivotek8DI() { Stop(); }

int Vivotek8DI::GetPathPort(std::string& path, int& port)
{
    return detkit::HttpPage(CamMediatorHdlObj, "cgi-bin/dido/getdi.cgi?", path, port);
}

int Vivotek8DI::DetMain()
{
    std::string path;
    int port = 0;
    if (GetPathPort(path, port) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
        return 0;
    }
    detkit::InitPageClient(m_HttpClient, CamMediatorHdlObj, path, port, m_HttpVersion);
    std::vector<char> buf(kReplyBytes, 0);
    detkit::RunPaced(m_CycleMs, [this] { return IsRunning(); }, [&] {
        memset(buf.data(), 0, buf.size());
        // A failed poll reports nothing: the inputs keep their last state.
        if (SendRequest(buf.data(), kReplyBytes) != 0) {
            return;
        }
        SetEachDIStatus([&](int p, int& level) { return IsTrig(p, buf.data(), kReplyBytes, level); }, PortLog::None);
    });
    ResetDIStatus();
    return 0;
}

bool Vivotek8DI::IsTrig(int port, const char* reply, int size, int& level)
{
    return InputIs(reply, size, detkit::PortKey("di%d", port + m_DIOffset, 0), "1", level);
}

// ---- Vivotek8Detector ----

Vivotek8Detector::Vivotek8Detector(const DetHandlerSet& set, const std::string& prefix, const std::string& key,
                                   const std::string& stmPath, int readBufSize, int connKind, int timeOut,
                                   bool clientOpt)
    : BinStreamDetector(set, stmPath, readBufSize, connKind, timeOut, clientOpt),
      m_Driver(pDeviceAPI),
      m_Threshold(0),
      m_EnableMs(kEnableEveryMs),
      m_ThresholdMs(kThresholdEveryMs)
{
    if (!prefix.empty() && !key.empty()) {
        m_Key = key;
        m_pParamClient.reset(new DPNet::OWHttpClient(
            CamMediatorHdlObj.GetHost(), CamMediatorHdlObj.GetHttpPort(), prefix + key, CamMediatorHdlObj.GetUser(),
            CamMediatorHdlObj.GetPassword(), 10, CamMediatorHdlObj.IsHttps(), true, true, true,
            static_cast<DPNet::HTTP_VERSION>(m_HttpVersion), "", true, false, "", Json::Value(Json::objectValue),
            DPNet::TLS_VERSION_DEF));
    }
}

Vivotek8Detector::~Vivotek8Detector()
{
    // The thread goes before the client and the key it uses.
    StopThread();
    Stop();
}

void Vivotek8Detector::SetUpThread()
{
    if (m_Thread.Started()) {
        return;
    }
    if (!m_Thread.Start(detkit::SideThread::PollPace(kSidePaceMs, 1), [] { return true; }, [this] { GetCgiFunc(); })) {
        TRLOG(LOG_LEVEL_ERROR, "Failed to create thread.\n");
    }
}

void Vivotek8Detector::StopThread() { m_Thread.Stop(); }

void Vivotek8Detector::GetCgiFunc()
{
    // Through the driver's lock: the detector thread may be using the same driver.
    if (Due(m_EnableMs, kEnableEveryMs) && m_Driver.Call([](DeviceAPI& d) { return d.SetAudioDet(); }) != 0) {
        TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: Failed to enable audio detection.\n", m_CamId);
    }
    if (Due(m_ThresholdMs, kThresholdEveryMs)) {
        GetCgiVal();
    }
}

void Vivotek8Detector::GetCgiVal()
{
    if (!m_pParamClient) {
        return;
    }
    std::string value;
    if (!detkit::ReadParamValue(*m_pParamClient, m_CamId, m_Key, value, kParamBodyBytes, true)) {
        return;
    }
    m_Threshold = static_cast<int>(strtol(value.c_str(), nullptr, 10));
    TRLOG(LOG_LEVEL_DEBUG, "CamId[%d]: Threshold level=%d.\n", m_CamId, m_Threshold.load());
}

// ---- Vivotek8AD ----

Vivotek8AD::Vivotek8AD(const DetHandlerSet& set)
    : Vivotek8Detector(set, "cgi-bin/admin/getparam.cgi?", "audioin_c0_alarm_level",
                       "cgi-bin/admin/volalarm.cgi?interval=1000", 2048, CONN_HTTP_LINE, 20, true)
{
    m_DetType = 4;
    if (DetCamCapHdlObj.IsValid() && DetCamCapHdlObj.GetDetCap(4) != 0) {
        SetUpThread();
    }
}

Vivotek8AD::~Vivotek8AD()
{
    StopThread();
    Stop();
}

bool Vivotek8AD::IsTrig(const char* line, int /*size*/, int& level)
{
    if (line == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Incorrect parameters!\n", m_CamId);
        return false;
    }
    // Until the first alarm level is read any positive volume triggers.
    const long value = strtol(line, nullptr, 10);
    if (value > 0 && value >= Threshold()) {
        level = 100;
        return true;
    }
    return false;
}

// ---- VivotekJpgDetector ----

VivotekJpgDetector::VivotekJpgDetector(const DetHandlerSet& set, int streamOpt, int format, int detType)
    : JpgHdrDetector(set, format == 0 ? 0xE0 : 0xE2, streamOpt), m_Format(format), m_Driver(pDeviceAPI)
{
    SetDetType(detType);
    if (detType == 3 && DetCamCapHdlObj.IsValid() && (DetCamCapHdlObj.GetDetCap(3) & 0x1) != 0) {
        SetUpThread();
    }
}

VivotekJpgDetector::~VivotekJpgDetector()
{
    StopThread();
    StopAndLeave();
}

void VivotekJpgDetector::SetUpThread() { StartTamperingThread(m_Thread, m_Driver, m_CamId); }

void VivotekJpgDetector::StopThread() { m_Thread.Stop(); }

int VivotekJpgDetector::GetPathPort(std::string& path, int& port)
{
    if (m_Driver.DetPathPort(1, 2, path, port) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path & port.\n", m_CamId);
        return -1;
    }
    return 0;
}

bool VivotekJpgDetector::IsTrig(const char* payload, int size, int& level)
{
    if (payload == nullptr || size <= 0) {
        return false;
    }
    level = 0;
    if (m_Format != 0) {
        return vivotekdet::CheckTrigValInAppData(payload, size, level, m_DetType);
    }
    // The old layout: bit 0 of byte 6 the alarm, the low four bits of byte 7 the level.
    const detkit::ByteReader segment(payload, static_cast<size_t>(size));
    uint8_t flags = 0;
    uint8_t value = 0;
    if (!segment.ByteAt(6, flags) || !segment.ByteAt(7, value) || (flags & 0x01) == 0) {
        return false;
    }
    level = ((value & 0x0F) + 1) * 6;
    TRLOG(LOG_LEVEL_INFO, "Alert!!! Level = %d\n", level);
    return true;
}

// ---- VivotekMp4Detector ----

VivotekMp4Detector::VivotekMp4Detector(const DetHandlerSet& set, int streamOpt, int detType)
    : RtpHdrDetector(set), m_StreamOpt(streamOpt), m_Driver(pDeviceAPI)
{
    SetDetType(detType);
    if (detType == 3 && DetCamCapHdlObj.IsValid() && (DetCamCapHdlObj.GetDetCap(3) & 0x4) != 0) {
        SetUpThread();
    }
}

VivotekMp4Detector::~VivotekMp4Detector()
{
    StopThread();
    StopAndLeave();
}

void VivotekMp4Detector::SetUpThread() { StartTamperingThread(m_Thread, m_Driver, m_CamId); }

void VivotekMp4Detector::StopThread() { m_Thread.Stop(); }

int VivotekMp4Detector::GetPathPort(std::string& path, int& port)
{
    path.clear();
    port = 0;
    return 0;
}

bool VivotekMp4Detector::IsTrig(const char* data, int size, int& level)
{
    return vivotekdet::CheckTrigValInAppData(data, size, level, m_DetType);
}

// ---- VivotekWsDetector, VivotekApp ----

VivotekWsDetector::VivotekWsDetector(const DetHandlerSet& set) : WebSocketDetector(set), m_Driver(pDeviceAPI) {}

VivotekWsDetector::~VivotekWsDetector() { Stop(); }

int VivotekWsDetector::GetPathPortProtocol(std::string& path, int& port, std::string& protocol)
{
    if (m_Driver.Call([&](DeviceAPI& d) { return d.GetDetPathPortProtocol(path, port, protocol); }) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get det path, port and protocol.\n", m_CamId);
        return -1;
    }
    return 0;
}

VivotekApp::VivotekApp(const DetHandlerSet& set, const std::vector<DetAppParam>& apps) : VivotekWsDetector(set)
{
    m_AppParamList = apps;
    m_DetType = 5;
}

VivotekApp::~VivotekApp() { Stop(); }

void VivotekApp::UpdateSts(const Json::Value& message)
{
    if (!EventBufMapHdlObj.IsValid()) {
        return;
    }
    Json::Value behaviours;
    Json::Value cells;
    if (message.isObject() && message["Data"].isArray() && message["Tag"].isString() &&
        message["Tag"].asString() == "Event") {
        for (const Json::Value& element : message["Data"]) {
            if (!element.isObject()) {
                continue;
            }
            if (element["BehaviorAlarmInfo"].isArray()) {
                behaviours = element["BehaviorAlarmInfo"];
            } else if (element["CellMotionInfo"].isArray()) {
                cells = element["CellMotionInfo"];
            }
        }
    }
    for (const DetAppParam& app : m_AppParamList) {
        bool trig = false;
        bool found = false;
        bool oddEdge = false;
        if (app.name == "MotionDetection") {
            if (cells.isNull()) {
                continue;
            }
            for (const Json::Value& cell : cells) {
                if (cell.isObject() && cell["Status"].isInt()) {
                    found = true;
                    trig = trig || cell["Status"].asInt() == 1;
                }
            }
        } else {
            if (behaviours.isNull()) {
                continue;
            }
            for (const Json::Value& rule : behaviours) {
                if (!rule.isObject() || !rule["EdgeEvent"].isString() || !rule["RuleType"].isString() ||
                    rule["RuleType"].asString() != app.name) {
                    continue;
                }
                found = true;
                const std::string edge = rule["EdgeEvent"].asString();
                if (edge == "Rising") {
                    trig = true;
                    oddEdge = false;
                } else if (edge == "Falling") {
                    trig = false;
                    oddEdge = false;
                } else {
                    oddEdge = true;
                }
            }
        }
        if (!found || oddEdge) {
            continue;
        }
        TRLOG(LOG_LEVEL_DEBUG, "%s: Set AppDet:[%s], blTrig:[%d].\n", "UpdateAppTrigger", app.name.c_str(), trig);
        EventBufMapHdlObj.SetStatus(app.appIndex, trig, trig ? 100 : 0);
    }
}

// ---- the user-data block ----

namespace vivotekdet {

namespace {

const int kWindows = 3;
// An enabled window's record: enable, alert, 7-bit level and 40 further bits.
const int kWindowRecordBits = 49;

// Bit `n` of the data (0 the top bit of byte 0); false when beyond it.
bool BitOf(const unsigned char* data, int length, int n, int& bit)
{
    if (n < 0 || n / 8 >= length) {
        return false;
    }
    bit = (data[n / 8] >> (7 - n % 8)) & 1;
    return true;
}

}  // namespace

int GetBitValueByCnt(const unsigned char* data, int length, int offset, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        int bit = 0;
        if (data == nullptr || !BitOf(data, length, offset + i, bit)) {
            TRLOG(LOG_LEVEL_INFO, "Failed to get bit value.(offset:%d)\n", offset + i);
            return value;
        }
        value = value * 2 + bit;
    }
    return value;
}

int CheckFourCCAndGetUserDataOffset(const unsigned char* data, int length)
{
    if (data == nullptr || length <= 0 || length == 4) {
        return -1;
    }
    if (length < 4) {
        return 0;
    }
    static const char* const kFourCC[] = {"jpeg", "mp4v", "h264", "h265"};
    for (int i = 0; i + 5 < length; ++i) {
        for (const char* fourCC : kFourCC) {
            if (memcmp(data + i, fourCC, 4) == 0 && data[i + 5] == 0) {
                return i + 15;
            }
        }
    }
    return -1;
}

bool IsMDTrig(const unsigned char* block, int length, int& level)
{
    int b = 0;
    for (int w = 0; w < kWindows; ++w) {
        int enabled = 0;
        if (!BitOf(block, length, b, enabled)) {
            TRLOG(LOG_LEVEL_INFO, "Failed to get window enable bit.\n");
            return false;
        }
        if (enabled == 0) {
            b += 1;
            continue;
        }
        int alert = 0;
        if (!BitOf(block, length, b + 1, alert)) {
            TRLOG(LOG_LEVEL_INFO, "Failed to get window alert bit.\n");
            return false;
        }
        level = GetBitValueByCnt(block, length, b + 2, 7);
        TRLOG(LOG_LEVEL_DEBUG, "[Win-%d] Level=%d\n", w, level);
        if (alert == 1) {
            return true;
        }
        b += kWindowRecordBits;
    }
    return false;
}

bool IsTDTrig(const unsigned char* block, int length, int& level)
{
    for (int k = 0; k < length; ++k) {
        if (block[k] != 0x18) {
            continue;
        }
        if (k + 2 < length && (block[k + 2] & 0x80) != 0) {
            level = 100;
            return true;
        }
        return false;
    }
    TRLOG(LOG_LEVEL_INFO, "Failed to get TD alert bit.\n");
    return false;
}

bool IsPDTrig(const unsigned char* block, int length, int& level)
{
    for (int k = 0; k < length; ++k) {
        if ((block[k] & 0xFE) != 0xE0) {
            continue;
        }
        if ((block[k] & 0x01) != 0) {
            level = 100;
            return true;
        }
        return false;
    }
    TRLOG(LOG_LEVEL_INFO, "Failed to get PD alert bit.\n");
    return false;
}

bool CheckTrigValInAppData(const char* data, int length, int& level, int detType)
{
    level = 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    const int offset = CheckFourCCAndGetUserDataOffset(bytes, length);
    const char* const kNoOffset = "Failed to get user data offset.\n";
    if (offset < 0) {
        TRLOG(LOG_LEVEL_INFO, "%s", kNoOffset);
        return false;
    }
    if (offset >= length) {
        TRLOG(LOG_LEVEL_INFO, "User data length offset overflow. (%d)\n", offset);
        TRLOG(LOG_LEVEL_INFO, "%s", kNoOffset);
        return false;
    }
    const int blockLength = bytes[offset] * 4;
    if (blockLength == 0) {
        TRLOG(LOG_LEVEL_INFO, "User data length is 0.\n");
        TRLOG(LOG_LEVEL_INFO, "%s", kNoOffset);
        return false;
    }
    if (offset + 1 + blockLength > length) {
        TRLOG(LOG_LEVEL_INFO, "User data overflow. (buf:%d)(offset:%d)(len:%d)\n", length, offset + 1, blockLength);
        TRLOG(LOG_LEVEL_INFO, "%s", kNoOffset);
        return false;
    }
    const unsigned char* block = bytes + offset + 1;
    bool trig = false;
    switch (detType) {
    case 1:
        trig = IsMDTrig(block, blockLength, level);
        TRLOG(LOG_LEVEL_INFO, "MD trig = %d\n", trig);
        return trig;
    case 3:
        trig = IsTDTrig(block, blockLength, level);
        TRLOG(LOG_LEVEL_INFO, "TD trig = %d\n", trig);
        return trig;
    case 6:
        trig = IsPDTrig(block, blockLength, level);
        TRLOG(LOG_LEVEL_INFO, "PD trig = %d\n", trig);
        return trig;
    default:
        TRLOG(LOG_LEVEL_NOTICE, "Unknown detection type %d\n", detType);
        return false;
    }
}

}  // namespace vivotekdet
