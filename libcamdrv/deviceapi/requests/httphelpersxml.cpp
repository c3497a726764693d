// DeviceAPI XML request helpers: thin forms of the request pipeline (httphelpers.cpp).
#include <libxml/tree.h>

#include <cstring>

#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/drvlog.h"
#include "owdebuglog.h"

namespace {

// Largest part of a document that is logged or posted over the raw socket.
const int kMaxDocBytes = 8191;

// The document's text, cut to its first 8191 bytes.
std::string DocText(xmlDoc* doc)
{
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc, &mem, &size);
    std::string text;
    if (mem) {
        text.assign(reinterpret_cast<const char*>(mem), static_cast<size_t>(size < kMaxDocBytes ? size : kMaxDocBytes));
        xmlFree(mem);
    }
    return text;
}

// A reply that only parsed by recovery into a document without a root is no document.
void DropRootless(xmlDoc*& doc)
{
    if (doc && !xmlDocGetRootElement(doc)) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
}

// The reply document of a checked exchange: 0 and dumped, or 6.
int ReadReplyDoc(DPNet::OWHttpClient& client, xmlDoc*& reply)
{
    const bool blRead = client.GetResponseXML(reply);
    DropRootless(reply);
    if (!blRead || !reply) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    DeviceAPI::LogXMLDoc(reply);
    return 0;
}

int IntOpt(const Json::Value& o, const char* key, int def)
{
    return o.isObject() && o.isMember(key) && o[key].isIntegral() ? o[key].asInt() : def;
}

bool BoolOpt(const Json::Value& o, const char* key, bool def)
{
    return o.isObject() && o.isMember(key) && o[key].isBool() ? o[key].asBool() : def;
}

}  // namespace

void DeviceAPI::LogXMLDoc(_xmlDoc* doc)
{
    if (!ChkLogLevel(LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG) || !doc) {
        return;
    }
    OWLOG_ALWAYS(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG, "XML Doc:\n%s\n", DocText(doc).c_str());
}

int DeviceAPI::SendHttpXmlGet(DPNet::OWHttpClient& client, int timeout, _xmlDoc*& reply)
{
    const int ret = SendAndCheck(client, client.SendReqByXMLGet(timeout, false), false);
    return ret != 0 ? ret : ReadReplyDoc(client, reply);
}

int DeviceAPI::SendHttpXmlGet(const std::string& path, _xmlDoc*& reply, int timeout, bool blCredFirst)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    p.blCredFirst = blCredFirst;
    auto client = MakeClient(p);
    return SendHttpXmlGet(*client, timeout, reply);
}

int DeviceAPI::SendHttpXmlGetPassiveAuth(const std::string& path, _xmlDoc*& reply, int timeout)
{
    return SendHttpXmlGet(path, reply, timeout, false);
}

int DeviceAPI::SendHttpXmlGetV2(const DPNet::HttpClientParam& param, _xmlDoc*& reply)
{
    auto client = MakeClient(param);
    return SendHttpXmlGet(*client, param.timeOut, reply);
}

int DeviceAPI::SendHttpXmlPost(const std::string& path, _xmlDoc*& request, _xmlDoc*& reply,
                               const Json::Value& options, const std::string& cookie)
{
    Json::Value opts = options.isObject() ? options : Json::Value(Json::objectValue);
    const int cookieType = IntOpt(opts, "cookieType", 0);
    const bool blNeedResponse = BoolOpt(opts, "needResponse", true);
    const bool blForceNeedResponse = BoolOpt(opts, "forceNeedResponse", false);
    ClientProfile p;
    p.path = path;
    p.timeout = IntOpt(opts, "timeOut", 10);
    p.blCredFirst = BoolOpt(opts, "blForceBasicAuth", true);
    if (cookieType == 0) {
        p.cookie = cookie;
    }
    auto client = MakeClient(p);
    int ret = SendAndCheck(*client, client->SendReqByXMLPost(request, opts, false), false);
    if (ret == 0) {
        if (blNeedResponse) {
            ret = ReadReplyDoc(*client, reply);
        } else {
            LogXMLDoc(reply);
        }
    }
    if (ret != 0 && blForceNeedResponse) {
        client->GetResponseXML(reply);  // an error document (a SOAP fault) for the caller
    }
    return ret;
}

int DeviceAPI::SendHttpXmlPost(const std::string& path, _xmlDoc*& request, _xmlDoc*& reply, int timeout,
                               const std::string& extraHeader, bool blForceBasicAuth)
{
    Json::Value opts(Json::objectValue);
    opts["timeOut"] = timeout;
    opts["extraHeader"] = extraHeader;
    opts["blForceBasicAuth"] = blForceBasicAuth;
    return SendHttpXmlPost(path, request, reply, opts, "");
}

int DeviceAPI::SendHttpXmlPut(const std::string& path, _xmlDoc*& request, _xmlDoc*& reply, int timeout)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    auto client = MakeClient(p);
    LogXMLDoc(request);
    const int ret = SendAndCheck(*client, client->SendReqByXMLPut(request, false), false);
    return ret != 0 ? ret : ReadReplyDoc(*client, reply);
}

int DeviceAPI::SendHttpXmlDelete(const std::string& path, _xmlDoc*& reply, int timeout)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    auto client = MakeClient(p);
    const int ret = SendAndCheck(*client, client->SendReqByXMLDelete(false), false);
    return ret != 0 ? ret : ReadReplyDoc(*client, reply);
}

int DeviceAPI::SendHttpXmlSocketPost(const std::string& path, const std::string& request, _xmlDoc*& reply,
                                     int timeout, bool blReplyText)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    auto client = MakeClient(p);
    const int sendRet = client->SendReqByXMLSocketPost(request, reply, blReplyText);
    DropRootless(reply);
    return SendAndCheck(*client, sendRet, false);
}

int DeviceAPI::SendHttpXmlSocketPost(const std::string& path, _xmlDoc*& request, _xmlDoc*& reply, int timeout)
{
    if (!request) {
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return SendHttpXmlSocketPost(path, DocText(request), reply, timeout, true);
}
