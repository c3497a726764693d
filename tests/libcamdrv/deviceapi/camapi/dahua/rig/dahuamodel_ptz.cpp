// The Dahua camera model: PTZ, lens focus and presets over RPC2, each service behind the
// instance its factory method hands out; the audio upload CGI.
#include "dahuamodel.h"

#include "fakeauth.h"

namespace owtest {

namespace {

// The call's "object" is the service's instance.
bool OfInstance(const Json::Value& body, int instance)
{
    return body["object"].isIntegral() && body["object"].asInt() == instance;
}

}  // namespace

void DahuaModel::ServePtz()
{
    JsonRpcPeer& rpc = *m_Rpc;
    rpc.Call("ptz.factory.instance", [](const Json::Value&, Json::Value&) { return Json::Value(kPtzObject); });
    rpc.Call("devVideoInput.factory.instance",
             [](const Json::Value&, Json::Value&) { return Json::Value(kVideoInObject); });
    for (const char* move : {"ptz.start", "ptz.stop"}) {
        rpc.Call(move, [this](const Json::Value& body, Json::Value&) {
            if (!OfInstance(body, kPtzObject)) {
                return Json::Value(false);
            }
            std::lock_guard<std::mutex> lock(m_Mutex);
            Json::Value entry = body["params"];
            entry["method"] = body["method"];
            m_Tables["_ptzMoves"].append(entry);
            return Json::Value(true);
        });
    }
    rpc.Call("ptz.setPreset", [this](const Json::Value& body, Json::Value&) {
        const Json::Value& p = body["params"];
        if (!OfInstance(body, kPtzObject) || !p["index"].isIntegral() || !p["name"].isString()) {
            return Json::Value(false);
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        Json::Value kept(Json::arrayValue);
        for (const Json::Value& e : m_Tables["_presets"]) {
            if (e["Index"] != p["index"]) {
                kept.append(e);
            }
        }
        Json::Value entry;
        entry["Index"] = p["index"];
        entry["Name"] = p["name"];
        kept.append(entry);
        m_Tables["_presets"] = kept;
        return Json::Value(true);
    });
    rpc.Call("ptz.removePreset", [this](const Json::Value& body, Json::Value&) {
        if (!OfInstance(body, kPtzObject)) {
            return Json::Value(false);
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        Json::Value kept(Json::arrayValue);
        bool found = false;
        for (const Json::Value& e : m_Tables["_presets"]) {
            if (e["Index"] == body["params"]["index"]) {
                found = true;
            } else {
                kept.append(e);
            }
        }
        m_Tables["_presets"] = kept;
        return Json::Value(found);
    });
    rpc.Call("ptz.getPresets", [this](const Json::Value& body, Json::Value& out) {
        if (!OfInstance(body, kPtzObject)) {
            return Json::Value(false);
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        out["presets"] = m_Tables.isMember("_presets") ? m_Tables["_presets"] : Json::Value(Json::arrayValue);
        return Json::Value(true);
    });
    rpc.Call("devVideoInput.getFocusStatus", [this](const Json::Value& body, Json::Value& out) {
        if (!OfInstance(body, kVideoInObject)) {
            return Json::Value(false);
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        out["status"] = m_Tables["_focus"];
        return Json::Value(true);
    });
    rpc.Call("devVideoInput.adjustFocus", [this](const Json::Value& body, Json::Value&) {
        const Json::Value& p = body["params"];
        if (!OfInstance(body, kVideoInObject) || !p["focus"].isNumeric() || !p["zoom"].isNumeric()) {
            return Json::Value(false);
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Tables["_focus"]["Focus"] = p["focus"];
        m_Tables["_focus"]["Zoom"] = p["zoom"];
        return Json::Value(true);
    });
    rpc.Call("devVideoInput.autoFocus", [this](const Json::Value& body, Json::Value&) {
        if (!OfInstance(body, kVideoInObject)) {
            return Json::Value(false);
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Tables["_focus"]["Auto"] = true;
        return Json::Value(true);
    });
}

void DahuaModel::ServeAudioOut(const std::string& user, const std::string& password, bool blDigest)
{
    m_Dev.On("POST", "/cgi-bin/audio.cgi")
        .Auth(blDigest ? FakeAuth::Digest(user, password) : FakeAuth::Basic(user, password))
        .Reply(FakeReply::Ok())
        .TakeOver(FakeSession::Drain);
}

}  // namespace owtest
