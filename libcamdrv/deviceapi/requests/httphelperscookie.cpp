// DeviceAPI cookie request helpers: thin forms of the request pipeline (httphelpers.cpp).
#include "deviceapi/deviceapi.h"
#include "deviceapi/requests/contenttypes.h"

int DeviceAPI::SendHttpPostCookie(const std::string& path, Json::Value& options, std::string& cookie)
{
    if (!options.isObject()) {
        options = Json::Value(Json::objectValue);
    }
    const int cookieType = options["cookieType"].isIntegral() ? options["cookieType"].asInt() : 0;
    if (!options["timeOut"].isIntegral()) {
        options["timeOut"] = 10;
    }
    ClientProfile p;
    p.path = path;
    p.timeout = options["timeOut"].asInt();
    if (cookieType == 0) {
        p.cookie = cookie;
    }
    auto client = MakeClient(p);
    const int sendRet = client->SendRequestByPostCookie(options, false);
    if (sendRet == DPNet::OWH_SUCCESS && cookieType == 1) {
        client->GetCookie(cookie);
    }
    return SendAndCheck(*client, sendRet, false);
}

int DeviceAPI::SendHttpGetCookie(const std::string& path, std::string& cookie, int timeout)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    auto client = MakeClient(p);
    const int sendRet = client->SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", reqtype::kXml);
    if (sendRet == DPNet::OWH_SUCCESS) {
        client->GetCookie(cookie);  // also when the check below fails
    }
    return SendAndCheck(*client, sendRet, false);
}

int DeviceAPI::SendHttpByCookie(const std::string& path, const std::string& cookie, int timeout)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    auto client = MakeClient(p);
    client->SetCookie(cookie);
    return SendAndCheck(*client, client->SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", reqtype::kXml), false);
}
