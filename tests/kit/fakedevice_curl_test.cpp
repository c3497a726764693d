// The fake device against an independent client (libcurl): its Digest check and its TLS side
// must accept what a correct client sends, or product tests would fail for the kit's sake.

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <openssl/ssl.h>

#include "fakedevice.h"
#include "faketls.h"

using owtest::AuthOutcome;
using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeDeviceOptions;
using owtest::FakeReply;

namespace {

size_t Collect(char* data, size_t size, size_t n, void* out)
{
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

struct CurlResult {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
};

struct CurlCall {
    std::string url;
    std::string user;
    std::string password;
    std::string postBody;
    bool post = false;
    bool trustTestCert = false;
    std::string resolve;  // "name:port:127.0.0.1"
    bool tls13Only = false;
};

CurlCall Call(const std::string& url, const std::string& user = "", const std::string& password = "")
{
    CurlCall c;
    c.url = url;
    c.user = user;
    c.password = password;
    return c;
}

CurlResult Perform(const CurlCall& call)
{
    CurlResult res;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &res.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!call.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_DIGEST));
        curl_easy_setopt(curl, CURLOPT_USERNAME, call.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, call.password.c_str());
    }
    if (call.post) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call.postBody.c_str());
    }
    curl_slist* resolve = nullptr;
    if (!call.resolve.empty()) {
        resolve = curl_slist_append(nullptr, call.resolve.c_str());
        curl_easy_setopt(curl, CURLOPT_RESOLVE, resolve);
    }
    std::string pem = owtest::TestTlsIdentity().certPem;
    curl_blob blob{pem.data(), pem.size(), CURL_BLOB_COPY};
    if (call.trustTestCert) {
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
    }
    if (call.tls13Only) {
        curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_3));
    }
    res.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &res.status);
    curl_slist_free_all(resolve);
    curl_easy_cleanup(curl);
    return res;
}

}  // namespace

TEST(FakeDeviceInterop, CurlDigestGetAndPost)
{
    FakeDevice dev;
    dev.SetAuth(FakeAuth::Digest("admin", "pa ss"));
    dev.On("GET", "/cgi-bin/a.cgi").Reply(FakeReply::Ok("got"));
    dev.On("POST", "/cgi-bin/b.cgi").Handle([](const owtest::FakeRequest& r) { return FakeReply::Ok(r.body); });

    CurlResult get = Perform(Call(dev.Url("/cgi-bin/a.cgi?x=1&y=%20"), "admin", "pa ss"));
    EXPECT_EQ(get.code, CURLE_OK);
    EXPECT_EQ(get.status, 200);
    EXPECT_EQ(get.body, "got");

    CurlCall post = Call(dev.Url("/cgi-bin/b.cgi"), "admin", "pa ss");
    post.post = true;
    post.postBody = "k=v&w=1";
    CurlResult posted = Perform(post);
    EXPECT_EQ(posted.status, 200);
    EXPECT_EQ(posted.body, "k=v&w=1");

    CurlResult wrong = Perform(Call(dev.Url("/cgi-bin/a.cgi"), "admin", "pass"));
    EXPECT_EQ(wrong.status, 401);

    auto reqs = dev.Requests();
    ASSERT_GE(reqs.size(), 4u);
    EXPECT_EQ(reqs[0].auth, AuthOutcome::Missing);
    EXPECT_EQ(reqs[1].auth, AuthOutcome::Accepted);
    EXPECT_EQ(reqs[1].connection, reqs[0].connection);  // curl retried on the kept-alive connection
    EXPECT_EQ(reqs[3].auth, AuthOutcome::Accepted);
    EXPECT_EQ(reqs.back().auth, AuthOutcome::Wrong);
}

TEST(FakeDeviceInterop, TlsWithTestCertificateAndSni)
{
    FakeDeviceOptions opts;
    opts.tls = true;
    FakeDevice dev(opts);
    dev.On("GET", "/secure").Reply(FakeReply::Ok("tls ok"));
    std::string port = std::to_string(dev.Port());

    CurlCall call = Call("https://fakedevice.test:" + port + "/secure");
    call.trustTestCert = true;
    call.resolve = "fakedevice.test:" + port + ":127.0.0.1";
    CurlResult ok = Perform(call);
    EXPECT_EQ(ok.code, CURLE_OK);
    EXPECT_EQ(ok.body, "tls ok");
    EXPECT_EQ(dev.LastSni(), "fakedevice.test");
    EXPECT_TRUE(dev.LastRequest().tls);
    EXPECT_EQ(dev.LastRequest().sni, "fakedevice.test");

    // Without trusting the test certificate a verifying client refuses the handshake.
    CurlCall untrusted = Call(dev.Url("/secure"));
    EXPECT_EQ(Perform(untrusted).code, CURLE_PEER_FAILED_VERIFICATION);
    dev.Stop();
    EXPECT_EQ(dev.TlsHandshakeFailures(), 1);
    EXPECT_EQ(dev.RequestCount(), 1u);
}

TEST(FakeDeviceInterop, TlsVersionLimit)
{
    FakeDeviceOptions opts;
    opts.tls = true;
    opts.tlsMaxVersion = TLS1_2_VERSION;
    FakeDevice dev(opts);
    dev.On("GET", "/v").Reply(FakeReply::Ok("v"));
    CurlCall call = Call(dev.Url("/v"));
    call.trustTestCert = true;
    CurlResult r = Perform(call);
    EXPECT_EQ(r.code, CURLE_OK);
    EXPECT_EQ(r.body, "v");
    call.tls13Only = true;
    EXPECT_EQ(Perform(call).code, CURLE_SSL_CONNECT_ERROR);
}
