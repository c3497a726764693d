// The SOAP mode of the fake device: an ONVIF camera on loopback. It serves SOAP services at
// the paths it is told, checks the credentials of each request the way cameras do, and answers
// by the local name of the body's root element from the fixture replies (tests/fixtures/onvif,
// "<Operation>.xml"), in the form asked for (pretty-printed, compact or with other prefixes).
//
// Authentication: a WS-Security UsernameToken in the envelope (password digest checked against
// user and password, created time, nonce of 16 bytes, a nonce accepted once only) and/or HTTP
// Digest (MD5, qop=auth). A request that is neither is refused: a token the camera read and
// does not accept (wrong, or tokens not accepted) gets the "ter:NotAuthorized" fault (HTTP 400
// unless told otherwise); anything else gets a Digest challenge when Digest is accepted, else
// the fault. An operation without a fixture gets the "ter:ActionNotSupported" fault (HTTP 500).
// An operation can also be answered by a handler of the test (a stateful camera model): a
// reply given with Answer/AnswerRaw comes first, then the handler, then the fixture file.
//
//   owtest::SoapDevice cam("admin", "secret");
//   cam.Serve("/onvif/device_service");
//   cam.Answer("SystemReboot", "fault-InvalidArgVal.xml", 400);
//   ... a driver bound to "127.0.0.1", cam.Port() ...
//   EXPECT_EQ(cam.Calls()[0].op, "GetCapabilities");
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "fakedevice.h"
#include "soapfixture.h"

namespace owtest {

enum class SoapAuth { None, Token, Digest };

// One SOAP request as the camera judged it.
struct SoapCall {
    std::string path;
    std::string op;        // local name of the body's root element ("" when none)
    std::string ns;        // namespace URI of that element
    std::string body;      // that element as text, as sent
    std::string compact;   // the same without white space between elements
    bool hasToken = false; // the envelope carried a UsernameToken
    SoapAuth auth = SoapAuth::None;  // how it was authenticated (None: refused or not needed)
    int status = 0;        // HTTP status of the answer
    bool answered = false; // the operation was answered (not refused for credentials)
};

class SoapDevice {
public:
    SoapDevice(const std::string& user = "admin", const std::string& password = "secret");
    ~SoapDevice();
    SoapDevice(const SoapDevice&) = delete;
    SoapDevice& operator=(const SoapDevice&) = delete;

    FakeDevice& Device() { return m_Dev; }
    uint16_t Port() const { return m_Dev.Port(); }

    // Serves SOAP POSTs at this path.
    void Serve(const std::string& path);
    void AcceptToken(bool accept);
    void AcceptDigest(bool accept);
    // Status of a not-authorised fault (400 by default; some cameras use 401 or 500).
    void SetNotAuthorizedStatus(int status);
    void SetForm(SoapForm form);
    // The reply of an operation: a fixture file with a status (faults: 400 or 500).
    void Answer(const std::string& op, const std::string& fixture, int status = 200);
    // A reply of an operation given whole (for replies that are not fixtures).
    void AnswerRaw(const std::string& op, const FakeReply& reply);
    // Answers an authenticated call of `op` by `handler` (run on the device's thread, outside
    // the device's lock; it must not wait for the test thread).
    using Handler = std::function<FakeReply(const SoapCall&)>;
    void Handle(const std::string& op, Handler handler);
    // The SOAP content type of the replies ("application/soap+xml; charset=utf-8").
    static const char* ContentType();

    std::vector<SoapCall> Calls() const;
    // The calls of one operation that were answered.
    std::vector<SoapCall> Answered(const std::string& op) const;
    void ClearCalls();

private:
    FakeReply OnRequest(const FakeRequest& req);
    bool CheckToken(const std::string& user, const std::string& digest, const std::string& nonce,
                    const std::string& created);

    FakeDevice m_Dev;
    std::string m_User;
    std::string m_Password;
    mutable std::mutex m_Mutex;
    bool m_AcceptToken = true;
    bool m_AcceptDigest = true;
    int m_NotAuthorizedStatus = 400;
    SoapForm m_Form = SoapForm::Pretty;
    std::map<std::string, FakeReply> m_Answers;
    std::map<std::string, Handler> m_Handlers;
    std::set<std::string> m_DigestNonces;
    std::set<std::string> m_TokenNonces;
    std::vector<SoapCall> m_Calls;
};

}  // namespace owtest
