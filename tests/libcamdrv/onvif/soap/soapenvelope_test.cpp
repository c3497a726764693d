#include "onvif/soap/soapenvelope.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include "onvif/soap/onvifxml.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "fakeclock.h"

namespace {

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
const std::string kEnvStart =
    "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\">\n";
const std::string kBodyStart =
    "<s:Body xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";
const std::string kBody = "<GetNTP xmlns=\"http://www.onvif.org/ver10/device/wsdl\"/>";
const std::string kEnd = "</s:Body>\n</s:Envelope>";

WSSE_USERNAME Token(const std::string& user)
{
    WSSE_USERNAME t;
    t.strUsername = user;
    t.strPasswordDigest = "q7ZJ2U5Jx1a1r4o4gYIY6u6Q6nE=";
    t.strNonce = "MTIzNDU2Nzg5MDEyMzQ1Ng==";
    t.strCreated = "2024-01-31T23:59:59Z";
    return t;
}

std::string Security(const std::string& user)
{
    return "<wsse:Security xmlns:wsse=\"" + std::string(OnvifNs::kWsse) + "\" xmlns:wsu=\"" +
           OnvifNs::kWsu + "\">\n<wsse:UsernameToken>\n<wsse:Username>" + user +
           "</wsse:Username>\n<wsse:Password Type=\"" + OnvifNs::kPasswordDigest +
           "\">q7ZJ2U5Jx1a1r4o4gYIY6u6Q6nE=</wsse:Password>\n"
           "<wsse:Nonce>MTIzNDU2Nzg5MDEyMzQ1Ng==</wsse:Nonce>\n"
           "<wsu:Created>2024-01-31T23:59:59Z</wsu:Created>\n</wsse:UsernameToken>\n"
           "</wsse:Security>\n";
}

}  // namespace

TEST(SoapEnvelope, PlainFormExactText)
{
    EXPECT_EQ(kDecl + kEnvStart + kBodyStart + kBody + kEnd, BuildSoapEnvelope(kBody, nullptr, ""));

    const std::string ns = "xmlns:tptz=\"http://www.onvif.org/ver20/ptz/wsdl\"";
    std::string withNs = BuildSoapEnvelope("<tptz:Stop/>", nullptr, ns);
    EXPECT_NE(std::string::npos,
              withNs.find("xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" " + ns + ">\n<tptz:Stop/>"))
        << withNs;

    const WSSE_USERNAME token = Token("admin");
    EXPECT_EQ(kDecl + kEnvStart + "<s:Header>\n" + Security("admin") + "</s:Header>\n" + kBodyStart +
                  kBody + kEnd,
              BuildSoapEnvelope(kBody, &token, ""));
}

TEST(SoapEnvelope, ValuesAreEscapedAndBadBodiesRefused)
{
    const WSSE_USERNAME token = Token("a<b>&\"c");
    const std::string env = BuildSoapEnvelope(kBody, &token, "");
    EXPECT_NE(std::string::npos, env.find("<wsse:Username>a&lt;b&gt;&amp;\"c</wsse:Username>")) << env;
    EXPECT_EQ("", BuildSoapEnvelope("<Open>", nullptr, ""));
    EXPECT_EQ("", BuildSoapEnvelope("<a/><b", nullptr, ""));
    // A body built by OnvifXmlBody keeps a hostile text as text.
    OnvifXmlBody body("SetPreset", OnvifNs::kPtz20);
    body.Add(body.Root(), "PresetName", "</PresetName><Evil/>");
    const std::string e2 = BuildSoapEnvelope(body.Text(), nullptr, "");
    EXPECT_NE(std::string::npos, e2.find("&lt;/PresetName&gt;&lt;Evil/&gt;")) << e2;
}

TEST(SoapEnvelope, AddressingForm)
{
    OVF_HEADER_INFO info;
    std::string env = BuildSoapEnvelope(kBody, info, nullptr);
    EXPECT_EQ(kDecl +
                  "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
                  "xmlns:a=\"http://www.w3.org/2005/08/addressing\" "
                  "xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\">\n" +
                  kBodyStart + kBody + kEnd,
              env);

    info.strAction = "http://www.onvif.org/ver10/events/wsdl/PullPointSubscription/PullMessagesRequest";
    info.listNsPair = {{"tns1", "http://www.onvif.org/ver10/topics"}, {"bad prefix", "urn:x"}};
    env = BuildSoapEnvelope(kBody, info, nullptr);
    EXPECT_NE(std::string::npos, env.find(" xmlns:tns1=\"http://www.onvif.org/ver10/topics\">\n"));
    EXPECT_EQ(std::string::npos, env.find("bad prefix"));
    EXPECT_NE(std::string::npos,
              env.find("<s:Header>\n<a:Action s:mustUnderstand=\"1\">" + info.strAction +
                       "</a:Action>\n<a:MessageID>urn:uuid:cdc532df-40ca-4750-bafb-4ffbaa9a30f1"
                       "</a:MessageID>\n<a:ReplyTo>\n<a:Address>"
                       "http://www.w3.org/2005/08/addressing/anonymous</a:Address>\n"
                       "</a:ReplyTo>\n</s:Header>\n"))
        << env;

    const WSSE_USERNAME token = Token("admin");
    info.strTo = "http://192.0.2.10/onvif/pull?id=1&x=<2>";
    info.strSubscriptionId = "17";
    info.strSubscriptionIdNs = "http://www.example.com/subscription";
    env = BuildSoapEnvelope(kBody, info, &token);
    const size_t action = env.find("<a:Action");
    const size_t sec = env.find("<wsse:Security");
    const size_t sub = env.find("<SubscriptionId");
    const size_t to = env.find("<a:To s:mustUnderstand=\"1\">http://192.0.2.10/onvif/pull?id=1&amp;x=&lt;2&gt;</a:To>\n</s:Header>");
    EXPECT_TRUE(action < sec && sec < sub && sub < to && to != std::string::npos) << env;
    EXPECT_NE(std::string::npos,
              env.find("<SubscriptionId xmlns=\"http://www.example.com/subscription\" "
                       "a:IsReferenceParameter=\"true\">17</SubscriptionId>\n"))
        << env;

    info.strSubscriptionIdNs = OnvifNs::kWsa;
    env = BuildSoapEnvelope(kBody, info, nullptr);
    EXPECT_NE(std::string::npos,
              env.find("<a:SubscriptionId a:IsReferenceParameter=\"true\">17</a:SubscriptionId>\n"));
    for (const char* none : {"", "@UNKNOWN@"}) {
        info.strSubscriptionIdNs = none;
        EXPECT_EQ(std::string::npos, BuildSoapEnvelope(kBody, info, nullptr).find("SubscriptionId"));
    }
}

TEST(SoapEnvelope, RemoveSecurityKeepsHeader)
{
    const WSSE_USERNAME token = Token("admin");
    const std::string env = BuildSoapEnvelope(kBody, &token, "");
    xmlDocPtr doc = xmlReadMemory(env.data(), static_cast<int>(env.size()), nullptr, "UTF-8", 0);
    ASSERT_NE(nullptr, doc);
    RemoveSoapSecurity(doc);
    std::string out;
    EXPECT_EQ(5, OnvifXml::GetNodeContentByPath(doc, "//wsse:Security", out, false));
    xmlXPathObjectPtr header = OnvifXml::GetXmlNodeSet(doc, "//soapenv:Header", false);
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(nullptr, OnvifXml::FirstElement(header->nodesetval->nodeTab[0]->children));
    xmlXPathFreeObject(header);
    RemoveSoapSecurity(doc);  // nothing left to remove
    EXPECT_EQ(0, OnvifXml::GetNodeContentByPath(doc, "//soapenv:Body", out, false));
    xmlFreeDoc(doc);
    xmlDocPtr none = nullptr;
    RemoveSoapSecurity(none);
}

TEST(SoapEnvelope, FreshTokenCarriedWithoutThePassword)
{
    owtest::FakeClock clock(1706745599);  // 2024-01-31T23:59:59Z, frozen
    const WSSE_USERNAME a = GenWSSEUsernameToken("admin", "secret");
    ASSERT_FALSE(a.strPasswordDigest.empty());
    const std::string env = BuildSoapEnvelope(kBody, &a, "");
    EXPECT_NE(std::string::npos, env.find("<wsse:Nonce>" + a.strNonce + "</wsse:Nonce>"));
    EXPECT_NE(std::string::npos, env.find(">" + a.strPasswordDigest + "</wsse:Password>"));
    EXPECT_NE(std::string::npos, env.find("<wsu:Created>2024-01-31T23:59:59Z</wsu:Created>"));
    EXPECT_EQ(std::string::npos, env.find("secret"));
}
