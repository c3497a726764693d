// Media 2: on-screen displays, exchanged with the driver as JSON in the form of the camera's
// OSDs elements, so that it can change single settings and send the rest back as reported.
// Every text taken back from the camera is escaped on its way into a request.
#include <libxml/entities.h>
#include <libxml/tree.h>

#include "utils/dputils.h"
#include "onvif/media/onvifmedia2service.h"
#include "onvif/media/onvifmedia2servicehelp.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "utils/xmlutils.h"

using OnvifMedia2Help::Body;

namespace {

std::string EscapeText(const std::string& text)
{
    xmlChar* enc = xmlEncodeSpecialChars(nullptr, reinterpret_cast<const xmlChar*>(text.c_str()));
    std::string out = enc ? reinterpret_cast<const char*>(enc) : "";
    xmlFree(enc);
    return out;
}

std::string Open(const char* name, const char* ns)
{
    return std::string("<") + name + " xmlns=\"" + ns + "\">";
}

}  // namespace

std::string OnvifMedia2Service::GenOSDXmlString(OSD_TYPE type, const std::string& confTok, const std::string& osdTok,
                                                Json::Value& osd)
{
    const char* op = type == OSD_TYPE_CREATE ? "CreateOSD" : "SetOSD";
    std::string xml = Open(op, OnvifNs::kMedia2);
    xml += "<OSD token=\"" + EscapeText(osdTok.empty() ? confTok + "_0" : osdTok) + "\">";
    xml += Open("VideoSourceConfigurationToken", OnvifNs::kSchema) + EscapeText(confTok) +
           "</VideoSourceConfigurationToken>";
    xml += Open("Type", OnvifNs::kSchema) + "Text</Type>";

    bool missing = false;
    Json::Value& posType = GetJsonValueByPath(osd, "Position.Type", missing, true);
    // A Type found on a description of another shape (an array, a text Position) is no
    // position.
    if (!missing && !posType.isNull() && osd.isObject() && osd["Position"].isObject()) {
        const std::string typeText = posType.isString() ? posType.asString() : std::string();
        xml += Open("Position", OnvifNs::kSchema) + "<Type>" + EscapeText(typeText) + "</Type>";
        if (typeText == "Custom") {
            Json::Value& pos = GetJsonValueByPath(osd, "Position.Pos", missing, true);
            if (!missing && !pos.isNull()) {
                const std::string attrs = DPXmlUtils::ExtractJsonXmlAttr(pos);
                if (!attrs.empty()) {
                    xml += "<Pos " + attrs + "/>";
                }
            }
        }
        xml += "</Position>";
    }

    GetJsonValueByPath(osd, "TextString.Type", missing, true);
    // Only an object can carry the schema declaration (a description of another shape is
    // left out rather than failing on it).
    if (!missing && osd.isObject() && osd["TextString"].isObject()) {
        Json::Value& text = osd["TextString"];
        if (!text["_xmlAttr"].isObject()) {
            text["_xmlAttr"] = Json::Value(Json::objectValue);
        }
        text["_xmlAttr"]["xmlns"] = OnvifNs::kSchema;
        xml += DPXmlUtils::JsonNodeToXmlString(text, "TextString");
    }
    xml += std::string("</OSD></") + op + ">";
    return xml;
}

int OnvifMedia2Service::SetOSD(const std::string& confTok, const std::string& osdTok, Json::Value& osd)
{
    return SendChange(GenOSDXmlString(OSD_TYPE_SET, confTok, osdTok, osd), "Send <SetOSD> SOAP xml failed. [%d]\n",
                      __func__);
}

int OnvifMedia2Service::CreateOSD(const std::string& confTok, Json::Value& osd)
{
    return SendChange(GenOSDXmlString(OSD_TYPE_CREATE, confTok, "", osd), "Send <CreateOSD> SOAP xml failed. [%d]\n",
                      __func__);
}

int OnvifMedia2Service::GetOSDs(const std::string& confTok, Json::Value& osds)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(Body("GetOSDs", {{"ConfigurationToken", confTok}}), doc, 10,
                             "Send <GetOSDs> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    Json::Value json;
    const bool found =
        OnvifMedia2Help::FirstNodeJson(*this, doc, "//tr2:GetOSDsResponse", "Cannot find source node. path = %s\n", json);
    xmlFreeDoc(doc);
    if (!found) {
        return RET_ONVIFSOAP_REPLY_ERR;
    }
    osds = ArrayFormatData(json["OSDs"]);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifMedia2Service::GetOSDOptions(const std::string& confTok, Json::Value& options)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(Body("GetOSDOptions", {{"ConfigurationToken", confTok}}), doc, 10,
                             "Send <GetOSDOptions> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    OnvifMedia2Help::FirstNodeJson(*this, doc, "//tr2:GetOSDOptionsResponse", "Cannot find source node. path = %s\n", options);
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifMedia2Service::DeleteOSD(const std::string& osdTok)
{
    return SendChange(Body("DeleteOSD", {{"OSDToken", osdTok}}), "Send <DeleteOSD> SOAP xml failed. [%d]\n", __func__);
}
