#include "rtsp/rtspmessage.h"

#include <gtest/gtest.h>

using namespace DPNet;

TEST(RtspUrlTest, ReadsHostPortAndPathOrRefuses)
{
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"rtsp://10.0.0.5/onvif/back", true, "10.0.0.5", 554, "/onvif/back"},
        {"RTSP://cam:8554/a?b=1", true, "cam", 8554, "/a?b=1"},
        {"rtsp://[fe80::1]:10554/x", true, "fe80::1", 10554, "/x"},
        {"rtsp://cam", true, "cam", 554, "/"},
        {"rtsp://admin:pw@cam/x", false, "", 0, ""},  // credentials never ride in the URL
        {"rtsp://cam:0/x", false, "", 0, ""},
        {"rtsp://cam:65536/x", false, "", 0, ""},
        {"rtsp://cam/a b", false, "", 0, ""},
        {"rtsp://cam/a\r\nX: y", false, "", 0, ""},
        {"http://cam/x", false, "", 0, ""},
        {"rtsp://:554/x", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        RtspUrl u;
        EXPECT_EQ(c.ok, ParseRtspUrl(c.url, u)) << c.url;
        if (c.ok) {
            EXPECT_EQ(c.host, u.host) << c.url;
            EXPECT_EQ(c.port, u.port) << c.url;
            EXPECT_EQ(c.path, u.path) << c.url;
        }
    }
}

TEST(RtspHeadTest, StatusHeadersAndBoundedBody)
{
    RtspResponse r;
    ASSERT_TRUE(ParseRtspHead("RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\n"
                              "WWW-Authenticate: Basic realm=\"a\"\r\n"
                              "www-authenticate:  Digest realm=\"a\", nonce=\"n\"\r\n"
                              "Content-Length: 12",
                              r));
    EXPECT_EQ(401, r.status);
    EXPECT_EQ("Unauthorized", r.reason);
    EXPECT_EQ("3", r.Header("cseq"));
    ASSERT_EQ(2u, r.Headers("WWW-Authenticate").size());
    EXPECT_EQ("Digest realm=\"a\", nonce=\"n\"", r.Headers("WWW-Authenticate")[1]);
    EXPECT_EQ(12, RtspBodyLength(r));

    struct Case {
        const char* head;
        bool ok;
        long body;
    } cases[] = {
        {"RTSP/1.0 200 OK\r\nContent-Length: 65536", true, 65536},
        {"RTSP/1.0 200 OK\r\nContent-Length: 65537", true, -1},
        {"RTSP/1.0 200 OK\r\nContent-Length: 99999999999", true, -1},
        {"RTSP/1.0 200 OK\r\nContent-Length: -1", true, -1},
        {"RTSP/1.0 200 OK\r\nContent-Length: 1x", true, -1},
        {"RTSP/1.0 200 OK", true, 0},
        {"GET_PARAMETER rtsp://c/ RTSP/1.0\r\nCSeq: 9", true, 0},
        {"HTTP/1.1 200 OK", false, 0},
        {"RTSP/1.0 abc OK", false, 0},
    };
    for (const Case& c : cases) {
        RtspResponse x;
        EXPECT_EQ(c.ok, ParseRtspHead(c.head, x)) << c.head;
        if (c.ok) {
            EXPECT_EQ(c.body, RtspBodyLength(x)) << c.head;
        }
    }
}

TEST(RtspTransportTest, ParamsPortsAndControlUrls)
{
    const std::string t = "RTP/AVP;unicast;client_port=5000-5001;server_port=6970-6971;ssrc=1";
    bool present = false;
    EXPECT_EQ("6970-6971", TransportParam(t, "server_port", &present));
    EXPECT_TRUE(present);
    EXPECT_EQ("", TransportParam(t, "unicast", &present));
    EXPECT_TRUE(present);
    EXPECT_EQ("", TransportParam(t, "interleaved", &present));
    EXPECT_FALSE(present);
    int a = 0;
    int b = 0;
    EXPECT_TRUE(ParsePortPair("6970-6971", a, b));
    EXPECT_EQ(6970, a);
    EXPECT_EQ(6971, b);
    EXPECT_TRUE(ParsePortPair("4", a, b));
    EXPECT_EQ(5, b);
    EXPECT_FALSE(ParsePortPair("70000-70001", a, b));
    EXPECT_FALSE(ParsePortPair("x", a, b));

    EXPECT_EQ("rtsp://c/s/track1", ResolveControlUrl("rtsp://c/s", "track1"));
    EXPECT_EQ("rtsp://c/s/track1", ResolveControlUrl("rtsp://c/s/", "track1"));
    EXPECT_EQ("rtsp://d/t", ResolveControlUrl("rtsp://c/s/", "rtsp://d/t"));
    EXPECT_EQ("rtsp://c/s/", ResolveControlUrl("rtsp://c/s/", "*"));
}
