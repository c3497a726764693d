// The request helpers on the wire against the fake device: the exact request each one sends,
// and the driver result for success, 401, 403, 404, a redirect, a time-out, a refused
// connection and a truncated reply.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"
#include "fakedevice.h"
#include "logcapture.h"

namespace {

using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

// A driver whose stored client parameters time out after one second.
class WireDriver : public DeviceAPI {
public:
    WireDriver(const std::string& host, int port, bool blEncodePath = true)
        : DeviceAPI(host, port, "admin", "pa ss&1", "1", Param(host, port), blEncodePath, false)
    {
    }
    static DPNet::HttpClientParam Param(const std::string& host, int port, const std::string& path = "")
    {
        DPNet::HttpClientParam p = GetDeviceAPIHttpParam(host, port, "admin", "pa ss&1", false);
        p.path = path;
        p.timeOut = 1;
        return p;
    }
};

// A port on 127.0.0.1 that refuses connections.
int ClosedPort()
{
    FakeDevice dev;
    const int port = dev.Port();
    dev.Stop();
    return port;
}

enum class Transport { Socket, Curl, CurlFixedLimit };

struct Helper {
    const char* name;
    Transport transport;
    bool readsBody;  // hands the body back
    std::function<int(WireDriver&, std::string& reply)> call;
    // The request the device must see.
    const char* method;
    const char* target;
    const char* body;         // nullptr: not checked
    const char* contentType;  // nullptr: not checked
};

std::vector<Helper> Helpers()
{
    using P = WireDriver;
    return {
        {"SendHttpGet(path)", Transport::Socket, false,
         [](P& d, std::string&) { return d.SendHttpGet("cgi-bin/a.cgi?x=1", 1); }, "GET", "/cgi-bin/a.cgi?x=1", nullptr, nullptr},
        {"SendHttpGetPassiveAuth(path)", Transport::Socket, false,
         [](P& d, std::string&) { return d.SendHttpGetPassiveAuth("/a.cgi", 1); }, "GET", "/a.cgi", nullptr, nullptr},
        {"SendHttpGet(path,reply)", Transport::Socket, true,
         [](P& d, std::string& r) { return d.SendHttpGet("a.cgi?q=2", r, 1, 8192); }, "GET", "/a.cgi?q=2", nullptr, nullptr},
        {"SendHttpGetPassiveAuth(path,reply)", Transport::Socket, true,
         [](P& d, std::string& r) { return d.SendHttpGetPassiveAuth("a.cgi", r, 1); }, "GET", "/a.cgi", nullptr, nullptr},
        {"SendHttpGetV2(path)", Transport::Socket, false,
         [](P& d, std::string&) { return d.SendHttpGetV2("//v2.cgi?k=v"); }, "GET", "/v2.cgi?k=v", nullptr, nullptr},
        {"SendHttpGetV2(param,reply)", Transport::Socket, true,
         [](P& d, std::string& r) { return d.SendHttpGetV2(P::Param("127.0.0.1", d.GetPort(), "p.cgi"), r); }, "GET", "/p.cgi", nullptr, nullptr},
        {"SendHttpGetWithUserAgent", Transport::Socket, true,
         [](P& d, std::string& r) { return d.SendHttpGetWithUserAgent(P::Param("127.0.0.1", d.GetPort(), "ua.cgi"), "Agent/7", r); }, "GET", "/ua.cgi", nullptr, nullptr},
        {"SendHttpGetNoTruncate", Transport::Socket, true,
         [](P& d, std::string& r) { return d.SendHttpGetNoTruncate(P::Param("127.0.0.1", d.GetPort(), "all.cgi"), r); }, "GET", "/all.cgi", nullptr, nullptr},
        {"SendHttpGetByCurl", Transport::Curl, true,
         [](P& d, std::string& r) { return d.SendHttpGetByCurl("curl.cgi?a=1", r, 1); }, "GET", "/curl.cgi?a=1", nullptr, nullptr},
        {"SendHttpPost(path,body)", Transport::Curl, false,
         [](P& d, std::string&) { return d.SendHttpPost("set.cgi?a=1&b=x", 1, "?"); }, "POST", "/set.cgi", "a=1&b=x", nullptr},
        {"SendHttpPostPassiveAuth", Transport::Curl, false,
         [](P& d, std::string&) { return d.SendHttpPostPassiveAuth("pp.cgi?z=9"); }, "POST", "/pp.cgi", "z=9", nullptr},
        {"SendHttpPostV2(path,body)", Transport::Curl, false,
         [](P& d, std::string&) { return d.SendHttpPostV2("v2post.cgi?b=1", "?"); }, "POST", "/v2post.cgi", "b=1", nullptr},
        {"SendHttpPostV2(param,body)", Transport::Curl, false,
         [](P& d, std::string&) { return d.SendHttpPostV2(P::Param("127.0.0.1", d.GetPort(), "pp2.cgi&c=2"), "&"); }, "POST", "/pp2.cgi", "c=2", nullptr},
        {"SendHttpPost(url,reply)", Transport::CurlFixedLimit, true,
         [](P& d, std::string& r) { return d.SendHttpPost("form.cgi?a=1&b=2?c", r, 1); }, "POST", "/form.cgi", "a=1&b=2?c",
         "application/x-www-form-urlencoded; charset=utf-8"},
        {"SendHttpPut(path)", Transport::Curl, false,
         [](P& d, std::string&) { return d.SendHttpPut("put.cgi?{\"a\":1}", 1, "?", "application/json"); }, "PUT", "/put.cgi", "{\"a\":1}\n",
         "application/json"},
        {"SendHttpPutV2", Transport::Curl, false,
         [](P& d, std::string&) { return d.SendHttpPutV2(P::Param("127.0.0.1", d.GetPort(), "put2.cgi?<a/>")); }, "PUT", "/put2.cgi", "<a/>\n",
         "application/xml; charset=UTF-8"},
        {"SendHttpDelete", Transport::CurlFixedLimit, true,
         [](P& d, std::string& r) { return d.SendHttpDelete("del.cgi?id=3", r, "x=1", "text/plain", 1); }, "DELETE", "/del.cgi?id=3", "x=1", "text/plain"},
    };
}

const char* const kBody = "root.Brand=Korv\n";

}  // namespace

TEST(HttpHelpersWireTest, EachHelperSendsItsRequestAndReadsTheReply)
{
    for (const Helper& h : Helpers()) {
        FakeDevice dev;
        dev.SetAuth(FakeAuth::Digest("admin", "pa ss&1"));
        dev.OnPrefix("", "/").Reply(FakeReply::Ok(kBody, "text/plain"));
        WireDriver drv(dev.Host(), dev.Port());
        std::string reply = "old";
        EXPECT_EQ(0, h.call(drv, reply)) << h.name;
        // SendHttpGetNoTruncate appends to what the caller passed.
        const bool appends = std::string(h.name) == "SendHttpGetNoTruncate";
        EXPECT_EQ(h.readsBody ? (appends ? std::string("old") + kBody : kBody) : "old", reply) << h.name;
        const owtest::FakeRequest last = dev.LastRequest();
        EXPECT_EQ(h.method, last.method) << h.name;
        EXPECT_EQ(h.target, last.target) << h.name;
        EXPECT_EQ(owtest::AuthOutcome::Accepted, last.auth) << h.name;
        if (h.body) {
            EXPECT_EQ(h.body, last.body) << h.name;
        }
        if (h.contentType) {
            EXPECT_EQ(h.contentType, last.Header("Content-Type")) << h.name;
        }
    }
}

namespace {

struct Outcome {
    std::function<void(FakeDevice&)> setup;
    int socket;  // raw-socket helpers
    int curl;    // library-transport helpers
};

void CheckOutcome(const Outcome& o)
{
    for (const Helper& h : Helpers()) {
        FakeDevice dev;
        o.setup(dev);
        WireDriver drv(dev.Host(), dev.Port());
        std::string reply = "old";
        EXPECT_EQ(h.transport == Transport::Socket ? o.socket : o.curl, h.call(drv, reply)) << h.name;
        EXPECT_EQ("old", reply) << h.name;
    }
}

void Answer(FakeDevice& d, const FakeReply& reply)
{
    d.OnPrefix("", "/").Reply(reply);
}

}  // namespace

TEST(HttpHelpersWireTest, Unauthorized)
{
    CheckOutcome({[](FakeDevice& d) { d.SetAuth(FakeAuth::Basic("admin", "other")); Answer(d, FakeReply::Ok("x")); }, 5, 5});
}

TEST(HttpHelpersWireTest, Forbidden)
{
    CheckOutcome({[](FakeDevice& d) { Answer(d, FakeReply::Status(403)); }, 5, 5});
}

TEST(HttpHelpersWireTest, NotFoundAndServerError)
{
    CheckOutcome({[](FakeDevice& d) { Answer(d, FakeReply::Status(404)); }, 6, 6});
    CheckOutcome({[](FakeDevice& d) { Answer(d, FakeReply::Status(500)); }, 6, 6});
}

TEST(HttpHelpersWireTest, Redirect)
{
    CheckOutcome({[](FakeDevice& d) { Answer(d, FakeReply::Status(302).Header("Location", "/x")); }, 6, 6});
}

TEST(HttpHelpersWireTest, ConnectionClosedWithoutAReply)
{
    CheckOutcome({[](FakeDevice& d) { Answer(d, FakeReply::Abrupt()); }, 4, 4});
}

// The device accepts and never answers: the client's one-second time-out ends the wait. The
// helpers share one send-and-check step per transport, so one helper of each transport stands
// for the others here (a raw-socket wait takes several time-outs of the client's socket).
TEST(HttpHelpersWireTest, TimeOut)
{
    for (const Helper& h : Helpers()) {
        const std::string name = h.name;
        if (name != "SendHttpGet(path,reply)" && name != "SendHttpGetByCurl" && name != "SendHttpPost(path,body)") {
            continue;
        }
        FakeDevice dev;
        Answer(dev, FakeReply::StalledInHead(0));
        WireDriver drv(dev.Host(), dev.Port());
        std::string reply = "old";
        EXPECT_EQ(4, h.call(drv, reply)) << h.name;
        EXPECT_EQ("old", reply) << h.name;
    }
}

TEST(HttpHelpersWireTest, ConnectionRefused)
{
    const int closed = ClosedPort();
    for (const Helper& h : Helpers()) {
        WireDriver drv("127.0.0.1", closed);
        std::string reply = "old";
        EXPECT_EQ(4, h.call(drv, reply)) << h.name;
        EXPECT_EQ("old", reply);
    }
}

TEST(HttpHelpersWireTest, TruncatedBodies)
{
    for (const Helper& h : Helpers()) {
        FakeDevice dev;
        dev.OnPrefix("", "/").Reply(FakeReply::Truncated("0123456789", 4));
        WireDriver drv(dev.Host(), dev.Port());
        std::string reply;
        const int ret = h.call(drv, reply);
        if (h.transport == Transport::Socket) {
            // The socket helpers read what came until the device closed.
            EXPECT_EQ(0, ret) << h.name;
            EXPECT_EQ(h.readsBody ? "0123" : "", reply) << h.name;
        } else {
            EXPECT_EQ(4, ret) << h.name;  // the library transport reports the short transfer
        }
    }
}

TEST(HttpHelpersWireTest, ReadingGetCutsAtTheBufferAndNoTruncateAppendsAll)
{
    FakeDevice dev;
    const std::string big(20000, 'b');
    dev.On("GET", "/big.cgi").Reply(FakeReply::Ok(big));
    WireDriver drv(dev.Host(), dev.Port());
    std::string reply;
    EXPECT_EQ(0, drv.SendHttpGet("big.cgi", reply, 1, 100));
    EXPECT_EQ(std::string(100, 'b'), reply);
    EXPECT_EQ(0, drv.SendHttpGetPassiveAuth("big.cgi", reply, 1));
    EXPECT_EQ(8192u, reply.size());
    reply = "head:";
    EXPECT_EQ(0, drv.SendHttpGetNoTruncate(WireDriver::Param(dev.Host(), dev.Port(), "big.cgi"), reply));
    EXPECT_EQ("head:" + big, reply);
}

// Credentials: the path forms send Basic with the first request unless asked to wait for the
// device's challenge; either way a device that accepts the retry gives 0 and one that refuses
// it gives 5.
TEST(HttpHelpersWireTest, CredentialsFirstOrOnChallenge)
{
    FakeDevice dev;
    dev.SetAuth(FakeAuth::Basic("admin", "pa ss&1"));
    dev.OnPrefix("", "/").Reply(FakeReply::Ok("ok"));
    WireDriver drv(dev.Host(), dev.Port());
    // Credentials first are asked for, but the camera's scheme is not known yet: its challenge
    // comes first, and from then on Basic goes with the first request.
    EXPECT_EQ(0, drv.SendHttpGet("first.cgi", 1));
    ASSERT_EQ(2u, dev.RequestCount());
    EXPECT_FALSE(dev.Request(0).HasHeader("Authorization"));
    EXPECT_EQ("Basic YWRtaW46cGEgc3MmMQ==", dev.Request(1).Header("Authorization"));
    dev.ClearRequests();
    EXPECT_EQ(0, drv.SendHttpGet("again.cgi", 1));
    ASSERT_EQ(1u, dev.RequestCount());
    EXPECT_EQ("Basic YWRtaW46cGEgc3MmMQ==", dev.Request(0).Header("Authorization"));
    dev.ClearRequests();
    EXPECT_EQ(0, drv.SendHttpGetPassiveAuth("passive.cgi", 1));
    ASSERT_EQ(2u, dev.RequestCount());
    EXPECT_FALSE(dev.Request(0).HasHeader("Authorization"));
    EXPECT_EQ(401, dev.Request(0).replyStatus);
    EXPECT_EQ(200, dev.Request(1).replyStatus);
}

// The driver's first constructor flag decides whether the client percent-encodes the values of
// the query's name=value pairs: with it on a value's blank and "/" arrive encoded (the
// capability's url_unencoded_chars excepted); with it off the path goes out as written. "&"
// and "=" always separate pairs, so a caller encodes those itself.
TEST(HttpHelpersWireTest, FirstConstructorFlagEncodesQueryValues)
{
    FakeDevice dev;
    dev.OnPrefix("", "/").Reply(FakeReply::Ok("ok"));
    WireDriver encoding(dev.Host(), dev.Port(), true);
    EXPECT_EQ(0, encoding.SendHttpGet("osd.cgi?text=Gate 1/North&n=2", 1));
    EXPECT_EQ("/osd.cgi?text=Gate%201%2FNorth&n=2", dev.LastRequest().target);
    EXPECT_EQ("Gate 1/North", dev.LastRequest().Query("text"));
    WireDriver plain(dev.Host(), dev.Port(), false);
    EXPECT_EQ(0, plain.SendHttpGet("osd.cgi?text=Gate1/North&n=2", 1));
    EXPECT_EQ("/osd.cgi?text=Gate1/North&n=2", dev.LastRequest().target);
}

// SendHttpPost's third argument is no body: the client takes it as its separator characters and
// cuts the path at the first of them into URL path and body. The URL form cuts at the first "?".
TEST(HttpHelpersWireTest, ThirdArgumentOfSendHttpPostSeparatesPathAndBody)
{
    FakeDevice dev;
    dev.OnPrefix("", "/").Reply(FakeReply::Ok("done"));
    WireDriver drv(dev.Host(), dev.Port());
    struct Row { const char* path; const char* seps; const char* target; const char* body; };
    const Row rows[] = {
        {"cgi/set.cgi?a=1&b=2", "?", "/cgi/set.cgi", "a=1&b=2"},
        {"cgi/set.cgi?a=1&b=2", "&", "/cgi/set.cgi?a=1", "b=2"},
        {"cgi/set.cgi?a=1", "#", "/cgi/set.cgi?a=1", ""},  // no separator in the path: posted whole
    };
    for (const Row& r : rows) {
        EXPECT_EQ(0, drv.SendHttpPost(r.path, 1, r.seps)) << r.path << " " << r.seps;
        EXPECT_EQ(r.target, dev.LastRequest().target) << r.seps;
        EXPECT_EQ(r.body, dev.LastRequest().body) << r.seps;
    }
    std::string reply;
    EXPECT_EQ(0, drv.SendHttpPost("cgi/set.cgi?a=1&b=2?c", reply, 1));
    EXPECT_EQ("/cgi/set.cgi", dev.LastRequest().target);
    EXPECT_EQ("a=1&b=2?c", dev.LastRequest().body);
    EXPECT_EQ("done", reply);
    EXPECT_EQ(0, drv.SendHttpPost("cgi/noquery.cgi", reply, 1));
    EXPECT_EQ("/cgi/noquery.cgi", dev.LastRequest().target);
    EXPECT_EQ("", dev.LastRequest().body);
}

TEST(HttpHelpersWireTest, LogsNeverCarryThePassword)
{
    owtest::LogCapture log;
    FakeDevice dev;
    dev.OnPrefix("", "/").Reply(FakeReply::Status(401));
    WireDriver drv(dev.Host(), dev.Port());
    std::string reply;
    drv.SendHttpGet("login.cgi?user=admin&pwd=pa ss&1", reply, 1);
    drv.SendHttpPost("login.cgi?password=pa ss&1", reply, 1);
    EXPECT_TRUE(log.Contains("strPath: [login.cgi?user=admin&pwd=********"));
    EXPECT_FALSE(log.Contains("pa ss"));
}

TEST(HttpHelpersWireTest, ReplyLogsMaskTokens)
{
    owtest::LogCapture log;
    FakeDevice dev;
    dev.OnPrefix("", "/").Reply(FakeReply::Ok("session_id=abc123&token=t0k\nname=cam"));
    WireDriver drv(dev.Host(), dev.Port());
    std::string reply;
    EXPECT_EQ(0, drv.SendHttpGet("login.cgi", reply, 1));
    EXPECT_EQ("session_id=abc123&token=t0k\nname=cam", reply);  // the caller gets it whole
    EXPECT_TRUE(log.Contains("session_id=********&token=********"));
    EXPECT_FALSE(log.Contains("abc123"));
    EXPECT_FALSE(log.Contains("t0k"));
}
