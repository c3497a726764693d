// HIKVISIONV2API: construction, the document helpers, connection test, model, restart and the
// key-frame interval.
#include "deviceapi/camapi/hikvision/psiav2api.h"

#include <libxml/tree.h>

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"

OW_DRIVER(hikvisionv2, HIKVISIONV2API, NewCommonForm);

namespace {

const char* const kPsia2DeviceInfo = "/System/deviceInfo";

// The text of the key: from the root element, else the last element with text anywhere in the
// document (a one-name key such as "triggering" names an element below the root).
bool Psia2Find(const kit::XmlDocEdit& doc, const std::string& key, std::string& text)
{
    if (doc.Get(key, text) && !text.empty()) {
        return true;
    }
    std::vector<std::string> all;
    if (doc.GetAll(key, all) && !all.empty()) {
        text = all.back();
    }
    return !text.empty();
}

// Sets every element at the key (from the root, else anywhere); adds the missing elements when
// none matches. False when the key can neither be found nor added.
bool Psia2Set(kit::XmlDocEdit& doc, const std::string& key, const std::string& value)
{
    if (doc.Set(key, value)) {
        return true;
    }
    const std::vector<xmlNode*> nodes = kit::XmlFindAnywhere(doc.Doc(), key);
    for (xmlNode* node : nodes) {
        kit::XmlSetText(node, value);
    }
    return !nodes.empty() || doc.SetOrAdd(key, value);
}

}  // namespace

HIKVISIONV2API::HIKVISIONV2API(const std::string& host, int port, const std::string& user,
                               const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

HIKVISIONV2API::~HIKVISIONV2API() = default;

int HIKVISIONV2API::GetParam(const std::string& path, const std::string& key, std::string& value)
{
    kit::XmlDocEdit doc(*this, path);
    const int ret = doc.Read();
    if (ret != 0) {
        return ret;
    }
    std::string text;
    if (Psia2Find(doc, key, text)) {
        value = text;
    }
    return value.empty() ? RET_CAMAPI_KEY_NOT_FOUND : 0;
}

int HIKVISIONV2API::SetParam(const std::string& path, const std::string& key, const std::string& value)
{
    return SetParams(path, KeyMap{{key, value}});
}

int HIKVISIONV2API::GetParams(const std::string& path, KeyMap& keys)
{
    kit::XmlDocEdit doc(*this, path);
    const int ret = doc.Read();
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : keys) {
        std::string text;
        if (Psia2Find(doc, kv.first, text)) {
            kv.second = text;
        }
    }
    return 0;
}

int HIKVISIONV2API::SetParams(const std::string& path, const KeyMap& keys)
{
    kit::XmlDocEdit doc(*this, path);
    const int ret = doc.Read();
    if (ret != 0) {
        return ret;
    }
    for (const auto& kv : keys) {
        if (!Psia2Set(doc, kv.first, kv.second)) {
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    return doc.WriteAlways();
}

int HIKVISIONV2API::TestConn()
{
    std::string name;
    const int ret = GetParam(kPsia2DeviceInfo, "DeviceInfo/deviceName", name);
    // A device-information document without a name still answers as this camera.
    return ret == RET_CAMAPI_KEY_NOT_FOUND ? 0 : ret;
}

int HIKVISIONV2API::GetModel(std::string& model)
{
    return GetParam(kPsia2DeviceInfo, "DeviceInfo/model", model);
}

int HIKVISIONV2API::RestartCam()
{
    std::shared_ptr<xmlDoc> doc = kit::XmlNewDoc("Reboot");
    return doc ? kit::PutXmlDoc(*this, "/System/reboot", doc.get(), 10) : RET_CAMAPI_RESPONSE_ERROR;
}

int HIKVISIONV2API::RestartAndWait()
{
    const int ret = RestartCam();
    kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    return ret;
}

int HIKVISIONV2API::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}
