// Which video encoder configurations of a camera may become streams of the capability report,
// and for which codecs: the codec encoder map (ONVIF encoding name -> encoder tokens), put in
// the order the camera's profiles use them, limited by the profiles the camera accepts and the
// encoder instances it guarantees for its busiest video source, and rid of encoders that no
// profile can take. The capacity and encoder tests create "KorvProfile"s; the test-profile list
// deletes every one of them on the way out, whatever way that is.
#include <algorithm>
#include <climits>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "capfile/caplist.h"
#include "onvif/camapi-onvif/onvifapitestprofiles.h"
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitexts.h"
#include "utils/dputils.h"

namespace {

using onvifapi::kUnknown;
using CodecEncTokListMap = ONVIFAPI::CodecEncTokListMap;
const int kMaxTestProfiles = 4;
const size_t kMaxEncodersPerCodec = 4;

// The known encodings in the order ordering and trimming visit them.
const char* const kKnownCodecs[] = {"JPEG", "MPEG4", "H264", "H265"};

// The manufacturer whose cameras want the prefixed Media 1 options and instance requests.
bool WantsPrefixedRequest(const std::string& manufacturer)
{
    return manufacturer == "ZSKJ";
}

std::string JoinTokens(const std::list<std::string>& tokens)
{
    return StrList2String(tokens, ", ");
}

bool Contains(const std::list<std::string>& tokens, const std::string& token)
{
    return IsValueInList(tokens, token);
}

// The video source configuration with the most encoder instances: the instance counts of each
// of the service's configurations (`count` asks for one token and logs the reply), then the
// first token, in token order, whose total is the largest number. 0, 5 without any
// configuration, or the failed request's result.
template <typename Media, typename Count>
int PickVdoSrcWithMaxInst(Media& media, Count count, std::string& vdoSrcConfTok, OVF_MED_GUAR_NUM_INST& chosen)
{
    std::list<OVF_MED_VDO_SRC_CONF> confs;
    int ret = media.GetVideoSourceConfigurations(confs);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif get video source available list failed. [%d]\n", ret);
        return ret;
    }
    if (confs.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif no video source at all!!\n");
        return 5;
    }
    std::map<std::string, OVF_MED_GUAR_NUM_INST> counts;
    for (const OVF_MED_VDO_SRC_CONF& conf : confs) {
        OVF_MED_GUAR_NUM_INST inst;
        ret = count(conf.Token, inst);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Get token [%s]'s instance number failed. [%d]\n", conf.Token.c_str(), ret);
            return ret;
        }
        counts.emplace(conf.Token, inst);
    }
    int bestTotal = INT_MIN;
    for (const auto& entry : counts) {
        const int total = CapStr2Int(entry.second.TotalNumber);
        if (total > bestTotal) {
            vdoSrcConfTok = entry.first;
            bestTotal = total;
        }
    }
    chosen = counts[vdoSrcConfTok];
    return 0;
}

}  // namespace

int ONVIFAPI::GetVdoSrcConfWithMaxInst(std::string& vdoSrcConfTok)
{
    const bool prefixed = WantsPrefixedRequest(m_DevInfo.strManufacturer);
    auto count = [this, prefixed](const std::string& token, OVF_MED_GUAR_NUM_INST& inst) {
        const int ret = m_MediaService.GetGuaranteedNumberOfVideoEncoderInstances(token, inst, prefixed);
        if (ret == 0) {
            DRVLOG(LOG_LEVEL_DEBUG,
                   "VideoSourceConfiguration [%s] guaranteed encoder instances: Total[%s] MJPEG[%s] H264[%s] MPEG4[%s].\n",
                   token.c_str(), inst.TotalNumber.c_str(), inst.JPEG.c_str(), inst.H264.c_str(), inst.MPEG4.c_str());
        }
        return ret;
    };
    OVF_MED_GUAR_NUM_INST inst;
    const int ret = PickVdoSrcWithMaxInst(m_MediaService, count, vdoSrcConfTok, inst);
    if (ret == 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "VideoSourceConfiguration [%s]: Total[%s] MJPEG[%s] H264[%s] MPEG4[%s].\n",
               vdoSrcConfTok.c_str(), inst.TotalNumber.c_str(), inst.JPEG.c_str(), inst.H264.c_str(),
               inst.MPEG4.c_str());
    }
    return ret;
}

int ONVIFAPI::GetMedia2VdoSrcConfWithMaxInst(std::string& vdoSrcConfTok)
{
    auto count = [this](const std::string& token, OVF_MED_GUAR_NUM_INST& inst) {
        const int ret = m_Media2Service.GetMaxVideoEncoderInstances(token, inst, false);
        if (ret == 0) {
            DRVLOG(LOG_LEVEL_DEBUG,
                   "VideoSourceConfiguration [%s] guaranteed encoder instances: Total[%s] MJPEG[%s] MPEG4[%s] H264:[%s] "
                   "H265:[%s].\n",
                   token.c_str(), inst.TotalNumber.c_str(), inst.JPEG.c_str(), inst.MPEG4.c_str(), inst.H264.c_str(),
                   inst.H265.c_str());
        }
        return ret;
    };
    OVF_MED_GUAR_NUM_INST inst;
    const int ret = PickVdoSrcWithMaxInst(m_Media2Service, count, vdoSrcConfTok, inst);
    if (ret == 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "VideoSourceConfiguration [%s]: Total[%s] MJPEG[%s] MPEG4[%s] H264[%s] H265[%s].\n",
               vdoSrcConfTok.c_str(), inst.TotalNumber.c_str(), inst.JPEG.c_str(), inst.MPEG4.c_str(),
               inst.H264.c_str(), inst.H265.c_str());
    }
    return ret;
}

namespace {

// Every encoder configuration of the service, each listed under the encodings its options offer
// (`encodingsOf` asks for one token's options). 0, 5 without any configuration, or the failed
// request's result (what was added before stays).
template <typename Media, typename EncodingsOf>
int BuildCodecMap(Media& media, EncodingsOf encodingsOf, CodecEncTokListMap& codecEncMap)
{
    std::list<OVF_MED_VDO_ENC_CONF> confs;
    int ret = media.GetVideoEncoderConfigurations(confs);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get video encoder available list failed. [%d]\n", ret);
        return ret;
    }
    if (confs.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Set codec encoder token map failed.\n");
        return 5;
    }
    for (const OVF_MED_VDO_ENC_CONF& conf : confs) {
        std::list<std::string> encodings;
        ret = encodingsOf(conf.Token, encodings);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Get video encoder [%s]'s configuration options failed. [%d]\n",
                   conf.Token.c_str(), ret);
            return ret;
        }
        for (const std::string& encoding : encodings) {
            codecEncMap[encoding].push_back(conf.Token);
        }
    }
    for (const auto& entry : codecEncMap) {
        DRVLOG(LOG_LEVEL_DEBUG, "Codec [%s] List -> Encoder token [%s]\n", entry.first.c_str(),
               JoinTokens(entry.second).c_str());
    }
    return 0;
}

}  // namespace

int ONVIFAPI::BuildCodecEncTokListMap(CodecEncTokListMap& codecEncMap)
{
    const bool prefixed = WantsPrefixedRequest(m_DevInfo.strManufacturer);
    auto encodingsOf = [this, prefixed](const std::string& token, std::list<std::string>& encodings) {
        OVF_MED_VDO_ENC_CONF_OPT opt;
        const int ret = m_MediaService.GetVideoEncoderConfigurationOptions(token, opt, prefixed);
        for (const OVF_MED_VDO_CODEC& codec : opt.Codecs) {
            encodings.push_back(codec.Encoding);
        }
        return ret;
    };
    return BuildCodecMap(m_MediaService, encodingsOf, codecEncMap);
}

int ONVIFAPI::BuildMedia2CodecEncTokListMap(CodecEncTokListMap& codecEncMap)
{
    auto encodingsOf = [this](const std::string& token, std::list<std::string>& encodings) {
        std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT> opts;
        const int ret = m_Media2Service.GetVideoEncoderConfigurationOptions(token, opts);
        for (const OVF_MEDIA2_VDO_ENC_CONF_OPT& opt : opts) {
            encodings.push_back(opt.Encoding);
        }
        return ret;
    };
    return BuildCodecMap(m_Media2Service, encodingsOf, codecEncMap);
}

int ONVIFAPI::OrderCodecEncTokListMap(CodecEncTokListMap& codecEncMap)
{
    std::list<OVF_MED_PROFILE> profiles;
    const int ret = MediaFallBack(&OnvifMediaServiceBase::GetProfiles, profiles);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get profile list. [%d]\n", ret);
        return ret;
    }
    for (const char* codec : kKnownCodecs) {
        auto it = codecEncMap.find(codec);
        if (it == codecEncMap.end()) {
            continue;
        }
        std::list<std::string>& tokens = it->second;
        std::list<std::string> ordered;
        for (const OVF_MED_PROFILE& profile : profiles) {
            const std::string& used = profile.VideoEncoderConfiguration.Token;
            if (Contains(tokens, used)) {
                ordered.push_back(used);
                tokens.remove(used);
            }
        }
        ordered.splice(ordered.end(), tokens);
        tokens.swap(ordered);
    }
    return 0;
}

namespace {

// The stream limit of one codec by the instance counts: its own count when known, 1 when only
// other codecs are counted, else the total.
int StreamLimitOf(const std::string& codec, const OVF_MED_GUAR_NUM_INST& counts)
{
    const std::string& own = codec == "JPEG"    ? counts.JPEG
                             : codec == "MPEG4" ? counts.MPEG4
                             : codec == "H264"  ? counts.H264
                                                : counts.H265;
    if (own != kUnknown && CapStr2Int(own) != -1) {
        return CapStr2Int(own);
    }
    if (counts.JPEG != kUnknown || counts.MPEG4 != kUnknown || counts.H264 != kUnknown) {
        return 1;
    }
    return CapStr2Int(counts.TotalNumber);
}

}  // namespace

int ONVIFAPI::TrimCodecEncTokListMap(CodecEncTokListMap& codecEncMap,
                                     std::string vdoSrcConfTok)
{
    // Profile capacity: what the camera tells, or the profiles it holds, raised by creating
    // test profiles up to 4 and deleting them again.
    int profLimit = -1;
    int firstCreateRet = 0;
    auto measureProfileLimit = [&]() -> int {
        profLimit = GetMaxNumOfProf();
        firstCreateRet = 0;
        std::list<OVF_MED_PROFILE> profiles;
        int ret = MediaFallBack(&OnvifMediaServiceBase::GetProfiles, profiles);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to get profile list. [%d]\n", ret);
            return ret;
        }
        bool counted = false;
        if (profLimit <= 1 && !profiles.empty()) {
            profLimit = static_cast<int>(profiles.size());
            DRVLOG(LOG_LEVEL_DEBUG, "The new maximum number of profile: [%d]\n", profLimit);
            counted = true;
        }
        if (onvifapi::IsNoTestProfileVendor(m_DevInfo.strManufacturer)) {
            DRVLOG(LOG_LEVEL_INFO, "Skip CreateProfile/DeleteProfile for some camera.\n");
            return 0;
        }
        if (static_cast<int>(profiles.size()) >= kMaxTestProfiles) {
            return 0;
        }
        // Every profile created here is deleted on the way out, also when a request fails below.
        const std::string profName = onvifapi::kStreamProfileName;
        OnvifTestProfiles tests(*this, [](const std::string&, int delRet) {
            DRVLOG(LOG_LEVEL_INFO, "<DeleteProfile> failed. [%d]\n", delRet);
        });
        int n = static_cast<int>(profiles.size());
        int created = 0;
        while (n < kMaxTestProfiles) {
            OVF_MED_PROFILE profile;
            ret = tests.Create(profName, profile);
            if (ret != 0) {
                DRVLOG(LOG_LEVEL_INFO, "Failed to create profile. [%d]\n", ret);
                if (created == 0) {
                    firstCreateRet = ret;
                }
                profLimit = std::max(profLimit, n);
                break;
            }
            ++created;
            ++n;
        }
        if (n == kMaxTestProfiles) {
            profLimit = std::max(profLimit, kMaxTestProfiles);
        }
        if (created == 0) {
            return 0;
        }
        profiles.clear();
        ret = MediaFallBack(&OnvifMediaServiceBase::GetProfiles, profiles);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to get profile list. [%d]\n", ret);
            tests.DeleteAll();
            return ret;
        }
        if (counted) {
            if (!profiles.empty() && profLimit > static_cast<int>(profiles.size())) {
                profLimit = static_cast<int>(profiles.size());
            } else if (profiles.empty() && profLimit > 0) {
                profLimit = 0;
            }
        }
        return tests.DeleteAll();
    };
    int ret = measureProfileLimit();
    if (ret != 0) {
        return ret;
    }

    OVF_MED_GUAR_NUM_INST m2{kUnknown, "", "", "", ""};
    OVF_MED_GUAR_NUM_INST m1;
    const int ret2 =
        m_Media2Service.IsSupported() ? m_Media2Service.GetMaxVideoEncoderInstances(vdoSrcConfTok, m2, false) : 5;
    const int ret1 = m_MediaService.GetGuaranteedNumberOfVideoEncoderInstances(
        vdoSrcConfTok, m1, WantsPrefixedRequest(m_DevInfo.strManufacturer));
    if (ret1 != 0 && ret2 != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get video source [%s]'s instance number failed. [%d]\n", vdoSrcConfTok.c_str(), ret1);
        return ret1;
    }
    // Media 1's counts serve only when it answered: the empty record of a failed request would
    // otherwise win over an unknown Media 2 total and leave every codec without a stream.
    OVF_MED_GUAR_NUM_INST counts = m2;
    if (ret1 == 0 && m1.TotalNumber != kUnknown &&
        (m2.TotalNumber == kUnknown || CapStr2Int(m2.TotalNumber) < CapStr2Int(m1.TotalNumber))) {
        counts = m1;
    }
    if (counts.TotalNumber == kUnknown) {
        DRVLOG(LOG_LEVEL_INFO, "Unknown total maximum number of video encoder instances!\n");
        return firstCreateRet;
    }
    if (CapStr2Int(counts.TotalNumber) == 0) {
        DRVLOG(LOG_LEVEL_DEBUG, "Revise the guaranteed number of video encoder instances: [%s] -> [%d]\n",
               counts.TotalNumber.c_str(), profLimit);
        counts.TotalNumber = itos(profLimit);
    }
    DRVLOG(LOG_LEVEL_DEBUG, "Multistream conditions: TotalNum[%s], JPEG[%s], MPEG4[%s], H264[%s], MaxProfNum[%d]\n",
           counts.TotalNumber.c_str(), counts.JPEG.c_str(), counts.MPEG4.c_str(), counts.H264.c_str(), profLimit);

    CodecEncTokListMap trimmed;
    for (const char* codec : kKnownCodecs) {
        auto it = codecEncMap.find(codec);
        if (it == codecEncMap.end()) {
            continue;
        }
        ret = RmIncompatibleVdoEnc(it->second);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Remove uncompatible video encoder(s) failed! [%d]\n", ret);
            return ret;
        }
        int limit = StreamLimitOf(codec, counts);
        if (profLimit != -1 && limit > profLimit) {
            limit = profLimit;
        }
        DRVLOG(LOG_LEVEL_DEBUG, "[%s] has max stream number [%d]\n", codec, limit);
        std::list<std::string>& kept = trimmed[codec];
        for (const std::string& token : it->second) {
            if (static_cast<int>(kept.size()) >= limit) {
                break;
            }
            kept.push_back(token);
        }
        if (kept.size() > kMaxEncodersPerCodec) {
            DRVLOG(LOG_LEVEL_DEBUG, "There are [%d] video encoders for codec [%s]. Remove redundant one(s)!\n",
                   static_cast<int>(kept.size()), codec);
            kept.resize(kMaxEncodersPerCodec);
            DRVLOG(LOG_LEVEL_DEBUG, "There are [%d] video encoders for codec [%s] after removal.\n",
                   static_cast<int>(kept.size()), codec);
        }
    }
    codecEncMap.swap(trimmed);
    return 0;
}

int ONVIFAPI::RmIncompatibleVdoEnc(std::list<std::string>& encToks)
{
    std::list<OVF_MED_PROFILE> profiles;
    int ret = MediaFallBack(&OnvifMediaServiceBase::GetProfiles, profiles);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get profile list failed. [%d]\n", ret);
        return ret;
    }
    // The encoder configurations a profile accepts: Media 2 lists them by profile token, Media 1
    // has its own request.
    using CompatibleOp2 = int (OnvifMedia2Service::*)(const std::string&, std::list<OVF_MED_VDO_ENC_CONF>&);
    auto compatibleTokens = [this](const std::string& profTok, std::list<std::string>& tokens) {
        std::list<OVF_MED_VDO_ENC_CONF> confs;
        const int r = MediaServiceFallBackHandler(
            m_Media2Service, static_cast<CompatibleOp2>(&OnvifMedia2Service::GetVideoEncoderConfigurations),
            m_MediaService, &OnvifMediaService::GetCompatibleVideoEncoderConfigurations, profTok, confs);
        for (const OVF_MED_VDO_ENC_CONF& conf : confs) {
            tokens.push_back(conf.Token);
        }
        return r;
    };

    // Pair encoders with profiles, each profile serving at most one encoder.
    std::vector<bool> serving(profiles.size(), false);
    std::list<std::string> unpaired;
    for (const std::string& enc : encToks) {
        bool paired = false;
        size_t i = 0;
        for (auto it = profiles.begin(); it != profiles.end() && !paired; ++it, ++i) {
            if (!serving[i] && it->VideoEncoderConfiguration.Token == enc) {
                serving[i] = true;
                paired = true;
                DRVLOG(LOG_LEVEL_DEBUG, "Profile [%s] can use video encoder configuration [%s]\n", it->Token.c_str(),
                       enc.c_str());
            }
        }
        i = 0;
        for (auto it = profiles.begin(); it != profiles.end() && !paired; ++it, ++i) {
            if (serving[i]) {
                continue;
            }
            std::list<std::string> compatible;
            ret = compatibleTokens(it->Token, compatible);
            if (ret != 0) {
                DRVLOG(LOG_LEVEL_INFO, "Get profile [%s] available video encoder list failed. [%d]\n",
                       it->Token.c_str(), ret);
                continue;
            }
            if (compatible.empty()) {
                DRVLOG(LOG_LEVEL_DEBUG,
                       "The number of compatible video encoder is 0. Skip ONVIFAPI::RmUncompatibleVdoEnc!\n");
                return 0;
            }
            if (Contains(compatible, enc)) {
                serving[i] = true;
                paired = true;
                DRVLOG(LOG_LEVEL_DEBUG, "Profile [%s] is compatible to video encoder configuration [%s]\n",
                       it->Token.c_str(), enc.c_str());
            }
        }
        if (!paired) {
            unpaired.push_back(enc);
        }
    }

    // Try each unpaired encoder on a test profile of its own, deleted again before the next.
    const bool skipTest = onvifapi::IsNoTestProfileVendor(m_DevInfo.strManufacturer);
    for (const std::string& enc : unpaired) {
        bool keep = false;
        if (skipTest) {
            DRVLOG(LOG_LEVEL_INFO, "Skip test encoder for some camera.\n");
        } else {
            DRVLOG(LOG_LEVEL_DEBUG, "Create a new profile for checking if suitable for encoder [%s].\n", enc.c_str());
            OVF_MED_PROFILE profile;
            const std::string profName = onvifapi::kStreamProfileName;
            OnvifTestProfiles tests(*this, [](const std::string& tok, int delRet) {
                DRVLOG(LOG_LEVEL_INFO, "Delete profile [%s] failed! [%d]\n", tok.c_str(), delRet);
            });
            ret = tests.Create(profName, profile);
            if (ret != 0 || profile.Token.empty()) {
                DRVLOG(LOG_LEVEL_INFO, "Create profile failed. Remove uncompatible video encoder [%s].\n", enc.c_str());
            } else {
                const std::string token = profile.Token;
                std::list<std::string> compatible;
                if (compatibleTokens(token, compatible) != 0) {
                    DRVLOG(LOG_LEVEL_INFO, "Get available encoder list failed. Remove uncompatible video encoder [%s].\n",
                           enc.c_str());
                } else if (Contains(compatible, enc)) {
                    DRVLOG(LOG_LEVEL_DEBUG, "New profile is suitable for video encoder [%s].\n", enc.c_str());
                    keep = true;
                } else {
                    DRVLOG(LOG_LEVEL_DEBUG, "Remove uncompatible video encoder [%s].\n", enc.c_str());
                }
                tests.DeleteAll();
            }
        }
        if (!keep) {
            encToks.remove(enc);
        }
    }
    return 0;
}
