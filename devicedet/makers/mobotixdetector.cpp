#include "makers/mobotixdetector.h"

#include <cstdlib>
#include <cstring>

#include "deviceapi/deviceapi.h"
#include "detkit/pacedloop.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "owhttp.h"
#include "stream/metarecvctrler.h"
#include "transport/sharedchannel.h"

OW_DETECTOR(MobotixMD, NewSetForm);
OW_DETECTOR(MobotixDI, NewSetForm);
OW_DETECTOR(MobotixApp, NewAppListForm);

namespace {

const int kLineBytes = 1024;

// One GET of the page and the first line of its reply into `line` (1024 bytes): 0, or -1.
int SendRequestMoboDet(CamMediatorHandler& mediator, int camId, const std::string& path, char* line)
{
    DPNet::OWHttpClient client;
    client.Init(path, mediator.GetHost(), mediator.GetHttpPort(), mediator.GetUser(), mediator.GetPassword(), 10, true,
                true, true, DPNet::HTTP_VER_DEF, "", mediator.IsHttps(), true, false, "", Json::Value(Json::objectValue),
                DPNet::TLS_VERSION_DEF);
    if (client.SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", "application/xml; charset=UTF-8") != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to send request.\n", camId);
        return -1;
    }
    int code = 0;
    if (client.CheckResponse(code) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to check response.\n", camId);
        return -1;
    }
    memset(line, 0, kLineBytes);
    if (client.ReadToLineEnd(line, kLineBytes - 1) <= 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to read data.\n", camId);
        return -1;
    }
    return 0;
}

// The alarm counter of the line: true and `count` set when present.
bool AlarmCounter(const char* text, int size, int& count)
{
    std::string value;
    if (!detkit::FindValue(detkit::KeyVal("alarmcounter", "=", ";"), detkit::MessageText(text, size), value)) {
        return false;
    }
    count = static_cast<int>(strtol(value.c_str(), nullptr, 10));
    return true;
}

}  // namespace

MobotixMD::MobotixMD(const DetHandlerSet& set) : DeviceDetector(set), m_LastMotionCount(0), m_LastPirCount(0)
{
    m_CycleMs = 1000;
}

MobotixMD::~MobotixMD() { Stop(); }

int MobotixMD::DetMain()
{
    char line[kLineBytes];
    detkit::RunPaced(
        m_CycleMs, [this] { return IsRunning(); },
        [&] {
            int level = 0;
            bool trig = false;
            if (SendRequestMoboDet(CamMediatorHdlObj, m_CamId, "/control/event.jpg?output=alarmupdate", line) == 0) {
                trig = IsTrig(line, kLineBytes, level);
                TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Trig:%d, Level:%d\n", m_CamId, trig, level);
            }
            EventBufHdlObj.SetStatus(trig, level);
        });
    EventBufHdlObj.SetStatus(false, 0);
    return 0;
}

bool MobotixMD::IsTrig(const char* text, int size, int& level)
{
    level = 0;
    const std::string line = detkit::MessageText(text, size);
    const std::string model = CamMediatorHdlObj.GetModel();
    int count = 0;
    if (model.find("12") != std::string::npos || model.find("22") != std::string::npos) {
        if (!AlarmCounter(text, size, count)) {
            return false;
        }
        TRLOG(LOG_LEVEL_INFO, "Motion count: now=[%d] last=[%d]\n", count, m_LastMotionCount);
        if (count == m_LastMotionCount) {
            return false;
        }
        m_LastMotionCount = count;
        level = 100;
        return true;
    }
    if (line.find("ow_md_ima") != std::string::npos && AlarmCounter(text, size, count)) {
        TRLOG(LOG_LEVEL_INFO, "Motion count(VM): now=[%d] last=[%d]\n", count, m_LastMotionCount);
        if (count != m_LastMotionCount) {
            m_LastMotionCount = count;
            level = 100;
            return true;
        }
    }
    if (line.find("PI") != std::string::npos && AlarmCounter(text, size, count)) {
        TRLOG(LOG_LEVEL_INFO, "Motion count(PIR): now=[%d] last=[%d]\n", count, m_LastPirCount);
        if (count != m_LastPirCount) {
            m_LastPirCount = count;
            level = 100;
            return true;
        }
    }
    return false;
}

MobotixDI::MobotixDI(const DetHandlerSet& set) : DeviceDetector(set), m_LastCount(0)
{
    m_CycleMs = 1000;
    m_DetType = 2;
}

MobotixDI::~MobotixDI() { Stop(); }

int MobotixDI::DetMain()
{
    char line[kLineBytes];
    detkit::RunPaced(
        m_CycleMs, [this] { return IsRunning(); },
        [&] {
            if (SendRequestMoboDet(CamMediatorHdlObj, m_CamId, "/control/event.jpg?output=alarmupdate&filter=SI", line) !=
                0) {
                ResetDIStatus();
                return;
            }
            SetEachDIStatus(
                [&](int port, int& level) {
                    const bool trig = IsTrig(port, line, kLineBytes, level);
                    TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Trig:%d, Level:%d\n", m_CamId, trig, level);
                    return trig;
                },
                PortLog::None);
        });
    ResetDIStatus();
    return 0;
}

bool MobotixDI::IsTrig(int /*port*/, const char* text, int size, int& level)
{
    level = 0;
    int count = 0;
    if (!AlarmCounter(text, size, count)) {
        return false;
    }
    TRLOG(LOG_LEVEL_INFO, "Alarm count: now=[%d] last=[%d]\n", count, m_LastCount);
    if (count == m_LastCount) {
        return false;
    }
    m_LastCount = count;
    level = 1;
    return true;
}

// ---- MobotixApp ----

MobotixApp::MobotixApp(const DetHandlerSet& set, const std::vector<DetAppParam>& apps)
    : AcapAxisDet(set, apps, 5), m_Driver(pDeviceAPI)
{
    m_TopicList.clear();
    for (const DetAppParam& app : m_AppParamList) {
        for (const std::string& path : app.topicPaths) {
            ACAP_TOPIC topic;
            topic.propertyState = app.propertyState;
            topic.topic = path;
            topic.appIndex = app.appIndex;
            m_TopicList.push_back(topic);
        }
    }
}

MobotixApp::~MobotixApp()
{
    StopAndLeave();
}

bool MobotixApp::UpdateConnParams(RTSP_RECV_PARAM& param)
{
    std::string path;
    int port = 0;
    if (m_Driver.Call([&](DeviceAPI& d) { return d.GetPathPort(path, port); }) != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Cam[%d]: GetPathPort failed.\n", m_CamId);
        return false;
    }
    param.nRtspPort = port;
    param.strRtspPath = path;
    param.blHttps = CamMediatorHdlObj.IsHttps();
    param.nTransMode = param.blHttps ? 5 : 3;
    param.nHttpPort = param.blHttps ? port : CamMediatorHdlObj.GetHttpPort();
    return true;
}

ReceiverCtrler* MobotixApp::NewRecvCtrler() { return new MobotixVARecvCtrler(this); }

bool MobotixApp::ChkEvtInst() { return true; }
