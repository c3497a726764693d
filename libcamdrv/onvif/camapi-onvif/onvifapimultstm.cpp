// Multi-stream profile setting: the capability lists the camera's video encoder of each stream
// number ("onvif_stream_encoders"); each of the recording, live-view and mobile streams is
// written into the encoder of its number, and a profile that uses that encoder becomes the
// stream's profile. Media 2 where the camera has it, Media 1 otherwise.
#include <algorithm>
#include <functional>

#include "capfile/caplist.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/waits.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitexts.h"

namespace {

// The recording (0), live-view (1) and mobile (2) streams with their texts.
struct StreamRole {
    int which;
    const char* setFailFmt;
    const char* checkFailFmt;
    const char* getFailFmt;
};

const StreamRole kRoles[3] = {
    {0, "Set recording profile failed! [%d]\n", "Onvif get recording profile stream setting failed. [%d]\n",
     "Get recording profile failed. [%d]\n"},
    {1, "Set liveview profile failed! [%d]\n", "Onvif get liveview profile stream setting failed. [%d]\n",
     "Get liveview profile failed. [%d]\n"},
    {2, "Set mobile profile failed! [%d]\n", "Onvif get mobile profile stream setting failed. [%d]\n",
     "Get mobile profile failed. [%d]\n"},
};

int StmNoOf(const STM_PROFILE& profile, int which)
{
    return which == 0 ? profile.RecStm.StmNo : which == 1 ? profile.LiveStm.StmNo : profile.MobileStm.StmNo;
}

using StreamStep = std::function<int(const StreamRole& role, OVF_MED_VDO_ENC_CONF& enc)>;

// Runs `step` for each stream on the encoder of its number: the encoders the map lists, in the
// camera's order, and on each the recording, live-view and mobile streams of its position.
// The first failure ends the walk and is answered; 0 otherwise.
int ForEachStreamEncoder(std::list<OVF_MED_VDO_ENC_CONF>& encs, const std::map<std::string, int>& encMap,
                         const STM_PROFILE& profile, const StreamStep& step)
{
    for (OVF_MED_VDO_ENC_CONF& enc : encs) {
        const auto pos = encMap.find(enc.Token);
        if (pos == encMap.end()) {
            continue;
        }
        for (const StreamRole& role : kRoles) {
            if (StmNoOf(profile, role.which) != pos->second) {
                continue;
            }
            const int ret = step(role, enc);
            if (ret != RET_ONVIFSOAP_SUCCESS) {
                return ret;
            }
        }
    }
    return RET_ONVIFSOAP_SUCCESS;
}

// What differs between the Media 2 and the Media 1 sequence that puts one stream's encoder on
// its profile.
struct StmProfSteps {
    // The PTZ flag, the wait after an accepted encoder change (quirk "SET_STM_SLEEP": the
    // capability's activate time) and the line of a failed PTZ addition.
    using PtzFailLog = void (*)(const std::string& profTok, int ret);
    StmProfSteps(bool blPtz, const DeviceCap& cap, PtzFailLog logPtzFail)
        : blPtz(blPtz),
          waitAfterSet(cap.IsApiSpecified("SET_STM_SLEEP") ? cap.GetActivateTime() : 0),
          logPtzFail(logPtzFail)
    {
    }
    std::function<int(OVF_MED_VDO_ENC_CONF&)> setEncoder;
    std::function<int(const std::string& profTok, OVF_MED_PROFILE&)> getProfile;
    // Gives the profile the capability's video source; its result ends the sequence when not 0.
    std::function<int(OVF_MED_PROFILE&)> addSource;
    std::function<int(const std::string& encTok, const std::string& profTok)> addEncoder;
    bool blPtz;
    int waitAfterSet;
    PtzFailLog logPtzFail;
};

// Text of the clamped value: the maximum when the value is at or above it, the value when it is
// above the minimum, else the minimum.
std::string Clamp(const std::string& value, const std::string& min, const std::string& max)
{
    const int v = CapStr2Int(value);
    if (v >= CapStr2Int(max)) {
        return max;
    }
    return v > CapStr2Int(min) ? value : min;
}

bool IsBound(const std::string& text)
{
    return !text.empty() && text != onvifapi::kUnknown;
}

}  // namespace

int ONVIFAPI::SetMultStmProfile(STM_PROFILE& profile)
{
    DRVLOG(LOG_LEVEL_DEBUG, "ONVIFAPI::SetMultStmProfile.\n");
    const std::map<std::string, int> encMap = m_DevCap.GetOnvifStmEncoderMap();

    if (profile.VdoType == VDO_TYPE_H265 && !m_Media2Service.IsSupported()) {
        OVF_DEV_CAP cap;
        const int ret = m_DeviceService.GetMedia2Service(cap);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_DEBUG, "GetMedia2 service failed. [%d]\n", ret);
        }
        if (cap.strMedia2Entry.empty()) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        SetMedia2Service(true, cap.strMedia2Entry);
    }
    if (m_Media2Service.IsSupported() && !profile.VideoMode.empty()) {
        const int ret = SetVideoSourceMode(profile.VideoMode);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Onvif set video source mode failed. [%d]\n", ret);
            return ConvOnvifRetCode(ret);
        }
    }

    std::list<OVF_MED_VDO_ENC_CONF> encs;
    int ret = MediaFallBack(&OnvifMediaServiceBase::GetVideoEncoderConfigurations, encs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif get video encoder available list failed. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }

    std::string* const tokens[3] = {&m_strRecProfToken, &m_strLiveProfToken, &m_strMobileProfToken};
    std::list<OVF_MED_PROFILE> confProfs;
    ret = ForEachStreamEncoder(encs, encMap, profile, [&](const StreamRole& role, OVF_MED_VDO_ENC_CONF& enc) {
        const int r = SetStmProfByMediaService(STM_ELEMENT(role.which, profile), enc, confProfs, *tokens[role.which]);
        if (r != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, role.setFailFmt, r);
        }
        return r;
    });
    return ConvOnvifRetCode(ret);
}

int ONVIFAPI::SetStmProfByMediaService(const STM_ELEMENT& stm, OVF_MED_VDO_ENC_CONF& enc,
                                       std::list<OVF_MED_PROFILE>& confProfs, std::string& profTok)
{
    if (m_Media2Service.IsSupported()) {
        // The Media 1 sequence starts from the encoder as read, so that it sends the change
        // that Media 2 could not make.
        const OVF_MED_VDO_ENC_CONF asRead = enc;
        if (SetStmProfByMedia2(stm, enc, confProfs, profTok) == RET_ONVIFSOAP_SUCCESS) {
            return RET_ONVIFSOAP_SUCCESS;
        }
        enc = asRead;
    }
    return SetStmProfByMedia(stm, enc, confProfs, profTok);
}

namespace {

// Putting one stream on its profile: the profile found and the encoder filled
// (CheckDuplicatedSettings), the changed encoder sent, the profile read, the video source, the
// encoder and a PTZ configuration added where missing.
int ApplyStmProf(ONVIFAPI& api, const StmProfSteps& s, const STM_ELEMENT& stm, OVF_MED_VDO_ENC_CONF& enc,
                 std::list<OVF_MED_PROFILE>& confProfs, std::string& profTok)
{
    bool blChanged = false;
    int ret = api.CheckDuplicatedSettings(stm, enc, confProfs, profTok, blChanged);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to fill video encoder [%s] failed. [%d]\n", enc.Token.c_str(), ret);
        return ret;
    }
    if (blChanged) {
        ret = s.setEncoder(enc);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Set video encoder [%s] failed. [%d]\n", enc.Token.c_str(), ret);
            return ret;
        }
        kit::WaitAfterChange{s.waitAfterSet}();
    }
    OVF_MED_PROFILE profile;
    ret = s.getProfile(profTok, profile);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Get profile failed. [%d]\n", ret);
        return ret;
    }
    ret = s.addSource(profile);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (profile.VideoEncoderConfiguration.Token != enc.Token) {
        ret = s.addEncoder(enc.Token, profTok);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Add video encoder [%s] to profile [%s] failed. [%d]\n", enc.Token.c_str(),
                   profTok.c_str(), ret);
            return ret;
        }
    }
    if (s.blPtz && profile.PTZConfigurationToken.empty()) {
        ret = api.AddPTZConf(profTok);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            s.logPtzFail(profTok, ret);
        }
    }
    profile.VideoEncoderConfiguration = enc;
    confProfs.push_back(profile);
    return RET_ONVIFSOAP_SUCCESS;
}

void LogAddSourceFailed(const std::string& srcTok, const std::string& profTok)
{
    DRVLOG(LOG_LEVEL_INFO, "Add video source [%s] to profile [%s] failed. \n", srcTok.c_str(), profTok.c_str());
}

}  // namespace

int ONVIFAPI::SetStmProfByMedia2(const STM_ELEMENT& stm, OVF_MED_VDO_ENC_CONF& enc,
                                 std::list<OVF_MED_PROFILE>& confProfs, std::string& profTok)
{
    const std::string srcTok = m_DevCap.GetOnvifVdoSrcConfToken();
    StmProfSteps s(m_PtzService.IsSupported(), m_DevCap, [](const std::string& tok, int r) {
        DRVLOG(LOG_LEVEL_INFO, "Add ptz configuration to profile [%s] failed. [%d]\n", tok.c_str(), r);
    });
    s.setEncoder = [this](OVF_MED_VDO_ENC_CONF& conf) {
        const int r = m_Media2Service.SetVideoEncoderConfiguration(conf);
        if (r != RET_ONVIFSOAP_SUCCESS && m_DevCap.IsApiSpecified("MEDIA2_RM_RATE_CONTROL_ATTR")) {
            return m_Media2Service.SetVideoEncoderConfiguration(conf, true);
        }
        return r;
    };
    s.getProfile = [this](const std::string& tok, OVF_MED_PROFILE& p) { return m_Media2Service.GetProfile(tok, p); };
    s.addSource = [this, &srcTok](OVF_MED_PROFILE& p) {
        // A capability without the source token has nothing to add.
        if (!srcTok.empty() && p.VideoSourceConfiguration.Token != srcTok &&
            m_Media2Service.AddConfiguration("VideoSource", srcTok, p.Token) != RET_ONVIFSOAP_SUCCESS) {
            LogAddSourceFailed(srcTok, p.Token);
        }
        return RET_ONVIFSOAP_SUCCESS;
    };
    s.addEncoder = [this](const std::string& encTok, const std::string& tok) {
        return m_Media2Service.AddConfiguration("VideoEncoder", encTok, tok);
    };
    return ApplyStmProf(*this, s, stm, enc, confProfs, profTok);
}

int ONVIFAPI::SetStmProfByMedia(const STM_ELEMENT& stm, OVF_MED_VDO_ENC_CONF& enc,
                                std::list<OVF_MED_PROFILE>& confProfs, std::string& profTok)
{
    const std::string srcTok = m_DevCap.GetOnvifVdoSrcConfToken();
    StmProfSteps s(m_PtzService.IsSupported(), m_DevCap,
                   [](const std::string&, int r) { DRVLOG(LOG_LEVEL_INFO, "Add ptz configuration failed. [%d]\n", r); });
    s.setEncoder = [this](OVF_MED_VDO_ENC_CONF& conf) { return m_MediaService.SetVideoEncoderConfiguration(conf); };
    s.getProfile = [this](const std::string& tok, OVF_MED_PROFILE& p) { return m_MediaService.GetProfile(tok, p); };
    s.addSource = [this, &srcTok](OVF_MED_PROFILE& p) {
        if (srcTok.empty() || p.VideoSourceConfiguration.Token == srcTok ||
            m_MediaService.AddVideoSourceConfiguration(p.Token, srcTok) == RET_ONVIFSOAP_SUCCESS) {
            return static_cast<int>(RET_ONVIFSOAP_SUCCESS);
        }
        LogAddSourceFailed(srcTok, p.Token);
        const int r = AddVdoSrcConfIfNone(p);
        if (r != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Add video source to profile failed. Token=[%s]\n", p.Token.c_str());
        }
        return r;
    };
    s.addEncoder = [this](const std::string& encTok, const std::string& tok) {
        return m_MediaService.AddVideoEncoderConfiguration(tok, encTok);
    };
    return ApplyStmProf(*this, s, stm, enc, confProfs, profTok);
}

int ONVIFAPI::CheckDuplicatedSettings(const STM_ELEMENT& stm, OVF_MED_VDO_ENC_CONF& enc,
                                      std::list<OVF_MED_PROFILE>& confProfs, std::string& profTok, bool& blChanged)
{
    for (const OVF_MED_PROFILE& p : confProfs) {
        if (p.VideoEncoderConfiguration.Token == enc.Token) {
            DRVLOG(LOG_LEVEL_DEBUG, "Found the video encoder [%s] used by profile [%s]\n", enc.Token.c_str(),
                   p.Token.c_str());
            profTok = p.Token;
            return RET_ONVIFSOAP_SUCCESS;
        }
    }
    // The stream keeps its token when no profile fits.
    std::string found;
    int ret = RET_ONVIFSOAP_NO_SENDER;
    if (m_Media2Service.IsSupported()) {
        ret = FindMedia2ProfByCompVdoEnc(enc.Token, confProfs, found);
    }
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        ret = FindProfByCompVdoEnc(enc.Token, confProfs, found);
    }
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to find a profile compatible to video encoder [%s].\n", enc.Token.c_str());
        return ret;
    }
    profTok = found;
    if (SetStmElemToVdoEnc(stm, enc)) {
        blChanged = true;
    }
    return RET_ONVIFSOAP_SUCCESS;
}

bool ONVIFAPI::SetStmElemToVdoEnc(const STM_ELEMENT& stm, OVF_MED_VDO_ENC_CONF& enc)
{
    const std::string encoding = onvifapi::EncodingOfVdoType(stm.VdoType, true);
    if (encoding.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif unsupported codec. [%d]\n", stm.VdoType);
        return false;
    }
    bool blChanged = false;
    auto setText = [&blChanged](std::string& field, const std::string& value) {
        if (field != value) {
            field = value;
            blChanged = true;
        }
    };
    setText(enc.Encoding, encoding);
    if (!stm.Reso.empty()) {
        std::string width;
        std::string height;
        onvifapi::SplitReso(stm.Reso, width, height);
        setText(enc.Resolution.Width, width);
        setText(enc.Resolution.Height, height);
    }

    // GOV: the key-frame interval when one was set, else one key frame per second.
    int keyFrame = m_KeyFrameInterval;
    if (!stm.Fps.empty()) {
        if (keyFrame <= 0) {
            keyFrame = CapStr2Int(stm.Fps);
        }
        if (CapStr2Int(stm.Fps) != CapStr2Int(enc.FrameRateLimit)) {
            enc.FrameRateLimit = stm.Fps;
            blChanged = true;
        }
    } else if (keyFrame <= 0) {
        keyFrame = CapStr2Int(enc.FrameRateLimit);
    }
    if (enc.Encoding != "JPEG") {
        setText(enc.GovLength, std::to_string(keyFrame));
    }

    const bool blSwitch = m_DevCap.IsApiSpecified("SWITCH_CBR_VBR") && enc.ConstantBitRate != "none";
    if (stm.BitrateCtrl == 1) {
        if (blSwitch) {
            setText(enc.ConstantBitRate, "false");
        } else {
            enc.ConstantBitRate = "none";
        }
        const std::string quality = GetQualityValue(stm.Quality);
        if (CapStr2Int(quality) != CapStr2Int(enc.Quality)) {
            enc.Quality = quality;
            blChanged = true;
        }
    } else if (stm.BitrateCtrl == 2) {
        if (blSwitch) {
            setText(enc.ConstantBitRate, "true");
        } else {
            enc.ConstantBitRate = "none";
        }
        setText(enc.BitrateLimit, std::to_string(stm.Cbr));
    }
    return blChanged;
}

int ONVIFAPI::CheckStmProfile(const STM_PROFILE& profile, bool& blUnchanged)
{
    DRVLOG(LOG_LEVEL_DEBUG, "ONVIFAPI::CheckMultStmProfile.\n");
    if (profile.RecStm.StmNo == 0) {
        blUnchanged = true;
        return RET_CAMAPI_NOT_SUPPORT;
    }
    const std::map<std::string, int> encMap = m_DevCap.GetOnvifStmEncoderMap();
    std::list<OVF_MED_VDO_ENC_CONF> encs;
    int ret = MediaFallBack(&OnvifMediaServiceBase::GetVideoEncoderConfigurations, encs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif get video encoder available list failed. [%d]\n", ret);
        blUnchanged = true;
        return ConvOnvifRetCode(ret);
    }

    std::string* const tokens[3] = {&m_strRecProfToken, &m_strLiveProfToken, &m_strMobileProfToken};
    std::list<OVF_MED_PROFILE> confProfs;
    bool blChanged = false;
    // The encoders are changed in memory only.
    ret = ForEachStreamEncoder(encs, encMap, profile, [&](const StreamRole& role, OVF_MED_VDO_ENC_CONF& enc) {
        std::string& token = *tokens[role.which];
        int r = CheckDuplicatedSettings(STM_ELEMENT(role.which, profile), enc, confProfs, token, blChanged);
        if (r != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, role.checkFailFmt, r);
            return r;
        }
        OVF_MED_PROFILE prof;
        r = MediaFallBack(&OnvifMediaServiceBase::GetProfile, token, prof);
        if (r != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, role.getFailFmt, r);
            return r;
        }
        confProfs.push_back(prof);
        return r;
    });
    blUnchanged = !blChanged;
    return ConvOnvifRetCode(ret);
}

int ONVIFAPI::GetVdoEncOptCodecList(std::list<OVF_MED_VDO_CODEC>& codecs, const std::string& encoding,
                                    std::list<OVF_MED_VDO_CODEC>::iterator& pos)
{
    for (auto it = codecs.begin(); it != codecs.end(); ++it) {
        if (it->Encoding == encoding) {
            pos = it;
            return 0;
        }
    }
    DRVLOG(LOG_LEVEL_INFO, "No codec [%s] in codec list!\n", encoding.c_str());
    return -1;
}

int ONVIFAPI::CopyProfVdoEncSetting(const OVF_MED_PROFILE& srcProf, OVF_MED_PROFILE& targetProf)
{
    const OVF_MED_VDO_ENC_CONF& src = srcProf.VideoEncoderConfiguration;
    OVF_MED_VDO_ENC_CONF& target = targetProf.VideoEncoderConfiguration;
    OVF_MED_VDO_ENC_CONF_OPT opt;
    if (m_MediaService.GetVideoEncoderConfigurationOptions(target.Token, opt, false) != RET_ONVIFSOAP_SUCCESS) {
        return 1;
    }
    std::list<OVF_MED_VDO_CODEC>::iterator codec;
    if (GetVdoEncOptCodecList(opt.Codecs, target.Encoding, codec) != 0) {
        return 1;
    }
    const auto reso = std::find_if(codec->ResolutionsAvailable.begin(), codec->ResolutionsAvailable.end(),
                                   [&src](const OVF_MED_VDO_RESO& r) {
                                       return r.Width == src.Resolution.Width && r.Height == src.Resolution.Height;
                                   });
    if (reso == codec->ResolutionsAvailable.end()) {
        return 1;
    }
    target.Resolution = *reso;
    target.FrameRateLimit = Clamp(src.FrameRateLimit, codec->FrameRateRangeMin, codec->FrameRateRangeMax);
    target.Quality = Clamp(src.Quality, opt.QualityRangeMin, opt.QualityRangeMax);
    if (IsBound(codec->BitrateRangeMin) && IsBound(codec->BitrateRangeMax) && !src.BitrateLimit.empty()) {
        target.BitrateLimit = Clamp(src.BitrateLimit, codec->BitrateRangeMin, codec->BitrateRangeMax);
    }
    return m_MediaService.SetVideoEncoderConfiguration(target) == RET_ONVIFSOAP_SUCCESS ? 0 : 1;
}
