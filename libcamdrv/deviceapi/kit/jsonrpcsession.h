// A JSON-RPC session of a camera: a two-step login with a challenge, a request id and the
// session in every envelope, one resend after the camera reports an invalid session, and the
// logout that the owning driver runs at destruction. The vendor supplies the login bodies and
// the challenge answer (`JsonRpcVendor`); the session owns everything else. Over it, a table
// can be read, edited and written back only when the edit changed it.
//
//   class AcmeRpc : public kit::JsonRpcVendor { ... };
//   kit::JsonRpcSession rpc(*this, vendor, "deviceapi/camapi/acme.cpp");
//   rpc.EditTable("Encode", [](Json::Value& t) { t[0]["FPS"] = 25; });
#pragma once

#include <json/json.h>

#include <functional>
#include <string>

class DeviceAPI;

namespace kit {

// What differs between the JSON-RPC cameras.
class JsonRpcVendor {
public:
    virtual ~JsonRpcVendor() = default;
    // The camera paths of the login requests and of every other request.
    virtual std::string LoginPath() const = 0;
    virtual std::string CallPath() const = 0;
    // The first login request (before any challenge).
    virtual Json::Value FirstLogin() const = 0;
    // The second login request from the first one's reply (the challenge): false, with the
    // reason logged by the vendor, when the reply lacks what the answer needs.
    virtual bool SecondLogin(const Json::Value& challenge, Json::Value& request) const = 0;
    virtual Json::Value Logout() const = 0;
    // Requests of a table read and write, and where a read's reply holds the table.
    virtual Json::Value ReadTable(const std::string& name) const = 0;
    virtual Json::Value WriteTable(const std::string& name, const Json::Value& table) const = 0;
    virtual std::string TablePath() const { return ".params.table"; }
    // Texts in a reply body that mean the session is no longer valid.
    virtual bool InvalidSession(const std::string& body) const = 0;
};

// The reply's "result" is a boolean true.
bool RpcResultTrue(const Json::Value& reply);

// A copy of a request or reply text for the log: the members "password", "session" and the
// left out at every depth.
std::string RpcLogText(const Json::Value& value);

class JsonRpcSession {
public:
    enum LoginState { NotLoggedIn = -2, LoginFailed = -1, LoggedIn = 0, LoggingIn = 1 };

    // `logSource` is the source path the log lines name (the driver's one path).
    JsonRpcSession(DeviceAPI& api, const JsonRpcVendor& vendor, const char* logSource);

    // Back to {"id": 0, "session": null, state NotLoggedIn}.
    void Reset();
    // A request to `path`: logs in first when not logged in, sets "id" and "session" of the
    // request, posts it as JSON. Client result (0, the HTTP client's failure, 4 login failed,
    // 5 no JSON reply). With `resend`, a reply that reports an invalid session resets the
    // session and sends the request once more (logging in again).
    int Post(const std::string& path, Json::Value& request, Json::Value& reply, bool resend);
    int Call(Json::Value& request, Json::Value& reply, bool resend = true)
    {
        return Post(m_Vendor.CallPath(), request, reply, resend);
    }
    void Login();
    // The logout when logged in; the result is only logged.
    void Logout();

    // Table calls: 0 read, 6 the reply lacks the table (out holds the deepest part of its
    // path that the reply has), 1 any other failure. Write: 0 accepted, 1 otherwise.
    int ReadTable(const std::string& name, Json::Value& table);
    int WriteTable(const std::string& name, const Json::Value& table);
    // Read, edit a copy, write it back only when the edit changed it: the read's code, else
    // the write's (0 without a write).
    int EditTable(const std::string& name, const std::function<void(Json::Value&)>& edit, bool* blWritten = nullptr);

    int State() const { return m_Info["LoginResult"].asInt(); }
    int LastId() const { return m_Info["id"].asInt(); }
    const Json::Value& Info() const { return m_Info; }

private:
    int PostOnce(const std::string& path, const Json::Value& request, std::string& body);

    DeviceAPI& m_Api;
    const JsonRpcVendor& m_Vendor;
    const char* m_Source;
    Json::Value m_Info{Json::objectValue};
};

}  // namespace kit
