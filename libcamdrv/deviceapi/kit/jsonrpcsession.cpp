// The JSON-RPC session: login with a challenge, envelopes, one resend, logout, table calls.
#include "deviceapi/kit/jsonrpcsession.h"

#include <sstream>

#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/kitaccess.h"
#include "owhttp.h"
#include "utils/dputils.h"

namespace kit {

namespace {

const char kJsonType[] = "application/json";

void DropSecrets(Json::Value& value)
{
    if (value.isObject()) {
        value.removeMember("password");
        value.removeMember("session");
        for (const std::string& name : value.getMemberNames()) {
            DropSecrets(value[name]);
        }
    } else if (value.isArray()) {
        for (Json::Value& item : value) {
            DropSecrets(item);
        }
    }
}

}  // namespace

bool RpcResultTrue(const Json::Value& reply)
{
    return reply.isObject() && reply["result"].isBool() && reply["result"].asBool();
}

std::string RpcLogText(const Json::Value& value)
{
    Json::Value copy = value;
    DropSecrets(copy);
    std::string text = JsonWrite(copy);
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

JsonRpcSession::JsonRpcSession(DeviceAPI& api, const JsonRpcVendor& vendor, const char* logSource)
    : m_Api(api), m_Vendor(vendor), m_Source(logSource)
{
    Reset();
}

void JsonRpcSession::Reset()
{
    m_Info = Json::Value(Json::objectValue);
    m_Info["id"] = 0;
    m_Info["session"] = Json::Value::null;
    m_Info["LoginResult"] = NotLoggedIn;
}

int JsonRpcSession::PostOnce(const std::string& path, const Json::Value& request, std::string& body)
{
    DeviceAPIKitAccess::Profile profile;
    profile.path = path;
    auto client = DeviceAPIKitAccess::MakeClient(m_Api, profile);
    const int sendRet = client->SendReqByPost(JsonWrite(request), kJsonType, "", false);
    if (sendRet != DPNet::OWH_SUCCESS) {
        DRVLOG_AS(m_Source, LOG_LEVEL_INFO, "Failed to send request. [%d]\n", sendRet);
        return sendRet;
    }
    int status = 0;
    const int checkRet = client->CheckResponse(status);
    if (checkRet != DPNet::OWH_SUCCESS) {
        DRVLOG_AS(m_Source, LOG_LEVEL_INFO, "Failed to check response. [%d]\n", checkRet);
        return checkRet;
    }
    if (!client->GetResponse(body)) {
        body.clear();
    }
    return 0;
}

int JsonRpcSession::Post(const std::string& path, Json::Value& request, Json::Value& reply, bool resend)
{
    const int state = State();
    if (state == NotLoggedIn || state == LoginFailed) {
        Login();
        if (State() != LoggedIn) {
            DRVLOG_AS(m_Source, LOG_LEVEL_INFO, "Login Failed\n");
            return DPNet::OWH_UNAUTHORIZED;
        }
    }
    m_Info["id"] = m_Info["id"].asInt() + 1;
    request["id"] = m_Info["id"];
    if (!m_Info["session"].isNull()) {
        request["session"] = m_Info["session"];
    }
    DRVLOG_AS(m_Source, LOG_LEVEL_DEBUG, "Send json: %s\n", RpcLogText(request).c_str());

    std::string body;
    const int ret = PostOnce(path, request, body);
    if (ret != 0) {
        return ret;
    }
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(body);
    if (body.empty() || !Json::parseFromStream(builder, in, &reply, &errors)) {
        return DPNet::OWH_HTTP_RESPONSE_INCORRECT;
    }
    DRVLOG_AS(m_Source, LOG_LEVEL_DEBUG, "Json Response: %s\n", RpcLogText(reply).c_str());
    if (resend && m_Vendor.InvalidSession(body)) {
        DRVLOG_AS(m_Source, LOG_LEVEL_INFO, "Invalid session, reset login info and send original request again.\n");
        Reset();
        return Post(path, request, reply, false);
    }
    return 0;
}

void JsonRpcSession::Login()
{
    Reset();
    m_Info["LoginResult"] = LoggingIn;
    Json::Value request = m_Vendor.FirstLogin();
    Json::Value reply;
    (void)Post(m_Vendor.LoginPath(), request, reply, false);  // the reply tells, not the code
    if (!m_Vendor.SecondLogin(reply, request)) {
        m_Info["LoginResult"] = LoginFailed;
        return;
    }
    if (!reply.isObject() || !reply.isMember("session")) {
        DRVLOG_AS(m_Source, LOG_LEVEL_INFO, "Failed to get session.\n");
        m_Info["LoginResult"] = LoginFailed;
        return;
    }
    m_Info["session"] = reply["session"];
    Json::Value second;
    (void)Post(m_Vendor.LoginPath(), request, second, false);
    if (!RpcResultTrue(second)) {
        DRVLOG_AS(m_Source, LOG_LEVEL_INFO, "Failed to digest login\n");
        m_Info["LoginResult"] = LoginFailed;
        return;
    }
    if (second.isMember("session")) {
        m_Info["session"] = second["session"];
    }
    m_Info["LoginResult"] = LoggedIn;
}

void JsonRpcSession::Logout()
{
    if (State() != LoggedIn) {
        return;
    }
    Json::Value request = m_Vendor.Logout();
    Json::Value reply;
    (void)Post(m_Vendor.CallPath(), request, reply, false);
    if (RpcResultTrue(reply)) {
        DRVLOG_AS(m_Source, LOG_LEVEL_INFO, "Logout Success\n");
    } else {
        DRVLOG_AS(m_Source, LOG_LEVEL_INFO, "Failed to logout\n");
    }
    // Whatever the camera answered, the session is given up: a later call logs in anew and
    // a second logout sends nothing.
    Reset();
}

int JsonRpcSession::ReadTable(const std::string& name, Json::Value& table)
{
    Json::Value request = m_Vendor.ReadTable(name);
    Json::Value reply;
    const int ret = Call(request, reply, true);
    if (ret != 0 || !RpcResultTrue(reply)) {
        DRVLOG_AS(m_Source, LOG_LEVEL_INFO, "Failed to get [%s] params. [%d]\n", name.c_str(), ret);
        return 1;
    }
    // Walk the path member by member: a reply without the table leaves its deepest part.
    table = reply;
    const std::string path = m_Vendor.TablePath();
    size_t pos = 0;
    while (pos < path.size()) {
        const size_t start = path[pos] == '.' ? pos + 1 : pos;
        const size_t end = path.find('.', start);
        const std::string member = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!table.isObject() || !table.isMember(member)) {
            return 6;
        }
        Json::Value next = table[member];
        table = next;
        pos = end == std::string::npos ? path.size() : end;
    }
    return 0;
}

int JsonRpcSession::WriteTable(const std::string& name, const Json::Value& table)
{
    Json::Value request = m_Vendor.WriteTable(name, table);
    Json::Value reply;
    const int ret = Call(request, reply, true);
    if (ret != 0 || !RpcResultTrue(reply)) {
        DRVLOG_AS(m_Source, LOG_LEVEL_INFO, "Failed to set params for %s. [%d]\n", name.c_str(), ret);
        return 1;
    }
    return 0;
}

int JsonRpcSession::EditTable(const std::string& name, const std::function<void(Json::Value&)>& edit,
                              bool* blWritten)
{
    if (blWritten != nullptr) {
        *blWritten = false;
    }
    Json::Value current;
    const int ret = ReadTable(name, current);
    if (ret != 0) {
        return ret;
    }
    Json::Value wanted = current;
    edit(wanted);
    if (wanted == current) {
        return 0;
    }
    if (blWritten != nullptr) {
        *blWritten = true;
    }
    return WriteTable(name, wanted);
}

}  // namespace kit
