#include "onvifdet/onvifeventdetectors.h"

#include <cstdlib>

#include "factory/detectorregistry.h"
#include "onvif/services/onvifdeviceioservice.h"
#include "transport/sharedchannel.h"

OW_DETECTOR(OnvifMD, NewSetForm);
OW_DETECTOR(OnvifTD, NewSetForm);
OW_DETECTOR(OnvifAD, NewSetForm);
OW_DETECTOR(OnvifDI, NewSetForm);
OW_DETECTOR(OnvifDO, NewSetForm);

namespace {

const int kPanasonicHoldSec = 5;

// A device I/O client bound as the capability says; null (logged) when the camera has none.
bool BindDeviceIo(DetCamCapHandler& cap, DeviceAPI* driver, OnvifDeviceIoService& io)
{
    const OnvifServiceEnt ent = cap.GetOnvifServiceEnt();
    const OnvifVersion ver = cap.GetOnvifVersion();
    io.UpdateServiceParam(driver, ent.strDeviceIo, ver.strMajor, ver.strMinor);
    if (!io.IsSupported()) {
        TRLOG(LOG_LEVEL_INFO, "Device IO service is not supported.\n");
        return false;
    }
    return true;
}

// The token map of the camera's inputs or relays, each token at its first position: 0, or -1
// (logged) when the device I/O service is missing or the request fails.
template <typename T, typename Fetch, typename TokenOf>
int BuildTokens(DetCamCapHandler& cap, DeviceAPI* driver, Fetch fetch, TokenOf tokenOf, const char* failure,
                std::map<std::string, int>& map)
{
    OnvifDeviceIoService io;
    if (!BindDeviceIo(cap, driver, io)) {
        return -1;
    }
    std::vector<T> items;
    const int ret = fetch(io, items);
    if (ret != 0) {
        TRLOG(LOG_LEVEL_INFO, "%s [%d]\n", failure, ret);
        return -1;
    }
    map.clear();
    int pos = 0;
    for (const T& item : items) {
        map.emplace(tokenOf(item), pos++);
    }
    return 0;
}

// Ports by token when the map is known, else one state on port 0.
template <typename Det>
void PortsOrFirst(Det& det, const std::map<std::string, int>& tokens, std::list<OVF_EVT_NOTIF>& msgs,
                  std::map<int, bool>& ports)
{
    if (!tokens.empty()) {
        det.SetPortTrigMap(msgs, ports);
    } else {
        int level = 0;
        ports[0] = det.IsStandardTrig(msgs, level);
    }
}

}  // namespace

OnvifMD::OnvifMD(const DetHandlerSet& set) : OnvifPullPointDetector(set)
{
    m_DetType = 1;
    InitByTopic(DetCamCapHdlObj.GetOnvifMDTopic());
    if (ReplaceVdoSrcToken() != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Failed to assign video source for MD.\n");
    }
}

OnvifMD::~OnvifMD() = default;

bool OnvifMD::IsTrig(std::list<OVF_EVT_NOTIF>& msgs, int& level)
{
    level = 0;
    switch (m_TrigInfo.trigType) {
    case ONVIF_TRIG_STANDARD:
    case ONVIF_TRIG_ONCE:
        return IsStandardOrOnceTrig(msgs, level);
    case ONVIF_TRIG_PANASONIC_MD:
        return IsPanasonicTrig(msgs, level);
    default:
        TRLOG(LOG_LEVEL_INFO, "Unimplemented motion detection trigger type. [%d]\n", m_TrigInfo.trigType);
        return false;
    }
}

bool OnvifMD::IsPanasonicTrig(std::list<OVF_EVT_NOTIF>& msgs, int& level)
{
    level = 0;
    TRLOG(LOG_LEVEL_DEBUG, "OnvifMD::IsPanasonicTrig. [%s]\n", m_TrigInfo.topic.c_str());
    const time_t now = static_cast<time_t>(Now());
    for (const OVF_EVT_NOTIF& msg : msgs) {
        if (!IsNotifiedMsgFound(msg)) {
            continue;
        }
        const auto entry = FindTopicEntry(msg);
        if (entry != m_TopicEntries.end()) {
            const size_t pos = static_cast<size_t>(entry - m_TopicEntries.begin());
            if (pos < m_EntryTimes.size()) {
                m_EntryTimes[pos] = now;
            }
            entry->Data = msg.Data;
        } else {
            m_EntryTimes.push_back(now);
            m_TopicEntries.push_back(EntryOf(msg));
        }
    }
    bool trig = false;
    for (size_t i = 0; i < m_TopicEntries.size() && i < m_EntryTimes.size(); ++i) {
        OVF_EVT_TOPIC& entry = m_TopicEntries[i];
        if (!entry.Data.empty() && !IsDataValueTrig(entry.Data)) {
            continue;
        }
        if (difftime(now, m_EntryTimes[i]) >= kPanasonicHoldSec) {
            for (auto& item : entry.Data) {
                item.second.clear();
            }
            m_EntryTimes[i] = static_cast<time_t>(-1);
        } else {
            trig = true;
            level = 100;
        }
    }
    return trig;
}

OnvifTD::OnvifTD(const DetHandlerSet& set) : OnvifPullPointDetector(set)
{
    m_DetType = 3;
    InitByTopic(DetCamCapHdlObj.GetOnvifTDTopic());
    if (ReplaceVdoSrcToken() != 0) {
        TRLOG(LOG_LEVEL_NOTICE, "Failed to assign video source for tampering detection.\n");
    }
}

OnvifTD::~OnvifTD() = default;

bool OnvifTD::IsTrig(std::list<OVF_EVT_NOTIF>& msgs, int& level)
{
    level = 0;
    if (m_TrigInfo.trigType == ONVIF_TRIG_STANDARD || m_TrigInfo.trigType == ONVIF_TRIG_ONCE) {
        return IsStandardOrOnceTrig(msgs, level);
    }
    TRLOG(LOG_LEVEL_INFO, "Unimplemented tampering detection trigger type. [%d]\n", m_TrigInfo.trigType);
    return false;
}

OnvifAD::OnvifAD(const DetHandlerSet& set) : OnvifPullPointDetector(set)
{
    m_DetType = 4;
    InitByTopic(DetCamCapHdlObj.GetOnvifADTopic());
}

OnvifAD::~OnvifAD() = default;

bool OnvifAD::IsTrig(std::list<OVF_EVT_NOTIF>& msgs, int& level)
{
    level = 0;
    if (m_TrigInfo.trigType == ONVIF_TRIG_STANDARD) {
        return IsStandardTrig(msgs, level);
    }
    TRLOG(LOG_LEVEL_INFO, "Unimplemented audio detection trigger type. [%d]\n", m_TrigInfo.trigType);
    return false;
}

OnvifDI::OnvifDI(const DetHandlerSet& set) : OnvifPullPointDetector(set)
{
    m_DetType = 2;
    InitByTopic(DetCamCapHdlObj.GetOnvifDITopic());
    const int kPerDiDetect = 7;
    if (DetCamCapHdlObj.IsFeatureSup(kPerDiDetect) && BuildTokenPortMap() != 0) {
        TRLOG(LOG_LEVEL_INFO, "Failed to build a map of DI port and DI token.\n");
    }
}

OnvifDI::~OnvifDI() = default;

int OnvifDI::BuildTokenPortMap()
{
    return BuildTokens<std::string>(
        DetCamCapHdlObj, pDeviceAPI, [](OnvifDeviceIoService& io, std::vector<std::string>& v) { return io.GetDigitalInputs(v); },
        [](const std::string& t) { return t; }, "Failed to get digital input vector by <GetDigitalInputs>.", m_TokenPortMap);
}

std::map<int, bool> OnvifDI::IsTrig(std::list<OVF_EVT_NOTIF>& msgs)
{
    std::map<int, bool> ports;
    for (int i = 0; i < m_DICnt; ++i) {
        ports[i] = false;
    }
    if (m_TrigInfo.trigType != ONVIF_TRIG_STANDARD) {
        TRLOG(LOG_LEVEL_INFO, "Unimplemented digital input trigger type. [%d]\n", m_TrigInfo.trigType);
        return ports;
    }
    PortsOrFirst(*this, m_TokenPortMap, msgs, ports);
    return ports;
}

void OnvifDI::SetPortTrigMap(std::list<OVF_EVT_NOTIF>& msgs, std::map<int, bool>& ports)
{
    TRLOG(LOG_LEVEL_DEBUG, "OnvifDI::SetPortTrigMap. [%s]\n", m_TrigInfo.topic.c_str());
    NoteAndSetPorts(msgs, true, ports);
}

void OnvifDI::SetPortTrig(const OVF_EVT_TOPIC& entry, std::map<int, bool>& ports)
{
    const int port = PortOf(entry, "@DI_PORT@", m_TokenPortMap);
    if (port < 0) {
        return;
    }
    if (m_ClearTrigSec >= 1 && std::llabs(Now() - entry.UpdateTime) >= m_ClearTrigSec) {
        ports[port] = false;
    } else if (IsDataValueTrig(entry.Data)) {
        ports[port] = true;
    }
}

OnvifDO::OnvifDO(const DetHandlerSet& set) : OnvifPullPointDetector(set)
{
    m_DetType = 8;
    InitByTopic(DetCamCapHdlObj.GetOnvifDOTopic());
    if (BuildTokenPortMap() != 0) {
        TRLOG(LOG_LEVEL_INFO, "Failed to build a map of DO port and DO token.\n");
    }
}

OnvifDO::~OnvifDO() = default;

int OnvifDO::BuildTokenPortMap()
{
    return BuildTokens<OVF_DEVIO_RELAY_OUTPUT>(
        DetCamCapHdlObj, pDeviceAPI,
        [](OnvifDeviceIoService& io, std::vector<OVF_DEVIO_RELAY_OUTPUT>& v) { return io.GetRelayOutputs(v); },
        [](const OVF_DEVIO_RELAY_OUTPUT& r) { return r.strToken; }, "Failed to get relay output vector by <GetRelayOutputs>.",
        m_TokenPortMap);
}

std::map<int, bool> OnvifDO::IsTrig(std::list<OVF_EVT_NOTIF>& msgs)
{
    std::map<int, bool> ports;
    PortsOrFirst(*this, m_TokenPortMap, msgs, ports);
    return ports;
}

void OnvifDO::SetPortTrigMap(std::list<OVF_EVT_NOTIF>& msgs, std::map<int, bool>& ports)
{
    TRLOG(LOG_LEVEL_DEBUG, "OnvifDO::SetPortTrigMap. [%s]\n", m_TrigInfo.topic.c_str());
    // Relay entries keep no time: a relay's state does not age.
    NoteAndSetPorts(msgs, false, ports);
}

void OnvifDO::SetPortTrig(const OVF_EVT_TOPIC& entry, std::map<int, bool>& ports)
{
    const int port = PortOf(entry, "@DO_PORT@", m_TokenPortMap);
    if (port >= 0) {
        ports[port] = IsDataValueTrig(entry.Data);
    }
}
