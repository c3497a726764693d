// A model of the maker's own camera on the fake device: JSON resources under "/korv-api/"
// (a GET answers the resource, a PUT merges its JSON body into it and answers "OK"), text
// resources (firmware version, reports), scripted PUT replies, and the requests as the fake
// device records them. The state starts from a fixture (tests/fixtures/korvanto/<name>.json:
// one object whose members are the resources).
//
//   owtest::DriverRig<KorvantoAPI> rig;
//   owtest::KorvModel cam(rig.dev, "korvanto/wired.json");
//   EXPECT_EQ(0, rig.api.SetStmProfile(profile));
//   EXPECT_EQ(25, cam.State("streaming/video")["0"]["fps"].asInt());
#pragma once

#include <json/json.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

// The value of a JSON text; a text that is not JSON throws (a broken test table).
Json::Value KorvJson(const std::string& text);

class KorvModel {
public:
    // Routes the device's "/korv-api/" requests to the model; `fixture` below the fixtures
    // folder (empty: no resources).
    explicit KorvModel(FakeDevice& dev, const std::string& fixture = "");
    KorvModel(const KorvModel&) = delete;
    KorvModel& operator=(const KorvModel&) = delete;

    // The JSON state of a resource (null when absent), and setting it.
    Json::Value State(const std::string& resource) const;
    void SetState(const std::string& resource, const Json::Value& value);
    // A resource answered with a text as it stands ("maintenance/firmware/version").
    void SetText(const std::string& resource, const std::string& text);
    void SetFirmware(const std::string& version) { SetText("maintenance/firmware/version", "\"" + version + "\"\n"); }
    // The reply text of PUTs to a resource (default "OK"), and a status for every request to it.
    void SetPutReply(const std::string& resource, const std::string& text);
    void SetStatus(const std::string& resource, int status);
    void SetPutStatus(const std::string& resource, int status);
    // The bodies of the PUTs the model received, in order, with their resources.
    std::vector<std::pair<std::string, std::string>> Puts() const;

    // Activation: "activate" answers "true" or "false" followed by `lineEnd`; a PUT of true
    // activates.
    void SetActivation(bool activated, const std::string& lineEnd = "");
    bool Activated() const;
    // An RSA key pair made here: the public key is served as "security/encryption_key" (a
    // JSON string, its PEM line ends left out as the camera sends it); "_CIPHER" members of
    // PUT bodies are decrypted with the private key into Decrypted(resource).
    void MakeKeyPair();
    Json::Value Decrypted(const std::string& resource) const;

    static void Merge(Json::Value& into, const Json::Value& from);

private:
    FakeReply OnGet(const FakeRequest& req);
    FakeReply OnPut(const FakeRequest& req);
    static std::string Resource(const FakeRequest& req, bool withQuery);

    mutable std::mutex m_Mutex;
    Json::Value m_State{Json::objectValue};
    std::map<std::string, std::string> m_Texts;
    std::map<std::string, std::string> m_PutReplies;
    std::map<std::string, int> m_Status;
    std::map<std::string, int> m_PutStatus;
    std::vector<std::pair<std::string, std::string>> m_Puts;
    bool m_HasActivation = false;
    bool m_Activated = false;
    std::string m_ActivateLineEnd;
    std::string m_PrivateKeyPem;
    std::map<std::string, Json::Value> m_Decrypted;
};

}  // namespace owtest
