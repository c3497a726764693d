// The nph family's streams: the MJPEG, MPEG-4 and H.264 paths, the detection and snapshot
// paths, and the stream settings each generation writes (encoder rates, or a whole profile).
#include <list>
#include <map>
#include <string>

#include "deviceapi/camapi/panasonic/pananphapi.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

const char* const kPanaNphStmLogSource = "deviceapi/camapi/camapi-panasonic.cpp";

// The rate keys of the three resolution classes, and their constants.
const char* const kPanaNphClasses[] = {"640", "320", "192"};
const char* const kPanaNphLowRates[] = {"192", "64", "32"};

std::string PanaNphHighRate(int cls, const std::string& quality)
{
    static const kit::ValueMap kHigh[] = {
        kit::ValueMap::Texts({{"1", "256"}, {"2", "512"}, {"3", "1024"}, {"4", "1536"}, {"5", "2048"}}),
        kit::ValueMap::Texts({{"1", "128"}, {"2", "256"}, {"3", "512"}, {"4", "768"}, {"5", "1024"}}),
        kit::ValueMap::Texts({{"1", "64"}, {"2", "192"}, {"3", "256"}, {"4", "384"}, {"5", "512"}}),
    };
    return kHigh[cls].TextToCam(quality);
}

// The low bit rate and the high rates per level of one codec and recording resolution.
struct PanaMpRates {
    int vdoType;
    const char* reso;
    const char* low;
    const char* high[5];
};
const PanaMpRates kPanaMpRates[] = {
    {VDO_TYPE_MPEG4, "1280x960", "768", {"1024", "1536", "2048", "3072", "4096"}},
    {VDO_TYPE_MPEG4, "640x480", "192", {"256", "512", "1024", "1536", "2048"}},
    {VDO_TYPE_MPEG4, "320x240", "64", {"128", "256", "512", "768", "1024"}},
    {VDO_TYPE_MPEG4, "192x144", "32", {"64", "192", "256", "384", "512"}},
    {VDO_TYPE_H264, "1280x960", "768", {"1024", "1536", "2048", "3072", "4096"}},
    {VDO_TYPE_H264, "640x480", "512", {"512", "768", "1024", "1536", "2048"}},
};

void PanaNphSaveNonEmpty(STM_SETTING& saved, const std::string& reso, const std::string& fps,
                         const std::string& quality)
{
    if (!reso.empty()) {
        saved.Reso = reso;
    }
    if (!fps.empty()) {
        saved.Fps = fps;
    }
    if (!quality.empty()) {
        saved.Quality = quality;
    }
}

}  // namespace

std::string PanaNphAPI::GetQualityName(const std::string& quality)
{
    static const kit::ValueMap kNames = kit::ValueMap::Texts(
        {{"1", "Motion"}, {"2", "Motion"}, {"3", "Standard"}, {"4", "Standard"}, {"5", "Clarity"}});
    return kNames.TextToCam(quality);
}

int PanaNphAPI::StmPathPort(const STM_SETTING& stm, std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        path = "/nphMotionJpeg?Resolution=" + (stm.Reso.empty() ? std::string("320x240") : stm.Reso);
        if (m_Traits.frameRateInPath && !stm.Fps.empty()) {
            path += "&Framerate=" + stm.Fps;
        }
        if (!stm.Quality.empty()) {
            path += "&Quality=" + GetQualityName(stm.Quality);
        }
        port = m_Port;
        return 0;
    }
    if (m_StmType == STM_TYPE_RTSP && ((m_VdoType == VDO_TYPE_MPEG4 && m_Traits.servesMpeg4) ||
                                       (m_VdoType == VDO_TYPE_H264 && m_Traits.servesH264))) {
        path = m_VdoType == VDO_TYPE_MPEG4 ? "/nphMpeg4/g726-" + (stm.Reso.empty() ? std::string("320x240") : stm.Reso)
                                           : "/MediaInput/h264";
        std::string rtspPort;
        const int ret = GetFuncParam("VDelivery", "RTSPPortNo", rtspPort);
        if (ret != 0) {
            return ret;
        }
        port = TextToInt(rtspPort);
        return 0;
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

int PanaNphAPI::GetPathPort(std::string& path, int& port)
{
    return StmPathPort(m_RecStm, path, port);
}

int PanaNphAPI::GetLivePathPort(std::string& path, int& port)
{
    return StmPathPort(m_LiveStm, path, port);
}

int PanaNphAPI::GetDetPathPort(std::string& path, int& port)
{
    if (m_DetVdoType != VDO_TYPE_MJPEG || m_DetStmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = "/cgi-bin/nphContinuousServerPush?Resolution=320x240&Quality=Motion&MDetect=Setting&Framerate=2";
    port = m_Port;
    return 0;
}

int PanaNphAPI::GetShotPathPort(std::string& path, int& port, int& method, int)
{
    std::string reso = m_ShotReso.empty() ? std::string("320x240") : m_ShotReso;
    if (m_Traits.snapshotLowReso && m_DevCap.IsApiSpecified("SNAPSHOT_LOW_RESO") && m_ShotReso == "1280x960" &&
        m_VdoType == VDO_TYPE_MPEG4) {
        reso = "320x240";
    }
    path = "/SnapshotJPEG?Resolution=" + reso + "&Quality=Standard";
    port = m_Port;
    method = 1;
    return 0;
}

void PanaNphAPI::ReleasePrivacyMode()
{
    if (m_Traits.privacyModel[0] == '\0' || m_DevCap.GetModel() != m_Traits.privacyModel) {
        return;
    }
    std::string mode;
    if (GetFuncParam("Powerdown", "Data", mode) != 0 || mode == "0") {
        return;
    }
    if (SetFuncParam("Powerdown", "Data", "0") != 0) {
        DRVLOG_AS(kPanaNphStmLogSource, LOG_LEVEL_NOTICE, "Failed to disable privacy mode.\n");
    }
    kit::WaitAfterChange(5)();
}

int PanaNphAPI::SetEncoderRates(STM_SETTING& saved, const std::string& reso, const std::string& fps,
                                const std::string& quality, bool releasePrivacy)
{
    if (releasePrivacy) {
        ReleasePrivacyMode();
    }
    if (m_StmType != STM_TYPE_HTTP) {
        std::map<std::string, std::string> rates;
        for (const char* cls : kPanaNphClasses) {
            rates[std::string(cls) + "framerate"] = rates[std::string(cls) + "bitrateL"] =
                rates[std::string(cls) + "bitrateH"] = "";
        }
        int ret = GetFuncParams("VDelivery", rates);
        if (ret != 0) {
            return ret;
        }
        bool changed = false;
        auto setAll = [&](const char* suffix, const std::string (&wanted)[3]) {
            bool same = true;
            for (int i = 0; i < 3; ++i) {
                same &= rates[std::string(kPanaNphClasses[i]) + suffix] == wanted[i];
            }
            if (!same) {
                for (int i = 0; i < 3; ++i) {
                    rates[std::string(kPanaNphClasses[i]) + suffix] = wanted[i];
                }
                changed = true;
            }
        };
        if (!fps.empty()) {
            const std::string wanted[3] = {fps, fps, fps};
            setAll("framerate", wanted);
        }
        if (!quality.empty()) {
            const std::string low[3] = {kPanaNphLowRates[0], kPanaNphLowRates[1], kPanaNphLowRates[2]};
            setAll("bitrateL", low);
            const std::string high[3] = {PanaNphHighRate(0, quality), PanaNphHighRate(1, quality),
                                         PanaNphHighRate(2, quality)};
            setAll("bitrateH", high);
        }
        if (changed && (ret = SetFuncParams("VDelivery", rates)) != 0) {
            return ret;
        }
    }
    PanaNphSaveNonEmpty(saved, reso, fps, quality);
    return 0;
}

int PanaNphAPI::SetStream(std::string reso, std::string fps, std::string quality)
{
    if (m_Traits.streamSetter != 1) {
        return DeviceAPI::SetStream(reso, fps, quality);
    }
    return SetEncoderRates(m_RecStm, reso, fps, quality, true);
}

int PanaNphAPI::SetLiveStream(std::string reso, std::string fps, std::string quality)
{
    if (m_Traits.streamSetter != 1) {
        return DeviceAPI::SetLiveStream(reso, fps, quality);
    }
    return SetEncoderRates(m_LiveStm, reso, fps, quality, false);
}

void PanaNphAPI::SaveNphProfile(const STM_PROFILE& profile)
{
    m_VdoType = profile.VdoType;
    m_StmType = profile.StmType;
    PanaNphSaveNonEmpty(m_RecStm, profile.RecStm.Reso, profile.RecStm.Fps, profile.RecStm.Quality);
    PanaNphSaveNonEmpty(m_LiveStm, profile.LiveStm.Reso, profile.LiveStm.Fps, profile.LiveStm.Quality);
}

int PanaNphAPI::SetStmProfile(STM_PROFILE& profile)
{
    switch (m_Traits.streamSetter) {
    case 2: return SetProfileWithLimits(profile);
    case 3: return SetProfileWithCodec(profile);
    default: return DeviceAPI::SetStmProfile(profile);
    }
}

int PanaNphAPI::SetProfileWithLimits(STM_PROFILE& profile)
{
    ReleasePrivacyMode();
    std::map<std::string, std::string> current{{"Format", ""}};
    for (const char* cls : kPanaNphClasses) {
        current[std::string(cls) + "framerate"] = current[std::string(cls) + "bitrateL"] =
            current[std::string(cls) + "bitrateH"] = "";
    }
    int ret = GetFuncParams("VDelivery", current);
    if (ret != 0) {
        DRVLOG_AS(kPanaNphStmLogSource, LOG_LEVEL_INFO, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    const bool mjpeg = profile.VdoType == VDO_TYPE_MJPEG && profile.StmType == STM_TYPE_HTTP;
    const bool mpeg4 = profile.VdoType == VDO_TYPE_MPEG4 && profile.StmType == STM_TYPE_RTSP;
    if (!mjpeg && !mpeg4) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (mpeg4) {
        std::map<std::string, std::string> write = current;
        bool changed = false;
        const bool newCodec = write["Format"] != "MPEG-4";
        if (newCodec) {
            write["Format"] = "MPEG-4";
            changed = true;
        }
        write["MaxConH264Mpeg"] = "4";
        write["MaxConMjpeg"] = "5";
        write["MaxConHttpsH264Mpeg"] = "2";
        write["MaxConHttpsMjpeg"] = "3";
        const std::string& fps = profile.RecStm.Fps;
        const std::string& q = profile.RecStm.Quality;
        bool classKnown = true;
        if (newCodec) {
            for (int i = 0; i < 3; ++i) {
                const std::string cls = kPanaNphClasses[i];
                write[cls + "framerate"] = fps;
                write[cls + "bitrateL"] = kPanaNphLowRates[i];
                write[cls + "bitrateH"] = PanaNphHighRate(i, q);
            }
        } else {
            static const kit::ValueMap kClassOf = kit::ValueMap::Texts({{"640x480", "0"}, {"320x240", "1"}, {"192x144", "2"}});
            const std::string clsIndex = kClassOf.TextToCam(profile.RecStm.Reso);
            classKnown = !clsIndex.empty();
            if (classKnown) {
                const int i = TextToInt(clsIndex);
                const std::string cls = kPanaNphClasses[i];
                auto want = [&](const std::string& key, const std::string& value) {
                    if (write[key] != value) {
                        write[key] = value;
                        changed = true;
                    }
                };
                want(cls + "framerate", fps);
                want(cls + "bitrateL", kPanaNphLowRates[i]);
                want(cls + "bitrateH", PanaNphHighRate(i, q));
            }
        }
        if (classKnown && changed) {
            if ((ret = SetFuncParams("VDelivery", write)) != 0) {
                DRVLOG_AS(kPanaNphStmLogSource, LOG_LEVEL_INFO, "SetStream failed. RetDevApi=%d\n", ret);
                return ret;
            }
            kit::WaitAfterChange(m_DevCap.GetActivateTime())();
        }
    }
    SaveNphProfile(profile);
    return 0;
}

int PanaNphAPI::SetProfileWithCodec(STM_PROFILE& profile)
{
    const int vdo = profile.VdoType;
    const std::string& reso = profile.RecStm.Reso;
    const std::string prefix = reso.substr(0, reso.find('x') == std::string::npos ? 0 : reso.find('x')) +
                               (vdo == VDO_TYPE_H264 ? "H264" : "");
    static const kit::ValueMap kCodecs{{VDO_TYPE_MJPEG, "MJPEG"}, {VDO_TYPE_MPEG4, "MPEG-4"}, {VDO_TYPE_H264, "H.264"}};
    std::map<std::string, std::string> current{{"Format", ""}, {"MaxResolution", ""}};
    int ret = GetFuncParams("VDelivery", current);
    if (ret != 0) {
        DRVLOG_AS(kPanaNphStmLogSource, LOG_LEVEL_INFO, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    if (current["Format"] != kCodecs.ToCam(vdo)) {
        changes["Format"] = kCodecs.ToCam(vdo);
    }
    const std::string maxReso = reso == "1280x960" ? "1280x960" : "640x480";
    if (current["MaxResolution"] != maxReso) {
        changes["MaxResolution"] = maxReso;
    }
    if (!changes.empty()) {
        if ((ret = SetFuncParams("VDelivery", changes)) != 0) {
            DRVLOG_AS(kPanaNphStmLogSource, LOG_LEVEL_INFO, "SetStream failed. RetDevApi=%d\n", ret);
            return ret;
        }
        kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    }
    if (vdo == VDO_TYPE_MPEG4 || vdo == VDO_TYPE_H264) {
        std::map<std::string, std::string> rates{
            {prefix + "framerate", ""}, {prefix + "bitrateL", ""}, {prefix + "bitrateH", ""}};
        if ((ret = GetFuncParams("VDelivery", rates)) != 0) {
            DRVLOG_AS(kPanaNphStmLogSource, LOG_LEVEL_INFO, "GetParams failed. RetDevApi=%d\n", ret);
            return ret;
        }
        std::string low;
        std::string high;
        for (const PanaMpRates& row : kPanaMpRates) {
            if (row.vdoType == vdo && reso == row.reso) {
                low = row.low;
                const int level = TextToInt(profile.RecStm.Quality);
                if (level >= 1 && level <= 5 && profile.RecStm.Quality == std::to_string(level)) {
                    high = row.high[level - 1];
                }
            }
        }
        std::map<std::string, std::string> write;
        if (rates[prefix + "framerate"] != profile.RecStm.Fps) {
            write[prefix + "framerate"] = profile.RecStm.Fps;
        }
        if (rates[prefix + "bitrateL"] != low) {
            write[prefix + "bitrateL"] = low;
        }
        if (rates[prefix + "bitrateH"] != high) {
            write[prefix + "bitrateH"] = high;
        }
        if (!write.empty() && (ret = SetFuncParams("VDelivery", write)) != 0) {
            DRVLOG_AS(kPanaNphStmLogSource, LOG_LEVEL_INFO, "SetStream failed. RetDevApi=%d\n", ret);
            return ret;
        }
    }
    SaveNphProfile(profile);
    return 0;
}
