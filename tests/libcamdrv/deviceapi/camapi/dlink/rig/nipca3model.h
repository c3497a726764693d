// A NIPCA generation 3 camera on the fake device: key=value pages read by GET and written by
// GET queries (the page answers with its values after a write), the D-Link challenge login
// (request, HMAC-MD5 login answer, cookie, and every other path signed with a millisecond
// time stamp) when the fixture asks for it, the snapshot page, and the talk channel taken over
// to read its frames.
//
//   owtest::Nipca3Model cam(rig.dev, "dlink/nipca3-challenge.txt");
//   cam.Value("/config/video.cgi?profileid=1", "codec") == "H.264";
//
// Fixture text: "[page]" lines ("/config/video.cgi?profileid=1", "/common/info.cgi") with
// "key=value" lines below; a "[@login]" section with user, password, publickey, challenge and
// cookie turns the challenge login on; "[@basic]" with user and password puts the pages behind
// Basic authentication.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class Nipca3Model {
public:
    using Page = std::vector<std::pair<std::string, std::string>>;

    Nipca3Model(FakeDevice& dev, const std::string& fixture);

    // Every page as the camera holds it.
    std::map<std::string, Page> Pages() const;
    std::string Value(const std::string& page, const std::string& key) const;
    void SetValue(const std::string& page, const std::string& key, const std::string& value);
    void RemovePage(const std::string& page);
    // The page answers with this status and no body.
    void FailPage(const std::string& page, int status);
    // Writes of the key are refused: the camera keeps its value (a key it takes only as a number).
    void KeepKey(const std::string& page, const std::string& key);

    // The challenge login: logins accepted, and whether a request's signature and cookie held.
    bool ChallengeOn() const { return m_blChallenge; }
    int Logins() const;
    int Refusals() const;
    // The signature the camera expects of a path at a time stamp, for the current login.
    std::string ExpectedSid(const std::string& ts, const std::string& path) const;
    const std::string& Cookie() const { return m_Cookie; }
    // The camera forgets the login (its session ended): the next signed request is refused.
    void ExpireLogin();
    // Every signed request is refused, also after a fresh login (an account without rights).
    void RefuseSigned(bool blOn);

    // The set requests (path and query, the signing pairs dropped), in order.
    std::vector<std::string> Sets() const;
    // The reads and writes (path and query, the signing pairs dropped), in order.
    std::vector<std::string> Calls() const;
    void SetSnapshot(const std::string& jpeg) { m_Snapshot = jpeg; }

    // HMAC-MD5 in upper-case hex.
    static std::string Hmac(const std::string& key, const std::string& data);

private:
    FakeReply Serve(const FakeRequest& req);
    FakeReply Login(const FakeRequest& req);
    bool SignatureHolds(const FakeRequest& req, const std::string& path);
    std::string PageText(const Page& page, const std::string& groups) const;

    mutable std::mutex m_Mutex;
    std::map<std::string, Page> m_Pages;
    std::map<std::string, int> m_Failing;
    std::map<std::string, std::vector<std::string>> m_Kept;
    bool m_blChallenge = false;
    std::string m_User;
    std::string m_Password;
    std::string m_PublicKey;
    std::string m_Challenge;
    std::string m_Cookie;
    std::string m_PrivateKey;
    bool m_blLoggedIn = false;
    bool m_blRefuseSigned = false;
    int m_Logins = 0;
    int m_Refusals = 0;
    std::vector<std::string> m_Sets;
    std::vector<std::string> m_Calls;
    std::string m_Snapshot;
};

}  // namespace owtest
