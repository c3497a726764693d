// The JSON-RPC interface of a camera model: challenge login, sessions, logout, methods.
#include "jsonrpcpeer.h"

#include <sstream>

namespace owtest {

namespace {

Json::Value Parse(const std::string& text)
{
    Json::CharReaderBuilder builder;
    Json::Value value;
    std::string errors;
    std::istringstream in(text);
    if (!Json::parseFromStream(builder, in, &value, &errors)) {
        return Json::Value();
    }
    return value;
}

std::string SessionOf(const Json::Value& body)
{
    if (!body.isObject() || !body.isMember("session")) {
        return "";
    }
    const Json::Value& s = body["session"];
    if (s.isString()) {
        return s.asString();
    }
    return s.isIntegral() ? std::to_string(s.asLargestInt()) : "";
}

}  // namespace

JsonRpcPeer::JsonRpcPeer(FakeDevice& dev, Options options) : m_Options(std::move(options))
{
    dev.On("POST", m_Options.loginPath).Handle([this](const FakeRequest& req) { return OnLogin(req); });
    dev.On("POST", m_Options.callPath).Handle([this](const FakeRequest& req) { return OnCall(req); });
}

void JsonRpcPeer::Method(const std::string& name, MethodFn fn)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Methods[name] = std::move(fn);
}

void JsonRpcPeer::Call(const std::string& name, CallFn fn)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls[name] = std::move(fn);
}

void JsonRpcPeer::ExpireSessions()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Active.clear();
    m_Challenged.clear();
}

FakeReply JsonRpcPeer::Json200(const Json::Value& reply)
{
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return FakeReply::Ok(Json::writeString(w, reply), "application/json");
}

FakeReply JsonRpcPeer::OnLogin(const FakeRequest& req)
{
    const Json::Value body = Parse(req.body);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Bodies.push_back(body);
    Json::Value reply;
    reply["id"] = body["id"];
    const Json::Value& params = body["params"];
    if (body["method"].asString() != m_Options.loginMethod || !params.isObject()) {
        reply["result"] = false;
        return Json200(reply);
    }
    const std::string session = SessionOf(body);
    auto challenged = m_Challenged.find(session);
    if (params[m_Options.answerMember].asString().empty() || challenged == m_Challenged.end()) {
        // First step: the challenge, under a new session.
        const std::string newSession = "S" + std::to_string(m_NextSession) + "x7f";
        const std::string random = std::to_string(100000 + 7919 * m_NextSession);
        ++m_NextSession;
        m_Challenged[newSession] = random;
        m_Randoms.push_back(random);
        reply["result"] = false;
        reply["error"]["code"] = 268632079;
        reply["error"]["message"] = "Component error: login challenge!";
        Json::Value p;
        p["random"] = random;
        p["realm"] = m_Options.realm;
        p["encryption"] = m_Options.encryption;
        for (const std::string& omit : m_Options.challengeOmits) {
            p.removeMember(omit);
        }
        reply["params"] = p;
        if (m_Options.challengeOmits.count("session") == 0) {
            reply["session"] = newSession;
        }
        return Json200(reply);
    }
    const std::string expected =
        m_Options.answer ? m_Options.answer(m_Options.user, m_Options.realm, challenged->second) : std::string();
    const bool ok = params[m_Options.userMember].asString() == m_Options.user && !expected.empty() &&
                    params[m_Options.answerMember].asString() == expected;
    m_Challenged.erase(challenged);
    reply["session"] = session;
    if (!ok) {
        ++m_FailedLogins;
        reply["result"] = false;
        reply["error"]["code"] = 268632085;
        reply["error"]["message"] = "Component error: User or password not valid!";
        return Json200(reply);
    }
    ++m_Logins;
    m_Active.insert(session);
    reply["result"] = true;
    reply["params"] = Json::Value::null;
    return Json200(reply);
}

FakeReply JsonRpcPeer::OnCall(const FakeRequest& req)
{
    const Json::Value body = Parse(req.body);
    MethodFn fn;
    CallFn callFn;
    Json::Value reply;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Bodies.push_back(body);
        reply["id"] = body["id"];
        const std::string session = SessionOf(body);
        reply["session"] = body["session"];
        if (m_Active.count(session) == 0) {
            reply["result"] = false;
            reply["error"]["code"] = 287637505;
            reply["error"]["message"] = m_Options.invalidSession;
            return Json200(reply);
        }
        const std::string method = body["method"].asString();
        if (method == m_Options.logoutMethod) {
            m_Active.erase(session);
            ++m_Logouts;
            reply["result"] = true;
            reply["params"] = Json::Value::null;
            return Json200(reply);
        }
        auto call = m_Calls.find(method);
        if (call != m_Calls.end()) {
            callFn = call->second;
        }
        auto it = m_Methods.find(method);
        if (!callFn && it == m_Methods.end()) {
            reply["result"] = false;
            reply["error"]["code"] = 268894210;
            reply["error"]["message"] = "Method not found!";
            return Json200(reply);
        }
        if (!callFn) {
            fn = it->second;
        }
    }
    Json::Value out;
    reply["result"] = callFn ? callFn(body, out) : Json::Value(fn(body["params"], out));
    if (!out.isNull()) {
        reply["params"] = out;
    }
    return Json200(reply);
}

std::vector<Json::Value> JsonRpcPeer::Bodies() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Bodies;
}

int JsonRpcPeer::Logins() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Logins;
}

int JsonRpcPeer::FailedLogins() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_FailedLogins;
}

int JsonRpcPeer::Logouts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Logouts;
}

std::vector<std::string> JsonRpcPeer::Randoms() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Randoms;
}

bool JsonRpcPeer::SessionActive(const std::string& session) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Active.count(session) > 0;
}

}  // namespace owtest
