// The capability report: the services and version the camera lists (and the clients rebound
// to them), the device information, the media capability (Media 2 first), the non-video steps,
// the authentication method order and the edge-storage keys; empty values are dropped at the
// end. Also the order in which edge recording tries the three profiles.
#include <iterator>
#include <list>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "deviceapi/kit/capsection.h"
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitexts.h"
#include "utils/dputils.h"

namespace {

using kit::CapAdd;
using kit::CapSet;

// A manufacturer whose Media 2 refuses the credentials that Media 1 accepts.
bool IsTpLink(const std::string& manufacturer)
{
    static const std::regex kTpLink("^tp[-_]?link$", std::regex::ECMAScript | std::regex::icase);
    return std::regex_match(manufacturer, kTpLink);
}

}  // namespace

int ONVIFAPI::GetCapability(std::list<std::map<std::string, std::string>>& sections)
{
    kit::AppendCapSection(sections, "BasicSettings");
    CapSection& basic = sections.front();
    CapAdd(basic, "api", "onvif");

    int ret = GetEntries(basic);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get service entries failed. [%d]\n", ret);
        return ret;
    }
    ret = GetDeviceInfo(basic);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Get device information failed. [%d]\n", ret);
        if (ret == RET_CAMAPI_UNAUTHORIZED) {
            return ret;
        }
    }

    bool media2Done = false;
    if (m_Media2Service.IsSupported()) {
        ret = GetMedia2Cap(sections);
        if (ret == 0) {
            media2Done = true;
        } else {
            DRVLOG(LOG_LEVEL_INFO, "Get media2 capability failed. [%d]\n", ret);
            if (ret == RET_CAMAPI_UNAUTHORIZED && !IsTpLink(m_DevInfo.strManufacturer)) {
                DRVLOG(LOG_LEVEL_INFO, "Get media2 capability failed with unauthorized error,vendor [%s], model [%s]\n",
                       m_DevInfo.strManufacturer.c_str(), m_DevInfo.strModel.c_str());
                return ret;
            }
        }
    }
    if (!media2Done) {
        ret = GetMediaCap(sections);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Get media capability failed. [%d]\n", ret);
            return ret;
        }
    }

    if (m_DevCap.IsApiSpecified("GET_AO_CAP")) {
        GetAudioOutCap(basic);
    } else if (m_DevCap.GetModel() != "Generic_ONVIF_StreamingOnly") {
        GetEventCap(basic);
        GetPTZCap(basic);
        GetFocusCap(basic);
        GetDOCap(basic);
        GetOptCap(basic);
        GetAudioOutCap(basic);
        GetEdgeStorageCap(basic);
    }
    GenAuthMethodCap(basic);
    GetValidCapability(sections);
    return 0;
}

int ONVIFAPI::GetEntries(CapSection& basic)
{
    OnvifServiceBase* const clients[] = {&m_DeviceService,   &m_MediaService,   &m_Media2Service,    &m_PtzService,
                                         &m_EventService,    &m_ImagingService, &m_DeviceIoService,  &m_RecCtrlService,
                                         &m_RecSearchService, &m_ReplayService};
    for (OnvifServiceBase* client : clients) {
        client->SetUpdateSendSoapOrder(true);
    }

    OVF_DEV_CAP cap;
    const int ret = BindServicesFromDevice(cap);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "GetCapabilities failed. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }

    const std::pair<const char*, const std::string*> entries[] = {
        {"device_entry", &cap.strDeviceEntry},       {"media_entry", &cap.strMediaEntry},
        {"ptz_entry", &cap.strPtzEntry},             {"event_entry", &cap.strEventEntry},
        {"imaging_entry", &cap.strImagingEntry},     {"deviceio_entry", &cap.strDeviceIoEntry},
        {"recctrl_entry", &cap.strRecCtrlEntry},     {"recsearch_entry", &cap.strRecSearchEntry},
        {"replay_entry", &cap.strReplayEntry},       {"media2_entry", &cap.strMedia2Entry},
        {"version_major", &cap.strVerMajor},         {"version_minor", &cap.strVerMinor},
    };
    for (const auto& entry : entries) {
        if (!entry.second->empty()) {
            CapAdd(basic, entry.first, *entry.second);
        }
    }
    return 0;
}

int ONVIFAPI::BindServicesFromDevice(OVF_DEV_CAP& cap)
{
    const int ret = m_DeviceService.GetCapabilities(cap);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const int media2 = m_DeviceService.GetMedia2Service(cap);
    if (media2 != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "GetMedia2 service failed. [%d]\n", media2);
        cap.strMedia2Entry.clear();
    }

    // The device client keeps the well-known path whatever the camera names.
    const std::string& major = cap.strVerMajor;
    const std::string& minor = cap.strVerMinor;
    m_DeviceService.UpdateServiceParam(this, onvifapi::kDevicePath, major, minor);
    m_MediaService.UpdateServiceParam(this, cap.strMediaEntry, major, minor);
    m_Media2Service.UpdateServiceParam(this, cap.strMedia2Entry, major, minor);
    m_PtzService.UpdateServiceParam(this, cap.strPtzEntry, major, minor);
    m_EventService.UpdateServiceParam(this, cap.strEventEntry, major, minor);
    m_ImagingService.UpdateServiceParam(this, cap.strImagingEntry, major, minor);
    m_DeviceIoService.UpdateServiceParam(this, cap.strDeviceIoEntry, major, minor);
    m_RecCtrlService.UpdateServiceParam(this, cap.strRecCtrlEntry, major, minor);
    m_RecSearchService.UpdateServiceParam(this, cap.strRecSearchEntry, major, minor);
    m_ReplayService.UpdateServiceParam(this, cap.strReplayEntry, major, minor);
    return RET_ONVIFSOAP_SUCCESS;
}

void ONVIFAPI::GenAuthMethodCap(CapSection& basic)
{
    OnvifServiceBase* const clients[] = {&m_DeviceService,   &m_MediaService,   &m_Media2Service,    &m_PtzService,
                                         &m_EventService,    &m_ImagingService, &m_DeviceIoService,  &m_RecCtrlService,
                                         &m_RecSearchService, &m_ReplayService};
    int wsToken = 0;
    int digestCnt = 0;
    for (OnvifServiceBase* client : clients) {
        const std::list<SOAP_SENDER_INFO> methods = client->GetAuthMethodList();
        if (methods.empty()) {
            continue;
        }
        if (methods.front().method == ws_token) {
            ++wsToken;
        } else if (methods.front().method == digest) {
            ++digestCnt;
        }
    }
    DRVLOG(LOG_LEVEL_DEBUG2, "AuthMethodList:%d ws token:%d digest:%d\n", static_cast<int>(std::size(clients)),
           wsToken, digestCnt);
    // A tie puts digest first.
    const bool wsFirst = wsToken > digestCnt;
    const std::string first = SoapAuthMethod2Str(wsFirst ? ws_token : digest);
    const std::string second = SoapAuthMethod2Str(wsFirst ? digest : ws_token);
    CapSet(basic, "auth_method_list", first + "," + second);
}

void ONVIFAPI::GetEdgeStorageCap(CapSection& basic)
{
    if (!m_RecCtrlService.IsSupported() || !m_RecSearchService.IsSupported() || !m_ReplayService.IsSupported()) {
        return;
    }
    OVF_REC_SERV_CAP cap;
    const int ret = m_RecCtrlService.GetServiceCapabilities(cap);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get recording control service capabilities. [%d]\n", ret);
        return;
    }
    DRVLOG(LOG_LEVEL_DEBUG, "Edge storage suuported codec list: [%s]\n", cap.Encoding.c_str());
    std::string edgeConfig = "no_set_day,no_set_time,no_format,no_check_space,no_schedule_retrieve";
    for (int i = 0; i < 4; ++i) {
        const std::string codec = GetCodecName(i);
        if (basic.count(codec) != 0 && cap.Encoding.find(OnvifMediaServiceBase::GetCodecStr(i)) == std::string::npos) {
            edgeConfig += ",no_" + codec;
        }
    }
    CapSet(basic, "edge_storage_download_type", "streaming");
    CapSet(basic, "edge_storage_trig_mode", "continuous");
    CapSet(basic, "default_edge_storage_trig_mode", "continuous");
    CapSet(basic, "edge_config", edgeConfig);
    CapSet(basic, "edge_storage_clip_len", "5,10,20,30,40,50,60");
    CapSet(basic, "default_edge_storage_clip_len", "30");
}

std::list<std::string> ONVIFAPI::GetProfTokensForEdge()
{
    switch (m_EdgeStmIdx) {
    case 1:
        return {m_strLiveProfToken, m_strRecProfToken, m_strMobileProfToken};
    case 2:
        return {m_strMobileProfToken, m_strRecProfToken, m_strLiveProfToken};
    default:
        return {m_strRecProfToken, m_strLiveProfToken, m_strMobileProfToken};
    }
}
