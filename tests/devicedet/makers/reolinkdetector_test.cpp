// Reolink detectors against a fake camera's api.cgi: logins with expiring tokens, the status
// commands, the token's renewal, and log lines free of tokens and passwords.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "logcapture.h"
#include "makers/reolinkdetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using owtest::FakeRequest;
using vendortest::Camera;
using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

const char kPassword[] = "p&ss word";

// The camera's api.cgi: Login hands out the next token of its list, Logout ends one, a status
// command answers the scripted reply while its token is live and refuses it otherwise.
class ReolinkCamera {
public:
    ReolinkCamera(owtest::FakeDevice& dev, std::vector<std::string> tokens) : m_Tokens(std::move(tokens))
    {
        dev.On("POST", "/cgi-bin/api.cgi").Handle([this](const FakeRequest& r) { return Post(r); });
        dev.On("GET", "/cgi-bin/api.cgi").Handle([this](const FakeRequest& r) { return Get(r); });
    }
    // Replies of the status command, by poll; the last one repeats.
    void Script(std::vector<std::string> replies)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Replies = std::move(replies);
    }
    // The first token expires after this many polls with it.
    void ExpireFirstAfter(int polls) { m_ExpireAfter = polls; }
    void RefuseLogin() { m_RefuseLogin = true; }
    std::vector<std::string> Logins() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Logins;
    }
    std::vector<std::string> Logouts() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Logouts;
    }

private:
    FakeReply Post(const FakeRequest& r)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (r.Query("cmd") == "Login") {
            m_Logins.push_back(r.body);
            if (m_RefuseLogin || m_Next >= m_Tokens.size()) {
                return FakeReply::Ok(R"([{"cmd":"Login","code":1,"error":{"detail":"login failed","rspCode":-7}}])");
            }
            m_Live = m_Tokens[m_Next++];
            return FakeReply::Ok(R"([{"cmd":"Login","code":0,"value":{"Token":{"leaseTime":3600,"name":")" + m_Live +
                                 R"("}}}])");
        }
        if (r.Query("cmd") == "Logout") {
            m_Logouts.push_back(r.Query("token"));
            if (r.Query("token") != m_Live) {
                return FakeReply::Ok(R"([{"cmd":"Logout","code":1,"error":{"detail":"please login first","rspCode":-6}}])");
            }
            m_Live.clear();
            return FakeReply::Ok(R"([{"cmd":"Logout","code":0,"value":{"rspCode":200}}])");
        }
        return FakeReply::Status(400);
    }
    FakeReply Get(const FakeRequest& r)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const bool expired = m_Next == 1 && m_ExpireAfter > 0 && m_Polls >= m_ExpireAfter;
        if (r.Query("token").empty() || r.Query("token") != m_Live || expired) {
            return FakeReply::Ok(R"([{"cmd":")" + r.Query("cmd") + R"(","code":1,"error":{"detail":"please login first","rspCode":-6}}])",
                                 "application/json");
        }
        const size_t at = static_cast<size_t>(m_Polls++);
        const std::string reply = m_Replies.empty() ? "[]" : m_Replies[std::min(at, m_Replies.size() - 1)];
        return FakeReply::Ok(reply, "application/json");
    }

    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Tokens;
    size_t m_Next = 0;
    std::string m_Live;
    int m_Polls = 0;
    std::atomic<int> m_ExpireAfter{0};
    std::atomic<bool> m_RefuseLogin{false};
    std::vector<std::string> m_Replies;
    std::vector<std::string> m_Logins;
    std::vector<std::string> m_Logouts;
};

std::string MdState(const std::string& state)
{
    return R"([{"cmd":"GetMdState","code":0,"value":{"state":)" + state + "}}]";
}

// The protected steps, reachable for single checks.
struct MDProbe : ReolinkMD {
    using ReolinkMD::ReolinkMD;
    using ReolinkDetector::GetPathPort;
    using ReolinkMD::IsTrig;
};
struct DoorbellProbe : ReolinkDoorbell {
    using ReolinkDoorbell::ReolinkDoorbell;
    using ReolinkDoorbell::IsTrig;
};
struct AppProbe : ReolinkApp {
    using ReolinkApp::ReolinkApp;
    using ReolinkApp::UpdateSts;
};

std::pair<bool, int> Judge(MDProbe& md, const std::string& reply)
{
    int level = -1;
    const bool trig = md.IsTrig(reply.c_str(), static_cast<int>(reply.size()), level);
    return {trig, level};
}

struct Reolink : vendortest::VendorTest {};

// A camera whose password needs encoding.
struct ReolinkCam : Camera {
    ReolinkCam() : Camera(std::map<std::string, std::string>{{"api", "reolinkv1"}})
    {
        CamMediatorInfo info = host.mediator.Info();
        info.password = kPassword;
        host.mediator.SetInfo(info);
    }
};

void ExpectNoSecret(const owtest::LogCapture& logs, const std::vector<std::string>& secrets)
{
    const std::string text = logs.Text();
    for (const std::string& s : secrets) {
        EXPECT_EQ(std::string::npos, text.find(s)) << s << "\n" << text;
    }
}

}  // namespace

// A token refused mid-run: one Logout with the old token and one Login, then the polls carry
// the new token; the refusing reply is not judged. Tokens travel percent-encoded and no log
// line holds a token or the password.
TEST_F(Reolink, RefusedTokenRenewedWithOneLogoutAndOneLogin)
{
    ReolinkCam cam;
    ReolinkCamera camera(cam.dev, {"tk+1/a&b", "tok2secret"});
    camera.Script({MdState("1"), MdState("1"), MdState("0")});
    camera.ExpireFirstAfter(2);
    owtest::LogCapture logs;

    ReolinkMD md(cam.host.HandlerSet());
    ASSERT_EQ(0, md.Start());
    ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBuf.Log(), {false, 0}));
    EXPECT_EQ(0, md.Stop());

    EXPECT_EQ(2u, camera.Logins().size());
    EXPECT_EQ(std::vector<std::string>{"tk+1/a&b"}, camera.Logouts());
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(cam.host.eventBuf.Log().History())));
    // Two polls, the refused one, then the new token.
    const std::vector<FakeRequest> reqs = cam.dev.Requests();
    ASSERT_GE(reqs.size(), 7u);
    std::vector<std::string> lines;
    for (size_t i = 0; i < 7; ++i) {
        lines.push_back(reqs[i].method + " " + reqs[i].queryString);
    }
    EXPECT_EQ((std::vector<std::string>{"POST cmd=Login", "GET cmd=GetMdState&token=tk%2B1%2Fa%26b",
                                        "GET cmd=GetMdState&token=tk%2B1%2Fa%26b",
                                        "GET cmd=GetMdState&token=tk%2B1%2Fa%26b", "POST cmd=Logout&token=tk%2B1%2Fa%26b",
                                        "POST cmd=Login", "GET cmd=GetMdState&token=tok2secret"}),
              lines);
    EXPECT_EQ(R"([{"cmd":"Login","param":{"User":{"password":"p&ss word","userName":"admin"}}}])" "\n",
              camera.Logins().at(0));
    EXPECT_EQ("[{\"cmd\":\"Logout\",\"param\":{}}]\n", reqs[4].body);
    EXPECT_EQ("application/json", reqs[4].Header("Content-Type"));
    EXPECT_EQ("IsFirmwareGreaterOrEqual(3.0.0)", cam.host.driver.Calls().at(0));
    ExpectNoSecret(logs, {"tk+1", "tk%2B1", "tok2secret", kPassword, "p%26ss"});
}

// Every failing exchange logs; none of its lines holds the token or the password.
TEST_F(Reolink, FailuresLogWithoutSecrets)
{
    ReolinkCam cam;
    ReolinkCamera camera(cam.dev, {"tokA1"});
    camera.Script({"not json {", MdState("1")});
    // The reply that is not JSON reports not triggered; then the token runs out and the
    // second login fails: the old path is polled on, a login tried every cycle.
    camera.ExpireFirstAfter(2);
    owtest::LogCapture logs;
    {
        ReolinkMD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.dev.WaitForRequests(12));
        EXPECT_EQ(0, md.Stop());
    }
    EXPECT_GE(camera.Logins().size(), 3u);
    EXPECT_EQ(std::vector<std::string>{"tokA1"}, camera.Logouts());
    EXPECT_TRUE(logs.Contains("Failed to JsonParse RespBuf[not json {"));
    EXPECT_TRUE(logs.Contains("Failed to Login."));
    EXPECT_TRUE(logs.Contains("Failed to SendHttpJsonPost(0):\njsonGetArgArray\n[{\"cmd\":\"Login\",\"param\":{\"User\":{\"password\":\"********\""));
    EXPECT_TRUE(logs.Contains("Cam[1]: Failed to get det path & port."));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(cam.host.eventBuf.Log().History())));
    ExpectNoSecret(logs, {"tokA1", kPassword, "p%26ss"});

    // A login refused at the start: the detector gives up and reports nothing.
    ReolinkCam other;
    ReolinkCamera refusing(other.dev, {});
    ReolinkMD md(other.host.HandlerSet());
    ASSERT_EQ(0, md.Start());
    ASSERT_TRUE(other.dev.WaitForRequests(1));
    EXPECT_EQ(0, md.Stop());
    EXPECT_EQ(1u, other.dev.RequestCount());
    EXPECT_EQ(0u, other.host.eventBuf.Log().Count());
}

TEST_F(Reolink, PathByFirmwareAndLens)
{
    struct Case {
        const char* firmware;
        const char* channel;
        const char* tail;
    } cases[] = {
        {"2.9.1", "Right", "token=t1"},
        {"", "Right", "token=t1"},
        {"3.0.0", "Right", "token=t1&channel=1"},
        {"3.1", "Telephoto", "token=t1&channel=0"},
        {"3.0.0", "1", "token=t1&channel=0"},
        {"10.0.0", "Left", "token=t1&channel=0"},
    };
    for (const Case& c : cases) {
        ReolinkCam cam;
        ReolinkCamera camera(cam.dev, {"t1", "t2"});
        cam.host.driver.firmware = c.firmware;
        CamMediatorInfo info = cam.host.mediator.Info();
        info.channel = c.channel;
        cam.host.mediator.SetInfo(info);
        MDProbe md(cam.host.HandlerSet());
        std::string path;
        int port = 0;
        ASSERT_EQ(0, md.GetPathPort(path, port));
        EXPECT_EQ(std::string("/cgi-bin/api.cgi?cmd=GetMdState&") + c.tail, path) << c.firmware << " " << c.channel;
        EXPECT_EQ(cam.dev.Port(), port);
        // The first path needs only a login; the next ends the previous token first.
        EXPECT_TRUE(camera.Logouts().empty());
        ASSERT_EQ(0, md.GetPathPort(path, port));
        EXPECT_EQ(std::vector<std::string>{"t1"}, camera.Logouts());
        EXPECT_NE(std::string::npos, path.find("token=t2"));
    }
}

TEST_F(Reolink, ReplyRules)
{
    ReolinkCam cam;
    MDProbe md(cam.host.HandlerSet());
    struct Case {
        std::string reply;
        std::pair<bool, int> expect;
    } motion[] = {
        {MdState("1"), {true, 100}},
        {MdState("0"), {false, 0}},
        {MdState("\"1\""), {false, 0}},
        {MdState("1.0"), {false, 0}},
        {R"([{"code":0,"value":{}}])", {false, 0}},
        {"{broken", {false, 0}},
        {"", {false, 0}},
    };
    for (const Case& c : motion) {
        EXPECT_EQ(c.expect, Judge(md, c.reply)) << c.reply;
    }

    DoorbellProbe bell(cam.host.HandlerSet());
    struct Bell {
        std::string reply;
        bool trig;
    } bells[] = {
        {R"([{"code":0,"value":{"visitor":{"alarm_state":1}}}])", true},
        {R"([{"code":0,"value":{"visitor":{"alarm_state":"1"}}}])", true},
        {R"([{"code":0,"value":{"visitor":{"alarm_state":0}}}])", false},
        {R"([{"code":0,"value":{}}])", false},
        {"<html>", false},
    };
    for (const Bell& b : bells) {
        int level = -1;
        EXPECT_EQ(b.trig, bell.IsTrig(b.reply.c_str(), static_cast<int>(b.reply.size()), level)) << b.reply;
        EXPECT_EQ(b.trig ? 100 : 0, level) << b.reply;
    }

    DetAppParam people;
    people.appIndex = 1;
    DetAppParam other;
    other.appIndex = 7;
    DetAppParam face;
    face.appIndex = 0;
    AppProbe app(cam.host.HandlerSet(), {people, other, face});
    const std::string ai = R"([{"code":0,"value":{"people":{"alarm_state":1},"face":{"alarm_state":0},"dog_cat":{"alarm_state":1}}}])";
    app.UpdateSts(ai.c_str(), static_cast<int>(ai.size()));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {false, 0}}), States(cam.host.eventBufMap.Log().History()));
    cam.host.eventBufMap.Log().Clear();
    app.UpdateSts("oops", 4);
    EXPECT_EQ((TrigStates{{false, 0}, {false, 0}, {false, 0}}), States(cam.host.eventBufMap.Log().History()));
}

// Logout: done with rspCode 200, also when the camera no longer knows the token (-6); the
// token is emptied whatever the answer.
TEST_F(Reolink, LogoutEmptiesTheTokenEitherWay)
{
    ReolinkCam cam;
    int call = 0;
    cam.dev.On("POST", "/cgi-bin/api.cgi").WithQuery("cmd", "Login").Reply(
        FakeReply::Ok(R"([{"cmd":"Login","code":0,"value":{"Token":{"name":"tt"}}}])"));
    cam.dev.On("POST", "/cgi-bin/api.cgi").WithQuery("cmd", "Logout").Handle([&call](const FakeRequest&) {
        switch (call++) {
        case 0:
            return FakeReply::Ok(R"([{"cmd":"Logout","code":0,"value":{"rspCode":200}}])");
        case 1:
            return FakeReply::Ok(R"([{"cmd":"Logout","code":1,"error":{"rspCode":-6}}])");
        case 2:
            return FakeReply::Ok(R"([{"cmd":"Logout","code":1,"error":{"rspCode":-1}}])");
        default:
            return FakeReply::Status(500);
        }
    });
    ReolinkMD md(cam.host.HandlerSet());
    const std::vector<int> expect{0, 0, 1, -1};
    for (int want : expect) {
        ASSERT_EQ(0, md.Login());
        EXPECT_EQ(want, md.Logout());
    }
    EXPECT_EQ(8u, cam.dev.RequestCount());
    EXPECT_EQ("cmd=Logout&token=tt", cam.dev.Request(7).queryString);
}
