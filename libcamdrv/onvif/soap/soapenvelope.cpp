#include "onvif/soap/soapenvelope.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <vector>

#include "onvif/soap/onvifxml.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

namespace {

const char* const kMessageId = "urn:uuid:cdc532df-40ca-4750-bafb-4ffbaa9a30f1";

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const xmlChar* X(const std::string& s) { return X(s.c_str()); }

void NewLine(xmlNodePtr parent) { xmlAddChild(parent, xmlNewDocText(parent->doc, X("\n"))); }

xmlNodePtr Elem(xmlNodePtr parent, xmlNsPtr ns, const char* name, const std::string& text)
{
    return xmlNewTextChild(parent, ns, X(name), text.empty() ? nullptr : X(text));
}

// Envelope document with the SOAP namespace as "s" on the root.
struct Envelope {
    xmlDocPtr doc = xmlNewDoc(X("1.0"));
    xmlNodePtr root = nullptr;
    xmlNsPtr s = nullptr;

    Envelope()
    {
        root = xmlNewDocNode(doc, nullptr, X("Envelope"), nullptr);
        xmlDocSetRootElement(doc, root);
        s = xmlNewNs(root, X(OnvifNs::kSoapEnv), X("s"));
        xmlSetNs(root, s);
    }
    ~Envelope() { xmlFreeDoc(doc); }
    Envelope(const Envelope&) = delete;
    Envelope& operator=(const Envelope&) = delete;
};

// Declares a namespace, refusing a prefix that is no XML name (it is written out unescaped).
void DeclareNs(xmlNodePtr node, const std::string& prefix, const std::string& uri)
{
    if (xmlValidateNCName(X(prefix), 0) != 0) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO,
              "Invalid namespace prefix [%s] not declared.\n", prefix.c_str());
        return;
    }
    xmlNewNs(node, X(uri), X(prefix));
}

// The WS-Security block, followed by a line feed.
void AddSecurity(xmlNodePtr header, const WSSE_USERNAME& token)
{
    xmlNodePtr sec = xmlNewChild(header, nullptr, X("Security"), nullptr);
    xmlNsPtr wsse = xmlNewNs(sec, X(OnvifNs::kWsse), X("wsse"));
    xmlNsPtr wsu = xmlNewNs(sec, X(OnvifNs::kWsu), X("wsu"));
    xmlSetNs(sec, wsse);
    NewLine(sec);
    xmlNodePtr ut = xmlNewChild(sec, wsse, X("UsernameToken"), nullptr);
    NewLine(ut);
    Elem(ut, wsse, "Username", token.strUsername);
    NewLine(ut);
    xmlNodePtr pw = Elem(ut, wsse, "Password", token.strPasswordDigest);
    xmlSetProp(pw, X("Type"), X(OnvifNs::kPasswordDigest));
    NewLine(ut);
    Elem(ut, wsse, "Nonce", token.strNonce);
    NewLine(ut);
    Elem(ut, wsu, "Created", token.strCreated);
    NewLine(ut);
    NewLine(sec);
    NewLine(header);
}

// s:Body with its declarations and the parsed body; false when the body is not well-formed.
bool AddBody(Envelope& env, const std::string& body, const std::string& bodyNs)
{
    xmlNodePtr b = xmlNewChild(env.root, env.s, X("Body"), nullptr);
    xmlNewNs(b, X(OnvifNs::kXsi), X("xsi"));
    xmlNewNs(b, X(OnvifNs::kXsd), X("xsd"));
    if (!bodyNs.empty()) {
        const std::string probe = "<x " + bodyNs + "/>";
        xmlDocPtr decl = xmlReadMemory(probe.data(), static_cast<int>(probe.size()), nullptr,
                                       "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR |
                                                    XML_PARSE_NOWARNING);
        xmlNodePtr x = decl ? xmlDocGetRootElement(decl) : nullptr;
        if (!x) {
            OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO,
                  "Invalid Body namespace declarations [%s].\n", bodyNs.c_str());
        }
        for (xmlNsPtr ns = x ? x->nsDef : nullptr; ns; ns = ns->next) {
            xmlNewNs(b, ns->href, ns->prefix);
        }
        xmlFreeDoc(decl);
    }
    NewLine(b);
    if (!body.empty()) {
        xmlNodePtr list = nullptr;
        const xmlParserErrors err = xmlParseInNodeContext(
            b, body.data(), static_cast<int>(body.size()),
            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING, &list);
        if (err != XML_ERR_OK || !list) {
            xmlFreeNodeList(list);
            return false;  // the service base logs the body, masked
        }
        xmlAddChildList(b, list);
    }
    NewLine(env.root);
    return true;
}

std::string Serialize(Envelope& env)
{
    xmlChar* out = nullptr;
    int len = 0;
    xmlDocDumpFormatMemoryEnc(env.doc, &out, &len, "utf-8", 0);
    std::string text(reinterpret_cast<const char*>(out), len > 0 ? static_cast<size_t>(len) : 0);
    xmlFree(out);
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();  // nothing follows the envelope's end tag
    }
    return text;
}

}  // namespace

std::string BuildSoapEnvelope(const std::string& body, const WSSE_USERNAME* token,
                              const std::string& bodyNs)
{
    Envelope env;
    NewLine(env.root);
    if (token) {
        xmlNodePtr header = xmlNewChild(env.root, env.s, X("Header"), nullptr);
        NewLine(header);
        AddSecurity(header, *token);
        NewLine(env.root);
    }
    return AddBody(env, body, bodyNs) ? Serialize(env) : std::string();
}

std::string BuildSoapEnvelope(const std::string& body, const OVF_HEADER_INFO& info,
                              const WSSE_USERNAME* token)
{
    Envelope env;
    xmlNsPtr a = xmlNewNs(env.root, X(OnvifNs::kWsa), X("a"));
    xmlNewNs(env.root, X(OnvifNs::kWsnt), X("wsnt"));
    for (const auto& pair : info.listNsPair) {
        DeclareNs(env.root, pair.first, pair.second);
    }
    NewLine(env.root);

    xmlNodePtr header = xmlNewNode(env.s, X("Header"));
    bool any = false;
    NewLine(header);
    if (!info.strAction.empty()) {
        xmlNodePtr action = Elem(header, a, "Action", info.strAction);
        xmlSetNsProp(action, env.s, X("mustUnderstand"), X("1"));
        NewLine(header);
        Elem(header, a, "MessageID", kMessageId);
        NewLine(header);
        xmlNodePtr reply = Elem(header, a, "ReplyTo", "");
        NewLine(reply);
        Elem(reply, a, "Address", OnvifNs::kWsaAnonymous);
        NewLine(reply);
        NewLine(header);
        any = true;
    }
    if (token) {
        AddSecurity(header, *token);
        any = true;
    }
    const std::string& id = info.strSubscriptionId;
    const std::string& idNs = info.strSubscriptionIdNs;
    if (!id.empty() && !idNs.empty() && id != "@UNKNOWN@" && idNs != "@UNKNOWN@") {
        if (idNs == OnvifNs::kWsa) {
            xmlNodePtr sub = Elem(header, a, "SubscriptionId", id);
            xmlSetNsProp(sub, a, X("IsReferenceParameter"), X("true"));
        } else {
            xmlNodePtr sub = Elem(header, nullptr, "SubscriptionId", id);
            xmlSetNsProp(sub, a, X("IsReferenceParameter"), X("true"));
            xmlSetNs(sub, xmlNewNs(sub, X(idNs), nullptr));
        }
        NewLine(header);
        any = true;
    }
    if (!info.strTo.empty()) {
        xmlNodePtr to = Elem(header, a, "To", info.strTo);
        xmlSetNsProp(to, env.s, X("mustUnderstand"), X("1"));
        NewLine(header);
        any = true;
    }
    if (any) {
        xmlAddChild(env.root, header);
        NewLine(env.root);
    } else {
        xmlFreeNode(header);
    }
    if (!AddBody(env, body, "")) {
        return std::string();
    }
    if (SoapEmptyEndTags::Active()) {
        KeepSoapBodyEndTags(env.doc);
    }
    return Serialize(env);
}

namespace {
thread_local bool t_blEmptyEndTags = false;
}  // namespace

SoapEmptyEndTags::SoapEmptyEndTags() : m_blPrev(t_blEmptyEndTags) { t_blEmptyEndTags = true; }

SoapEmptyEndTags::~SoapEmptyEndTags() { t_blEmptyEndTags = m_blPrev; }

bool SoapEmptyEndTags::Active() { return t_blEmptyEndTags; }

void KeepSoapBodyEndTags(xmlDocPtr doc)
{
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc) : nullptr;
    xmlNodePtr body = root ? OnvifXml::FirstElement(root->children) : nullptr;
    while (body && !(OnvifXml::LocalName(body) == "Body" && body->ns && body->ns->href &&
                     xmlStrEqual(body->ns->href, X(OnvifNs::kSoapEnv)))) {
        body = OnvifXml::NextElement(body);
    }
    // Depth first over the elements below s:Body.
    std::vector<xmlNodePtr> todo;
    for (xmlNodePtr c = body ? OnvifXml::FirstElement(body->children) : nullptr; c;
         c = OnvifXml::NextElement(c)) {
        todo.push_back(c);
    }
    while (!todo.empty()) {
        xmlNodePtr n = todo.back();
        todo.pop_back();
        if (!n->children) {
            xmlAddChild(n, xmlNewDocText(doc, X("")));
            continue;
        }
        for (xmlNodePtr c = OnvifXml::FirstElement(n->children); c; c = OnvifXml::NextElement(c)) {
            todo.push_back(c);
        }
    }
}

void RemoveSoapSecurity(xmlDocPtr& doc)
{
    if (!doc) {
        return;
    }
    xmlXPathObjectPtr set = OnvifXml::GetXmlNodeSet(doc, "//wsse:Security", false);
    if (!set) {
        return;
    }
    xmlNodePtr node = set->nodesetval->nodeTab[0];
    xmlXPathFreeObject(set);
    xmlUnlinkNode(node);
    xmlFreeNode(node);
}
