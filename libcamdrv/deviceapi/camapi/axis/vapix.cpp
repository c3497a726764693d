// VAPIX requests: parameter CGI, parameter definitions, JSON posts, SOAP envelopes.
#include "deviceapi/camapi/axis/vapix.h"

#include <json/json.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstdlib>

#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"
#include "utils/xmlutils.h"
#include "utils/textint.h"

namespace vapix {

namespace {

const char* const kAdminParamCgi = "/axis-cgi/admin/param.cgi";
const int kListTimeout = 60;
const int kUpdateTimeout = 10;
const int kXmlTimeout = 10;
const int kSoapTimeout = 120;

}  // namespace

// The whole listing of a group: a listing cut short would lose names. The camera treats
// parameter names without regard to case and lists them in its own writing
// ("root.Network.RTSP.Port" for "network.rtsp.port"); an update it refuses in part is answered
// with "# Error: ..." lines instead of "OK".
kit::KeyValPage ParamPage(const std::string& group, bool blOperator)
{
    kit::QueryBuilder list;
    list.Add("action", "list").Add("group", group);
    if (blOperator) {
        list.Add("usergroup", "operator");
    }
    return kit::KeyValPage(list.AppendTo(kAdminParamCgi), std::string(kAdminParamCgi) + "?action=update")
        .CaseFreeEnds()
        .ReplyFirstLine("OK")
        .Options(kit::RequestOptions().CredFirst(false).Timeout(kListTimeout).WholeReply())
        .WriteOptions(kit::RequestOptions().CredFirst(false).Timeout(kUpdateTimeout));
}

int GetParam(DeviceAPI& api, const std::string& name, std::string& value, bool blOperator)
{
    return kit::ParamEdit(api, ParamPage(name, blOperator)).Current(name, value);
}

int GetRtspPortParam(DeviceAPI& api, int& port)
{
    std::string value;
    const int ret = GetParam(api, "network.rtsp.port", value);
    if (ret == 0) {
        port = TextToInt(value);
    }
    return ret;
}

int GetParams(DeviceAPI& api, const std::string& group, ParamMap& params, bool blOperator,
              std::set<std::string>* listed)
{
    kit::ParamEdit edit(api, ParamPage(group, blOperator));
    const int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        if (edit.Current(kv.first, kv.second) == 0) {
            if (listed) {
                listed->insert(kv.first);
            }
        } else {
            AXISLOG(LOG_LEVEL_DEBUG, "[%s] not found\n", kv.first.c_str());
        }
    }
    return 0;
}

int SetParam(DeviceAPI& api, const std::string& name, const std::string& value)
{
    return SetParams(api, ParamMap{{name, value}});
}

int SetParams(DeviceAPI& api, const ParamMap& params)
{
    return ParamPage("").Write(api, kit::ChangeList(params.begin(), params.end()));
}

ParamMap ListedOnly(const ParamMap& params, const std::set<std::string>& listed)
{
    ParamMap out;
    for (const auto& kv : params) {
        if (listed.count(kv.first)) {
            out.insert(kv);
        }
    }
    return out;
}

void SplitXmlPath(std::string path, std::list<std::string>& names)
{
    size_t slash;
    while ((slash = path.find('/')) != std::string::npos) {
        names.push_back(path.substr(0, slash));
        path = path.substr(slash + 1);
    }
    if (!path.empty()) {
        names.push_back(path);
    }
}

std::string GetXmlProp(_xmlNode* node, const std::string& name)
{
    if (node == nullptr || name.empty()) {
        return "";
    }
    xmlChar* prop = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name.c_str()));
    if (prop == nullptr) {
        return "";
    }
    std::string value(reinterpret_cast<const char*>(prop));
    xmlFree(prop);
    return value;
}

int FindXmlDefNodes(_xmlDoc* doc, const std::list<std::string>& names, const std::string& attr1,
                    const std::string& attr2, DefList& defs)
{
    std::string xpath;
    for (const std::string& name : names) {
        xpath += "//xmlns:" + name;
    }
    xmlXPathObject* set = DPXmlUtils::GetNodeSet(doc, xpath.c_str(), "xmlns");
    if (set == nullptr) {
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    if (set->nodesetval) {
        for (int i = 0; i < set->nodesetval->nodeNr; ++i) {
            xmlNode* node = set->nodesetval->nodeTab[i];
            defs.emplace_back(GetXmlProp(node, attr1), GetXmlProp(node, attr2));
        }
    }
    xmlXPathFreeObject(set);
    return 0;
}

int GetXmlCap(DeviceAPI& api, const std::string& group, const std::string& elemPath, const std::string& attr1,
              const std::string& attr2, DefList& defs)
{
    const std::string path = kit::QueryBuilder()
                                 .Add("action", "listdefinitions")
                                 .Add("listformat", "xmlschema")
                                 .Add("group", group)
                                 .Add("usergroup", "operator")
                                 .AppendTo("axis-cgi/param.cgi");
    xmlDoc* doc = nullptr;
    int ret = api.SendHttpXmlGetPassiveAuth(path, doc, kXmlTimeout);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to SendHttpXmlGetPassiveAuth [%s]\n", path.c_str());
        if (doc) {
            xmlFreeDoc(doc);
        }
        return ret;
    }
    std::list<std::string> names;
    SplitXmlPath(elemPath, names);
    ret = FindXmlDefNodes(doc, names, attr1, attr2, defs);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Path [%s] not found!\n", elemPath.c_str());
    }
    xmlFreeDoc(doc);
    return ret;
}

int GetOneXmlDef(DeviceAPI& api, const std::string& group, const std::string& elemPath, const std::string& attr1,
                 const std::string& attr2, std::pair<std::string, std::string>& def)
{
    DefList defs;
    const int ret = GetXmlCap(api, group, elemPath, attr1, attr2, defs);
    if (ret != 0) {
        return ret;
    }
    if (defs.size() != 1) {
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    def = defs[0];
    return 0;
}

int GetXmlParamList(DeviceAPI& api, const std::string& path, const std::string& elemPath,
                    std::list<std::string>& values)
{
    xmlDoc* doc = nullptr;
    int ret = api.SendHttpXmlGetPassiveAuth(path, doc, kXmlTimeout);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_DEBUG, "SendHttpXmlGetPassiveAuth failed! [%d]\n", ret);
        if (doc) {
            xmlFreeDoc(doc);
        }
        return ret;
    }
    std::list<std::string> names;
    SplitXmlPath(elemPath, names);
    if (DPXmlUtils::FindXmlKeyLst(doc, names, values, "xmlns", false) != 0) {
        AXISLOG(LOG_LEVEL_DEBUG, "Key[%s] not found!\n", elemPath.c_str());
        ret = -1;
    }
    xmlFreeDoc(doc);
    return ret;
}

Json::Value JsonRequest(const std::string& apiVersion, const std::string& method)
{
    Json::Value req(Json::objectValue);
    req["apiVersion"] = apiVersion;
    req["method"] = method;
    return req;
}

int GetJsonParamsByPost(DeviceAPI& api, const std::string& pathWithBody, Json::Value& reply)
{
    std::string text;
    const int ret = api.SendHttpPost(pathWithBody, text, 10, true);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get GetJsonParamsByPost. [%d]\n", ret);
        return ret;
    }
    if (JsonParse(text, reply, false, false) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to parse string. [%s]\n", DeviceAPI::MaskSecrets(text, api.GetPassword()).c_str());
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    AXISLOG(LOG_LEVEL_DEBUG, "jsonResponse: %s\n", JsonWrite(reply).c_str());
    return 0;
}

std::string BuildSoapEnvelope(SOAP_HEADER_TYPE type, const std::string& body)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    text += "<s:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n";
    text += "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"\n";
    switch (type) {
    case SOAP_HEADER_VENDOR_ACTION:
        text += "xmlns:aa=\"http://www.axis.com/vapix/ws/action1\"\n";
        break;
    case SOAP_HEADER_VENDOR_EVENT:
        text += "xmlns:aev=\"http://www.axis.com/vapix/ws/event1\"\n";
        break;
    case SOAP_HEADER_ONVIF_DEVICE:
        text += "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\"\n";
        break;
    default:
        break;
    }
    text += "xmlns:tns1=\"http://www.onvif.org/ver10/topics\"\n";
    text += "xmlns:tnsaxis=\"http://www.axis.com/2009/event/topics\"\n";
    text += "xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\"\n";
    text += "xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\">\n";
    text += "<s:Body>\n";
    text += body;
    text += "</s:Body>\n";
    text += "</s:Envelope>";
    return text;
}

int SendSOAPMsg(DeviceAPI& api, SOAP_HEADER_TYPE type, const std::string& body, _xmlDoc*& reply)
{
    const std::string envelope = BuildSoapEnvelope(type, body);
    xmlDoc* request = xmlReadMemory(envelope.data(), static_cast<int>(envelope.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (request == nullptr) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to parse the SOAP envelope.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int ret = api.SendHttpXmlPost("/vapix/services", request, reply, kSoapTimeout, "", false);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "SendHttpXmlPost failed. %d\n", ret);
    }
    xmlFreeDoc(request);
    return ret;
}

namespace {

bool IsElement(const xmlNode* node, const char* ns, const std::string& localName)
{
    return node && node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
           std::string(reinterpret_cast<const char*>(node->ns->href)) == ns &&
           localName == reinterpret_cast<const char*>(node->name);
}

xmlNode* FirstElement(xmlNode* node)
{
    while (node && node->type != XML_ELEMENT_NODE) {
        node = node->next;
    }
    return node;
}

}  // namespace

_xmlNode* SoapBodyElement(_xmlDoc* reply, const std::string& ns, const std::string& localName)
{
    static const char* const kEnvelopeNs = "http://www.w3.org/2003/05/soap-envelope";
    xmlNode* root = reply ? xmlDocGetRootElement(reply) : nullptr;
    if (!IsElement(root, kEnvelopeNs, "Envelope")) {
        return nullptr;
    }
    for (xmlNode* child = FirstElement(root->children); child; child = FirstElement(child->next)) {
        if (IsElement(child, kEnvelopeNs, "Body")) {
            xmlNode* first = FirstElement(child->children);
            return IsElement(first, ns.c_str(), localName) ? first : nullptr;
        }
    }
    return nullptr;
}

std::string GetCamChannel(const std::string& driverChannel, const DeviceCap& cap, bool blZeroBased,
                          std::string& channel)
{
    if (channel.empty()) {
        channel = driverChannel;
    }
    // The image source (zero-based) and the camera number (one-based) of each view.
    static const kit::ValueMap kZeroBasedViews = kit::ValueMap::Texts({
        {"Original View", "0"},          {"Panorama", "1"},               {"Panorama(Wall)", "1"},
        {"Double Panorama", "2"},        {"Quad View", "3"},              {"View Area 1", "4"},
        {"View Area 2", "5"},            {"View Area 3", "6"},            {"View Area 4", "7"},
        {"Panorama Corner Left", "8"},   {"Panorama Corner Right", "9"},  {"Double Panorama Corner", "10"},
        {"Corridor", "11"},              {"Corridor(Wall)", "11"},        {"quad", "4"},
        {"Dual View", "2"},              {"Vertical Dual View", "3"},     {"Overview", "0"},
        {"Custom View", "1"},            {"Panoramic view", "0"},         {"10K split view [L]", "6"},
        {"10K split view [R]", "7"},
    });
    static const kit::ValueMap kOneBasedViews = kit::ValueMap::Texts({
        {"Original View", "1"},          {"Panorama", "2"},               {"Panorama(Wall)", "2"},
        {"Double Panorama", "3"},        {"Quad View", "4"},              {"View Area 1", "5"},
        {"View Area 2", "6"},            {"View Area 3", "7"},            {"View Area 4", "8"},
        {"Panorama Corner Left", "9"},   {"Panorama Corner Right", "10"}, {"Double Panorama Corner", "11"},
        {"Corridor", "12"},              {"Corridor(Wall)", "12"},        {"quad", "quad"},
        {"Dual View", "3"},              {"Vertical Dual View", "4"},     {"Overview", "1"},
        {"Custom View", "2"},            {"Panoramic view", "1"},         {"10K split view [L]", "7"},
        {"10K split view [R]", "8"},
    });
    int combined = 0;
    if ((channel == "quad" || channel == "group") && cap.GetApiSpecifiedVal("COMBINED_CH_NUM", combined)) {
        return std::to_string(blZeroBased ? combined - 1 : combined);
    }
    const std::string view = (blZeroBased ? kZeroBasedViews : kOneBasedViews).TextToCam(channel);
    if (!view.empty()) {
        return view;
    }
    if (!blZeroBased) {
        return channel;
    }
    const int64_t n = TextToInt64(channel) - 1;
    return std::to_string(n < 0 ? 0 : n);
}

bool IsFirmwareAtLeast(DeviceAPI& api, int major, int minor)
{
    std::string version;
    if (GetParam(api, "Properties.Firmware.Version", version, false) != 0) {
        return false;
    }
    const int32_t devMajor = TextToInt(version);
    const size_t dot = version.find('.');
    const int32_t devMinor = TextToInt(dot == std::string::npos ? version : version.substr(dot + 1));
    return devMajor > major || (devMajor == major && devMinor >= minor);
}

int IsKeyValueEqual(const std::string& text, const std::string& key, const std::string& expected)
{
    std::string value;
    if (!kit::FindCaseFreeEnd(text, key, value)) {
        return -1;
    }
    return value == expected ? 0 : -1;
}

}  // namespace vapix
