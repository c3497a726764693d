// HIKVISIONV2API: timed and continuous moves, home, focus, iris, and presets.
#include <libxml/tree.h>

#include "deviceapi/camapi/hikvision/psialog.h"
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"

namespace {

const char* const kPsia2PtzNs = "http://www.hikvision.com/ver10/XMLSchema";
const kit::ValueMap kPsia2SpeedMap =
    kit::ValueMap::Texts({{"1", "10"}, {"2", "20"}, {"3", "40"}, {"4", "60"}, {"5", "100"}});

// A document of the root in the vendor's namespace with the children's texts.
std::shared_ptr<xmlDoc> Psia2PtzDoc(const char* root, const std::vector<std::pair<const char*, std::string>>& values)
{
    std::shared_ptr<xmlDoc> doc = kit::XmlNewDoc(root, kPsia2PtzNs, "1.0");
    xmlNode* node = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!node) {
        return nullptr;
    }
    for (const auto& v : values) {
        xmlNode* child = kit::XmlAppendChild(node, v.first, v.second);
        if (!child) {
            return nullptr;
        }
        if (std::string(v.first) == "Momentary" && !kit::XmlAppendChild(child, "duration", "1000")) {
            return nullptr;
        }
    }
    return doc;
}

// The move document with the vector's texts.
std::shared_ptr<xmlDoc> Psia2MoveDoc(const HIKVISIONV2API::KeyMap& v, bool blMomentary)
{
    std::vector<std::pair<const char*, std::string>> values = {
        {"pan", v.at("pan")}, {"tilt", v.at("tilt")}, {"zoom", v.at("zoom")}};
    if (blMomentary) {
        values.push_back({"Momentary", ""});
    }
    return Psia2PtzDoc("PTZData", values);
}

}  // namespace

int HIKVISIONV2API::FillPTZVector(int cmd, const std::string& speed, KeyMap& values)
{
    const std::string neg = "-" + speed;
    struct Row {
        int cmd;
        const std::string* pan;
        const std::string* tilt;
        const std::string* zoom;
    };
    static const std::string zero = "0";
    const Row rows[] = {{1, &speed, &zero, &zero}, {5, &speed, &speed, &zero}, {9, &zero, &speed, &zero},
                        {13, &neg, &speed, &zero}, {17, &neg, &zero, &zero},   {21, &neg, &neg, &zero},
                        {25, &zero, &neg, &zero},  {29, &speed, &neg, &zero},  {34, &zero, &zero, &speed},
                        {35, &zero, &zero, &neg}};
    for (const Row& r : rows) {
        if (r.cmd == cmd) {
            values = {{"pan", *r.pan}, {"tilt", *r.tilt}, {"zoom", *r.zoom}};
            return 0;
        }
    }
    return -1;
}

std::string HIKVISIONV2API::SpeedLevelToText(int level)
{
    return kPsia2SpeedMap.TextToCam(std::to_string(level));
}

int HIKVISIONV2API::GetPresetIdOffset(int n) const
{
    if (!m_DevCap.IsApiSpecified("SKIP_BUILTIN_PRESETS") || n <= 32) {
        return 0;
    }
    return n <= 78 ? 13 : n == 79 ? 16 : 29;
}

std::string HIKVISIONV2API::BuildPTZPresetXml(int id, const std::string& name)
{
    std::shared_ptr<xmlDoc> doc = kit::XmlNewDoc("PTZPreset");
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root || !kit::XmlAppendChild(root, "enabled", "true") || !kit::XmlAppendChild(root, "id", std::to_string(id)) ||
        !kit::XmlAppendChild(root, "presetName", name)) {
        return "";
    }
    return kit::XmlDocText(doc.get());
}

int HIKVISIONV2API::LensPTZ(int cmd, int /*option*/)
{
    if (IsPTZValid(cmd, -1) != 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    int ret = 0;
    std::shared_ptr<xmlDoc> doc;
    std::string path;
    if (cmd == 33) {
        if (SendHttpPut("/ISAPI/PTZCtrl/channels/1/homeposition/goto", 10, "", "") != 0) {
            PSIA2LOG(LOG_LEVEL_INFO, "Failed to put command.\n");
            return RET_CAMAPI_CONNECT_FAIL;
        }
        return 0;
    } else if (cmd == 36 || cmd == 37) {
        if ((ret = SetParam("/Image/channels/1/Exposure", "ExposureType", "manual")) != 0) {
            return ret;
        }
        doc = Psia2PtzDoc("IrisData", {{"iris", cmd == 36 ? "60" : "-60"}});
        path = "/PSIA/System/Video/inputs/channels/1/iris";
    } else if (cmd == 38 || cmd == 39) {
        if ((ret = SetParam("/Image/channels/1/Focus", "FocusStyle", "MANUAL")) != 0) {
            return ret;
        }
        doc = Psia2PtzDoc("FocusData", {{"focus", cmd == 38 ? "-60" : "60"}});
        path = "/PSIA/System/Video/inputs/channels/1/focus";
    } else if (cmd == 40) {
        return SetParam("/Image/channels/1/Focus", "FocusStyle", "AUTO");
    } else {
        KeyMap vector;
        if (FillPTZVector(cmd, "20", vector) != 0) {
            return RET_CAMAPI_INVALID_PARAM;
        }
        doc = Psia2MoveDoc(vector, true);
        path = "/PTZCtrl/channels/1/momentary";
    }
    return doc ? kit::PutXmlDoc(*this, path, doc.get(), 10) : RET_CAMAPI_FAIL;
}

int HIKVISIONV2API::SendContinuousMove(int cmd, const std::string& speed)
{
    if (IsPTZValid(cmd, m_RecStm.StmNo) != 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    KeyMap vector;
    if (FillPTZVector(cmd, speed, vector) != 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::shared_ptr<xmlDoc> doc = Psia2MoveDoc(vector, false);
    if (!doc) {
        return RET_CAMAPI_FAIL;
    }
    return kit::PutXmlDoc(*this, "/PTZCtrl/channels/" + std::to_string(GetChannelIdByView(m_Channel, false)) + "/continuous",
                          doc.get(), 10);
}

int HIKVISIONV2API::LensPTZStart(int cmd, int /*option*/)
{
    return SendContinuousMove(cmd, "60");
}

int HIKVISIONV2API::LensPTZSpeedStart(int cmd, int speed, int /*option*/)
{
    const std::string text = SpeedLevelToText(speed);
    return text.empty() ? RET_CAMAPI_INVALID_PARAM : SendContinuousMove(cmd, text);
}

int HIKVISIONV2API::LensPTZStop(int cmd, int /*option*/)
{
    if (IsPTZValid(cmd, m_RecStm.StmNo) != 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::shared_ptr<xmlDoc> doc = Psia2MoveDoc({{"pan", "0"}, {"tilt", "0"}, {"zoom", "0"}}, false);
    if (!doc) {
        return RET_CAMAPI_FAIL;
    }
    return kit::PutXmlDoc(*this, "/PTZCtrl/channels/" + std::to_string(GetChannelIdByView(m_Channel, false)) + "/continuous",
                          doc.get(), 10);
}

int HIKVISIONV2API::SetPreset(int pos, std::string name)
{
    const int offset = GetPresetIdOffset(pos + 1);
    int ret = CheckPresetNo(pos, m_DevCap.GetPresetCnt());
    if (ret != 0) {
        return ret;
    }
    const int id = pos + 1 + offset;
    std::shared_ptr<xmlDoc> doc = kit::XmlParse(BuildPTZPresetXml(id, name));
    return doc ? kit::PutXmlDoc(*this, "/PTZCtrl/channels/1/presets/" + std::to_string(id), doc.get(), 10)
               : RET_CAMAPI_RESPONSE_ERROR;
}

int HIKVISIONV2API::LensPreset(int pos, std::string name)
{
    const int offset = GetPresetIdOffset(pos + 1);
    int ret = CheckPresetNo(pos, m_DevCap.GetPresetCnt());
    if (ret != 0) {
        return ret;
    }
    const int id = pos + 1 + offset;
    std::shared_ptr<xmlDoc> doc = kit::XmlParse(BuildPTZPresetXml(id, name));
    return doc ? kit::PutXmlDoc(*this, "/PTZCtrl/channels/1/presets/" + std::to_string(id) + "/goto", doc.get(), 10)
               : RET_CAMAPI_RESPONSE_ERROR;
}
