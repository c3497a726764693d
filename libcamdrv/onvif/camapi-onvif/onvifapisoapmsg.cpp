// SOAP messages of the event plug-in: a body the plug-in wrote, sent to the device service.
#include <libxml/tree.h>

#include <string>

#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/soap/onvifxmlns.h"

int ONVIFAPI::SendSOAPMsg(SOAP_HEADER_TYPE type, std::string body, _xmlDoc*& reply)
{
    std::string bodyNs;
    switch (type) {
    case SOAP_HEADER_ONVIF_DEVICE:
        bodyNs = std::string("xmlns:tds=\"") + OnvifNs::kDevice + "\"";
        break;
    case SOAP_HEADER_NONE:
        break;
    default:
        DRVLOG(LOG_LEVEL_INFO, "SOAP header type %d has no namespace on an ONVIF camera.\n", static_cast<int>(type));
        return RET_CAMAPI_NOT_SUPPORT;
    }
    xmlDocPtr doc = nullptr;
    const int ret = m_DeviceService.SendSOAPMsg(body, doc, 10, bodyNs);
    if (ret != RET_ONVIFSOAP_SUCCESS || doc == nullptr) {
        if (doc != nullptr) {
            xmlFreeDoc(doc);
        }
        DRVLOG(LOG_LEVEL_INFO, "SendSOAPMsg failed. [%d]\n", ret);
        return ret == RET_ONVIFSOAP_SUCCESS ? RET_CAMAPI_RESPONSE_ERROR : ConvOnvifRetCode(ret);
    }
    reply = doc;
    return RET_CAMAPI_SUCCESS;
}
