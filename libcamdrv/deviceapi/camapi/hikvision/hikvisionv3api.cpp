// HIKVISIONV3API: construction, connection test, model, restart and the key-frame interval.
#include "deviceapi/camapi/hikvision/hikvisionv3api.h"

#include <libxml/tree.h>

#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/kit/xmldocedit.h"
#include "owhttp.h"

OW_DRIVER(hikvisionv3, HIKVISIONV3API, NewTlsForm);

namespace {

const char* const kDeviceInfo = "/ISAPI/System/deviceInfo";

}  // namespace

HIKVISIONV3API::HIKVISIONV3API(const std::string& host, int port, const std::string& user,
                               const std::string& password, const std::string& channel, DeviceCap& cap,
                               bool blOverSsl)
    : DeviceAPI(host, port, user, password, channel, true, blOverSsl)
{
    m_DevCap = cap;
}

HIKVISIONV3API::~HIKVISIONV3API()
{
    m_AudioOutClient.reset();
}

int HIKVISIONV3API::TestConn()
{
    std::string name;
    const int ret = GetParam(kDeviceInfo, "DeviceInfo/deviceName", name);
    // An ISAPI device-information document without a name still names an ISAPI camera.
    return ret == RET_CAMAPI_KEY_NOT_FOUND ? 0 : ret;
}

int HIKVISIONV3API::GetModel(std::string& model)
{
    std::string value;
    const int ret = GetParam(kDeviceInfo, "DeviceInfo/model", value);
    if (ret == 0) {
        model = value;
    }
    return ret;
}

int HIKVISIONV3API::RestartCam()
{
    std::shared_ptr<xmlDoc> doc(xmlNewDoc(BAD_CAST "1.0"), xmlFreeDoc);
    xmlNode* root = doc ? xmlNewDocNode(doc.get(), nullptr, BAD_CAST "Reboot", nullptr) : nullptr;
    if (!root) {
        HIKLOG(LOG_LEVEL_INFO, "XML doc generate error!\n");
        return RET_CAMAPI_FAIL;
    }
    xmlDocSetRootElement(doc.get(), root);
    const int ret = kit::PutXmlDoc(*this, "/ISAPI/System/reboot", doc.get(), 10);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Reboot failed!\n");
    }
    return ret;
}

int HIKVISIONV3API::RestartCamAndWait()
{
    return kit::RestartAndWait([this] { return RestartCam(); }, kit::WaitAfterChange(m_DevCap.GetActivateTime()));
}

int HIKVISIONV3API::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}
