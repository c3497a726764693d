#include "onvif/soap/onvifservicebase.h"

#include <json/json.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>

#include "deviceapi/deviceapi.h"
#include "deviceapi/retcamapi.h"
#include "onvif/soap/onvifsoaptransport.h"
#include "onvif/soap/onvifxmlns.h"
#include "onvif/soap/soapenvelope.h"
#include "owdebuglog.h"

#define SLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace {

// The error subcodes that mean "these credentials are refused", by namespace and local name.
bool IsAuthFaultSubcode(xmlNodePtr valueNode, const std::string& subcode)
{
    if (subcode == "ter:NotAuthorized" || subcode == "wsse:FailedAuthentication") {
        return true;
    }
    const size_t colon = subcode.find(':');
    if (!valueNode || colon == std::string::npos) {
        return false;
    }
    const std::string prefix = subcode.substr(0, colon);
    const std::string local = subcode.substr(colon + 1);
    xmlNsPtr ns = xmlSearchNs(valueNode->doc, valueNode,
                              reinterpret_cast<const xmlChar*>(prefix.c_str()));
    if (!ns || !ns->href) {
        return false;
    }
    const std::string uri = reinterpret_cast<const char*>(ns->href);
    return (uri == "http://www.onvif.org/ver10/error" && local == "NotAuthorized") ||
           (uri == OnvifNs::kWsse && local == "FailedAuthentication");
}

// Whether a reply is a SOAP fault: an element child of the root (an envelope's header or
// body) has an element child named "Fault".
bool SoapReplyHoldsFault(xmlDocPtr doc)
{
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root) {
        return false;
    }
    for (xmlNodePtr part = OnvifXml::FirstElement(root->children); part; part = OnvifXml::NextElement(part)) {
        for (xmlNodePtr child = OnvifXml::FirstElement(part->children); child;
             child = OnvifXml::NextElement(child)) {
            if (OnvifXml::LocalName(child) == "Fault") {
                return true;
            }
        }
    }
    return false;
}

xmlDocPtr ParseText(const std::string& text)
{
    if (text.empty()) {
        return nullptr;
    }
    return xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

// A log copy of a request body: the driver's password, the values of secret keys and the text
// of elements whose name holds "Password" (a user's password in a user-management request)
// replaced by the mask.
std::string MaskSoapBody(const std::string& body, const std::string& password)
{
    std::string out = DeviceAPI::MaskSecrets(body, password);
    const std::string mask = "********";
    for (size_t pos = out.find("Password"); pos != std::string::npos; pos = out.find("Password", pos + 1)) {
        const size_t lt = out.rfind('<', pos);
        const size_t gt = out.rfind('>', pos);
        const size_t close = out.find('>', pos);
        const bool inTag = lt != std::string::npos && (gt == std::string::npos || gt < lt);
        if (!inTag || close == std::string::npos || out[lt + 1] == '/' || out[close - 1] == '/') {
            continue;  // not inside a start tag, or an empty element
        }
        const size_t end = out.find('<', close + 1);
        if (end == std::string::npos || out.compare(end, 2, "</") != 0 || end == close + 1) {
            continue;  // no text of its own
        }
        out.replace(close + 1, end - close - 1, mask);
        pos = close + 1 + mask.size();
    }
    return out;
}

Json::Value DigestOptions(int timeout, const std::string& extraHeader)
{
    Json::Value options(Json::objectValue);
    options["timeOut"] = timeout;
    options["extraHeader"] = extraHeader;
    options["blForceBasicAuth"] = false;
    options["forceNeedResponse"] = true;
    return options;
}

}  // namespace

std::string SoapAuthMethod2Str(int method)
{
    switch (method) {
    case ws_token:
        return "ws_token";
    case digest:
        return "digest";
    default:
        return "";
    }
}

const std::map<SOAP_AUTH_METHOD, OnvifServiceBase::SoapStrFunc> OnvifServiceBase::m_SoapStrFuncMap = {
    {ws_token, &OnvifServiceBase::SendWSTokenSOAPMsg},
    {digest, &OnvifServiceBase::SendDigestSOAPMsg},
};
const std::map<SOAP_AUTH_METHOD, OnvifServiceBase::SoapHeaderFunc>
    OnvifServiceBase::m_SoapHeaderFuncMap = {
        {ws_token, &OnvifServiceBase::SendWSTokenSOAPMsg},
        {digest, &OnvifServiceBase::SendDigestSOAPMsg},
};
const std::map<SOAP_AUTH_METHOD, OnvifServiceBase::SoapXmlFunc> OnvifServiceBase::m_SoapXmlFuncMap = {
    {ws_token, &OnvifServiceBase::SendWSTokenSOAPMsg},
    {digest, &OnvifServiceBase::SendDigestSOAPMsg},
};

std::list<std::string> OnvifServiceBase::OwnerAuthMethods(DeviceAPI* owner)
{
    return owner ? owner->m_DevCap.GetAuthMethodList() : std::list<std::string>();
}

OnvifServiceBase::OnvifServiceBase() : m_pOwner(nullptr), m_blUpdateOrder(false) {}

OnvifServiceBase::~OnvifServiceBase() = default;

// ---- Binding and the sender list ----

void OnvifServiceBase::UpdateServiceParam(DeviceAPI* owner, std::string path, std::string verMajor,
                                          std::string verMinor)
{
    m_pOwner = owner;
    m_strServicePath = path;
    m_strVerMajor = verMajor;
    m_strVerMinor = verMinor;
    InitSoapSenderList();
    SLOG(LOG_LEVEL_DEBUG, "Service URL: [%s]  ONVIF version: [%d.%d]\n", m_strServicePath.c_str(),
         atoi(m_strVerMajor.c_str()), atoi(m_strVerMinor.c_str()));
}

void OnvifServiceBase::InitSoapSenderList()
{
    std::list<std::string> names;
    if (m_pOwner) {
        names = OnvifSoap::GetTransport().AuthMethods(m_pOwner);
    }
    m_SenderList.clear();
    if (names.empty()) {
        m_SenderList.push_back({ws_token, 0, 0});
        m_SenderList.push_back({digest, 0, 0});
        return;
    }
    for (const std::string& name : names) {
        m_SenderList.push_back({name == "digest" ? digest : ws_token, 0, 0});
    }
}

void OnvifServiceBase::UpdateSoapSenderList()
{
    // Reverse, then a stable sort: entries equal in both counts trade places.
    m_SenderList.reverse();
    m_SenderList.sort([](const SOAP_SENDER_INFO& a, const SOAP_SENDER_INFO& b) {
        if (a.failCnt != b.failCnt) {
            return a.failCnt < b.failCnt;
        }
        return a.succCnt > b.succCnt;
    });
}

std::list<SOAP_SENDER_INFO> OnvifServiceBase::GetAuthMethodList()
{
    if (!IsSupported()) {
        return {};
    }
    const bool used = std::any_of(m_SenderList.begin(), m_SenderList.end(),
                                  [](const SOAP_SENDER_INFO& s) { return s.failCnt || s.succCnt; });
    if (!used) {
        return {};
    }
    UpdateSoapSenderList();
    return m_SenderList;
}

bool OnvifServiceBase::IsSupported() { return !m_strServicePath.empty(); }

void OnvifServiceBase::SetUpdateSendSoapOrder(bool blUpdate) { m_blUpdateOrder = blUpdate; }

// ---- Sending with fallback ----

template <typename Attempt>
int OnvifServiceBase::SendWithFallback(xmlDocPtr& reply, SOAP_SEND_KIND kind, Attempt attempt)
{
    if (m_SenderList.empty()) {
        return RET_ONVIFSOAP_SUCCESS;
    }
    int ret = RET_ONVIFSOAP_SUCCESS;
    // A method the device answered with a fault about the request itself got through its
    // authentication: a later method that the device refuses (a camera that takes only one of
    // them) does not turn that answer into "unauthorised".
    bool blAnsweredWithFault = false;
    for (SOAP_SENDER_INFO& sender : m_SenderList) {
        const std::string name = SoapAuthMethod2Str(sender.method);
        SLOG(LOG_LEVEL_DEBUG, "Try auth method:%s\n", name.c_str());
        ret = attempt(sender.method);
        if (ret == RET_ONVIFSOAP_SUCCESS) {
            ++sender.succCnt;
            break;
        }
        if (ret == RET_ONVIFSOAP_FAULT && SoapReplyHoldsFault(reply)) {
            blAnsweredWithFault = true;
        } else if (ret == RET_ONVIFSOAP_UNAUTHORIZED && blAnsweredWithFault) {
            ret = RET_ONVIFSOAP_FAULT;
        }
        ++sender.failCnt;
        if (reply) {
            xmlFreeDoc(reply);
            reply = nullptr;
        }
        SLOG(LOG_LEVEL_DEBUG2, "%s failed times: %d\n", name.c_str(), static_cast<int>(sender.failCnt));
        if (kind == SOAP_SEND_ONCE && ret != RET_ONVIFSOAP_UNAUTHORIZED &&
            ret != RET_ONVIFSOAP_NO_SENDER) {
            SLOG(LOG_LEVEL_INFO, "Request changes the device and was answered [%d]; not sent again.\n",
                 ret);
            break;
        }
    }
    return ret;
}

int OnvifServiceBase::SendSOAPMsg(const std::string& body, xmlDocPtr& reply, int timeout,
                                  const std::string& bodyNs, SOAP_SEND_KIND kind)
{
    const int ret = SendWithFallback(reply, kind, [&](SOAP_AUTH_METHOD method) {
        const SoapStrFunc func = GenSoapStrFuncByAuthMethod(method);
        return func ? (this->*func)(body, reply, timeout, bodyNs) : RET_ONVIFSOAP_NO_SENDER;
    });
    if (m_blUpdateOrder && !m_SenderList.empty()) {
        UpdateSoapSenderList();
    }
    return ret;
}

int OnvifServiceBase::SendSOAPMsg(const std::string& body, xmlDocPtr& reply,
                                  const OVF_HEADER_INFO& info, bool blReplyText, SOAP_SEND_KIND kind)
{
    const int ret = SendWithFallback(reply, kind, [&](SOAP_AUTH_METHOD method) {
        const SoapHeaderFunc func = GenSoapHeaderFuncByAuthMethod(method);
        return func ? (this->*func)(body, reply, info, blReplyText) : RET_ONVIFSOAP_NO_SENDER;
    });
    if (m_blUpdateOrder && !m_SenderList.empty()) {
        SLOG(LOG_LEVEL_DEBUG, "UpdateSoapSenderList\n");
        UpdateSoapSenderList();
    }
    return ret;
}

int OnvifServiceBase::SendSOAPMsg(xmlDocPtr& request, xmlDocPtr& reply, SOAP_SEND_KIND kind)
{
    const int ret = SendWithFallback(reply, kind, [&](SOAP_AUTH_METHOD method) {
        const SoapXmlFunc func = GenSoapXmlFuncByAuthMethod(method);
        return func ? (this->*func)(request, reply) : RET_ONVIFSOAP_NO_SENDER;
    });
    if (m_blUpdateOrder && !m_SenderList.empty()) {
        UpdateSoapSenderList();
    }
    return ret;
}

int OnvifServiceBase::SendSOAPMsg(const std::string& body, xmlDocPtr& reply, int timeout,
                                  const std::string& bodyNs)
{
    return SendSOAPMsg(body, reply, timeout, bodyNs, SOAP_SEND_RETRY);
}

int OnvifServiceBase::SendSOAPMsg(const std::string& body, xmlDocPtr& reply,
                                  const OVF_HEADER_INFO& info, bool blReplyText)
{
    return SendSOAPMsg(body, reply, info, blReplyText, SOAP_SEND_ONCE);
}

int OnvifServiceBase::SendSOAPMsg(xmlDocPtr& request, xmlDocPtr& reply)
{
    return SendSOAPMsg(request, reply, SOAP_SEND_RETRY);
}

OnvifServiceBase::SoapStrFunc OnvifServiceBase::GenSoapStrFuncByAuthMethod(SOAP_AUTH_METHOD method)
{
    auto it = m_SoapStrFuncMap.find(method);
    return it == m_SoapStrFuncMap.end() ? nullptr : it->second;
}

OnvifServiceBase::SoapHeaderFunc OnvifServiceBase::GenSoapHeaderFuncByAuthMethod(SOAP_AUTH_METHOD method)
{
    auto it = m_SoapHeaderFuncMap.find(method);
    return it == m_SoapHeaderFuncMap.end() ? nullptr : it->second;
}

OnvifServiceBase::SoapXmlFunc OnvifServiceBase::GenSoapXmlFuncByAuthMethod(SOAP_AUTH_METHOD method)
{
    auto it = m_SoapXmlFuncMap.find(method);
    return it == m_SoapXmlFuncMap.end() ? nullptr : it->second;
}

void OnvifServiceBase::LogAs(const char* func, LOG_LEVEL level, const char* fmt, ...)
{
    if (!ChkLogLevel(LOG_CATEG_DEVICE_API, level)) {
        return;
    }
    va_list ap;
    va_start(ap, fmt);
    OWVPrintf(DEVICE_LOG, Enum2String<LOG_CATEG>(LOG_CATEG_DEVICE_API), Enum2String<LOG_LEVEL>(level),
              OWFileBaseName(__FILE__), __LINE__, func, fmt, ap);
    va_end(ap);
}

int OnvifServiceBase::SendBody(const std::string& body, xmlDocPtr& reply, int timeout,
                               const char* failMsg, const char* func, SOAP_SEND_KIND kind)
{
    const int ret = SendSOAPMsg(body, reply, timeout, "", kind);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        LogAs(func, LOG_LEVEL_NOTICE, failMsg, ret);
        if (reply) {
            xmlFreeDoc(reply);
            reply = nullptr;
        }
    }
    return ret;
}

int OnvifServiceBase::SendChange(const std::string& body, const char* failMsg, const char* func)
{
    xmlDocPtr reply = nullptr;
    const int ret = SendBody(body, reply, 10, failMsg, func, SOAP_SEND_ONCE);
    if (reply) {
        xmlFreeDoc(reply);
    }
    return ret;
}

xmlXPathObjectPtr OnvifServiceBase::SelectNodes(xmlDocPtr doc, const std::string& path,
                                                const char* missingFmt, const char* func)
{
    xmlXPathObjectPtr set = GetXmlNodeSet(doc, path);
    if (!set) {
        LogAs(func, LOG_LEVEL_INFO, missingFmt, path.c_str());
    }
    return set;
}

// ---- The six senders: one attempt with one method ----

int OnvifServiceBase::MapHelperResult(int ret, xmlDocPtr reply, const char* sender, int level)
{
    if (ret != 0) {
        LogAs(sender, static_cast<LOG_LEVEL>(level), "%s failed. %d [%s]\n", sender, ret,
              m_strServicePath.c_str());
    }
    if (ret == RET_CAMAPI_SUCCESS || ret == RET_CAMAPI_RESPONSE_ERROR) {
        return GetRetStatusFromContent(reply);
    }
    return ret == RET_CAMAPI_UNAUTHORIZED ? RET_ONVIFSOAP_UNAUTHORIZED : RET_ONVIFSOAP_HTTP_FAIL;
}

int OnvifServiceBase::SendWSTokenSOAPMsg(const std::string& body, xmlDocPtr& reply, int timeout,
                                         const std::string& bodyNs)
{
    const std::string env = GenSOAPMsg(body, true, bodyNs);
    if (env.empty() || !m_pOwner) {
        return RET_ONVIFSOAP_FAULT;
    }
    const int ret = OnvifSoap::GetTransport().PostText(m_pOwner, m_strServicePath, env, reply, timeout, true);
    return MapHelperResult(ret, reply, "SendWSTokenSOAPMsg", LOG_LEVEL_INFO);
}

int OnvifServiceBase::SendWSTokenSOAPMsg(const std::string& body, xmlDocPtr& reply,
                                         const OVF_HEADER_INFO& info, bool blReplyText)
{
    const std::string env = GenSOAPMsg(body, info, true);
    if (env.empty() || !m_pOwner) {
        return RET_ONVIFSOAP_FAULT;
    }
    const std::string& path = info.strPath.empty() ? m_strServicePath : info.strPath;
    const int ret = OnvifSoap::GetTransport().PostText(m_pOwner, path, env, reply, 30, blReplyText);
    return MapHelperResult(ret, reply, "SendWSTokenSOAPMsg", LOG_LEVEL_INFO);
}

int OnvifServiceBase::SendWSTokenSOAPMsg(xmlDocPtr& request, xmlDocPtr& reply)
{
    if (!m_pOwner) {
        return RET_ONVIFSOAP_FAULT;
    }
    const int ret = OnvifSoap::GetTransport().PostDoc(m_pOwner, m_strServicePath, request, reply, 30);
    return MapHelperResult(ret, reply, "SendWSTokenSOAPMsg", LOG_LEVEL_NOTICE);
}

int OnvifServiceBase::SendDigestSOAPMsg(const std::string& body, xmlDocPtr& reply, int timeout,
                                        const std::string& bodyNs)
{
    xmlDocPtr request = ParseText(GenSOAPMsg(body, false, bodyNs));
    if (!request || !m_pOwner) {
        xmlFreeDoc(request);
        return RET_ONVIFSOAP_FAULT;
    }
    const int ret = OnvifSoap::GetTransport().PostCurl(m_pOwner, m_strServicePath, request, reply,
                                                       DigestOptions(timeout, ""));
    xmlFreeDoc(request);
    return MapHelperResult(ret, reply, "SendDigestSOAPMsg", LOG_LEVEL_INFO);
}

int OnvifServiceBase::SendDigestSOAPMsg(const std::string& body, xmlDocPtr& reply,
                                        const OVF_HEADER_INFO& info, bool /*blReplyText*/)
{
    xmlDocPtr request = ParseText(GenSOAPMsg(body, info, false));
    if (!request || !m_pOwner) {
        xmlFreeDoc(request);
        return RET_ONVIFSOAP_FAULT;
    }
    if (SoapEmptyEndTags::Active()) {
        KeepSoapBodyEndTags(request);  // parsing the text lost them
    }
    const std::string& path = info.strPath.empty() ? m_strServicePath : info.strPath;
    const int ret = OnvifSoap::GetTransport().PostCurl(m_pOwner, path, request, reply, DigestOptions(10, ""));
    xmlFreeDoc(request);
    return MapHelperResult(ret, reply, "SendDigestSOAPMsg", LOG_LEVEL_INFO);
}

int OnvifServiceBase::SendDigestSOAPMsg(xmlDocPtr& request, xmlDocPtr& reply)
{
    if (!request || !m_pOwner) {
        return RET_ONVIFSOAP_FAULT;
    }
    // The caller's document keeps its token for a later ws_token attempt: post a copy.
    xmlDocPtr copy = xmlCopyDoc(request, 1);
    RemoveWSToken(copy);
    const std::string expect = OnvifSoap::GetTransport().IsApiSpecified(m_pOwner, "DISABLE_HTTP_POST_EXPECT") ? "Expect:" : "";
    const int ret = OnvifSoap::GetTransport().PostCurl(m_pOwner, m_strServicePath, copy, reply,
                                                       DigestOptions(30, expect));
    xmlFreeDoc(copy);
    return MapHelperResult(ret, reply, "SendDigestSOAPMsg", LOG_LEVEL_INFO);
}

// ---- Replies and faults ----

int OnvifServiceBase::GetRetStatusFromContent(xmlDocPtr doc)
{
    std::string subcode, reason;
    if (IsSOAPFaultMsg(doc, subcode, reason)) {
        SLOG(LOG_LEVEL_INFO, "SOAP fault: [subcode:%s][reason:%s]\n", subcode.c_str(), reason.c_str());
        xmlXPathObjectPtr set = GetXmlNodeSet(doc, "//soapenv:Code/soapenv:Subcode/soapenv:Value");
        xmlNodePtr valueNode = set ? set->nodesetval->nodeTab[0] : nullptr;
        const bool auth = IsAuthFaultSubcode(valueNode, subcode);
        if (set) {
            xmlXPathFreeObject(set);
        }
        return auth ? RET_ONVIFSOAP_UNAUTHORIZED : RET_ONVIFSOAP_FAULT;
    }
    // No document, or one without a root element (a body that is no XML, parsed in recovery
    // mode), is no answer.
    return (doc && xmlDocGetRootElement(doc)) ? RET_ONVIFSOAP_SUCCESS : RET_ONVIFSOAP_FAULT;
}

bool OnvifServiceBase::IsSOAPFaultMsg(xmlDocPtr doc, std::string& subcode, std::string& reason)
{
    if (!doc) {
        SLOG(LOG_LEVEL_INFO, "NULL xml doc.\n");
        return false;
    }
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root) {
        SLOG(LOG_LEVEL_INFO, "NULL xml root.\n");
        return false;
    }
    if (!SoapReplyHoldsFault(doc)) {
        return false;
    }
    const std::string subPath = "//soapenv:Code/soapenv:Subcode/soapenv:Value";
    if (GetNodeContentByPath(doc, subPath, subcode) != 0) {
        SLOG(LOG_LEVEL_INFO, "Get return subcode failed. path = %s\n", subPath.c_str());
        subcode = "Get return subcode failed.";
    }
    const std::string reasonPath = "//soapenv:Reason/soapenv:Text";
    if (GetNodeContentByPath(doc, reasonPath, reason) != 0) {
        SLOG(LOG_LEVEL_INFO, "Get return reason failed. path = %s\n", reasonPath.c_str());
        reason = "Get return reason failed.";
    }
    return true;
}

// ---- Envelopes ----

std::string OnvifServiceBase::GenSOAPMsg(const std::string& body, bool blWithToken,
                                         const std::string& bodyNs)
{
    std::string env;
    if (!blWithToken || !m_pOwner) {
        env = BuildSoapEnvelope(body, nullptr, bodyNs);
    } else {
        const WSSE_USERNAME token = GenWSSEUsernameToken(OnvifSoap::GetTransport().User(m_pOwner),
                                                         OnvifSoap::GetTransport().Password(m_pOwner));
        env = BuildSoapEnvelope(body, &token, bodyNs);
    }
    if (env.empty()) {
        LogMalformedBody(body);
    }
    return env;
}

std::string OnvifServiceBase::GenSOAPMsg(const std::string& body, const OVF_HEADER_INFO& info,
                                         bool blWithToken)
{
    std::string env;
    if (!blWithToken || !m_pOwner) {
        env = BuildSoapEnvelope(body, info, nullptr);
    } else {
        const WSSE_USERNAME token = GenWSSEUsernameToken(OnvifSoap::GetTransport().User(m_pOwner),
                                                         OnvifSoap::GetTransport().Password(m_pOwner));
        env = BuildSoapEnvelope(body, info, &token);
    }
    if (env.empty()) {
        LogMalformedBody(body);
    }
    return env;
}

void OnvifServiceBase::LogMalformedBody(const std::string& body)
{
    const std::string password = m_pOwner ? OnvifSoap::GetTransport().Password(m_pOwner) : "";
    SLOG(LOG_LEVEL_NOTICE, "SOAP body is not well-formed XML, nothing sent: [%s]\n",
         MaskSoapBody(body, password).c_str());
}

void OnvifServiceBase::RemoveWSToken(xmlDocPtr& doc) { RemoveSoapSecurity(doc); }

// ---- XML helpers ----

int OnvifServiceBase::RegistNsForONVIF(xmlXPathContextPtr ctx) { return OnvifXml::RegistNs(ctx, IsVer10()); }

xmlXPathObjectPtr OnvifServiceBase::GetXmlNodeSet(xmlDocPtr doc, const std::string& path)
{
    return OnvifXml::GetXmlNodeSet(doc, path, IsVer10());
}

std::string OnvifServiceBase::GetRelativeLocalNamePath(const std::string& path, const std::string& seps)
{
    return OnvifXml::GetRelativeLocalNamePath(path, seps);
}

int OnvifServiceBase::GetNodeContent(xmlNodePtr node, std::string& out)
{
    return OnvifXml::GetNodeContent(node, out);
}

int OnvifServiceBase::GetFirstSubNodeContent(xmlNodePtr node, std::string& out)
{
    return OnvifXml::GetFirstSubNodeContent(node, out);
}

int OnvifServiceBase::GetNodeAttr(xmlNodePtr node, std::string name, std::string& out)
{
    return OnvifXml::GetNodeAttr(node, name, out);
}

int OnvifServiceBase::GetNodeContentByPath(xmlDocPtr doc, std::string path, std::string& out)
{
    return OnvifXml::GetNodeContentByPath(doc, path, out, IsVer10());
}

int OnvifServiceBase::GetNodeAttrByPath(xmlDocPtr doc, std::string path, std::string name,
                                        std::string& out)
{
    return OnvifXml::GetNodeAttrByPath(doc, path, name, out, IsVer10());
}

int OnvifServiceBase::SetNodeAttrByPath(xmlDocPtr doc, std::string path, std::string name,
                                        std::string value)
{
    return OnvifXml::SetNodeAttrByPath(doc, path, name, value, IsVer10());
}

xmlNodePtr OnvifServiceBase::InsertChildWithAttr(std::string content, xmlNodePtr parent,
                                                 std::string name, std::string attrName,
                                                 std::string attrValue)
{
    return OnvifXml::InsertChildWithAttr(content, parent, name, attrName, attrValue);
}

xmlNodePtr OnvifServiceBase::InsertChildByPath(xmlDocPtr doc, std::string path, xmlNodePtr parent,
                                               std::string name)
{
    return OnvifXml::InsertChildByPath(doc, path, parent, name, IsVer10());
}

xmlNodePtr OnvifServiceBase::InsertChildByPathWithAttr(xmlDocPtr doc, std::string path,
                                                       xmlNodePtr parent, std::string name,
                                                       std::string attrName, std::string attrValue)
{
    return OnvifXml::InsertChildByPathWithAttr(doc, path, parent, name, attrName, attrValue,
                                               IsVer10());
}

xmlNodePtr OnvifServiceBase::InsertChildByNodeWithAttr(xmlNodePtr src, xmlNodePtr target,
                                                       std::string name, std::string attrName,
                                                       std::string attrValue)
{
    return OnvifXml::InsertChildByNodeWithAttr(src, target, name, attrName, attrValue);
}
