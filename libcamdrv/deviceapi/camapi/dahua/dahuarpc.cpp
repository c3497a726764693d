// DAHUAAPI: the RPC2 session (login bodies and answer of the camera) and the configuration
// calls over it; the session itself is the driver kit's.
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuarpcvendor.h"
#include "deviceapi/kit/jsonrpcsession.h"
#include "utils/dputils.h"

namespace {

std::string UpperMd5(const std::string& text)
{
    std::string md5 = GetMd5String(text);
    return StringToUpperCase(md5);
}

}  // namespace

Json::Value DahuaRpcVendor::FirstLogin() const
{
    Json::Value request;
    request["method"] = "global.login";
    request["params"]["clientType"] = "Web3.0";
    request["params"]["loginType"] = "Direct";
    request["params"]["password"] = "";
    request["params"]["userName"] = m_User;
    return request;
}

bool DahuaRpcVendor::SecondLogin(const Json::Value& challenge, Json::Value& request) const
{
    const Json::Value params = challenge.isObject() ? challenge["params"] : Json::Value();
    if (!params.isObject() || !params["random"].isString()) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get random from camera.\n");
        return false;
    }
    if (!params["realm"].isString()) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get realm from camera.\n");
        return false;
    }
    if (params.isMember("encryption")) {
        request["params"]["authorityType"] = params["encryption"];
    } else {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get encryption.\n");
        request["params"]["authorityType"] = Json::Value(Json::objectValue);
    }
    request["params"]["password"] =
        Answer(m_User, m_Password, params["realm"].asString(), params["random"].asString());
    return true;
}

std::string DahuaRpcVendor::Answer(const std::string& user, const std::string& password, const std::string& realm,
                                   const std::string& random)
{
    const std::string ha = UpperMd5(user + ":" + realm + ":" + password);
    return UpperMd5(user + ":" + random + ":" + ha);
}

Json::Value DahuaRpcVendor::Logout() const
{
    Json::Value request;
    request["method"] = "global.logout";
    request["params"] = Json::Value(Json::objectValue);
    return request;
}

Json::Value DahuaRpcVendor::ReadTable(const std::string& name) const
{
    Json::Value request;
    request["method"] = "configManager.getConfig";
    request["params"]["name"] = name;
    return request;
}

Json::Value DahuaRpcVendor::WriteTable(const std::string& name, const Json::Value& table) const
{
    Json::Value request;
    request["method"] = "configManager.setConfig";
    request["params"]["name"] = name;
    request["params"]["table"] = table;
    return request;
}

bool DahuaRpcVendor::InvalidSession(const std::string& body) const
{
    return body.find("Invalid session") != std::string::npos || body.find("out of date") != std::string::npos;
}

DPNet::HttpClientParam DAHUAAPI::GetRpcHttpParam(const std::string& path) const
{
    DPNet::HttpClientParam param = m_HttpParam;
    if (!path.empty()) {
        param.path = path;
    }
    return param;
}

void DAHUAAPI::ResetLoginInfo()
{
    m_Rpc->Reset();
}

int DAHUAAPI::SendDahuaHttpJsonPost(const std::string& path, Json::Value& request, Json::Value& reply,
                                    bool blResend)
{
    return m_Rpc->Post(path, request, reply, blResend);
}

void DAHUAAPI::LoginSession()
{
    m_Rpc->Login();
}

void DAHUAAPI::LogoutSession()
{
    m_Rpc->Logout();
}

int DAHUAAPI::GetSettingsArr(const std::string& name, Json::Value& table)
{
    return m_Rpc->ReadTable(name, table);
}

int DAHUAAPI::SetConfigByWeb(const std::string& name, const Json::Value& table)
{
    return m_Rpc->WriteTable(name, table);
}

int DAHUAAPI::LoginResult() const
{
    return m_Rpc->State();
}
