// Stream profile setting: the recorder's stream profile onto the camera's media profiles. A
// profile with a recording stream number takes the multi-stream path (onvifapimultstm.cpp);
// the traditional path here sets one recording profile and, when the live view differs, a
// second profile, through Media 1 only.
#include "capfile/caplist.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/waits.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapiretry.h"
#include "onvif/camapi-onvif/onvifapitexts.h"

using onvifapi::kUnknown;

int ONVIFAPI::SetStmProfile(STM_PROFILE& profile)
{
    if (profile.RecStm.StmNo != 0) {
        const int ret = SetMultStmProfile(profile);
        if (ret != RET_CAMAPI_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Set multi-streaming profile failed. [%d]\n", ret);
            return ret;
        }
    } else {
        const int ret = SetTradStmProfile(profile);
        if (ret != RET_CAMAPI_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Set traditional stream profile failed. [%d]\n", ret);
            return ret;
        }
    }
    DRVLOG(LOG_LEVEL_DEBUG, "Record, liveview, mobile profiles -----> [%s,%s,%s]\n", m_strRecProfToken.c_str(),
           m_strLiveProfToken.c_str(), m_strMobileProfToken.c_str());
    // A driver built later from this channel text starts from these two tokens.
    m_Channel = m_strRecProfToken + "," + m_strLiveProfToken;
    SaveStmProfileParams(profile);
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::SetTradStmProfile(STM_PROFILE& profile)
{
    const STM_SETTING& rec = profile.RecStm;
    const STM_SETTING& live = profile.LiveStm;
    const bool blSameVideo = rec.Reso == live.Reso && rec.Fps == live.Fps && rec.Quality == live.Quality;
    DRVLOG(LOG_LEVEL_DEBUG, "SetTradStmProfile(): [same_video:%s][rec:%s][live:%s]\n", blSameVideo ? "yes" : "no",
           m_strRecProfToken.c_str(), m_strLiveProfToken.c_str());

    if (m_strRecProfToken == kUnknown || m_strLiveProfToken == kUnknown) {
        if (GetDefaultProfToken(m_strRecProfToken) != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to get default profile token.\n");
            return RET_CAMAPI_FAIL;
        }
        m_strLiveProfToken = m_strRecProfToken;
    }

    const int ret = SetSingleMediaProfile(profile, m_strRecProfToken, "");
    if (ret != RET_CAMAPI_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Set recording profile [%s] failed!\n", m_strRecProfToken.c_str());
        return ret;
    }
    if (blSameVideo) {
        m_strLiveProfToken = m_strRecProfToken;
        m_strMobileProfToken = m_strRecProfToken;
        return RET_CAMAPI_SUCCESS;
    }

    // From here on only the recording profile's result counts; live-view trouble is logged.
    if (CheckAndGetValidLiveviewProfile()) {
        DRVLOG(LOG_LEVEL_INFO, "Find valid liveview profile [%s] failed!\n", m_strRecProfToken.c_str());
        return RET_CAMAPI_SUCCESS;
    }
    STM_PROFILE liveProfile = profile;
    liveProfile.RecStm.Reso = live.Reso;
    liveProfile.RecStm.Fps = live.Fps;
    liveProfile.RecStm.Quality = live.Quality;
    const std::string recTok = m_strRecProfToken;
    if (SetSingleMediaProfile(liveProfile, m_strLiveProfToken, recTok) == RET_CAMAPI_SUCCESS) {
        m_strMobileProfToken = m_strLiveProfToken;
    } else {
        DRVLOG(LOG_LEVEL_INFO, "Set liveview profile [%s] failed!\n", m_strLiveProfToken.c_str());
    }
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::SetSingleMediaProfile(STM_PROFILE& profile, std::string& targetProfTok, const std::string& ignoreProfTok)
{
    DRVLOG(LOG_LEVEL_DEBUG, "SetSingleMediaProfile(): [target:%s] [ignore:%s]\n", targetProfTok.c_str(),
           ignoreProfTok.c_str());
    if (profile.StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const STM_SETTING& rec = profile.RecStm;

    OVF_MED_PROFILE target;
    int ret = m_MediaService.GetProfile(targetProfTok, target);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Get target profile failed. %d\n", ret);
        return RET_CAMAPI_FAIL;
    }
    ret = AddVdoSrcConfIfNone(target);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to add new video source configuration to profile [%s]. [%d]\n",
               targetProfTok.c_str(), ret);
        return RET_CAMAPI_FAIL;
    }
    OVF_MED_PROFILE ignore;
    if (!ignoreProfTok.empty()) {
        ret = m_MediaService.GetProfile(ignoreProfTok, ignore);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Get ignore profile failed. %d\n", ret);
            return RET_CAMAPI_FAIL;
        }
    }
    const std::string encoding = onvifapi::EncodingOfVdoType(profile.VdoType, false);
    if (encoding.empty()) {
        return RET_CAMAPI_NO_CAPABILITY;
    }

    OVF_MED_VDO_ENC_CONF* enc = &target.VideoEncoderConfiguration;
    bool blEncChanged = false;
    if (enc->Encoding != encoding) {
        enc->Encoding = encoding;
        blEncChanged = true;
    }
    if (!rec.Reso.empty() && rec.Reso != onvifapi::ResoText(enc->Resolution)) {
        onvifapi::SplitReso(rec.Reso, enc->Resolution.Width, enc->Resolution.Height);
        blEncChanged = true;
    }

    if (blEncChanged) {
        // Another encoder, or another profile, may serve the codec and resolution.
        const OVF_MED_VDO_RESO wanted = enc->Resolution;
        const std::string reso = onvifapi::ResoText(wanted);
        std::list<OVF_MED_PROFILE> profiles;
        ret = m_MediaService.GetProfiles(profiles);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Onvif GetProfiles failed: %d\n", ret);
            return RET_CAMAPI_FAIL;
        }
        std::string found;
        const int sel = FindProfByVdoTypeReso(profiles, encoding, reso, ignoreProfTok, found);
        if (sel == 0) {
            DRVLOG(LOG_LEVEL_DEBUG, "FindProfByVdoTypeReso success: [strTargetProf=%s][new profile=%s]\n",
                   targetProfTok.c_str(), found.c_str());
            if (found != targetProfTok) {
                targetProfTok = found;
                ret = m_MediaService.GetProfile(targetProfTok, target);
                if (ret != RET_ONVIFSOAP_SUCCESS) {
                    DRVLOG(LOG_LEVEL_INFO, "GetProfile failed. %d\n", ret);
                    return RET_CAMAPI_FAIL;
                }
            }
        } else {
            std::string newEnc;
            if (FindVdoEncByVdoTypeReso(encoding, reso, ignore.VideoEncoderConfiguration.Token, newEnc)) {
                std::string user;
                if (FindProfByVdoEnc(profiles, newEnc, ignoreProfTok, user)) {
                    DRVLOG(LOG_LEVEL_DEBUG,
                           "===========> Profile [%s] is using new video encoder [%s]. Use this profile!!!!!!!!\n",
                           user.c_str(), newEnc.c_str());
                    targetProfTok = user;
                } else {
                    DRVLOG(LOG_LEVEL_DEBUG,
                           "===========> No profile is using new video encoder [%s]. Add it into current profile "
                           "[%s]!!!!!!!!\n",
                           newEnc.c_str(), targetProfTok.c_str());
                    ret = m_MediaService.AddVideoEncoderConfiguration(targetProfTok, newEnc);
                    if (ret != RET_ONVIFSOAP_SUCCESS) {
                        DRVLOG(LOG_LEVEL_INFO, "Onvif AddVideoEncoderConfiguration failed: %d\n", ret);
                        return RET_CAMAPI_FAIL;
                    }
                }
            } else {
                DRVLOG(LOG_LEVEL_INFO,
                       "There is no video encoder support the target video type [%s] and resolution [%s] "
                       "(RetSelProf=%d)\n",
                       encoding.c_str(), reso.c_str(), sel);
                if (sel != 1) {
                    return RET_CAMAPI_FAIL;
                }
                targetProfTok = found;
            }
            ret = m_MediaService.GetProfile(targetProfTok, target);
            if (ret != RET_ONVIFSOAP_SUCCESS) {
                DRVLOG(LOG_LEVEL_INFO, "GetProfile failed. %d\n", ret);
                return RET_CAMAPI_FAIL;
            }
            target.VideoEncoderConfiguration.Encoding = encoding;
            target.VideoEncoderConfiguration.Resolution = wanted;
        }
        enc = &target.VideoEncoderConfiguration;
    }

    if (m_PtzService.IsSupported() && target.PTZConfigurationToken.empty()) {
        ret = AddPTZConf(targetProfTok);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Add ptz configuration failed. [%d]\n", ret);
        }
    }

    bool blChanged = blEncChanged;
    if (!rec.Fps.empty() && rec.Fps != enc->FrameRateLimit) {
        enc->FrameRateLimit = rec.Fps;
        blChanged = true;
    }
    if (rec.BitrateCtrl == 1) {
        if (!rec.Quality.empty()) {
            const std::string quality = GetQualityValue(rec.Quality);
            if (CapStr2Int(quality) != CapStr2Int(enc->Quality)) {
                enc->Quality = quality;
                blChanged = true;
            }
        }
    } else if (rec.BitrateCtrl == 2) {
        enc->BitrateLimit = std::to_string(rec.Cbr);
        blChanged = true;
    }
    if (!blChanged) {
        return RET_CAMAPI_SUCCESS;
    }

    ret = onvifapi::RetryWithWait(
        5, 2, [this, enc] { return m_MediaService.SetVideoEncoderConfiguration(*enc); },
        [](int failed, int n) {
            DRVLOG(LOG_LEVEL_DEBUG, "SetVideoEncoderConfiguration failed (%d)... Retry again (#%d).\n", failed, n);
        });
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "SetVideoEncoderConfiguration failed. %d\n", ret);
        return RET_CAMAPI_FAIL;
    }
    kit::WaitAfterChange(2)();
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::FindVdoEncByVdoTypeReso(const std::string& encoding, const std::string& reso,
                                      const std::string& skipEncTok, std::string& encTok)
{
    DRVLOG(LOG_LEVEL_DEBUG, "FindVdoEncByVdoTypeReso: [vdotype:%s][reso:%s]\n", encoding.c_str(), reso.c_str());
    encTok.clear();
    std::list<OVF_MED_VDO_ENC_CONF> confs;
    int ret = m_MediaService.GetVideoEncoderConfigurations(confs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif GetVideoEncoderConfigurations failed: %d\n", ret);
        return 0;
    }
    const bool blPrefixed = m_DevInfo.strManufacturer == "ZSKJ";
    for (const OVF_MED_VDO_ENC_CONF& conf : confs) {
        if (conf.Token == skipEncTok) {
            DRVLOG(LOG_LEVEL_DEBUG, "Skip ignore video encoder [token:%s]...\n", conf.Token.c_str());
            continue;
        }
        DRVLOG(LOG_LEVEL_DEBUG, "Checking video encoder conf [token:%s][type:%s]...\n", conf.Token.c_str(),
               conf.Encoding.c_str());
        OVF_MED_VDO_ENC_CONF_OPT opt;
        ret = m_MediaService.GetVideoEncoderConfigurationOptions(conf.Token, opt, blPrefixed);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Onvif GetVideoEncoderConfigurationOptions failed: %d\n", ret);
            return 0;
        }
        for (const OVF_MED_VDO_CODEC& codec : opt.Codecs) {
            DRVLOG(LOG_LEVEL_DEBUG, "Checking codec [%s == %s]...\n", codec.Encoding.c_str(), encoding.c_str());
            if (codec.Encoding != encoding) {
                continue;
            }
            for (const OVF_MED_VDO_RESO& r : codec.ResolutionsAvailable) {
                DRVLOG(LOG_LEVEL_DEBUG, "Checking resolution [%s][%s]...\n", r.Width.c_str(), r.Height.c_str());
                if (onvifapi::ResoText(r) == reso) {
                    encTok = conf.Token;
                    DRVLOG(LOG_LEVEL_DEBUG, "New Video Encoder is found!!! [Enc:%s][Codec:%s][Reso:%s]\n",
                           encTok.c_str(), encoding.c_str(), reso.c_str());
                    return 1;
                }
            }
        }
    }
    return 0;
}

std::string ONVIFAPI::GetQualityValue(const std::string& level)
{
    const int min = CapStr2Int(m_DevCap.GetQualityMin());
    const int max = CapStr2Int(m_DevCap.GetQualityMax());
    const int l = CapStr2Int(level);
    if (l == 1) {
        return std::to_string(min);
    }
    if (l == 5) {
        return std::to_string(max);
    }
    return std::to_string(min + (max - min) * (l - 1) / 4);
}

int ONVIFAPI::AddPTZConf(const std::string& profileToken)
{
    std::string confTok;
    int ret = m_PtzService.GetConfigurations(confTok);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif ptz GetConfigurations failed: %d\n", ret);
        return ret;
    }
    ret = MediaFallBack(&OnvifMediaServiceBase::AddPTZConfiguration, confTok, profileToken);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif AddPTZConfiguration failed: %d\n", ret);
    }
    return ret;
}
