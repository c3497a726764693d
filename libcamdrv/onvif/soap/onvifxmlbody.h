// Builds the body of one ONVIF request as a libxml2 tree and writes it out as compact text
// without an XML declaration. Element text and attribute values are escaped by libxml2, so a
// name, token or host from the recorder or the camera cannot add markup to a request.
//
//   OnvifXmlBody body("SetNTP", OnvifNs::kDevice);      // <SetNTP xmlns="...device/wsdl">
//   body.Add(body.Root(), "FromDHCP", "false");          // child in the same namespace
//   xmlNodePtr m = body.Add(body.Root(), "NTPManual");
//   body.AddSchema(m, "Type", "DNS");                    // <Type xmlns="...ver10/schema">
//   std::string text = body.Text();
#pragma once

#include <libxml/tree.h>

#include <string>

class OnvifXmlBody {
public:
    // The root element, with `ns` as its default namespace (none when empty).
    OnvifXmlBody(const char* rootName, const std::string& ns);
    ~OnvifXmlBody();
    OnvifXmlBody(const OnvifXmlBody&) = delete;
    OnvifXmlBody& operator=(const OnvifXmlBody&) = delete;

    xmlNodePtr Root() const { return m_Root; }
    // A child in the parent's namespace; `text` becomes its escaped content.
    xmlNodePtr Add(xmlNodePtr parent, const char* name, const std::string& text = "");
    // A child that declares the ONVIF schema namespace as its own default namespace.
    xmlNodePtr AddSchema(xmlNodePtr parent, const char* name, const std::string& text = "");
    // Sets an attribute (escaped).
    void Attr(xmlNodePtr node, const char* name, const std::string& value);
    // The body as compact text.
    std::string Text() const;

private:
    xmlDocPtr m_Doc;
    xmlNodePtr m_Root;
};
