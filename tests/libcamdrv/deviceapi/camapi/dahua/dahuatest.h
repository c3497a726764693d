// What the Dahua driver tests share: the driver with its protected steps reachable, the
// login answer computed here (independently of the driver) and a camera model with RPC2.
#pragma once

#include <openssl/evp.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "dahuamodel.h"
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/deviceapi.h"

class DahuaUnderTest : public DAHUAAPI {
public:
    using DAHUAAPI::DAHUAAPI;
    using DAHUAAPI::TestConnTimed;
};

inline std::string TestUpperMd5(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr);
    std::string out;
    char hex[3];
    for (unsigned int i = 0; i < len; ++i) {
        std::snprintf(hex, sizeof hex, "%02X", digest[i]);
        out += hex;
    }
    return out;
}

// The camera's check of a login: the answer for its own password.
inline owtest::JsonRpcPeer::Options DahuaRpcOptions(const std::string& password)
{
    owtest::JsonRpcPeer::Options o;
    o.answer = [password](const std::string& user, const std::string& realm, const std::string& random) {
        return TestUpperMd5(user + ":" + random + ":" + TestUpperMd5(user + ":" + realm + ":" + password));
    };
    return o;
}

// The RPC2 calls the model received after the login: method, "object" when sent, and params.
inline std::vector<Json::Value> RpcCalls(owtest::DahuaModel& cam)
{
    std::vector<Json::Value> out;
    for (const Json::Value& b : cam.Rpc().Bodies()) {
        if (b["method"].asString().rfind("global.", 0) != 0) {
            Json::Value c;
            c["method"] = b["method"];
            if (b.isMember("object")) {
                c["object"] = b["object"];
            }
            c["params"] = b["params"];
            out.push_back(c);
        }
    }
    return out;
}

// One stream of a profile: CBR at quality 3.
inline STM_SETTING ProfileStream(int stmNo, const std::string& reso, const std::string& fps, int cbr)
{
    STM_SETTING s;
    s.StmNo = stmNo;
    s.Reso = reso;
    s.Fps = fps;
    s.BitrateCtrl = 2;
    s.Quality = "3";
    s.Cbr = cbr;
    return s;
}
