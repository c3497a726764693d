// The NIPCA generation 3 requests: the D-Link challenge login, signed paths, and the page
// reads and writes every operation of the driver goes through.
#include <cstdint>
#include <memory>
#include <vector>

#include "deviceapi/camapi/dlink/nipca3api.h"
#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/camapi/dlink/nipca3page.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "owclock.h"
#include "utils/dputils.h"

namespace {

const char kNipca3AuthPage[] = "/common/authentication.cgi";

}  // namespace

bool DLinkNIPCAAPI_V3::HasFlag(const std::string& flag) const
{
    return m_DevCap.IsApiSpecified(flag);
}

bool DLinkNIPCAAPI_V3::IsDlinkAuthLogin()
{
    if (HasFlag("LOGIN_BY_DLINK_AUTH")) {
        return true;
    }
    for (const std::string& f : m_vecApiSpecified) {
        if (f == "LOGIN_BY_DLINK_AUTH") {
            return true;
        }
    }
    return false;
}

int DLinkNIPCAAPI_V3::PlainGet(const std::string& path, int timeout)
{
    return kit::Get(*this, path, kit::RequestOptions().Timeout(timeout));
}

int DLinkNIPCAAPI_V3::PlainGet(const std::string& path, std::string& reply)
{
    return kit::Get(*this, path, reply, kit::RequestOptions().Timeout(10));
}

int DLinkNIPCAAPI_V3::CookieGet(const std::string& path, std::string& reply, int timeout, const std::string& cookie)
{
    return kit::Get(*this, path, reply,
                    kit::RequestOptions().Timeout(timeout).Cookie(cookie));
}

int DLinkNIPCAAPI_V3::ChallengeGet(const std::string& path, std::string& reply)
{
    // The challenge reply carries the session cookie: read it without the reply's log dump.
    ClientProfile profile = GetProfile(path, 10, true, DPNet::HTTP_VER_DEF, DPNet::TLS_VERSION_DEF, "", "", true);
    profile.blEncodePath = false;
    std::unique_ptr<DPNet::OWHttpClient> client = MakeClient(profile);
    const int ret = SendAndCheck(*client, client->SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", ""), true);
    if (ret != 0) {
        return ret;
    }
    std::vector<char> buf(8192);
    const int cnt = client->ReadData(buf.data(), static_cast<int>(buf.size()));
    if (cnt < 0) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    reply.assign(buf.data(), static_cast<size_t>(cnt));
    return 0;
}

int DLinkNIPCAAPI_V3::GetLoginInfo(std::pair<std::string, std::string>& login)
{
    kit::QueryBuilder ask;
    ask.Add("act", "request").Add("username", m_User);
    std::string reply;
    int ret = ChallengeGet(ask.AppendTo(kNipca3AuthPage), reply);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to connect. [%d]\n", ret);
        return ret;
    }
    Params keys{{"LoginResult", ""}, {"Challenge", ""}, {"Cookie", ""}, {"PublicKey", ""}};
    FillKeyVal(reply, keys, "\n");
    if (keys["LoginResult"].find("OK") == std::string::npos) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get login info. [%d]\n", 0);
        return RET_CAMAPI_UNAUTHORIZED;
    }
    const std::string cookie = "uid=" + keys["Cookie"];
    std::string key = GetHMacstr(keys["PublicKey"] + m_Password, keys["Challenge"]);
    StringToUpperCase(key);
    std::string loginPassword = GetHMacstr(key, keys["Challenge"]);
    StringToUpperCase(loginPassword);

    kit::QueryBuilder logIn;
    logIn.Add("act", "login").Add("username", m_User).Add("loginpassword", loginPassword);
    std::string answer;
    ret = CookieGet(logIn.AppendTo(kNipca3AuthPage), answer, 10, cookie);
    if (ret != 0) {
        return ret;
    }
    if (answer.find("success") == std::string::npos) {
        return RET_CAMAPI_UNAUTHORIZED;
    }
    login = {key, cookie};
    return 0;
}

std::string DLinkNIPCAAPI_V3::SignDlinkPath(const std::string& path)
{
    const int64_t us = OWClock::RealtimeUs();
    const std::string stamp = itos((us / 1000000) * 1000 + (us % 1000000) / 1000);
    std::string sign = GetHMacstr(m_strPrivateKey, stamp + path);
    StringToUpperCase(sign);
    return path + "?sid=" + sign + "&ts=" + stamp;
}

int DLinkNIPCAAPI_V3::GetDlinkAuthedPath(std::string& path, bool blForceLogin)
{
    if (blForceLogin || m_strPrivateKey.empty() || m_strCookie.empty()) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Try to re-login.\n");
        std::pair<std::string, std::string> login;
        const int ret = GetLoginInfo(login);
        if (ret != 0) {
            NIPCA3LOG(LOG_LEVEL_INFO, "Failed to login. [%d]\n", ret);
            return ret;
        }
        m_strPrivateKey = login.first;
        m_strCookie = login.second;
    }
    if (!path.empty() && path[0] != '/') {
        path = "/" + path;
    }
    const size_t q = path.find('?');
    const std::string params = q == std::string::npos ? "" : path.substr(q + 1);
    path = SignDlinkPath(path.substr(0, q)) + (params.empty() ? "" : "&" + params);
    // The session cookie is a credential: the log shows it masked.
    NIPCA3LOG(LOG_LEVEL_DEBUG, "strFullPath:%s, strParamPath:%s, m_strCookie:%s\n", path.c_str(), params.c_str(),
              m_strCookie.empty() ? "" : "uid=********");
    return 0;
}

int DLinkNIPCAAPI_V3::SendDlinkAuthedGet(const std::string& path, std::string& reply, int timeout)
{
    std::string signedPath = path;
    int ret = GetDlinkAuthedPath(signedPath, false);
    if (ret != 0) {
        return ret;
    }
    reply.clear();
    ret = CookieGet(signedPath, reply, timeout, m_strCookie);
    if (ret == 0 && reply.find("unauthorized") == std::string::npos) {
        return 0;
    }
    signedPath = path;
    ret = GetDlinkAuthedPath(signedPath, true);
    if (ret != 0) {
        return ret;
    }
    reply.clear();
    return CookieGet(signedPath, reply, timeout, m_strCookie);
}

int DLinkNIPCAAPI_V3::SendCgiGet(const std::string& path, std::string& reply)
{
    if (IsDlinkAuthLogin()) {
        return SendDlinkAuthedGet(path, reply, 10);
    }
    return PlainGet(path, reply);
}

int DLinkNIPCAAPI_V3::GetParam(const std::string& path, const std::string& key, std::string& value)
{
    nipca3::Nipca3Page page(*this, path, path);
    const int ret = page.Read(*this, {key});
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Get single parameter failed. [%d]\n", ret);
        return ret;
    }
    return page.Find(key, value) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int DLinkNIPCAAPI_V3::GetParams(const std::string& path, Params& params)
{
    if (params.empty()) {
        return 0;
    }
    nipca3::Nipca3Page page(*this, path, path);
    const int ret = page.Read(*this, {});
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to send http get[%d]\n", ret);
        return ret;
    }
    for (auto& kv : params) {
        std::string value;
        if (!page.Find(kv.first, value)) {
            NIPCA3LOG(LOG_LEVEL_DEBUG, "[%s] not found.\n", kv.first.c_str());
        }
        kv.second = value;
        NIPCA3LOG(LOG_LEVEL_DEBUG, "key: %s, value: %s\n", kv.first.c_str(), MaskForLog(value).c_str());
    }
    return 0;
}

int DLinkNIPCAAPI_V3::SendSetRequest(const std::string& path)
{
    const int timeout = HasFlag("TIMEOUT_LONG") ? 30 : 10;
    int ret = 0;
    if (IsDlinkAuthLogin()) {
        std::string reply;
        ret = SendDlinkAuthedGet(path, reply, timeout);
    } else {
        ret = PlainGet(path, timeout);
    }
    if (ret == RET_CAMAPI_RESPONSE_ERROR) {
        return 0;
    }
    if (ret == RET_CAMAPI_CONNECT_FAIL && HasFlag("SET_TIME_CONN_FAIL") &&
        path.find("datetime.cgi") != std::string::npos) {
        return 0;
    }
    return ret;
}

int DLinkNIPCAAPI_V3::SetParam(const std::string& path, const std::string& key, const std::string& value)
{
    std::string url = path;
    kit::AppendQueryPart(url, key + "=" + kit::EncodeValue(value, nipca3::kNipca3KeepChars));
    return SendSetRequest(url);
}

int DLinkNIPCAAPI_V3::SetParams(const std::string& path, const Params& params)
{
    kit::ChangeList pairs(params.begin(), params.end());
    return SendSetRequest(nipca3::Nipca3SetUrl(path, pairs));
}
