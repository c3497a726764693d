#include "onvif/soap/onvifxmlbody.h"

#include "onvif/soap/onvifxmlns.h"

namespace {
const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
}  // namespace

OnvifXmlBody::OnvifXmlBody(const char* rootName, const std::string& ns)
    : m_Doc(xmlNewDoc(X("1.0"))), m_Root(xmlNewDocNode(m_Doc, nullptr, X(rootName), nullptr))
{
    xmlDocSetRootElement(m_Doc, m_Root);
    if (!ns.empty()) {
        xmlSetNs(m_Root, xmlNewNs(m_Root, X(ns.c_str()), nullptr));
    }
}

OnvifXmlBody::~OnvifXmlBody() { xmlFreeDoc(m_Doc); }

xmlNodePtr OnvifXmlBody::Add(xmlNodePtr parent, const char* name, const std::string& text)
{
    return xmlNewTextChild(parent, parent->ns, X(name), text.empty() ? nullptr : X(text.c_str()));
}

xmlNodePtr OnvifXmlBody::AddSchema(xmlNodePtr parent, const char* name, const std::string& text)
{
    xmlNodePtr child = Add(parent, name, text);
    xmlSetNs(child, xmlNewNs(child, X(OnvifNs::kSchema), nullptr));
    return child;
}

void OnvifXmlBody::Attr(xmlNodePtr node, const char* name, const std::string& value)
{
    xmlSetProp(node, X(name), X(value.c_str()));
}

std::string OnvifXmlBody::Text() const
{
    std::string out;
    xmlBufferPtr buf = xmlBufferCreate();
    if (buf && xmlNodeDump(buf, m_Doc, m_Root, 0, 0) >= 0) {
        out.assign(reinterpret_cast<const char*>(xmlBufferContent(buf)),
                   static_cast<size_t>(xmlBufferLength(buf)));
    }
    xmlBufferFree(buf);
    return out;
}
