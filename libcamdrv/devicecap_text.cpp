// Text forms of capability values for the capability table and the capability file writer.
#include "devicecap.h"
#include "dputils.h"

std::string DeviceCap::GetVdoTypeText() const
{
    const std::pair<const char*, const std::string*> codecs[] = {
        {"mjpeg", &m_strMjpeg}, {"mxpeg", &m_strMxpeg},         {"mpeg4", &m_strMpeg4},         {"h264", &m_strH264},
        {"smart_264", &m_strSmart264}, {"h265", &m_strH265}, {"smart_265", &m_strSmart265}};
    std::list<std::string> words;
    for (const auto& c : codecs) {
        if (!c.second->empty()) {
            words.push_back(c.first);
        }
    }
    return StrList2String(words, ",");
}

std::string GenDetCapCell(const std::string& strDetValue, const std::string& strParamValue)
{
    std::string cell = strDetValue.empty() ? "-" : "yes";
    if (!strParamValue.empty()) {
        cell += "(" + strParamValue + ")";
    }
    return cell;
}

std::string StreamCap::GetMaxFps() const
{
    std::string maxFps = "0";
    for (const auto& kv : m_mapFps) {
        const std::list<std::string> fps = String2StrList(kv.second, " ,");
        if (!fps.empty() && CapStr2Int(maxFps) < CapStr2Int(fps.back())) {
            maxFps = fps.back();
        }
    }
    return maxFps;
}

std::string StreamCap::GetPTZCapText() const
{
    static const char* const kWords[LENS_AXIS_COUNT] = {"pan", "tilt", "zoom", "focus", "iris", "home", "abs ptz", "auto focus"};
    std::list<std::string> words;
    for (int i = 0; i < LENS_AXIS_COUNT; ++i) {
        if (m_LensTypes[i] != LENS_CAP_NONE) {
            words.push_back(kWords[i]);
        }
    }
    if (m_PTZSpeedMax > 0) {
        words.push_back("ptz speed: " + itos(m_PTZSpeedMax));
    }
    if (!m_strZoomSpeedRange.empty()) {
        words.push_back("zoom speed: " + m_strZoomSpeedRange);
    }
    return StrList2String(words, ",");
}
