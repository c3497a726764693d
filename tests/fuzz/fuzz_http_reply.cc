// The raw-socket HTTP reply readers: status line, headers, fixed-length, read-to-end and
// chunked bodies, the SOAP socket POST and the authenticated retries, each fed a device's reply.
// First byte: which request reads it; the rest: what the device sends back.
#include <cstdlib>

#include "fuzzkit.h"
#include "owhttp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    owfuzz::Init();
    return 0;
}

using namespace DPNet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    owfuzz::Input in(data, size);
    const uint8_t mode = in.Byte();
    DPNet::OWHttpClient client("192.0.2.10", 80, "cgi-bin/info", "admin", "secret", 1, false, true,
                               false, (mode & 0x80) != 0, HTTP_VER_1_1, "", false, false, "",
                               Json::Value(Json::objectValue), TLS_VERSION_DEF);
    client.FreeSocket();
    client.m_pSocket = new owfuzz::ReplaySocket(in.Rest());
    std::string text;
    unsigned char* content = nullptr;
    int length = 0;
    int code = 0;
    switch (mode % 7) {
    case 0:
        if (client.SendRequestBySocketGet("", "", "", "", "", 0, true, true, HTTP_VER_1_1) == 0 &&
            client.CheckResponse(code) == 0 && client.GetHttpContent(HTTP_CONTENT_LENGTH, text) == 0) {
            const long long announced = atoll(text.c_str());
            if (announced > 0 && announced <= 1 << 20) {
                client.GetContentByLen(&content, static_cast<int>(announced));
            }
        }
        break;
    case 1:
        if (client.SendRequestBySocketGet("", "", "", "", "", 0, true, true, HTTP_VER_1_0) == 0) {
            client.GetContent(&content, &length);
        }
        break;
    case 2:
        if (client.SendRequestBySocketPost("a=1", "", "", "", "", 0, false, true, HTTP_VER_1_1) == 0) {
            text = client.GetResp();
        }
        break;
    case 3:
        client.SendReqBySocketPost("<env/>", text);
        break;
    case 4:
        client.SendAuthReqBySocketPost("<env/>", text);
        break;
    case 5:
        client.SendReqGetContent(&content, &length);
        break;
    default:
        client.SendRequest(OW_HTTP_METHOD_GET);
        client.CheckResponse(code);
        break;
    }
    free(content);
    return 0;
}
