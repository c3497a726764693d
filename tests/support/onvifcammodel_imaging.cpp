// The camera model's imaging service for its video sources: the IR cut filter or the colour
// mode, the focus mode, the focus move options and focus moves. A focus move needs manual
// focus, as on most cameras ("ter:SettingsInvalid" in auto focus).
#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

using namespace cammodel;

std::map<std::string, OnvifCameraModel::ImagingState> OnvifCameraModel::Imaging() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Imaging;
}

void OnvifCameraModel::SetImaging(const std::string& sourceToken, const ImagingState& state)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Imaging[sourceToken] = state;
}

namespace {

// The reply of a read of one video source's imaging state (`inner` of the state), or the fault.
template <typename Write>
FakeReply ReadSource(std::mutex& mutex, std::map<std::string, OnvifCameraModel::ImagingState>& imaging,
                     const std::string& src, Write write, const std::function<FakeReply(const std::string&)>& reply)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = imaging.find(src);
        if (it == imaging.end()) {
            return OnvifCameraModel::ArgFault("ter:NoSource");
        }
        inner = write(it->second);
    }
    return reply(inner);
}

}  // namespace

FakeReply OnvifCameraModel::ImgGetImagingSettings(const Request& r)
{
    return ReadSource(
        m_Mutex, m_Imaging, r.Text("VideoSourceToken"),
        [](const ImagingState& s) {
            return "<timg:ImagingSettings>" + El("tt:IrCutFilter", s.irCutFilter) + "<tt:Focus>" +
                   El("tt:AutoFocusMode", s.focusMode) + "</tt:Focus>" +
                   (s.colorMode.empty() ? "" : "<tt:Extension>" + El("tt:ColorMode", s.colorMode) + "</tt:Extension>") +
                   "</timg:ImagingSettings>";
        },
        [&](const std::string& inner) { return OpsReply(r, "timg", inner); });
}

FakeReply OnvifCameraModel::ImgSetImagingSettings(const Request& r)
{
    const std::string src = r.Text("VideoSourceToken");
    const bool hasIr = r.Has("IrCutFilter");
    const std::string ir = r.Text("IrCutFilter");
    const bool hasColor = r.Has("ColorMode");
    const std::string color = r.Text("ColorMode");
    const bool hasFocus = r.Has("AutoFocusMode");
    const std::string focus = r.Text("AutoFocusMode");
    return OpsChange(r, "timg", [&]() -> FakeReply {
        auto it = m_Imaging.find(src);
        if (it == m_Imaging.end()) {
            return ArgFault("ter:NoSource");
        }
        if ((hasIr && ir != "AUTO" && ir != "ON" && ir != "OFF") || (hasFocus && focus != "AUTO" && focus != "MANUAL")) {
            return ArgFault("ter:SettingsInvalid");
        }
        ImagingState& s = it->second;
        s.irCutFilter = hasIr ? ir : s.irCutFilter;
        s.colorMode = hasColor ? color : s.colorMode;
        s.focusMode = hasFocus ? focus : s.focusMode;
        return FakeReply();
    });
}

FakeReply OnvifCameraModel::ImgGetMoveOptions(const Request& r)
{
    return ReadSource(
        m_Mutex, m_Imaging, r.Text("VideoSourceToken"),
        [](const ImagingState& s) {
            auto range = [](const char* part, const char* name, const std::string& min, const std::string& max) {
                if (min.empty() && max.empty()) {
                    return std::string();
                }
                return std::string("<tt:") + part + "><tt:" + name + ">" + El("tt:Min", min) + El("tt:Max", max) +
                       "</tt:" + name + "></tt:" + part + ">";
            };
            return "<timg:MoveOptions>" + range("Relative", "Distance", s.relMin, s.relMax) +
                   range("Continuous", "Speed", s.contMin, s.contMax) + "</timg:MoveOptions>";
        },
        [&](const std::string& inner) { return OpsReply(r, "timg", inner); });
}

FakeReply OnvifCameraModel::ImgMove(const Request& r)
{
    const std::string src = r.Text("VideoSourceToken");
    xmlNodePtr rel = r.Find("Relative");
    xmlNodePtr cont = r.Find("Continuous");
    const std::string move = rel ? "Relative " + r.Text("Distance", rel) : cont ? "Continuous " + r.Text("Speed", cont) : "";
    return OpsChange(r, "timg", [&]() -> FakeReply {
        auto it = m_Imaging.find(src);
        if (it == m_Imaging.end()) {
            return ArgFault("ter:NoSource");
        }
        if (it->second.focusMode != "MANUAL" || move.empty()) {
            return ArgFault("ter:SettingsInvalid");
        }
        it->second.lastMove = move;
        it->second.focusMoving = cont != nullptr;
        return FakeReply();
    });
}

FakeReply OnvifCameraModel::ImgStop(const Request& r)
{
    const std::string src = r.Text("VideoSourceToken");
    return OpsChange(r, "timg", [&]() -> FakeReply {
        auto it = m_Imaging.find(src);
        if (it == m_Imaging.end()) {
            return ArgFault("ter:NoSource");
        }
        it->second.focusMoving = false;
        return FakeReply();
    });
}

}  // namespace owtest
