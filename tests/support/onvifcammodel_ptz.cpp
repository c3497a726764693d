// The camera model's PTZ service (2.0, and 1.0 for cameras of that version): relative and
// continuous moves, stop, home and the presets of the camera. Every operation names a media
// profile of the camera ("ter:NoProfile" otherwise).
#include <cstdlib>

#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

using namespace cammodel;

OnvifCameraModel::PtzState OnvifCameraModel::Ptz() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Ptz;
}

void OnvifCameraModel::SetPtz(const PtzState& ptz)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Ptz = ptz;
}

namespace {

double AttrNum(xmlNodePtr node, const char* name)
{
    return node ? atof(OnvifCameraModel::Request::AttrOf(node, name).c_str()) : 0.0;
}

bool IsVer10(const OnvifCameraModel::Request& r) { return r.call.ns == "http://www.onvif.org/ver10/ptz/wsdl"; }

}  // namespace

// RelativeMove and ContinuousMove.
FakeReply OnvifCameraModel::PtzMove(const Request& r)
{
    const bool relative = r.call.op == "RelativeMove";
    xmlNodePtr vec = r.Find(relative ? "Translation" : "Velocity");
    xmlNodePtr pt = vec ? r.Find("PanTilt", vec) : nullptr;
    xmlNodePtr zoom = vec ? r.Find("Zoom", vec) : nullptr;
    const std::string profile = r.Text("ProfileToken");
    return OpsChange(r, "tptz", [&]() -> FakeReply {
        if (!FindProfile(profile)) {
            return ArgFault("ter:NoProfile");
        }
        if (relative) {
            m_Ptz.pan += AttrNum(pt, "x");
            m_Ptz.tilt += AttrNum(pt, "y");
            m_Ptz.zoom += AttrNum(zoom, "x");
        } else {
            m_Ptz.moving = AttrNum(pt, "x") != 0 || AttrNum(pt, "y") != 0 || AttrNum(zoom, "x") != 0;
        }
        return FakeReply();
    });
}

FakeReply OnvifCameraModel::PtzStop(const Request& r)
{
    const std::string profile = r.Text("ProfileToken");
    return OpsChange(r, "tptz", [&]() -> FakeReply {
        if (!FindProfile(profile)) {
            return ArgFault("ter:NoProfile");
        }
        m_Ptz.moving = false;
        return FakeReply();
    });
}

FakeReply OnvifCameraModel::PtzGotoHome(const Request& r)
{
    const std::string profile = r.Text("ProfileToken");
    return OpsChange(r, "tptz", [&]() -> FakeReply {
        if (!FindProfile(profile)) {
            return ArgFault("ter:NoProfile");
        }
        m_Ptz.pan = m_Ptz.tilt = m_Ptz.zoom = 0;
        ++m_Ptz.homes;
        return FakeReply();
    });
}

FakeReply OnvifCameraModel::PtzGetPresets(const Request& r)
{
    const std::string profile = r.Text("ProfileToken");
    const bool v10 = IsVer10(r);
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!FindProfile(profile)) {
            return ArgFault("ter:NoProfile");
        }
        const std::string el = v10 ? "tptz:PTZPreset" : "tptz:Preset";
        for (const Preset& p : m_Ptz.presets) {
            inner += "<" + el + Attr("token", p.token) + ">" + El("tt:Name", p.name) + "</" + el + ">";
        }
    }
    return OpsReply(r, "tptz", inner);
}

FakeReply OnvifCameraModel::PtzSetPreset(const Request& r)
{
    const std::string profile = r.Text("ProfileToken");
    const std::string name = r.Text("PresetName");
    std::string token = r.Text("PresetToken");
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!FindProfile(profile)) {
            return ArgFault("ter:NoProfile");
        }
        Preset* found = nullptr;
        for (Preset& p : m_Ptz.presets) {
            found = !token.empty() && p.token == token ? &p : found;
        }
        if (found) {
            found->name = name;
        } else {
            if (token.empty()) {
                token = "Preset_" + std::to_string(m_Ptz.nextPreset++);
            }
            m_Ptz.presets.push_back({token, name});
        }
    }
    return OpsReply(r, "tptz", El("tptz:PresetToken", token));
}

// RemovePreset and GotoPreset: by the preset token.
FakeReply OnvifCameraModel::PtzRemovePreset(const Request& r)
{
    const std::string profile = r.Text("ProfileToken");
    const std::string token = r.Text("PresetToken");
    const bool remove = r.call.op == "RemovePreset";
    return OpsChange(r, "tptz", [&]() -> FakeReply {
        if (!FindProfile(profile)) {
            return ArgFault("ter:NoProfile");
        }
        for (auto it = m_Ptz.presets.begin(); it != m_Ptz.presets.end(); ++it) {
            if (it->token == token) {
                if (remove) {
                    m_Ptz.presets.erase(it);
                } else {
                    m_Ptz.gone = token;
                }
                return FakeReply();
            }
        }
        return ArgFault("ter:NoToken");
    });
}

FakeReply OnvifCameraModel::PtzGotoPreset(const Request& r) { return PtzRemovePreset(r); }

}  // namespace owtest
