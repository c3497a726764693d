// The Sony change mark over kit::ParamEdit, and the kept profile texts.
#include "deviceapi/camapi/sony/sonywants.h"

#include "deviceapi/kit/paramedit.h"

namespace sony {

void MarkedWants::Want(const std::string& key, const std::string& value)
{
    std::string current;
    if (m_Edit.Current(key, current) != 0 || current != value) {
        m_blChanged = true;
    }
    m_Edit.Want(key, value);
}

int MarkedWants::Commit(int waitSeconds)
{
    if (m_blChanged) {
        for (const auto& kv : m_Along) {
            m_Edit.Want(kv.first, kv.second);
        }
    }
    return m_Edit.Commit(kit::WaitAfterChange(waitSeconds));
}

STM_PROFILE KeptProfile(const STM_PROFILE& profile, const STM_SETTING& rec, const STM_SETTING& live)
{
    STM_PROFILE out = profile;
    for (auto* pair : {&out.RecStm, &out.LiveStm}) {
        const STM_SETTING& held = pair == &out.RecStm ? rec : live;
        if (pair->Reso.empty()) {
            pair->Reso = held.Reso;
        }
        if (pair->Fps.empty()) {
            pair->Fps = held.Fps;
        }
        if (pair->Quality.empty()) {
            pair->Quality = held.Quality;
        }
    }
    return out;
}

std::string MjpegPath(const std::string& fps)
{
    return fps.empty() ? "/mjpeg" : "/mjpeg?speed=" + fps;
}

}  // namespace sony
