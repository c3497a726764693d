#include <curl/curl.h>
#include <gtest/gtest.h>

#include <map>

#include "fakeauth.h"
#include "owhttp.h"
#include "owhttp_internal.h"

using namespace DPNet;

namespace {

std::map<std::string, std::string> Params(const std::string& line)
{
    const std::string prefix = "Authorization: ";
    EXPECT_EQ(0u, line.rfind(prefix, 0)) << line;
    std::string scheme;
    auto params = owtest::ParseAuthParams(line.substr(prefix.size()), scheme);
    EXPECT_EQ("Digest", scheme);
    return params;
}

OWHttpClient& Client(OWHttpClient& c, const std::string& challenge, const std::string& path = "p")
{
    c.m_strUser = "admin";
    c.m_strPassword = "pw";
    c.m_strPath = path;
    c.m_strWWWAuth = challenge;
    return c;
}

}  // namespace

TEST(DigestAuthTest, QopAuthLineAndResponse)
{
    OWHttpClient c;
    Client(c, " Digest realm=\"cam\", nonce=\"n1\", qop=\"auth\", opaque=\"op\", algorithm=MD5",
           "cgi/a.cgi?x=1");
    const std::string line = c.GenDigestAccessAuth("GET", "");
    const auto p = Params(line);
    EXPECT_EQ("admin", p.at("username"));
    EXPECT_EQ("cam", p.at("realm"));
    EXPECT_EQ("n1", p.at("nonce"));
    EXPECT_EQ("/cgi/a.cgi?x=1", p.at("uri"));
    EXPECT_EQ("auth", p.at("qop"));
    EXPECT_EQ("00000001", p.at("nc"));
    EXPECT_EQ(32u, p.at("cnonce").size());
    EXPECT_EQ("MD5", p.at("algorithm"));
    EXPECT_EQ("op", p.at("opaque"));
    EXPECT_EQ(owtest::DigestResponse("admin", "cam", "pw", "GET", "/cgi/a.cgi?x=1", "n1",
                                     "00000001", p.at("cnonce"), "auth"),
              p.at("response"));
    // Order and quoting of the line as written.
    EXPECT_NE(std::string::npos, line.find("response=\"" + p.at("response") +
                                           "\", qop=auth, nc=00000001, cnonce=\""));
    EXPECT_NE(std::string::npos, line.find("algorithm=\"MD5\", opaque=\"op\""));
}

TEST(DigestAuthTest, ChallengeVariants)
{
    const struct {
        const char* challenge;
        const char* qop;        // as read from the challenge
        bool qopInHash;
        const char* realm;
    } cases[] = {
        {" Digest realm=\"r\", nonce=\"n\"", "", false, "r"},                 // RFC 2069
        {" Digest realm=\"r\", nonce=\"n\", qop=\"auth,auth-int\"", "auth", true, "r"},
        {" Digest realm=\"r\", nonce=\"n\", qop=\"auth-int,auth\"", "auth-int", true, "r"},
        {" Digest realm=\"r\", nonce=\"n\", qop=\"auth-conf\"", "auth-conf", false, "r"},
        {" Digest realm=\"a,b\", nonce=\"n\"", "", false, "a"},
    };
    for (const auto& tc : cases) {
        OWHttpClient c;
        Client(c, tc.challenge);
        const auto p = Params(c.GenDigestAccessAuth("GET", "body"));
        EXPECT_EQ(tc.realm, p.at("realm")) << tc.challenge;
        const std::string qop = tc.qop;
        EXPECT_EQ(!qop.empty(), p.count("qop") == 1) << tc.challenge;
        const std::string ha1 = owtest::Md5Hex(std::string("admin:") + tc.realm + ":pw");
        const std::string ha2 = qop == "auth-int"
                                    ? owtest::Md5Hex("GET:/p:" + owtest::Md5Hex("body"))
                                    : owtest::Md5Hex("GET:/p");
        const std::string expect =
            tc.qopInHash ? owtest::Md5Hex(ha1 + ":n:00000001:" + p.at("cnonce") + ":" + qop + ":" + ha2)
                         : owtest::Md5Hex(ha1 + ":n:" + ha2);
        EXPECT_EQ(expect, p.at("response")) << tc.challenge;
    }
}

TEST(DigestAuthTest, Md5SessEchoedAndEarlierNameWins)
{
    OWHttpClient c;
    Client(c, " Digest realm=\"r\", nonce=\"n\", algorithm=MD5-sess");
    auto p = Params(c.GenDigestAccessAuth("GET", ""));
    EXPECT_EQ("MD5-sess", p.at("algorithm"));
    EXPECT_EQ(owtest::Md5Hex(owtest::Md5Hex("admin:r:pw") + ":n:" + owtest::Md5Hex("GET:/p")),
              p.at("response"));

    // "nonce" first occurs inside the realm's value.
    Client(c, " Digest realm=\"nonce=x\", nonce=\"n\"");
    p = Params(c.GenDigestAccessAuth("GET", ""));
    EXPECT_EQ("x", p.at("nonce"));
}

TEST(DigestAuthTest, BackslashInQueryIsDoubledInHeaderOnly)
{
    OWHttpClient c;
    Client(c, " Digest realm=\"r\", nonce=\"n\"", "a\\b?x=c\\d");
    const std::string line = c.GenDigestAccessAuth("GET", "");
    EXPECT_NE(std::string::npos, line.find("uri=\"/a\\b?x=c\\\\d\"")) << line;
    const std::string start = "response=\"";
    const size_t at = line.find(start) + start.size();
    EXPECT_EQ(owtest::Md5Hex(owtest::Md5Hex("admin:r:pw") + ":n:" + owtest::Md5Hex("GET:/a\\b?x=c\\d")),
              line.substr(at, 32));
}

TEST(DigestAuthTest, EncodeDigestUrlOption)
{
    OWHttpClient c;
    Client(c, " Digest realm=\"r\", nonce=\"n\"", "cgi?a=b c");
    c.m_jsonReqOpts["EncodeDigestURL"] = true;
    EXPECT_EQ("/cgi?a=b%20c", Params(c.GenDigestAccessAuth("GET", "")).at("uri"));
}

TEST(DigestAuthTest, ClientNonceIsFreshEveryTime)
{
    OWHttpClient c;
    Client(c, " Digest realm=\"r\", nonce=\"n\", qop=\"auth\"");
    const auto a = Params(c.GenDigestAccessAuth("GET", ""));
    const auto b = Params(c.GenDigestAccessAuth("GET", ""));
    EXPECT_NE(a.at("cnonce"), b.at("cnonce"));
    EXPECT_NE(a.at("response"), b.at("response"));
}

TEST(DigestAuthTest, MissingChallengeGivesEmptyFields)
{
    OWHttpClient c;
    Client(c, "");
    const std::string line = c.GenDigestAccessAuth("GET", "");
    EXPECT_EQ(0u, line.find("Authorization: Digest username=\"admin\", realm=\"\", nonce=\"\", "
                            "uri=\"/p\", response=\""));
}

TEST(AuthLinesTest, BearerAndJsonList)
{
    OWHttpClient c;
    c.SetReqAuth("X-Old: 1");
    c.SetReqAuthToken("");
    EXPECT_EQ("X-Old: 1\r\nAuthorization: Bearer \r\n", c.GetReqAuthStr());

    Json::Value arr(Json::arrayValue);
    arr.append("A: 1");
    arr.append("");
    arr.append("B: 2");
    c.SetReqAuth(arr);
    EXPECT_EQ("A: 1\r\nB: 2\r\n", c.GetReqAuthStr());
    c.SetReqAuth(Json::Value(Json::objectValue));
    EXPECT_TRUE(c.m_ReqAuthList.empty());
    c.SetReqAuth("C: 3");
    c.SetReqAuth(Json::Value());
    EXPECT_TRUE(c.m_ReqAuthList.empty());

    curl_slist* list = nullptr;
    c.SetReqAuth("D: 4");
    c.SetReqAuth("E: 5");
    c.AppendHeaders(list);
    ASSERT_NE(nullptr, list);
    EXPECT_STREQ("D: 4", list->data);
    EXPECT_STREQ("E: 5", list->next->data);
    curl_slist_free_all(list);
}

TEST(AuthLinesTest, AppendFormData)
{
    const struct {
        const char* data;
        const char* extra;
        const char* out;
    } cases[] = {{"a=1", "b=2", "a=1&b=2"}, {"a=1", "&b=2", "a=1&b=2"}, {"", "b=2", "b=2"},
                 {"a=1", "", "a=1"}};
    for (const auto& tc : cases) {
        std::string data = tc.data;
        AppendFormData(data, tc.extra);
        EXPECT_EQ(tc.out, data);
    }
}
