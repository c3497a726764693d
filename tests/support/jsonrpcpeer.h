// A JSON-RPC camera interface on the fake device: a two-step login with a challenge (the
// first login answers a random and a realm, the second must carry the answer the test
// computes), sessions the peer issues and can expire, a logout, and methods the model behind
// it serves. The bodies it received are kept parsed, in order.
//
//   owtest::JsonRpcPeer rpc(rig.dev, opts);
//   rpc.Method("configManager.getConfig", [&](const Json::Value& params, Json::Value& out) { ...; return true; });
//   rpc.ExpireSessions();
#pragma once

#include <json/json.h>

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class JsonRpcPeer {
public:
    // The answer a login must carry for the user, realm and random of its challenge.
    using AnswerFn = std::function<std::string(const std::string& user, const std::string& realm,
                                               const std::string& random)>;
    // A method: fills the reply's "params" and tells the reply's "result".
    using MethodFn = std::function<bool(const Json::Value& params, Json::Value& out)>;

    struct Options {
        std::string loginPath = "/RPC2_Login";
        std::string callPath = "/RPC2";
        std::string loginMethod = "global.login";
        std::string logoutMethod = "global.logout";
        std::string user = "admin";
        // Where the login requests carry the user and the answer (empty answer: first step).
        std::string userMember = "userName";
        std::string answerMember = "password";
        std::string realm = "Login to 1A2B3C4D";
        std::string encryption = "Default";
        std::string invalidSession = "Invalid session in request data!";
        AnswerFn answer;
        // Members the challenge leaves out ("random", "realm", "encryption", "session").
        std::set<std::string> challengeOmits;
    };

    JsonRpcPeer(FakeDevice& dev, Options options);
    JsonRpcPeer(const JsonRpcPeer&) = delete;
    JsonRpcPeer& operator=(const JsonRpcPeer&) = delete;

    void Method(const std::string& name, MethodFn fn);
    // A method whose reply's "result" is any value (an instance number, false), given the whole
    // request body (its "object", "params").
    using CallFn = std::function<Json::Value(const Json::Value& body, Json::Value& out)>;
    void Call(const std::string& name, CallFn fn);
    // Every session issued so far is no longer valid.
    void ExpireSessions();

    // The parsed bodies of the requests, login and logout included, in order.
    std::vector<Json::Value> Bodies() const;
    int Logins() const;       // successful second steps
    int FailedLogins() const; // wrong answers
    int Logouts() const;
    // The randoms of the challenges handed out, in order.
    std::vector<std::string> Randoms() const;
    bool SessionActive(const std::string& session) const;

private:
    FakeReply OnLogin(const FakeRequest& req);
    FakeReply OnCall(const FakeRequest& req);
    static FakeReply Json200(const Json::Value& reply);

    Options m_Options;
    mutable std::mutex m_Mutex;
    std::map<std::string, MethodFn> m_Methods;
    std::map<std::string, CallFn> m_Calls;
    std::vector<Json::Value> m_Bodies;
    std::map<std::string, std::string> m_Challenged;  // session -> random
    std::set<std::string> m_Active;
    std::vector<std::string> m_Randoms;
    int m_NextSession = 1;
    int m_Logins = 0;
    int m_FailedLogins = 0;
    int m_Logouts = 0;
};

}  // namespace owtest
