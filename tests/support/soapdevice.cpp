#include "soapdevice.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>

namespace owtest {

namespace {

const char* kSoapEnv = "http://www.w3.org/2003/05/soap-envelope";
const char* kWsse = "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
const char* kWsu = "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";
const char* kDigestType =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordDigest";
const char* kSoapType = "application/soap+xml; charset=utf-8";

bool Is(xmlNodePtr node, const char* ns, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && node->ns &&
           xmlStrEqual(node->ns->href, BAD_CAST ns) && xmlStrEqual(node->name, BAD_CAST name);
}

// First element below `node` (depth first, itself included) with that namespace and name.
xmlNodePtr Find(xmlNodePtr node, const char* ns, const char* name)
{
    for (; node; node = node->next) {
        if (Is(node, ns, name)) {
            return node;
        }
        if (xmlNodePtr hit = Find(node->children, ns, name)) {
            return hit;
        }
    }
    return nullptr;
}

std::string Text(xmlNodePtr node)
{
    if (!node) {
        return "";
    }
    xmlChar* c = xmlNodeGetContent(node);
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

std::string Attr(xmlNodePtr node, const char* name)
{
    xmlChar* v = node ? xmlGetProp(node, BAD_CAST name) : nullptr;
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

xmlNodePtr FirstElement(xmlNodePtr node)
{
    while (node && node->type != XML_ELEMENT_NODE) {
        node = node->next;
    }
    return node;
}

FakeReply SoapReply(const std::string& fixture, int status, SoapForm form)
{
    FakeReply reply = FakeReply::Ok(LoadOnvifFixture(fixture, form), kSoapType);
    reply.status = status;
    return reply;
}

}  // namespace

SoapDevice::SoapDevice(const std::string& user, const std::string& password)
    : m_User(user), m_Password(password)
{
}

SoapDevice::~SoapDevice() { m_Dev.Stop(); }

void SoapDevice::Serve(const std::string& path)
{
    m_Dev.On("POST", path).NoAuth().Handle([this](const FakeRequest& req) { return OnRequest(req); });
}

void SoapDevice::AcceptToken(bool accept)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_AcceptToken = accept;
}

void SoapDevice::AcceptDigest(bool accept)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_AcceptDigest = accept;
}

void SoapDevice::SetNotAuthorizedStatus(int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_NotAuthorizedStatus = status;
}

void SoapDevice::SetForm(SoapForm form)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Form = form;
}

void SoapDevice::Answer(const std::string& op, const std::string& fixture, int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answers[op] = SoapReply(fixture, status, m_Form);
}

void SoapDevice::AnswerRaw(const std::string& op, const FakeReply& reply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answers[op] = reply;
}

void SoapDevice::Handle(const std::string& op, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Handlers[op] = std::move(handler);
}

const char* SoapDevice::ContentType() { return kSoapType; }

std::vector<SoapCall> SoapDevice::Calls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Calls;
}

std::vector<SoapCall> SoapDevice::Answered(const std::string& op) const
{
    std::vector<SoapCall> out;
    for (const SoapCall& call : Calls()) {
        if (call.op == op && call.answered) {
            out.push_back(call);
        }
    }
    return out;
}

void SoapDevice::ClearCalls()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.clear();
}

bool SoapDevice::CheckToken(const std::string& user, const std::string& digest,
                            const std::string& nonce, const std::string& created)
{
    std::string rawNonce;
    if (user != m_User || !Base64Decode(nonce, rawNonce) || rawNonce.size() != 16 ||
        created.size() != 20 || m_TokenNonces.count(nonce)) {
        return false;
    }
    const std::string input = rawNonce + created + m_Password;
    unsigned char md[20];
    unsigned int n = 0;
    EVP_Digest(input.data(), input.size(), md, &n, EVP_sha1(), nullptr);
    if (Base64Encode(std::string(reinterpret_cast<char*>(md), n)) != digest) {
        return false;
    }
    m_TokenNonces.insert(nonce);
    return true;
}

FakeReply SoapDevice::OnRequest(const FakeRequest& req)
{
    SoapCall call;
    call.path = req.path;
    xmlDocPtr doc = xmlReadMemory(req.body.data(), static_cast<int>(req.body.size()), nullptr,
                                  "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc) : nullptr;
    xmlNodePtr body = Is(root, kSoapEnv, "Envelope") ? Find(root->children, kSoapEnv, "Body") : nullptr;
    xmlNodePtr op = body ? FirstElement(body->children) : nullptr;
    if (op) {
        call.op = reinterpret_cast<const char*>(op->name);
        call.ns = op->ns ? reinterpret_cast<const char*>(op->ns->href) : "";
        xmlBufferPtr buf = xmlBufferCreate();
        xmlNodeDump(buf, doc, op, 0, 0);
        call.body = reinterpret_cast<const char*>(xmlBufferContent(buf));
        xmlBufferFree(buf);
        call.compact = ReformSoap(call.body, SoapForm::Compact);
        const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        if (call.compact.compare(0, decl.size(), decl) == 0) {
            call.compact.erase(0, decl.size());
        }
        while (!call.compact.empty() && call.compact.back() == '\n') {
            call.compact.pop_back();
        }
    }
    xmlNodePtr ut = root ? Find(root->children, kWsse, "UsernameToken") : nullptr;
    call.hasToken = ut != nullptr;
    std::string tokenUser, tokenDigest, tokenNonce, tokenCreated, tokenType;
    if (ut) {
        tokenUser = Text(Find(ut->children, kWsse, "Username"));
        xmlNodePtr pw = Find(ut->children, kWsse, "Password");
        tokenDigest = Text(pw);
        tokenType = Attr(pw, "Type");
        tokenNonce = Text(Find(ut->children, kWsse, "Nonce"));
        tokenCreated = Text(Find(ut->children, kWsu, "Created"));
    }
    xmlFreeDoc(doc);

    std::unique_lock<std::mutex> lock(m_Mutex);
    FakeReply reply;
    const FakeAuth digestAuth = FakeAuth::Digest(m_User, m_Password);
    if (m_AcceptDigest && req.HasHeader("Authorization") &&
        CheckAuthorization(digestAuth, req, [this](const std::string& n) {
            return m_DigestNonces.count(n) > 0;
        }) == AuthOutcome::Accepted) {
        call.auth = SoapAuth::Digest;
    } else if (m_AcceptToken && ut && tokenType == kDigestType &&
               CheckToken(tokenUser, tokenDigest, tokenNonce, tokenCreated)) {
        call.auth = SoapAuth::Token;
    }

    if (call.auth == SoapAuth::None) {
        // A token that the camera read and refused is answered with a fault; a request
        // without usable credentials gets a Digest challenge when Digest is accepted.
        const bool tokenRefused = ut && !req.HasHeader("Authorization");
        if (m_AcceptDigest && !tokenRefused) {
            const std::string nonce = MakeNonce();
            m_DigestNonces.insert(nonce);
            reply = FakeReply::Status(401, "Unauthorized");
            reply.Header("WWW-Authenticate", ChallengeValue(digestAuth, nonce));
        } else {
            reply = SoapReply("fault-NotAuthorized.xml", m_NotAuthorizedStatus, m_Form);
        }
    } else {
        call.answered = true;
        auto it = m_Answers.find(call.op);
        auto handler = m_Handlers.find(call.op);
        if (it != m_Answers.end()) {
            reply = it->second;
        } else if (handler != m_Handlers.end()) {
            const Handler run = handler->second;
            lock.unlock();
            reply = run(call);
            lock.lock();
        } else if (!LoadOnvifFixture(call.op + ".xml").empty()) {
            reply = SoapReply(call.op + ".xml", 200, m_Form);
        } else {
            reply = SoapReply("fault-ActionNotSupported.xml", 500, m_Form);
        }
    }
    call.status = reply.status;
    m_Calls.push_back(call);
    return reply;
}

}  // namespace owtest
