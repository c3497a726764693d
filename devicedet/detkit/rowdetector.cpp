#include "detkit/rowdetector.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "commonutils.h"
#include "deviceapi/deviceapi.h"
#include "detkit/camclient.h"
#include "detkit/pacedloop.h"
#include "detkit/triggerrule.h"
#include "transport/sharedchannel.h"

namespace detkit {

// ---- RowCamera ----

RowCamera::RowCamera(CamMediatorHandler& mediator, DetCamCapHandler& cap, LentDriver& driver, const int& diCount,
                     const int& threshold, const int& camId)
    : m_Mediator(mediator), m_Cap(cap), m_Driver(driver), m_DICount(diCount), m_Threshold(threshold), m_CamId(camId)
{
}

int RowCamera::CapDICount() const { return m_Cap.IsValid() ? m_Cap.GetDICnt() : 0; }

bool RowCamera::Has(const char* key) const { return m_Cap.IsValid() && m_Cap.IsApiSpecified(std::string(key)); }

std::string RowCamera::Api() const { return m_Cap.IsValid() ? m_Cap.GetAPIName() : std::string(); }

int RowCamera::Lenses() const { return m_Cap.IsValid() ? m_Cap.GetMultilensCnt() : 0; }

std::string RowCamera::Channel() const { return m_Mediator.GetChannel(); }

std::string RowCamera::User() const { return m_Mediator.GetUser(); }

std::string RowCamera::Password() const { return m_Mediator.GetPassword(); }

std::string RowCamera::DriverChannel()
{
    return m_Driver.Call([](DeviceAPI& d) { return d.GetCH(); }, std::string());
}

int RowCamera::DriverPort()
{
    return m_Driver.Call([](DeviceAPI& d) { return d.GetPort(); }, 0);
}

PollBase Polled(int cycleMs, int version)
{
    return PollBase{10, CgiQueryDetector::TRANSPORT_HTTP_GET, version, true, cycleMs};
}

PollBase KeepPercent(PollBase base)
{
    base.keptChars = "%";
    return base;
}

int RowPathPort(const ClassRow& row, RowCamera& cam, CamMediatorHandler& mediator, LentDriver& driver,
                std::string& path, int& port)
{
    switch (row.port) {
    case PortFrom::DRIVER_STREAM:
        return driver.StreamPathPort(mediator, path, port) == 0 ? 0 : -1;
    case PortFrom::DRIVER_DET_PATH:
        return driver.Call([&](DeviceAPI& d) { return d.GetDetPathPort(path, port); }) == 0 ? 0 : -1;
    case PortFrom::DRIVER_PORT:
        port = cam.DriverPort();
        break;
    case PortFrom::HTTP_PORT:
        port = mediator.GetHttpPort();
        break;
    }
    path = row.path != nullptr ? std::string(row.path) : (row.pathOf != nullptr ? row.pathOf(cam) : std::string());
    return 0;
}

void HoldType(DeviceDetector& det, int& detType, TypeHold hold, int type)
{
    if (hold == TypeHold::SHARED) {
        det.SetDetType(type);
    } else if (hold == TypeHold::DIRECT) {
        detType = type;
    }
}

bool RunRule(const ClassRow& row, RowCamera& cam, int port, const char* data, int length, int& level)
{
    level = 0;
    if (row.rule == nullptr) {
        return false;
    }
    return row.rule(cam, port, MessageText(data, length), level);
}

// ---- RowPortPoller ----

RowPortPoller::RowPortPoller(const DetHandlerSet& set, const PollBase& base, const ClassRow& row, int replyBytes,
                             bool encodeQuery)
    : RowPoller(set, base, row), m_ReplyBytes(replyBytes > 1 ? replyBytes : 2), m_blEncodeQuery(encodeQuery)
{
}

RowPortPoller::~RowPortPoller()
{
    StopAndLeave();
}

int RowPortPoller::DetMain()
{
    std::string basePath;
    int port = 0;
    if (GetPathPort(basePath, port) != 0) {
        TRLOG_ALWAYS("Cam[%d]: Failed to get det path & port.\n", m_CamId);
        return 0;
    }
    InitCamClient(m_HttpClient, CamMediatorHdlObj, basePath, port,
                  {m_TimeOut, m_HttpVersion, m_blForceBasicAuth, m_blEncodeQuery});
    std::vector<char> buf(static_cast<size_t>(m_ReplyBytes), 0);
    RunPaced(
        m_CycleMs, [this] { return IsRunning(); },
        [&] {
            PollEachPort(
                m_DICnt,
                [&](int i, bool& trig, int& level) {
                    memset(buf.data(), 0, buf.size());
                    m_HttpClient.SetPath(basePath + std::to_string(i + 1));
                    if (SendRequest(buf.data(), m_ReplyBytes) != 0) {
                        return false;
                    }
                    trig = IsTrig(i, buf.data(), m_ReplyBytes, level);
                    return true;
                },
                [this](int i, bool trig, int level) { EventBufMapHdlObj.SetStatus(i, trig, level); });
        });
    ResetDIStatus();
    return 0;
}

// ---- rule helpers ----

bool Verdict(bool trig, int on, int& level)
{
    level = trig ? on : 0;
    return trig;
}

bool ValueOf(const std::string& text, const std::string& key, const char* sep, const char* lineEnd,
             std::string& value)
{
    return FindValue(KeyVal(key, sep, lineEnd), text, value);
}

bool KeyIs(const std::string& text, const std::string& key, const char* sep, const char* lineEnd,
           std::initializer_list<const char*> values, int on, int& level)
{
    std::string value;
    bool trig = false;
    if (ValueOf(text, key, sep, lineEnd, value)) {
        for (const char* v : values) {
            trig = trig || value == v;
        }
    }
    return Verdict(trig, on, level);
}

bool KeyHas(const std::string& text, const std::string& key, const char* sep, const char* lineEnd,
            const char* part, int on, int& level)
{
    std::string value;
    return Verdict(ValueOf(text, key, sep, lineEnd, value) && value.find(part) != std::string::npos, on, level);
}

std::string QueryValue(const std::string& text) { return DPCommonUtils::urlEncoding(text); }

bool ElementText(const std::string& text, const std::string& name, std::string& value)
{
    if (name.empty()) {
        return false;
    }
    const size_t start = text.find(name);
    if (start == std::string::npos) {
        return false;
    }
    const size_t close = text.find("/" + name, start);
    const size_t open = text.find('>', start);
    if (close == std::string::npos || open == std::string::npos || open + 1 >= close) {
        return false;
    }
    value = text.substr(open + 1, close - 1 - (open + 1));
    return true;
}

int LeadingInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace detkit
