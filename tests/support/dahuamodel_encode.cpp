// The Dahua camera model: encode capabilities over CGI and RPC2.
#include "dahuamodel.h"

namespace owtest {

namespace {

std::string CapsScalar(const Json::Value& v)
{
    if (v.isBool()) {
        return v.asBool() ? "true" : "false";
    }
    if (v.isIntegral()) {
        return std::to_string(v.asLargestInt());
    }
    return v.isString() ? v.asString() : "";
}

bool IsScalarList(const Json::Value& v)
{
    if (!v.isArray()) {
        return false;
    }
    for (const Json::Value& e : v) {
        if (e.isObject() || e.isArray()) {
            return false;
        }
    }
    return true;
}

void CapsLines(const Json::Value& v, const std::string& prefix, std::string& out)
{
    if (IsScalarList(v)) {
        std::string joined;
        for (const Json::Value& e : v) {
            joined += (joined.empty() ? "" : ",") + CapsScalar(e);
        }
        out += prefix + "=" + joined + "\r\n";
    } else if (v.isObject()) {
        for (const std::string& name : v.getMemberNames()) {
            CapsLines(v[name], prefix + "." + name, out);
        }
    } else if (v.isArray()) {
        for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
            CapsLines(v[i], prefix + "[" + std::to_string(i) + "]", out);
        }
    } else {
        out += prefix + "=" + CapsScalar(v) + "\r\n";
    }
}

}  // namespace

void DahuaModel::ServeEncodeCaps(CapsChannel channel, bool blIndexed)
{
    m_Dev.On("GET", "/cgi-bin/encode.cgi").Handle([this, channel, blIndexed](const FakeRequest& req) {
        const bool hasCh = req.query.count("channel") > 0;
        if (req.Query("action") != "getConfigCaps" || (channel == CapsChannel::Required && !hasCh) ||
            (channel == CapsChannel::Refused && hasCh)) {
            return FakeReply::Status(400, "Error\r\nBad Request!\r\n");
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        const Json::Value& caps = static_cast<const Json::Value&>(m_Tables)["EncodeCaps"];
        std::string out;
        const Json::ArrayIndex ch = hasCh ? static_cast<Json::ArrayIndex>(std::stoul("0" + req.Query("channel"))) : 0;
        if (!blIndexed) {
            if (ch < caps.size()) {
                CapsLines(caps[ch], "caps", out);
            }
        } else {
            for (Json::ArrayIndex i = 0; i < caps.size(); ++i) {
                if (!hasCh || i == ch) {
                    CapsLines(caps[i], "caps[" + std::to_string(i) + "]", out);
                }
            }
        }
        return FakeReply::Ok(out, "text/plain");
    });
}

void DahuaModel::ServeEncodeCapsRpc(bool blRefuse)
{
    m_Rpc->Method("encode.getConfigCaps", [this, blRefuse](const Json::Value&, Json::Value& out) {
        if (blRefuse) {
            return false;
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        out["caps"] = static_cast<const Json::Value&>(m_Tables)["EncodeCaps"];
        return true;
    });
}

}  // namespace owtest
