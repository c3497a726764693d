#include "makers/dlinkdetector.h"

#include <cstdlib>
#include <vector>

#include "detkit/paramread.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "owhttp.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

OW_DETECTOR(DLinkMD, NewSetForm);
OW_DETECTOR(DLinkPD, NewSetForm);
OW_DETECTOR(DLinkDI, NewSetForm);
OW_DETECTOR(DLinkMDCGIQuery, NewSetForm);
OW_DETECTOR(DLinkAD, NewSetForm);

namespace {

const char kNotifyStream[] = "config/notify_stream.cgi";
const int kLineBytes = 1024;
const int kPollPaceMs = 200;
const int kPollEvery = 50;
const int kPageBytes = 1024;

bool HasFlag(DetCamCapHandler& cap, const char* flag) { return cap.IsValid() && cap.IsApiSpecified(std::string(flag)); }

// The value of a key of a stream line.
bool LineValue(const char* data, int length, const std::string& key, std::string& value)
{
    return detkit::FindValue(detkit::KeyVal(key, "=", "\n"), detkit::MessageText(data, length), value);
}

}  // namespace

// ---- DLinkMD ----

DLinkMD::DLinkMD(const DetHandlerSet& set)
    : BinStreamDetector(set, kNotifyStream, kLineBytes, CONN_HTTP_LINE, 3, true),
      m_LastTrig(false),
      m_Md1Seen(false),
      m_Mdv1Seen(false),
      m_LastLevel(0)
{
    SetDetType(1);
}

DLinkMD::~DLinkMD()
{
    StopAndLeave();
}

bool DLinkMD::IsTrig(const char* data, int length, int& level)
{
    if (data == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Incorrect parameters!\n", m_CamId);
        return false;
    }
    std::string value;
    if (LineValue(data, length, "md1", value)) {
        m_Md1Seen = true;
        m_LastTrig = value == "on";
        if (!m_Mdv1Seen) {
            m_LastLevel = m_LastTrig ? 100 : 0;
        } else if (!m_LastTrig) {
            m_LastLevel = 0;
        }
    } else if (LineValue(data, length, "mdv1", value)) {
        if (!HasFlag(DetCamCapHdlObj, "MD_SKIP_LEVEL")) {
            m_Mdv1Seen = true;
            m_LastLevel = static_cast<int>(strtol(value.c_str(), nullptr, 10));
            if (!m_Md1Seen) {
                m_LastTrig = m_LastLevel >= m_Percentage;
            }
        }
    }
    level = m_LastLevel;
    return m_LastTrig;
}

// ---- DLinkPD ----

DLinkPD::DLinkPD(const DetHandlerSet& set)
    : BinStreamDetector(set, kNotifyStream, kLineBytes, CONN_HTTP_LINE, 3, true), m_LastLevel(0), m_LastTrig(false)
{
    SetDetType(6);
}

DLinkPD::~DLinkPD()
{
    StopAndLeave();
}

bool DLinkPD::IsTrig(const char* data, int length, int& level)
{
    if (data == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Incorrect parameters!\n", m_CamId);
        return false;
    }
    const detkit::TriggerRule pir{detkit::KeyVal("pir"), detkit::Equals("on"), detkit::Fixed(100)};
    int ruleLevel = 0;
    const detkit::Outcome outcome = detkit::Apply(pir, detkit::MessageText(data, length), ruleLevel);
    if (outcome != detkit::Outcome::NOT_FOUND) {
        m_LastTrig = outcome == detkit::Outcome::ON;
        m_LastLevel = ruleLevel;
    }
    level = m_LastLevel;
    return m_LastTrig;
}

// ---- DLinkDI ----

DLinkDI::DLinkDI(const DetHandlerSet& set) : BinStreamDetector(set, kNotifyStream, kLineBytes, CONN_HTTP_LINE, 3, true)
{
    SetDetType(2);
    m_Inputs.assign(m_DICnt > 0 ? static_cast<size_t>(m_DICnt) : 0, false);
}

DLinkDI::~DLinkDI()
{
    StopAndLeave();
}

bool DLinkDI::IsTrig(int port, const char* data, int length, int& level)
{
    if (data == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Incorrect parameters!\n", m_CamId);
        return false;
    }
    if (port < 0 || static_cast<size_t>(port) >= m_Inputs.size()) {
        return false;
    }
    const size_t p = static_cast<size_t>(port);
    std::string value;
    if (LineValue(data, length, detkit::PortKey("input%d", port), value)) {
        if (value == "on") {
            m_Inputs[p] = true;
        } else if (value == "off") {
            m_Inputs[p] = false;
        }
    }
    level = m_Inputs[p] ? 1 : 0;
    return m_Inputs[p];
}

// ---- DLinkMDCGIQuery ----

DLinkMDCGIQuery::DLinkMDCGIQuery(const DetHandlerSet& set) : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 500)
{
    m_DetType = 1;
}

DLinkMDCGIQuery::~DLinkMDCGIQuery() { Stop(); }

int DLinkMDCGIQuery::GetPathPort(std::string& path, int& port)
{
    path = "config/notify.cgi";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool DLinkMDCGIQuery::IsTrig(const char* reply, int size, int& level)
{
    const detkit::TriggerRule motion{detkit::KeyVal("md1"), detkit::Equals("on"), detkit::Fixed(100)};
    return detkit::Judge(motion, detkit::MessageText(reply, size), level);
}

// ---- DLinkThreadDetector ----

DLinkThreadDetector::DLinkThreadDetector(const DetHandlerSet& set, const std::string& pagePath, const std::string& key,
                                         const std::string& stmPath, int readBufSize, int connKind, int timeOut,
                                         bool clientOpt)
    : BinStreamDetector(set, stmPath, readBufSize, connKind, timeOut, clientOpt), m_Threshold(0)
{
    if (!pagePath.empty() && !key.empty()) {
        m_PagePath = pagePath;
        m_Key = key;
    }
}

DLinkThreadDetector::~DLinkThreadDetector() { StopThread(); }

void DLinkThreadDetector::SetUpThread()
{
    if (m_Poller.Started()) {
        return;
    }
    // The page is read while the detector exists, whether it runs or not.
    if (!m_Poller.Start(detkit::SideThread::PollPace(kPollPaceMs, kPollEvery), [] { return true; },
                        [this] { GetCgiVal(); })) {
        TRLOG(LOG_LEVEL_ERROR, "Failed to create thread.\n");
    }
}

void DLinkThreadDetector::StopThread() { m_Poller.Stop(); }

void DLinkThreadDetector::GetCgiVal()
{
    if (m_PagePath.empty()) {
        return;
    }
    DPNet::OWHttpClient client;
    client.Init(m_PagePath, CamMediatorHdlObj.GetHost(), CamMediatorHdlObj.GetHttpPort(), CamMediatorHdlObj.GetUser(),
                CamMediatorHdlObj.GetPassword(), 10, true, true, false, DPNet::HTTP_VER_DEF, "", CamMediatorHdlObj.IsHttps(),
                true, false, "", Json::Value(Json::objectValue), DPNet::TLS_VERSION_DEF);
    std::string value;
    if (!detkit::ReadParamValue(client, m_CamId, m_Key, value, kPageBytes, false)) {
        return;
    }
    m_Threshold = static_cast<int>(strtol(value.c_str(), nullptr, 10));
    TRLOG(LOG_LEVEL_DEBUG, "CamId[%d]: Threshold level=%d.\n", m_CamId, m_Threshold.load());
}

// ---- DLinkAD ----

DLinkAD::DLinkAD(const DetHandlerSet& set)
    : DLinkThreadDetector(set, "config/audio_detection.cgi", "sensitivity", kNotifyStream, kLineBytes, CONN_HTTP_LINE,
                          3, true),
      m_LastTrig(false),
      m_LastLevel(0)
{
    if (HasFlag(DetCamCapHdlObj, "AD_KEY_V3")) {
        if (DetCamCapHdlObj.GetAPIName() != "dlinkdcsv9v2") {
            SetDetType(4);
        }
    } else {
        m_DetType = 4;
        SetUpThread();
    }
}

DLinkAD::~DLinkAD()
{
    StopThread();
    StopAndLeave();
}

bool DLinkAD::IsTrig(const char* data, int length, int& level)
{
    if (data == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Incorrect parameters!\n", m_CamId);
        return false;
    }
    std::string value;
    if (HasFlag(DetCamCapHdlObj, "AD_KEY_V3")) {
        if (LineValue(data, length, "audio_detected", value)) {
            if (value == "on") {
                m_LastTrig = true;
                m_LastLevel = 100;
            } else if (value == "off") {
                m_LastTrig = false;
                m_LastLevel = 0;
            }
        }
    } else if (LineValue(data, length, HasFlag(DetCamCapHdlObj, "AD_KEY_V2") ? "audio_detect_val" : "audio_detected_val",
                         value)) {
        const int v = static_cast<int>(strtol(value.c_str(), nullptr, 10));
        if (HasFlag(DetCamCapHdlObj, "AD_VAL_DEFAULT_50")) {
            // The camera's scale of 50 to 100 as a level of 0 to 100.
            m_LastTrig = v > 69;
            const int scaled = (v - 50) * 2;
            m_LastLevel = scaled < 0 ? 0 : (scaled > 100 ? 100 : scaled);
        } else {
            m_LastLevel = v;
            m_LastTrig = v >= Threshold();
        }
    }
    level = m_LastLevel;
    return m_LastTrig;
}
