// The Dahua part of the RPC2 session: login bodies, the password answer (upper-case MD5 of
// user:random:upper-case MD5 of user:realm:password), logout and the configManager calls.
#pragma once

#include <string>

#include "deviceapi/kit/jsonrpcsession.h"

class DahuaRpcVendor : public kit::JsonRpcVendor {
public:
    DahuaRpcVendor(std::string user, std::string password) : m_User(std::move(user)), m_Password(std::move(password)) {}

    std::string LoginPath() const override { return "RPC2_Login"; }
    std::string CallPath() const override { return "RPC2"; }
    Json::Value FirstLogin() const override;
    bool SecondLogin(const Json::Value& challenge, Json::Value& request) const override;
    Json::Value Logout() const override;
    Json::Value ReadTable(const std::string& name) const override;
    Json::Value WriteTable(const std::string& name, const Json::Value& table) const override;
    bool InvalidSession(const std::string& body) const override;

    // The answer to a challenge.
    static std::string Answer(const std::string& user, const std::string& password, const std::string& realm,
                              const std::string& random);

private:
    std::string m_User;
    std::string m_Password;
};
