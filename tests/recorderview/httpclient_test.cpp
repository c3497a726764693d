// The whole HTTP client through the recorder's declaration: made from each exported
// constructor, every member called once against a loopback port with nobody listening, so
// every request ends in a connection failure (3) or a parameter failure (2) at once.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

#include "recorderdecls.h"
#include "viewstorage.h"

namespace {

using DPNet::OWHttpClient;

// A port nobody listens on: bound on loopback, then closed.
int DeadPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

constexpr int kConnectFailed = 3;

TEST(RecorderViewHttp, ConstructorsAndSettings)
{
    DPNet::HttpClientParam param("127.0.0.1", 80, "/a", "user", "pw", false);
    param.Init("127.0.0.1", DeadPort(), "/cgi?x=1", "user", "pw", false);
    DPNet::HttpClientParam plain;
    EXPECT_TRUE(plain.hostName.empty());

    InStorage<OWHttpClient> fromParam(param);
    InStorage<OWHttpClient> bare;
    InStorage<OWHttpClient> longForm(std::string("127.0.0.1"), 80, std::string("/p"), std::string("u"),
                                     std::string("pw"), 1, false, true, true, true,
                                     DPNet::HTTP_VER_DEF, std::string(""), true, false,
                                     std::string(""), Json::Value(Json::objectValue),
                                     DPNet::TLS_VERSION_DEF);
    bare->Init(param);
    bare->Init("/q", "127.0.0.1", 81, "u", "pw", 1, true, true, false, DPNet::HTTP_VER_1_1, ",", false,
               false, false, "", Json::Value(Json::objectValue), DPNet::TLS_VERSION_1_2);
    bare->SetPath("/r?a=b");
    EXPECT_EQ("r?a=b", bare->GetPath());
    bare->SetUserAgent("agent");
    bare->SetReferer("http://127.0.0.1/");
    EXPECT_EQ(0, bare->SetCookie("a=1"));
    std::string cookie;
    EXPECT_EQ(0, bare->GetCookie(cookie));
    EXPECT_EQ("a=1", cookie);
    EXPECT_EQ("", bare->GetTransferEncoding());
    bare->SetCurlRespFile(nullptr);
    bare->SetSocketRemoteAddr(0);
    EXPECT_EQ("Authorization: Basic dTpwdw==", bare->GenBasicAccessAuth());
    EXPECT_EQ(0u, bare->GenDigestAccessAuth("GET", "").find("Authorization: Digest username=\"u\""));
    bare->SetReqAuth(std::string("X-One: 1"));
    Json::Value lines(Json::arrayValue);
    lines.append("X-Two: 2");
    bare->SetReqAuth(lines);
    bare->SetReqAuthToken("tok");
    EXPECT_NE(std::string::npos, bare->GetReqAuthStr().find("X-Two: 2\r\n"));
    curl_slist* headers = nullptr;
    bare->AppendHeaders(headers);
    EXPECT_NE(nullptr, headers);
    curl_slist_free_all(headers);
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", bare->ToHashStr("", true));
    int code = -1;
    bare->CheckResponse(code);
    EXPECT_EQ(0, code);  // no exchange yet
    std::string value;
    EXPECT_EQ(2, bare->GetHttpContent(static_cast<DPNet::HTTP_MAP_KEY>(3), value));
    EXPECT_EQ("{\"error\":true}", bare->GetResp());  // no response to read
    std::string text;
    EXPECT_FALSE(bare->GetResponse(text) && !text.empty());
    xmlDoc* doc = nullptr;
    EXPECT_FALSE(bare->GetResponseXML(doc));
    void* curl = bare->InitCurl(1);
    ASSERT_NE(nullptr, curl);
    curl_easy_cleanup(static_cast<CURL*>(curl));
    curl_slist* none = nullptr;
    DPNet::HttpCurlParam curlParam;
    EXPECT_EQ(2, bare->FillCurlRequest(nullptr, none, curlParam));
    DPNet::HttpDownloadParam download;
    EXPECT_EQ(2, bare->FillCurlRequest(nullptr, none, download));
    EXPECT_EQ(0, bare->GetCurlCookieByFileName("/nonexistent/jar", "sid", 0));  // no jar: no cookie
    EXPECT_EQ(0, bare->GetCurlCookieByFileName("/nonexistent/jar", std::list<std::string>{"sid"}, 0, ";"));
}

TEST(RecorderViewHttp, SocketMembersFailToConnect)
{
    DPNet::HttpClientParam param("127.0.0.1", DeadPort(), "/a?b=1", "u", "pw", false);
    param.timeOut = 1;
    InStorage<OWHttpClient> client(param);
    client->InitSocket(1, true, DPNet::TLS_VERSION_DEF);
    char buf[8];
    EXPECT_EQ(-1, client->ReadToLineEnd(buf, sizeof(buf)));
    EXPECT_EQ(-1, client->Read(buf, 1));
    EXPECT_EQ(-1, client->ReadData(buf, 1));
    EXPECT_EQ(-1, client->WriteData("x", 1));
    EXPECT_EQ(0, client->RestoreData(buf, 0));
    EXPECT_FALSE(client->HasDataToRead(0));
    client->FreeSocket();
    EXPECT_EQ(-1, client->ReadToLineEnd(buf, sizeof(buf)));  // no socket any more
    EXPECT_FALSE(client->HasDataToRead(0));
    client->SetSocketRemoteAddr(0);
    const std::string e;
    EXPECT_EQ(kConnectFailed, client->SendRequestBySocket("GET", e, "close", e, e, e, 0, true, false, DPNet::HTTP_VER_DEF));
    EXPECT_EQ(kConnectFailed, client->SendRequestBySocketPost("b", "close", e, e, e, 1, true, false, DPNet::HTTP_VER_DEF));
    EXPECT_EQ(kConnectFailed, client->SendRequestBySocketPut("b", "close", e, e, e, 1, true, false, DPNet::HTTP_VER_DEF));
    EXPECT_EQ(kConnectFailed, client->SendRequestBySocketGet(e, "close", e, e, e, 0, true, false, DPNet::HTTP_VER_DEF));
    EXPECT_EQ(kConnectFailed, client->SendRequestBySocketPost(std::string("b")));
    std::string reply;
    EXPECT_EQ(kConnectFailed, client->SendReqBySocketPost("<b/>", reply));
    EXPECT_EQ(kConnectFailed, client->SendAuthReqBySocketPost("<b/>", reply));
    EXPECT_EQ(kConnectFailed, client->SendAuthReqBySocketPut("b", "close", e, e));
    EXPECT_NE(0, client->SendSocketRequest(Json::Value(Json::objectValue)));
    unsigned char* content = nullptr;
    int length = 0;
    EXPECT_NE(0, client->SendReqGetContent(&content, &length));
    EXPECT_NE(0, client->GetContent(&content, &length));
    EXPECT_NE(0, client->GetContentByLen(&content, 4));
    EXPECT_NE(0, client->CheckHttpResponse());
    EXPECT_NE(0, client->CheckContentType());
    EXPECT_EQ(kConnectFailed, client->BuildConnectionByMethod("GET", e, "close", e, e, e, 0));
    xmlDoc* doc = nullptr;
    EXPECT_NE(0, client->SendReqByXMLSocketPost("<b/>", doc, false));
    EXPECT_EQ(nullptr, doc);
}

TEST(RecorderViewHttp, CurlMembersFailToConnect)
{
    DPNet::HttpClientParam param("127.0.0.1", DeadPort(), "/a?b=1", "u", "pw", false);
    param.timeOut = 1;
    InStorage<OWHttpClient> client(param);
    EXPECT_EQ(kConnectFailed, client->SendRequestByCurl(DPNet::OW_HTTP_METHOD_GET, false, 1, 3, ""));
    DPNet::HttpCurlParam request;
    request.timeOut = 1;
    EXPECT_EQ(kConnectFailed, client->SendRequestByCurl(request));
    DPNet::HttpDownloadParam download;
    download.timeOut = 1;
    std::FILE* sink = std::tmpfile();
    client->SetCurlRespFile(sink);
    EXPECT_EQ(kConnectFailed, client->DownloadFileByCurl(download, nullptr, nullptr));
    client->SetCurlRespFile(nullptr);
    std::fclose(sink);
    EXPECT_EQ(kConnectFailed, client->OpenRawDataUpload(4, "application/octet-stream"));
    EXPECT_EQ(kConnectFailed, client->SendRequestByPut(false));
    EXPECT_EQ(kConnectFailed, client->SendRequestByPut("?", "text/plain", 3, "", false));
    EXPECT_EQ(kConnectFailed, client->SendRequestByPost("?", 3, "text/plain", "", false));
    EXPECT_NE(0, client->SendFormDataFileByPut("/nonexistent/file", false, "file"));
    EXPECT_EQ(kConnectFailed, client->SendReqByMethod(DPNet::OW_HTTP_METHOD_DELETE, "", "", "", false));
    EXPECT_EQ(kConnectFailed, client->SendReqByPut("b", "text/plain", "", false));
    EXPECT_EQ(kConnectFailed, client->SendReqByPost("b", "text/plain", "", false));
    EXPECT_EQ(kConnectFailed, client->SendReqByDelete("", "", "", false));
    EXPECT_EQ(kConnectFailed, client->SendReqByXMLGet(1, false));
    xmlDoc* doc = xmlNewDoc(BAD_CAST "1.0");
    xmlDocSetRootElement(doc, xmlNewNode(nullptr, BAD_CAST "a"));
    Json::Value options(Json::objectValue);
    EXPECT_EQ(kConnectFailed, client->SendReqByXMLPost(doc, options, false));
    EXPECT_EQ(kConnectFailed, client->SendReqByXMLPut(doc, false));
    xmlFreeDoc(doc);
    EXPECT_EQ(kConnectFailed, client->SendReqByXMLDelete(false));
    EXPECT_EQ(kConnectFailed, client->SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", "application/xml; charset=UTF-8"));
    EXPECT_EQ(kConnectFailed, client->SendRequestByGet());
    std::map<std::string, std::string> fields{{"a", "1"}};
    EXPECT_EQ(kConnectFailed, client->SendReqByMultipartFormData(fields, false));
    EXPECT_EQ(kConnectFailed, client->SendRequestByMultipartFormData(fields, true));
    EXPECT_NE(0, client->SendRequestByPostCookie(options, false));
}

TEST(RecorderViewHttp, FreeRequestFunctionsFailToConnect)
{
    const int port = DeadPort();
    Json::Value result;
    EXPECT_NE(0, DPNet::SendHttpGet("127.0.0.1", port, "/a", result, 1, true));
    EXPECT_NE(0, DPNet::SendHttpPost("127.0.0.1", port, "/a", "x=1", "", 1));
    EXPECT_NE(0, DPNet::SendHttpsGet("127.0.0.1", port, "/a", result, 1, false));
    Json::Value request(Json::objectValue);
    request["hostName"] = "127.0.0.1";
    request["port"] = port;
    request["timeOut"] = 1;
    std::string reply;
    EXPECT_NE(0, DPNet::SendHttpsByMethod(DPNet::OW_HTTP_METHOD_GET, request, reply));
    DPNet::HttpClientParam param("127.0.0.1", port, "/a", "", "", true);
    param.timeOut = 1;
    DPNet::HttpCurlParam curlParam;
    curlParam.timeOut = 1;
    EXPECT_NE(0, DPNet::SendHttpsByMethod(param, curlParam, reply));
}

TEST(RecorderViewNet, WebSocketClientMembersAsWritten)
{
    InStorage<WebSocketClient> client;
    client->Init("u", "pw", "/ws", "127.0.0.1", 1, false, "", 0);
    client->OnWsReceive(nullptr, 0);
    EXPECT_EQ(0, client->UpdateConnectionInfo());
    EXPECT_FALSE(client->IsConnValid());  // no connection
    client->UpdateRecvTime();
    client->PauseWS(false);
    client->OnWsClose();
    const char challenge[] = "Digest realm=\"r\", nonce=\"n\", qop=\"auth\"";
    client->OnSetDigestInfo(const_cast<char*>(challenge), sizeof(challenge) - 1);
    char header[1024] = {};
    char* at = header;
    client->OnWsAppend(&at);
    client->StopWS();
    EXPECT_EQ(nullptr, client->ReceiveLoop());  // stopped: ends at once
}

}  // namespace
