// The Dahua camera model: encode capabilities over CGI and RPC2.
#include "dahuamodel.h"

namespace owtest {

namespace {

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
            joined += (joined.empty() ? "" : ",") + DahuaModel::CgiScalar(e);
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
        out += prefix + "=" + DahuaModel::CgiScalar(v) + "\r\n";
    }
}


// "MainFormat[0]" -> ("MainFormat", 0).
bool SplitFormat(const std::string& format, std::string& name, Json::ArrayIndex& idx)
{
    const size_t open = format.find('[');
    if (open == std::string::npos || format.back() != ']') {
        return false;
    }
    name = format.substr(0, open);
    idx = static_cast<Json::ArrayIndex>(std::stoul(format.substr(open + 1)));
    return true;
}

// The resolution a format of a channel is asked about: the query's width and height, else
// the Encode table's.
std::string AskedReso(const Json::Value& tables, const std::map<std::string, std::string>& query,
                      Json::ArrayIndex ch, const std::string& format)
{
    const std::string prefix = "Encode[" + std::to_string(ch) + "]." + format + ".Video.";
    const auto w = query.find(prefix + "Width");
    const auto h = query.find(prefix + "Height");
    if (w != query.end() && h != query.end()) {
        return w->second + "x" + h->second;
    }
    std::string name;
    Json::ArrayIndex idx = 0;
    const Json::Value& encode = tables["Encode"];
    if (!SplitFormat(format, name, idx) || !encode.isArray() || ch >= encode.size() || !encode[ch].isObject() ||
        !encode[ch][name].isArray() || idx >= encode[ch][name].size()) {
        return "";
    }
    const Json::Value& video = encode[ch][name][idx]["Video"];
    if (video["Width"].isIntegral() && video["Height"].isIntegral()) {
        return std::to_string(video["Width"].asInt()) + "x" + std::to_string(video["Height"].asInt());
    }
    return video["resolution"].asString();
}

// The capabilities as the camera gives them now: with "EncodeFpsMax" ({"<format>": {"WxH": fps}})
// each listed format's FPSMax follows the resolution it is asked about (absent for others).
Json::Value CapsNow(const Json::Value& tables, const std::map<std::string, std::string>& query)
{
    Json::Value caps = tables["EncodeCaps"];
    const Json::Value& fpsMax = tables["EncodeFpsMax"];
    if (!fpsMax.isObject() || !caps.isArray()) {
        return caps;
    }
    for (Json::ArrayIndex ch = 0; ch < caps.size(); ++ch) {
        for (const std::string& format : fpsMax.getMemberNames()) {
            std::string name;
            Json::ArrayIndex idx = 0;
            if (!SplitFormat(format, name, idx) || !caps[ch].isObject() || !caps[ch].isMember(name) ||
                !caps[ch][name].isArray() || idx >= caps[ch][name].size()) {
                continue;
            }
            Json::Value& video = caps[ch][name][idx]["Video"];
            const std::string reso = AskedReso(tables, query, ch, format);
            if (fpsMax[format].isMember(reso)) {
                video["FPSMax"] = fpsMax[format][reso];
            } else {
                video.removeMember("FPSMax");
            }
        }
    }
    return caps;
}

}  // namespace

void DahuaModel::ServeEncodeCaps(CapsChannel channel, bool blIndexed)
{
    m_Dev.On("GET", "/cgi-bin/encode.cgi").Handle([this, channel, blIndexed](const FakeRequest& req) {
        FakeReply cut;
        if (CutShort(cut)) {
            return cut;
        }
        const bool hasCh = req.query.count("channel") > 0;
        if (req.Query("action") != "getConfigCaps" || (channel == CapsChannel::Required && !hasCh) ||
            (channel == CapsChannel::Refused && hasCh)) {
            return FakeReply::Status(400, "Error\r\nBad Request!\r\n");
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        const Json::Value caps = CapsNow(m_Tables, req.query);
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
        out["caps"] = CapsNow(m_Tables, {});
        return true;
    });
}

}  // namespace owtest
