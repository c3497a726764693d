// AXISAPI_V5: RTSP over TLS, switched on with the camera's first certificate when none is set.
#include <libxml/tree.h>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"

namespace {

const char* const kDeviceNs = "http://www.onvif.org/ver10/device/wsdl";
const char* const kEnabled = "root.Network.RTSPS.Enabled";
const char* const kCertificate = "root.Network.RTSPS.CertificateId";

bool IsDeviceElement(const xmlNode* node, const char* localName)
{
    return node && node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
           xmlStrEqual(node->ns->href, reinterpret_cast<const xmlChar*>(kDeviceNs)) &&
           xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(localName));
}

}  // namespace

int AXISAPI_V5::GetCertificateIDList(std::list<std::string>& ids)
{
    xmlDoc* reply = nullptr;
    const int ret = vapix::SendSOAPMsg(*this, SOAP_HEADER_ONVIF_DEVICE,
                                       std::string("<tds:GetCertificates xmlns=\"") + kDeviceNs + "\"/>", reply);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Can not get certificate id.[%d]\n", ret);
        if (reply) {
            xmlFreeDoc(reply);
        }
        return ret;
    }
    // Read by namespace: the camera chooses its own prefixes.
    xmlNode* response = vapix::SoapBodyElement(reply, kDeviceNs, "GetCertificatesResponse");
    bool any = false;
    for (xmlNode* cert = response ? response->children : nullptr; cert; cert = cert->next) {
        if (!IsDeviceElement(cert, "NvtCertificate")) {
            continue;
        }
        any = true;
        for (xmlNode* child = cert->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, reinterpret_cast<const xmlChar*>("CertificateID"))) {
                xmlChar* text = xmlNodeGetContent(child);
                if (text && *text) {
                    ids.push_back(reinterpret_cast<const char*>(text));
                }
                xmlFree(text);
            }
        }
    }
    if (reply) {
        xmlFreeDoc(reply);
    }
    if (!any) {
        AXISLOG(LOG_LEVEL_INFO, "GetNodeSet[%s] failed.\n", "//SOAP-ENV:Body/tds:GetCertificatesResponse/tds:NvtCertificate");
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    return 0;
}

int AXISAPI_V5::SetEnableSRTP(bool blOn)
{
    vapix::ParamMap params{{kEnabled, ""}, {kCertificate, ""}};
    std::set<std::string> listed;
    int ret = vapix::GetParams(*this, "Network.RTSPS", params, false, &listed);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get srtp params. [%d]\n", ret);
        return ret;
    }
    if (!listed.count(kEnabled)) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get srtp params. [%d]\n", RET_CAMAPI_KEY_NOT_FOUND);
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    const std::string wanted = blOn ? "yes" : "no";
    bool changed = params[kEnabled] != wanted;
    params[kEnabled] = wanted;
    if (blOn && params[kCertificate].empty()) {
        std::list<std::string> ids;
        if ((ret = GetCertificateIDList(ids)) != 0) {
            return ret;
        }
        if (ids.empty()) {
            return RET_CAMAPI_RESPONSE_ERROR;
        }
        params[kCertificate] = ids.front();
        changed = true;
    }
    if (changed && (ret = vapix::SetParams(*this, vapix::ListedOnly(params, listed))) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to set srtp params. [%d]\n", ret);
        return ret;
    }
    // The stream port follows the camera: the flag changes once the camera holds the setting.
    m_blSrtp = blOn;
    return 0;
}
