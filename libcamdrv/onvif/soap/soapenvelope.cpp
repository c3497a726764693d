#include "onvif/soap/soapenvelope.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <vector>

#include "onvif/soap/onvifxml.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

namespace {

const char* const kMessageId = "urn:uuid:cdc532df-40ca-4750-bafb-4ffbaa9a30f1";

const xmlChar* EnvX(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const xmlChar* EnvX(const std::string& s) { return EnvX(s.c_str()); }

void NewLine(xmlNodePtr parent) { xmlAddChild(parent, xmlNewDocText(parent->doc, EnvX("\n"))); }

xmlNodePtr Elem(xmlNodePtr parent, xmlNsPtr ns, const char* name, const std::string& text)
{
    return xmlNewTextChild(parent, ns, EnvX(name), text.empty() ? nullptr : EnvX(text));
}

// Envelope document with the SOAP namespace as "s" on the root.
struct Envelope {
    xmlDocPtr doc = xmlNewDoc(EnvX("1.0"));
    xmlNodePtr root = nullptr;
    xmlNsPtr s = nullptr;

    Envelope()
    {
        root = xmlNewDocNode(doc, nullptr, EnvX("Envelope"), nullptr);
        xmlDocSetRootElement(doc, root);
        s = xmlNewNs(root, EnvX(OnvifNs::kSoapEnv), EnvX("s"));
        xmlSetNs(root, s);
    }
    ~Envelope() { xmlFreeDoc(doc); }
    Envelope(const Envelope&) = delete;
    Envelope& operator=(const Envelope&) = delete;
};

// Declares a namespace, refusing a prefix that is no XML name (it is written out unescaped).
void DeclareNs(xmlNodePtr node, const std::string& prefix, const std::string& uri)
{
    if (xmlValidateNCName(EnvX(prefix), 0) != 0) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO,
              "Invalid namespace prefix [%s] not declared.\n", prefix.c_str());
        return;
    }
    xmlNewNs(node, EnvX(uri), EnvX(prefix));
}

// The WS-Security block, followed by a line feed.
void AddSecurity(xmlNodePtr header, const WSSE_USERNAME& token)
{
    xmlNodePtr sec = xmlNewChild(header, nullptr, EnvX("Security"), nullptr);
    xmlNsPtr wsse = xmlNewNs(sec, EnvX(OnvifNs::kWsse), EnvX("wsse"));
    xmlNsPtr wsu = xmlNewNs(sec, EnvX(OnvifNs::kWsu), EnvX("wsu"));
    xmlSetNs(sec, wsse);
    NewLine(sec);
    xmlNodePtr ut = xmlNewChild(sec, wsse, EnvX("UsernameToken"), nullptr);
    NewLine(ut);
    Elem(ut, wsse, "Username", token.strUsername);
    NewLine(ut);
    xmlNodePtr pw = Elem(ut, wsse, "Password", token.strPasswordDigest);
    xmlSetProp(pw, EnvX("Type"), EnvX(OnvifNs::kPasswordDigest));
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
    xmlNodePtr b = xmlNewChild(env.root, env.s, EnvX("Body"), nullptr);
    xmlNewNs(b, EnvX(OnvifNs::kXsi), EnvX("xsi"));
    xmlNewNs(b, EnvX(OnvifNs::kXsd), EnvX("xsd"));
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
        xmlNodePtr header = xmlNewChild(env.root, env.s, EnvX("Header"), nullptr);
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
    xmlNsPtr a = xmlNewNs(env.root, EnvX(OnvifNs::kWsa), EnvX("a"));
    xmlNewNs(env.root, EnvX(OnvifNs::kWsnt), EnvX("wsnt"));
    for (const auto& pair : info.listNsPair) {
        DeclareNs(env.root, pair.first, pair.second);
    }
    NewLine(env.root);

    xmlNodePtr header = xmlNewNode(env.s, EnvX("Header"));
    bool any = false;
    NewLine(header);
    if (!info.strAction.empty()) {
        xmlNodePtr action = Elem(header, a, "Action", info.strAction);
        xmlSetNsProp(action, env.s, EnvX("mustUnderstand"), EnvX("1"));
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
            xmlSetNsProp(sub, a, EnvX("IsReferenceParameter"), EnvX("true"));
        } else {
            xmlNodePtr sub = Elem(header, nullptr, "SubscriptionId", id);
            xmlSetNsProp(sub, a, EnvX("IsReferenceParameter"), EnvX("true"));
            xmlSetNs(sub, xmlNewNs(sub, EnvX(idNs), nullptr));
        }
        NewLine(header);
        any = true;
    }
    if (!info.strTo.empty()) {
        xmlNodePtr to = Elem(header, a, "To", info.strTo);
        xmlSetNsProp(to, env.s, EnvX("mustUnderstand"), EnvX("1"));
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
                     xmlStrEqual(body->ns->href, EnvX(OnvifNs::kSoapEnv)))) {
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
            xmlAddChild(n, xmlNewDocText(doc, EnvX("")));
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
