// The SOAP transport of the service base on the wire: both authentication methods, the
// fallback between them (and where it must not send again), faults and the sender list.
#include "onvif/soap/onvifservicebase.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include "logcapture.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "soapdevice.h"
#include "soaptesttransport.h"

using owtest::SoapAuth;
using owtest::SoapDevice;

namespace {

const char* kPath = "/onvif/device_service";

std::string Body(const char* op)
{
    return OnvifXmlBody(op, OnvifNs::kDevice).Text();
}

struct Rig {
    SoapDevice cam{"admin", "secret"};
    SoapTestTransport transport{cam.Port(), "admin", "secret"};
    OnvifServiceBase client;

    explicit Rig(std::list<std::string> methods = {})
    {
        cam.Serve(kPath);
        transport.authMethods = methods;
        client.UpdateServiceParam(SoapTestTransport::Owner(), kPath, "2", "60");
    }
    int Send(const char* op, SOAP_SEND_KIND kind = SOAP_SEND_RETRY)
    {
        xmlDocPtr reply = nullptr;
        const int ret = client.SendSOAPMsg(Body(op), reply, 10, "", kind);
        lastReplyNull = reply == nullptr;
        xmlFreeDoc(reply);
        return ret;
    }
    std::vector<SOAP_AUTH_METHOD> Order()
    {
        std::vector<SOAP_AUTH_METHOD> order;
        for (const auto& s : client.GetAuthMethodList()) {
            order.push_back(s.method);
        }
        return order;
    }
    bool lastReplyNull = true;
};

}  // namespace

TEST(OnvifServiceBase, TokenFirstThenDigest)
{
    Rig rig;
    // Both accepted: one exchange, with the token.
    EXPECT_EQ(0, rig.Send("GetNTP"));
    EXPECT_FALSE(rig.lastReplyNull);
    ASSERT_EQ(1u, rig.cam.Calls().size());
    EXPECT_EQ(SoapAuth::Token, rig.cam.Calls()[0].auth);

    // Tokens refused with a not-authorised fault: the digest attempt follows and succeeds.
    rig.cam.AcceptToken(false);
    rig.cam.ClearCalls();
    EXPECT_EQ(0, rig.Send("GetNTP"));
    auto calls = rig.cam.Calls();
    ASSERT_EQ(3u, calls.size());  // token (fault), digest challenge, digest
    EXPECT_TRUE(calls[0].hasToken);
    EXPECT_EQ(400, calls[0].status);
    EXPECT_FALSE(calls[1].hasToken);
    EXPECT_EQ(401, calls[1].status);
    EXPECT_EQ(SoapAuth::Digest, calls[2].auth);
    EXPECT_FALSE(calls[2].hasToken);
    const auto list = rig.client.GetAuthMethodList();
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(digest, list.front().method);  // fewest failures first
    EXPECT_EQ(1u, list.back().failCnt);

    const auto posts = rig.transport.Posts();
    EXPECT_EQ("socket", posts[1].kind);
    EXPECT_EQ("curl", posts[2].kind);
    EXPECT_EQ(10, posts[2].timeout);
}

TEST(OnvifServiceBase, RefusalFormsAllGiveUnauthorised)
{
    for (int status : {400, 401, 500}) {
        Rig rig({"ws_token"});
        rig.cam.AcceptToken(false);
        rig.cam.SetNotAuthorizedStatus(status);
        EXPECT_EQ(3, rig.Send("GetNTP")) << status;
    }
    // A wrong password: both methods refused.
    SoapDevice cam("admin", "other");
    cam.Serve(kPath);
    SoapTestTransport transport(cam.Port(), "admin", "secret");
    OnvifServiceBase client;
    client.UpdateServiceParam(SoapTestTransport::Owner(), kPath, "2", "60");
    xmlDocPtr reply = nullptr;
    owtest::LogCapture log;
    EXPECT_EQ(3, client.SendSOAPMsg(Body("GetNTP"), reply, 10, ""));
    EXPECT_EQ(nullptr, reply);
    EXPECT_TRUE(log.Contains("SOAP fault: [subcode:ter:NotAuthorized][reason:Sender not Authorized]"));
    EXPECT_FALSE(log.Contains("secret"));
}

TEST(OnvifServiceBase, MethodListFromCapability)
{
    {
        Rig rig({"digest"});
        EXPECT_EQ(0, rig.Send("GetNTP"));
        for (const auto& c : rig.cam.Calls()) {
            EXPECT_FALSE(c.hasToken);
        }
    }
    {
        Rig rig({"digest", "ws_token"});
        rig.cam.AcceptDigest(false);
        EXPECT_EQ(0, rig.Send("GetNTP"));
        auto calls = rig.cam.Calls();
        ASSERT_EQ(2u, calls.size());
        EXPECT_FALSE(calls[0].hasToken);  // digest first: refused
        EXPECT_EQ(SoapAuth::Token, calls[1].auth);
    }
    {
        // Unknown names are token entries; a repeated name is tried twice.
        Rig rig({"basic", "ws_token"});
        rig.cam.AcceptToken(false);
        rig.cam.AcceptDigest(false);
        EXPECT_EQ(3, rig.Send("GetNTP"));
        EXPECT_EQ(2u, rig.cam.Calls().size());
        for (const auto& c : rig.cam.Calls()) {
            EXPECT_TRUE(c.hasToken);
        }
    }
}

TEST(OnvifServiceBase, FaultsOnReadsTryEveryMethodChangesGoOnce)
{
    Rig rig;
    rig.cam.Answer("GetNTP", "fault-ActionNotSupported.xml", 500);
    EXPECT_EQ(4, rig.Send("GetNTP"));
    EXPECT_EQ(2u, rig.cam.Answered("GetNTP").size());

    // A camera that answers a reboot with a fault was answered: no second reboot request.
    rig.cam.Answer("SystemReboot", "fault-InvalidArgVal.xml", 400);
    EXPECT_EQ(4, rig.Send("SystemReboot", SOAP_SEND_ONCE));
    EXPECT_EQ(1u, rig.cam.Answered("SystemReboot").size());

    // Not authorised with the token: the digest attempt is still made, once.
    rig.cam.Answer("SystemReboot", "SystemReboot.xml");
    rig.cam.AcceptToken(false);
    rig.cam.ClearCalls();
    EXPECT_EQ(0, rig.Send("SystemReboot", SOAP_SEND_ONCE));
    EXPECT_EQ(1u, rig.cam.Answered("SystemReboot").size());
    EXPECT_EQ(SoapAuth::Digest, rig.cam.Answered("SystemReboot")[0].auth);

    // An exchange that broke off: not sent again either.
    rig.cam.AcceptToken(true);
    rig.cam.ClearCalls();
    rig.cam.AnswerRaw("SetPreset", owtest::FakeReply::Abrupt());
    EXPECT_EQ(2, rig.Send("SetPreset", SOAP_SEND_ONCE));
    EXPECT_EQ(1u, rig.cam.Calls().size());
}

TEST(OnvifServiceBase, RepliesThatAreNoSoap)
{
    Rig rig;
    rig.cam.AnswerRaw("GetNTP", owtest::FakeReply::Ok("this is not XML", "text/plain"));
    EXPECT_EQ(4, rig.Send("GetNTP"));
    EXPECT_TRUE(rig.lastReplyNull);  // freed after the failed attempts
    // A SOAP 1.1 fault is a fault without a readable subcode.
    rig.cam.Answer("GetNTP", "fault-soap11.xml", 500);
    owtest::LogCapture log;
    EXPECT_EQ(4, rig.Send("GetNTP"));
    EXPECT_TRUE(log.Contains("[subcode:Get return subcode failed.]"));
    // The WS-Security fault subcode means unauthorised.
    rig.cam.Answer("GetNTP", "fault-FailedAuthentication.xml", 400);
    EXPECT_EQ(3, rig.Send("GetNTP"));
}

TEST(OnvifServiceBase, ConnectionRefusedTriesEachMethod)
{
    uint16_t port;
    {
        owtest::FakeDevice gone;
        port = gone.Port();
    }
    SoapTestTransport transport(port, "admin", "secret");
    OnvifServiceBase client;
    client.UpdateServiceParam(SoapTestTransport::Owner(), kPath, "2", "60");
    xmlDocPtr reply = nullptr;
    EXPECT_EQ(2, client.SendSOAPMsg(Body("GetNTP"), reply, 10, ""));
    EXPECT_EQ(2u, transport.Posts().size());
    for (const auto& s : client.GetAuthMethodList()) {
        EXPECT_EQ(1u, s.failCnt);
    }
}

TEST(OnvifServiceBase, LearnsTheWorkingMethod)
{
    Rig rig;
    rig.client.SetUpdateSendSoapOrder(true);
    rig.cam.AcceptToken(false);
    EXPECT_EQ(0, rig.Send("GetNTP"));
    rig.cam.ClearCalls();
    EXPECT_EQ(0, rig.Send("GetNTP"));
    ASSERT_EQ(2u, rig.cam.Calls().size());  // challenge + digest, no token attempt
    EXPECT_FALSE(rig.cam.Calls()[0].hasToken);

    // Equal counts trade places at every re-sort.
    Rig flip({"ws_token", "digest"});
    flip.client.SetUpdateSendSoapOrder(true);
    flip.cam.AcceptToken(false);
    flip.cam.AcceptDigest(false);
    EXPECT_EQ(3, flip.Send("GetNTP"));
    EXPECT_EQ(3, flip.Send("GetNTP"));
    const auto posts = flip.transport.Posts();
    ASSERT_EQ(4u, posts.size());
    EXPECT_EQ("socket", posts[0].kind);
    EXPECT_EQ("curl", posts[2].kind);  // the second call starts with digest
}

TEST(OnvifServiceBase, UnboundAndRebinding)
{
    SoapDevice cam;
    cam.Serve(kPath);
    SoapTestTransport transport(cam.Port(), "admin", "secret");
    OnvifServiceBase client;
    EXPECT_FALSE(client.IsSupported());
    xmlDocPtr reply = reinterpret_cast<xmlDocPtr>(0x1);  // left untouched
    EXPECT_EQ(0, client.SendSOAPMsg(Body("GetNTP"), reply, 10, ""));
    EXPECT_EQ(reinterpret_cast<xmlDocPtr>(0x1), reply);
    EXPECT_TRUE(cam.Calls().empty());
    EXPECT_TRUE(client.GetAuthMethodList().empty());

    client.UpdateServiceParam(SoapTestTransport::Owner(), kPath, "2", "60");
    EXPECT_TRUE(client.GetAuthMethodList().empty());  // nothing sent yet
    reply = nullptr;
    EXPECT_EQ(0, client.SendSOAPMsg(Body("GetNTP"), reply, 10, ""));
    xmlFreeDoc(reply);
    EXPECT_EQ(1u, client.GetAuthMethodList().front().succCnt);
    client.UpdateServiceParam(SoapTestTransport::Owner(), kPath, "2", "60");
    EXPECT_TRUE(client.GetAuthMethodList().empty());  // counts start again

    client.UpdateServiceParam(SoapTestTransport::Owner(), "", "2", "60");
    EXPECT_FALSE(client.IsSupported());
}

TEST(OnvifServiceBase, AddressingFormPostsToTheRecordPath)
{
    SoapDevice cam;
    cam.Serve("/onvif/pull_point/1");
    SoapTestTransport transport(cam.Port(), "admin", "secret");
    OnvifServiceBase client;
    client.UpdateServiceParam(SoapTestTransport::Owner(), "/onvif/event_service", "2", "60");
    OVF_HEADER_INFO info;
    info.strPath = "/onvif/pull_point/1";
    info.strAction = "http://www.onvif.org/ver10/events/wsdl/PullPointSubscription/PullMessagesRequest";
    info.strTo = "http://127.0.0.1/onvif/pull_point/1";
    cam.AnswerRaw("PullMessages", owtest::FakeReply::Ok(
                                      "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\">"
                                      "<s:Body><PullMessagesResponse/></s:Body></s:Envelope>"));
    xmlDocPtr reply = nullptr;
    const std::string body =
        "<PullMessages xmlns=\"http://www.onvif.org/ver10/events/wsdl\"><Timeout>PT5S</Timeout>"
        "<MessageLimit>10</MessageLimit></PullMessages>";
    EXPECT_EQ(0, client.SendSOAPMsg(body, reply, info, true));
    xmlFreeDoc(reply);
    ASSERT_EQ(1u, transport.Posts().size());
    EXPECT_EQ(30, transport.Posts()[0].timeout);
    EXPECT_TRUE(transport.Posts()[0].replyText);
    EXPECT_EQ(body, cam.Calls()[0].compact);

    // Not authorised with the token, then the digest form (10 s); the failure log names the
    // service path.
    cam.AcceptToken(false);
    owtest::LogCapture log;
    reply = nullptr;
    EXPECT_EQ(0, client.SendSOAPMsg(body, reply, info, false, SOAP_SEND_ONCE));
    xmlFreeDoc(reply);
    EXPECT_EQ(10, transport.Posts().back().timeout);
    EXPECT_EQ("/onvif/pull_point/1", transport.Posts().back().path);
    EXPECT_TRUE(log.Contains("SendWSTokenSOAPMsg failed. 6 [/onvif/event_service]"));
}

TEST(OnvifServiceBase, DocumentFormKeepsTheCallersDocument)
{
    Rig rig({"digest", "ws_token"});
    rig.transport.quirks.insert("DISABLE_HTTP_POST_EXPECT");
    rig.cam.AcceptDigest(false);
    const std::string env = rig.client.GenSOAPMsg(Body("GetNTP"), true, "");
    xmlDocPtr request = xmlReadMemory(env.data(), static_cast<int>(env.size()), nullptr, "UTF-8", 0);
    xmlDocPtr reply = nullptr;
    EXPECT_EQ(0, rig.client.SendSOAPMsg(request, reply));
    xmlFreeDoc(reply);
    auto calls = rig.cam.Calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_FALSE(calls[0].hasToken);  // the digest attempt without the security header
    EXPECT_EQ(SoapAuth::Token, calls[1].auth);  // the token attempt with the caller's document
    EXPECT_EQ("Expect:", rig.transport.Posts()[0].extraHeader);
    EXPECT_EQ(30, rig.transport.Posts()[0].timeout);
    std::string user;
    EXPECT_EQ(0, rig.client.GetNodeContentByPath(request, "//wsse:Security//wsse:Username", user));
    EXPECT_EQ("admin", user);
    xmlFreeDoc(request);
}

TEST(OnvifServiceBase, SenderTablesAndNames)
{
    EXPECT_NE(nullptr, OnvifServiceBase::GenSoapStrFuncByAuthMethod(ws_token));
    EXPECT_NE(nullptr, OnvifServiceBase::GenSoapHeaderFuncByAuthMethod(digest));
    EXPECT_EQ(nullptr, OnvifServiceBase::GenSoapXmlFuncByAuthMethod(static_cast<SOAP_AUTH_METHOD>(7)));
    EXPECT_EQ("ws_token", SoapAuthMethod2Str(ws_token));
    EXPECT_EQ("digest", SoapAuthMethod2Str(digest));
    EXPECT_EQ("", SoapAuthMethod2Str(9));
}

TEST(OnvifServiceBase, MalformedBodyIsLoggedMaskedAndNotSent)
{
    // A raw "&" in a value: nothing goes out, the result is 4, and the log shows the body so
    // the operation can be found, with the driver's password and password elements masked.
    struct Case {
        bool addressing;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        Rig rig;
        owtest::LogCapture log;
        const std::string body =
            "<SetUser xmlns=\"http://www.onvif.org/ver10/device/wsdl\"><Username>a & b</Username>"
            "<Password>hunter2</Password><Note>secret</Note></SetUser>";
        xmlDocPtr reply = nullptr;
        OVF_HEADER_INFO info;
        const int ret = c.addressing ? rig.client.SendSOAPMsg(body, reply, info, true)
                                     : rig.client.SendSOAPMsg(body, reply, 10, "");
        EXPECT_EQ(4, ret);
        EXPECT_EQ(nullptr, reply);
        EXPECT_TRUE(rig.cam.Calls().empty());
        EXPECT_TRUE(log.Contains("SOAP body is not well-formed XML, nothing sent: [<SetUser"));
        EXPECT_TRUE(log.Contains("<Username>a & b</Username><Password>********</Password>"
                                 "<Note>********</Note>"))
            << log.Text();
        EXPECT_FALSE(log.Contains("hunter2"));
    }
}
