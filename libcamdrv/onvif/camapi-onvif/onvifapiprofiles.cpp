// Profiles: the camera's default profile, a live-view profile of its own, and the searches
// for a profile that uses a given video encoder.
#include <algorithm>
#include <functional>
#include <set>

#include "capfile/caplist.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/waits.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitexts.h"

int ONVIFAPI::GetDefaultProfToken(std::string& token)
{
    if (!m_Media2Service.IsSupported() && !m_MediaService.IsSupported()) {
        return RET_ONVIFSOAP_NO_SENDER;
    }
    std::list<OVF_MED_PROFILE> profiles;
    const int ret = MediaFallBack(&OnvifMediaServiceBase::GetProfiles, profiles);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Get profile list failed. [%d]\n", ret);
        return ret;
    }
    if (profiles.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "There's no profile in list.\n");
        return RET_ONVIFSOAP_NO_SENDER;
    }
    if (profiles.front().Token.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Invalid profile token.\n");
        return RET_ONVIFSOAP_NO_SENDER;
    }
    token = profiles.front().Token;
    return RET_ONVIFSOAP_SUCCESS;
}

bool ONVIFAPI::CheckAndGetValidLiveviewProfile()
{
    DRVLOG(LOG_LEVEL_DEBUG, "CheckAndGetValidLiveviewProfile(): [rec:%s]\n", m_strRecProfToken.c_str());
    if (m_strRecProfToken != m_strLiveProfToken) {
        return false;
    }
    std::list<OVF_MED_PROFILE> profiles;
    int ret = m_MediaService.GetProfiles(profiles);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif GetProfiles failed: %d\n", ret);
        return true;
    }
    if (profiles.size() <= 1) {
        OVF_MED_PROFILE created;
        ret = m_MediaService.CreateProfile(onvifapi::kStreamProfileName, created);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Onvif CreateProfile failed: %d\n", ret);
            return true;
        }
        m_strLiveProfToken = created.Token;
    } else {
        auto other = std::find_if(profiles.begin(), profiles.end(),
                                  [this](const OVF_MED_PROFILE& p) { return p.Token != m_strRecProfToken; });
        if (other == profiles.end()) {
            DRVLOG(LOG_LEVEL_INFO, "Cannot find another available profile for liveview!\n");
            return true;
        }
        m_strLiveProfToken = other->Token;
    }
    DRVLOG(LOG_LEVEL_DEBUG, "Liveview profile is updated to [%s]\n", m_strLiveProfToken.c_str());
    return false;
}

int ONVIFAPI::AddVdoSrcConfIfNone(const OVF_MED_PROFILE& profile)
{
    const std::string& srcTok = profile.VideoSourceConfiguration.Token;
    DRVLOG(LOG_LEVEL_DEBUG, "ONVIFAPI::AddVdoSrcIfNone. Profile[%s] SrcToken[%s]\n", profile.Token.c_str(),
           srcTok.c_str());
    if (!srcTok.empty()) {
        return RET_ONVIFSOAP_SUCCESS;
    }
    std::list<OVF_MED_VDO_SRC_CONF> confs;
    int ret = m_MediaService.GetVideoSourceConfigurations(confs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif get video source available list failed. [%d]\n", ret);
        return ret;
    }
    if (confs.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "There is no video source in this camera.\n");
        return RET_ONVIFSOAP_SUCCESS;
    }
    const std::string& confTok = confs.front().Token;
    DRVLOG(LOG_LEVEL_INFO, "Add video source [%s] to Profile [%s].\n", confTok.c_str(), profile.Token.c_str());
    ret = m_MediaService.AddVideoSourceConfiguration(profile.Token, confTok);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif add video source [%s] to profile [%s] failed. \n", confTok.c_str(),
               profile.Token.c_str());
    }
    return ret;
}

int ONVIFAPI::GetVdoSrcTokByConfTok(std::string& confTok, std::string& srcTok)
{
    std::list<OVF_MED_VDO_SRC_CONF> confs;
    const int ret = MediaFallBack(&OnvifMediaServiceBase::GetVideoSourceConfigurations, confs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get video source configuration list. [%d]\n", ret);
        return ret;
    }
    if (confs.empty()) {
        return RET_ONVIFSOAP_SUCCESS;
    }
    for (const OVF_MED_VDO_SRC_CONF& conf : confs) {
        if (conf.Token == confTok) {
            srcTok = conf.SourceToken;
            break;
        }
    }
    if (srcTok.empty() || confTok.empty()) {
        confTok = confs.front().Token;
        srcTok = confs.front().SourceToken;
    }
    return RET_ONVIFSOAP_SUCCESS;
}

int ONVIFAPI::GetMaxNumOfProf()
{
    OVF_MED_SERV_CAP cap;
    int ret = MediaFallBack(&OnvifMediaServiceBase::GetServiceCapabilites, cap);
    if (ret == RET_ONVIFSOAP_SUCCESS && cap.MaximumNumberOfProfiles != onvifapi::kUnknown) {
        const int max = CapStr2Int(cap.MaximumNumberOfProfiles);
        return max > 0 ? max : -1;
    }
    DRVLOG(LOG_LEVEL_INFO, "Failed to get maximum profile number by GetServiceCapabilites. [%d]\n", ret);
    OVF_DEV_CAP devCap;
    ret = m_DeviceService.GetCapabilities(devCap);
    if (ret == RET_ONVIFSOAP_SUCCESS && devCap.strMaxProfileCnt != onvifapi::kUnknown) {
        const int max = CapStr2Int(devCap.strMaxProfileCnt);
        return max > 0 ? max : -1;
    }
    DRVLOG(LOG_LEVEL_INFO, "Failed to get maximum profile number by GetCapabilities. [%d]\n", ret);
    return -1;
}

int ONVIFAPI::GetVideoSourceModes(std::map<std::string, std::list<OVF_MED2_VDO_SRC_MODE_CONF>>& modes)
{
    if (!m_DeviceIoService.IsSupported()) {
        return RET_ONVIFSOAP_SUCCESS;
    }
    std::list<std::string> sources;
    int ret = m_DeviceIoService.GetVideoSources(sources);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Get VideoSources failed. [%d]\n", ret);
        return ret;
    }
    if (!sources.empty()) {
        ret = m_Media2Service.GetVideoSourceModeMap(sources, modes);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Get VideoSourceModes failed. [%d]\n", ret);
        }
    }
    return ret;
}

int ONVIFAPI::SetVideoSourceMode(const std::string& modeTok)
{
    std::map<std::string, std::list<OVF_MED2_VDO_SRC_MODE_CONF>> modes;
    int ret = GetVideoSourceModes(modes);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Get VideoSourceModes failed. [%d]\n", ret);
        return ret;
    }
    for (const auto& source : modes) {
        const bool offers = std::any_of(source.second.begin(), source.second.end(),
                                        [&modeTok](const OVF_MED2_VDO_SRC_MODE_CONF& m) { return m.Token == modeTok; });
        if (!offers) {
            continue;
        }
        std::string reboot;
        ret = m_Media2Service.SetVideoSourceMode(source.first, modeTok, reboot);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Get VideoSourceModes failed. [%d]\n", ret);
            return ret;
        }
        if (reboot == "true") {
            kit::WaitAfterChange(m_DevCap.GetForceRestartTime())();
        }
        break;
    }
    return RET_ONVIFSOAP_SUCCESS;
}

int ONVIFAPI::FindProfByVdoTypeReso(const std::list<OVF_MED_PROFILE>& profiles, const std::string& encoding,
                                    const std::string& reso, const std::string& skipProfTok, std::string& profTok)
{
    profTok.clear();
    int ret = 2;
    for (const OVF_MED_PROFILE& p : profiles) {
        if (p.Token == skipProfTok) {
            continue;
        }
        const OVF_MED_VDO_ENC_CONF& enc = p.VideoEncoderConfiguration;
        if (enc.Encoding != encoding) {
            continue;
        }
        profTok = p.Token;
        if (onvifapi::ResoText(enc.Resolution) == reso) {
            return 0;
        }
        ret = 1;
    }
    return ret;
}

int ONVIFAPI::FindProfByVdoEnc(const std::list<OVF_MED_PROFILE>& profiles, const std::string& encTok,
                               const std::string& skipProfTok, std::string& profTok)
{
    for (const OVF_MED_PROFILE& p : profiles) {
        if (p.Token != skipProfTok && p.VideoEncoderConfiguration.Token == encTok) {
            profTok = p.Token;
            return 1;
        }
    }
    return 0;
}

namespace {

std::set<std::string> TokensOf(const std::list<OVF_MED_PROFILE>& profiles)
{
    std::set<std::string> tokens;
    for (const OVF_MED_PROFILE& p : profiles) {
        tokens.insert(p.Token);
    }
    return tokens;
}

bool HoldsEncoder(const std::list<OVF_MED_VDO_ENC_CONF>& confs, const std::string& encTok)
{
    return std::any_of(confs.begin(), confs.end(),
                       [&encTok](const OVF_MED_VDO_ENC_CONF& c) { return c.Token == encTok; });
}

using ProfileList = std::function<int(std::list<OVF_MED_PROFILE>&)>;
using CompatibleList = std::function<int(const std::string& profTok, std::list<OVF_MED_VDO_ENC_CONF>&)>;

// The two passes of a profile search for an encoder: the first profile that uses it (not one
// to skip, when `blSkipUsers`), else the first profile not to skip whose compatible encoders
// hold it. 0 with the token when one fits, 0 with an empty token when none does, else the
// failed request's result.
int SearchProfileForEncoder(const ProfileList& getProfiles, const std::list<OVF_MED_PROFILE>& skipProfs,
                            bool blSkipUsers, const std::string& encTok, const CompatibleList& compatible,
                            std::string& profTok)
{
    const std::set<std::string> skip = TokensOf(skipProfs);
    std::list<OVF_MED_PROFILE> profiles;
    int ret = getProfiles(profiles);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Get profile list failed. [%d]\n", ret);
        return ret;
    }
    for (const OVF_MED_PROFILE& p : profiles) {
        if (!(blSkipUsers && skip.count(p.Token)) && p.VideoEncoderConfiguration.Token == encTok) {
            DRVLOG(LOG_LEVEL_DEBUG, "Profile [%s] is using video encoder [%s]\n", p.Token.c_str(), encTok.c_str());
            profTok = p.Token;
            return RET_ONVIFSOAP_SUCCESS;
        }
    }
    for (const OVF_MED_PROFILE& p : profiles) {
        if (skip.count(p.Token)) {
            continue;
        }
        std::list<OVF_MED_VDO_ENC_CONF> confs;
        ret = compatible(p.Token, confs);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Get profile [%s] compatible video encoder list failed. [%d]\n", p.Token.c_str(),
                   ret);
            return ret;
        }
        if (HoldsEncoder(confs, encTok)) {
            DRVLOG(LOG_LEVEL_DEBUG, "Profile [%s] is compatible to video encoder [%s]\n", p.Token.c_str(),
                   encTok.c_str());
            profTok = p.Token;
            return RET_ONVIFSOAP_SUCCESS;
        }
    }
    return RET_ONVIFSOAP_SUCCESS;
}

}  // namespace

int ONVIFAPI::FindProfByCompVdoEnc(const std::string& encTok, const std::list<OVF_MED_PROFILE>& skipProfs,
                                   std::string& profTok)
{
    profTok.clear();
    int ret = SearchProfileForEncoder(
        [this](std::list<OVF_MED_PROFILE>& profiles) { return m_MediaService.GetProfiles(profiles); }, skipProfs,
        true, encTok,
        [this](const std::string& tok, std::list<OVF_MED_VDO_ENC_CONF>& confs) {
            return m_MediaService.GetCompatibleVideoEncoderConfigurations(tok, confs);
        },
        profTok);
    if (ret != RET_ONVIFSOAP_SUCCESS || !profTok.empty()) {
        return ret;
    }
    if (onvifapi::IsNoTestProfileVendor(m_DevCap.GetVendor())) {
        DRVLOG(LOG_LEVEL_INFO, "Some camera can't CreateProfile, set Ret to failed.\n");
        return RET_ONVIFSOAP_NO_SENDER;
    }
    OVF_MED_PROFILE created;
    ret = m_MediaService.CreateProfile(onvifapi::kStreamProfileName, created);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Create a profile for video encoder [%s] failed. [%d]\n", encTok.c_str(), ret);
        return ret;
    }
    std::list<OVF_MED_VDO_ENC_CONF> compatible;
    ret = m_MediaService.GetCompatibleVideoEncoderConfigurations(created.Token, compatible);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Get profile [%s] compatible video encoder list failed. [%d]\n",
               created.Token.c_str(), ret);
        return ret;
    }
    if (!HoldsEncoder(compatible, encTok)) {
        return RET_ONVIFSOAP_NO_SENDER;
    }
    DRVLOG(LOG_LEVEL_DEBUG, "New Profile [%s] is compatible to video encoder [%s]\n", created.Token.c_str(),
           encTok.c_str());
    profTok = created.Token;
    return RET_ONVIFSOAP_SUCCESS;
}

int ONVIFAPI::FindMedia2ProfByCompVdoEnc(const std::string& encTok, const std::list<OVF_MED_PROFILE>& skipProfs,
                                         std::string& profTok)
{
    profTok.clear();
    // A profile already on the encoder is taken even when this run configured it before.
    int ret = SearchProfileForEncoder(
        [this](std::list<OVF_MED_PROFILE>& profiles) { return m_Media2Service.GetProfiles(profiles); }, skipProfs,
        false, encTok,
        [this](const std::string& tok, std::list<OVF_MED_VDO_ENC_CONF>& confs) {
            return m_Media2Service.GetVideoEncoderConfigurations(tok, confs);
        },
        profTok);
    if (ret != RET_ONVIFSOAP_SUCCESS || !profTok.empty()) {
        return ret;
    }
    OVF_MED_PROFILE created;
    ret = m_Media2Service.CreateProfile(onvifapi::kStreamProfileName, created);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Create a profile for video encoder [%s] failed. [%d]\n", encTok.c_str(), ret);
        return ret;
    }
    profTok = created.Token;
    return RET_ONVIFSOAP_SUCCESS;
}
