// The Etrovision generations 1 and 2: stream profiles on the camera's two video profiles.
#include "etrovisionapi.h"

#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

// The camera's NTSC QCIF is 176x128.
const kit::ValueMap kEtroNtscReso = kit::ValueMap::Texts({{"QCIF", "176x128"}, {"CIF", "352x240"}, {"D1", "720x480"}});
const kit::ValueMap kEtroPalReso = kit::ValueMap::Texts({{"QCIF", "176x144"}, {"CIF", "352x288"}, {"D1", "720x576"}});
const kit::ValueMap kEtroQuality = kit::ValueMap::Texts({{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}});
const kit::ValueMap kEtroBitrate =
    kit::ValueMap::Texts({{"1", "64"}, {"2", "256"}, {"3", "500"}, {"4", "1000"}, {"5", "2000"}});
const kit::ValueMap kEtroCodec{{VDO_TYPE_MJPEG, "MJPEG"}, {VDO_TYPE_MPEG4, "MPEG4"}, {VDO_TYPE_H264, "H264"}};

const char* const kEtroVideoPage = "/config/video.cgi";

std::string EtroProfilePage(int profileId)
{
    return std::string(kEtroVideoPage) + "?profileid=" + std::to_string(profileId);
}

// Sets a key of the map when it differs.
void EtroSet(std::map<std::string, std::string>& params, const char* key, const std::string& value, bool& blChanged)
{
    if (params[key] != value) {
        params[key] = value;
        blChanged = true;
    }
}

}  // namespace

std::string EtroVisionKvAPI::GetNtscResoText(const std::string& key)
{
    return kEtroNtscReso.TextToCam(key);
}

std::string EtroVisionKvAPI::GetPalResoText(const std::string& key)
{
    return kEtroPalReso.TextToCam(key);
}

std::string EtroVisionKvAPI::GetQualityText(const std::string& key)
{
    return kEtroQuality.TextToCam(key);
}

std::string EtroVisionKvAPI::GetBitrateText(const std::string& key)
{
    return kEtroBitrate.TextToCam(key);
}

int EtroVisionKvAPI::GetTvStandardByReso(const std::string& reso)
{
    if (reso != "D1" && reso != "CIF" && reso != "QCIF") {
        return 3;
    }
    std::string list;
    if (GetConfigParam("/config/stream_info.cgi", "resolutions", list) != 0) {
        return 0;
    }
    const size_t x = list.find('x');
    const size_t comma = x == std::string::npos ? std::string::npos : list.find(',', x);
    const std::string height = comma == std::string::npos ? "" : list.substr(x + 1, comma - x - 1);
    if (height == "480" || height == "240" || height == "120") {
        return 1;
    }
    if (height == "576" || height == "288" || height == "144") {
        return 2;
    }
    return 0;
}

int EtroVisionKvAPI::ApplyStream(int vdoType, const std::string& reso, const std::string& fps,
                                 const std::string& quality, std::map<std::string, std::string>& params,
                                 bool& blChanged)
{
    const int tvStd = GetTvStandardByReso(reso);
    if (!reso.empty()) {
        std::string text;
        switch (tvStd) {
            case 1: text = GetNtscResoText(reso); break;
            case 2: text = GetPalResoText(reso); break;
            case 3: text = reso; break;
            default: return RET_CAMAPI_NO_CAPABILITY;
        }
        EtroSet(params, "resolution", text, blChanged);
    }
    if (!fps.empty() && fps != params["framerate"]) {
        // PAL cameras run at most 25 frames a second.
        params["framerate"] = tvStd == 2 && TextToInt(fps) > 25 ? "25" : fps;
        blChanged = true;
    }
    if (!quality.empty()) {
        if (vdoType == VDO_TYPE_MJPEG) {
            EtroSet(params, "quality", GetQualityText(quality), blChanged);
        } else {
            EtroSet(params, "bitrate", GetBitrateText(quality), blChanged);
        }
    }
    return 0;
}

void EtroVisionKvAPI::RecordProfile(const STM_PROFILE& profile)
{
    m_VdoType = profile.VdoType;
    m_StmType = profile.StmType;
    const STM_SETTING* from[] = {&profile.RecStm, &profile.LiveStm};
    STM_SETTING* to[] = {&m_RecStm, &m_LiveStm};
    for (int i = 0; i < 2; ++i) {
        if (!from[i]->Reso.empty()) {
            to[i]->Reso = from[i]->Reso;
        }
        if (!from[i]->Fps.empty()) {
            to[i]->Fps = from[i]->Fps;
        }
        if (!from[i]->Quality.empty()) {
            to[i]->Quality = from[i]->Quality;
        }
    }
}

int EtroVisionKvAPI::SetStmProfileGen1(const STM_PROFILE& profile)
{
    std::map<std::string, std::string> params{{"profileid", ""}, {"codec", ""},     {"format", ""},
                                              {"resolution", ""}, {"framerate", ""}, {"goplength", ""}};
    int profileId = 1;
    if (profile.VdoType == VDO_TYPE_MJPEG) {
        params["quality"];
    } else if (profile.VdoType == VDO_TYPE_H264) {
        params["bitrate"];
    } else if (profile.VdoType == VDO_TYPE_MPEG4) {
        params["enable"];
        params["bitrate"];
        profileId = 2;
    } else {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    int ret = GetConfigParams(EtroProfilePage(profileId), params);
    if (ret != 0) {
        return ret;
    }
    if (profile.StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    bool blChanged = false;
    const std::string codec = kEtroCodec.ToCam(profile.VdoType);
    const bool blMpeg4 = profile.VdoType == VDO_TYPE_MPEG4;
    if (params["codec"] != codec || params["format"] != "RTP" || (blMpeg4 && params["enable"] != "on")) {
        params["profileid"] = std::to_string(profileId);
        params["codec"] = codec;
        params["format"] = "RTP";
        if (blMpeg4) {
            params["enable"] = "on";
        }
        blChanged = true;
    }
    ret = ApplyStream(profile.VdoType, profile.RecStm.Reso, profile.RecStm.Fps, profile.RecStm.Quality, params,
                      blChanged);
    if (ret != 0) {
        return ret;
    }
    if (blChanged) {
        ret = SetConfigParams(kEtroVideoPage, params);
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(2)();
    }
    return 0;
}

int EtroVisionKvAPI::SetStmProfileGen2(const STM_PROFILE& profile)
{
    std::map<std::string, std::string> first{{"profileid", ""}, {"codec", ""},     {"format", ""},
                                             {"resolution", ""}, {"framerate", ""}, {"goplength", ""}};
    std::map<std::string, std::string> second = first;
    second["enable"];
    if (profile.StmType != STM_TYPE_RTSP || !kEtroCodec.HasCode(profile.VdoType)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const char* const rateKey = profile.VdoType == VDO_TYPE_MJPEG ? "quality" : "bitrate";
    first[rateKey];
    second[rateKey];
    int ret = GetConfigParams(EtroProfilePage(1), first);
    if (ret == 0) {
        ret = GetConfigParams(EtroProfilePage(2), second);
    }
    if (ret != 0) {
        return ret;
    }
    bool blFirst = false;
    bool blSecond = false;
    EtroSet(second, "enable", "on", blSecond);
    EtroSet(first, "format", "RTP", blFirst);
    EtroSet(second, "format", "RTP", blSecond);
    const std::string codec = kEtroCodec.ToCam(profile.VdoType);
    EtroSet(first, "codec", codec, blFirst);
    EtroSet(second, "codec", codec, blSecond);
    ret = ApplyStream(profile.VdoType, profile.RecStm.Reso, profile.RecStm.Fps, profile.RecStm.Quality, first,
                      blFirst);
    if (ret == 0) {
        ret = ApplyStream(profile.VdoType, profile.LiveStm.Reso, profile.LiveStm.Fps, profile.LiveStm.Quality, second,
                          blSecond);
    }
    if (ret != 0) {
        return ret;
    }
    const std::pair<std::map<std::string, std::string>*, bool> writes[] = {{&first, blFirst}, {&second, blSecond}};
    for (const auto& w : writes) {
        if (!w.second) {
            continue;
        }
        ret = SetConfigParams(kEtroVideoPage, *w.first);
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(2)();
    }
    return 0;
}

int EtroVisionKvAPI::SetStmProfile(STM_PROFILE& profile)
{
    const int ret = m_Generation == 2 ? SetStmProfileGen2(profile) : SetStmProfileGen1(profile);
    if (ret == 0) {
        RecordProfile(profile);
    }
    return ret;
}
