#include "onvif/services/onvifdeviceservice.h"

#include "onvif/soap/onvifreplyread.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"
#include "utils/textint.h"

#define DLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace {

using OnvifReply::kUnknown;

}  // namespace

int OnvifDeviceService::GetCapabilities(OVF_DEV_CAP& cap)
{
    OnvifXmlBody body("GetCapabilities", OnvifNs::kDevice);
    body.Add(body.Root(), "Category", "All");
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetCapabilities> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string prefix = "//tds:GetCapabilitiesResponse//tds:Capabilities";
    const struct {
        const char* path;
        std::string* member;
        const char* missing;
        bool required;
    } entries[] = {
        {"//tt:Device//tt:XAddr", &cap.strDeviceEntry, "Get device entry failed.\n", true},
        {"//tt:Media//tt:XAddr", &cap.strMediaEntry, "Get media entry failed.\n", true},
        {"//tt:PTZ//tt:XAddr", &cap.strPtzEntry, "Get PTZ entry failed.\n", false},
        {"//tt:Events//tt:XAddr", &cap.strEventEntry, "Get event entry failed.\n", false},
        {"//tt:Imaging//tt:XAddr", &cap.strImagingEntry, "Get imaging entry failed.\n", false},
        {"//tt:Extension//tt:DeviceIO//tt:XAddr", &cap.strDeviceIoEntry,
         "Get device IO entry failed.\n", false},
        {"//tt:Extension//tt:Recording//tt:XAddr", &cap.strRecCtrlEntry,
         "Failed to get Recording service entry.\n", false},
        {"//tt:Extension//tt:Search//tt:XAddr", &cap.strRecSearchEntry,
         "Failed to get Search service entry.\n", false},
        {"//tt:Extension//tt:Replay//tt:XAddr", &cap.strReplayEntry,
         "Failed to get Replay service entry.\n", false},
    };
    for (const auto& e : entries) {
        std::string addr;
        if (GetNodeContentByPath(doc, prefix + e.path, addr) != ONVIF_ELEMENT_OK) {
            DLOG(LOG_LEVEL_INFO, "%s", e.missing);
            if (e.required) {
                xmlFreeDoc(doc);
                return RET_ONVIFSOAP_SUCCESS;
            }
            continue;
        }
        if (!addr.empty()) {
            std::string path, port;
            GetPathPortFromUrl(addr, path, port);
            *e.member = path;
        }
    }
    if (GetNodeContentByPath(doc, prefix + "//tt:Device//tt:System//tt:SupportedVersions//tt:Major",
                             cap.strVerMajor) != ONVIF_ELEMENT_OK) {
        DLOG(LOG_LEVEL_INFO, "Get SupportedVersions Major failed.\n");
    }
    if (GetNodeContentByPath(doc, prefix + "//tt:Device//tt:System//tt:SupportedVersions//tt:Minor",
                             cap.strVerMinor) != ONVIF_ELEMENT_OK) {
        DLOG(LOG_LEVEL_INFO, "Get SupportedVersions Minor failed.\n");
    }
    const struct {
        const char* path;
        std::string* member;
        const char* missing;
    } counts[] = {
        {"//tt:Media//tt:Extension//tt:ProfileCapabilities//tt:MaximumNumberOfProfiles",
         &cap.strMaxProfileCnt, "Get MaximumNumberOfProfiles failed.\n"},
        {"//tt:Media//tt:StreamingCapabilities//tt:RTP_RTSP_TCP", &cap.strRtpRtspTcp,
         "Get RTP_RTSP_TCP property failed.\n"},
        {"//tt:Device//tt:IO//tt:InputConnectors", &cap.strInputCnt, "Get InputConnectors failed.\n"},
        {"//tt:Device//tt:IO//tt:RelayOutputs", &cap.strRelayCnt, "Get RelayOutputs failed.\n"},
        {"//tt:Extension//tt:DeviceIO//tt:AudioOutputs", &cap.strAudioOutputCnt,
         "Get device IO AudioOutputs failed.\n"},
    };
    for (const auto& c : counts) {
        if (GetNodeContentByPath(doc, prefix + c.path, *c.member) != ONVIF_ELEMENT_OK || c.member->empty()) {
            *c.member = kUnknown;
            DLOG(LOG_LEVEL_INFO, "%s", c.missing);
        }
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifDeviceService::GetMedia2Service(OVF_DEV_CAP& cap)
{
    OnvifXmlBody body("GetServices", OnvifNs::kDevice);
    body.Add(body.Root(), "IncludeCapability", "false");
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetServices> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string path = "//tds:GetServicesResponse";
    xmlXPathObjectPtr set = SelectNodes(doc, path, "Cannot find node set. path = %s\n", __func__);
    if (!set) {
        xmlFreeDoc(doc);
        return RET_ONVIFSOAP_SUCCESS;
    }
    xmlNodePtr services = set->nodesetval->nodeTab[0];
    for (xmlNodePtr svc = OnvifXml::FirstElement(services->children); svc;
         svc = OnvifXml::NextElement(svc)) {
        for (xmlNodePtr child = OnvifXml::FirstElement(svc->children); child;
             child = OnvifXml::NextElement(child)) {
            const std::string name = OnvifXml::LocalName(child);
            std::string value;
            if (name == "Namespace") {
                if (GetNodeContent(child, value) != ONVIF_ELEMENT_OK) {
                    DLOG(LOG_LEVEL_INFO, "Get Type node failed.\n");
                    continue;
                }
                if (value != OnvifNs::kMedia2) {
                    break;  // another service
                }
            } else if (name == "XAddr") {
                if (GetNodeContent(child, value) != ONVIF_ELEMENT_OK) {
                    DLOG(LOG_LEVEL_INFO, "Get Media2Service node failed.\n");
                }
                if (!value.empty()) {
                    std::string entry, port;
                    GetPathPortFromUrl(value, entry, port);
                    cap.strMedia2Entry = entry;
                }
            }
        }
    }
    xmlXPathFreeObject(set);
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifDeviceService::GetDeviceInformation(OVF_DEV_INFO& info, int timeout)
{
    info.strModel.clear();
    info.strFirmware.clear();
    OnvifXmlBody body("GetDeviceInformation", OnvifNs::kDevice);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, timeout,
                             "Send <GetDeviceInformation> SOAP XML failed. [%d]\n", __func__);
    if (ret == RET_ONVIFSOAP_SUCCESS) {
        const std::string prefix = "//tds:GetDeviceInformationResponse//tds:";
        if (GetNodeContentByPath(doc, prefix + "Manufacturer", info.strManufacturer) != ONVIF_ELEMENT_OK) {
            DLOG(LOG_LEVEL_INFO, "Get vendor name failed.\n");
        }
        if (GetNodeContentByPath(doc, prefix + "Model", info.strModel) != ONVIF_ELEMENT_OK) {
            DLOG(LOG_LEVEL_INFO, "Get model name failed.\n");
        }
        if (GetNodeContentByPath(doc, prefix + "FirmwareVersion", info.strFirmware) != ONVIF_ELEMENT_OK) {
            DLOG(LOG_LEVEL_INFO, "Get firmware version failed.\n");
        }
        xmlFreeDoc(doc);
    }
    DLOG(LOG_LEVEL_DEBUG, "DevInfo: [Model=%s][Firmware=%s]\n", info.strModel.c_str(),
         info.strFirmware.c_str());
    return ret;
}

int OnvifDeviceService::GetNetworkInterfaces(std::string& hwAddress)
{
    OnvifXmlBody body("GetNetworkInterfaces", OnvifNs::kDevice);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetNetworkInterfaces> SOAP XML failed. [%d]\n", __func__);
    if (ret == RET_ONVIFSOAP_SUCCESS) {
        if (GetNodeContentByPath(
                doc, "//tds:GetNetworkInterfacesResponse//tds:NetworkInterfaces//tt:Info//tt:HwAddress",
                hwAddress) != ONVIF_ELEMENT_OK) {
            DLOG(LOG_LEVEL_INFO, "Get mac address failed.\n");
        }
        xmlFreeDoc(doc);
    }
    DLOG(LOG_LEVEL_DEBUG, "NetInter: strHwAddress=%s\n", hwAddress.c_str());
    return ret;
}

int OnvifDeviceService::GetNetworkProtocols(std::list<OVF_DEV_NET_PROTOCOL>& protocols)
{
    OnvifXmlBody body("GetNetworkProtocols", OnvifNs::kDevice);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetNetworkProtocols> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string path = "//tds:GetNetworkProtocolsResponse//tds:NetworkProtocols";
    xmlXPathObjectPtr set = SelectNodes(doc, path, "Cannot find source node. path = %s\n", __func__);
    if (!set) {
        xmlFreeDoc(doc);
        return RET_ONVIFSOAP_SUCCESS;
    }
    for (int i = 0; i < set->nodesetval->nodeNr; ++i) {
        OVF_DEV_NET_PROTOCOL proto;
        bool readable = true;
        for (xmlNodePtr child = OnvifXml::FirstElement(set->nodesetval->nodeTab[i]->children);
             child; child = OnvifXml::NextElement(child)) {
            std::string text;
            if (GetNodeContent(child, text) != ONVIF_ELEMENT_OK) {
                DLOG(LOG_LEVEL_INFO, "Get protocol failed.\n");
                readable = false;
                break;
            }
            const std::string name = OnvifXml::LocalName(child);
            if (name == "Name") {
                proto.strName = text;
            } else if (name == "Enabled") {
                proto.blEnabled = text == "true";
            } else if (name == "Port") {
                proto.nPort = TextToInt(text);
            }
        }
        if (!readable) {
            break;
        }
        DLOG(LOG_LEVEL_DEBUG, "Network protocol: [name=%s][enable=%d][port=%d]\n",
             proto.strName.c_str(), proto.blEnabled ? 1 : 0, static_cast<int>(proto.nPort));
        protocols.push_back(proto);
    }
    xmlXPathFreeObject(set);
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}
