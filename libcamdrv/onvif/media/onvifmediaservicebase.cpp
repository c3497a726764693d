#include "onvif/media/onvifmediaservicebase.h"

#include <cstdint>

#include "owdebuglog.h"
#include "utils/textint.h"

#define MLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

std::string CstrToStr(const char* text, const std::string& fallback)
{
    return text ? std::string(text) : fallback;
}

const std::string OnvifMediaServiceBase::gstrOnvifCodec[4] = {"JPEG", "MPEG4", "H264", "H265"};

OnvifMediaServiceBase::~OnvifMediaServiceBase() = default;

std::string OnvifMediaServiceBase::GetCodecStr(int index)
{
    return (index >= 0 && index < 4) ? gstrOnvifCodec[index] : std::string();
}

bool OnvifMediaServiceBase::CompResolution(const OVF_MED_VDO_RESO& a, const OVF_MED_VDO_RESO& b)
{
    const int64_t wa = TextToInt64(a.Width);
    const int64_t wb = TextToInt64(b.Width);
    if (wa != wb) {
        return wa < wb;
    }
    return TextToInt64(a.Height) < TextToInt64(b.Height);
}

bool OVF_MED_VDO_CODEC::operator==(const OVF_MED_VDO_CODEC& o) const
{
    if (ResolutionsAvailable.size() != o.ResolutionsAvailable.size()) {
        return false;
    }
    auto it = o.ResolutionsAvailable.begin();
    for (const OVF_MED_VDO_RESO& r : ResolutionsAvailable) {
        if (r.Width != it->Width || r.Height != it->Height) {
            return false;
        }
        ++it;
    }
    return Encoding == o.Encoding && FrameRateRangeMin == o.FrameRateRangeMin &&
           FrameRateRangeMax == o.FrameRateRangeMax && GovLengthRangeMin == o.GovLengthRangeMin &&
           GovLengthRangeMax == o.GovLengthRangeMax && ProfilesSupported == o.ProfilesSupported &&
           BitrateRangeMin == o.BitrateRangeMin && BitrateRangeMax == o.BitrateRangeMax;
}

void OVF_MED_PROFILE::DumpProfile() const
{
    if (!ChkLogLevel(LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG2)) {
        return;
    }
    MLOG(LOG_LEVEL_DEBUG2, "=========== Profile [%s] Info ===========\n", Token.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "Fixed: [%s]\n", Fixed.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", Token.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "Name: [%s]\n", Name.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "PTZConfTok: [%s]\n", PTZConfigurationToken.c_str());
    OnvifMediaServiceBase::DumpVdoSrc(VideoSourceConfiguration);
    OnvifMediaServiceBase::DumpVdoEnc(VideoEncoderConfiguration);
    OnvifMediaServiceBase::DumpAudSrc(AudioSourceConfiguration);
    OnvifMediaServiceBase::DumpAudEnc(AudioEncoderConfiguration);
    OnvifMediaServiceBase::DumpAudOutConf(AudioOutputConfiguration);
    OnvifMediaServiceBase::DumpAudDecConf(AudioDecoderConfiguration);
}

void OnvifMediaServiceBase::DumpVdoSrc(const OVF_MED_VDO_SRC_CONF& c)
{
    MLOG(LOG_LEVEL_DEBUG2, "----- Video Source Configuration ----\n");
    MLOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", c.Token.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "UseCount: [%s]\n", c.UseCount.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "SourceToken: [%s]\n", c.SourceToken.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "Bounds[x, y, width, height]=[%s, %s, %s, %s]\n", c.Bounds.X.c_str(),
         c.Bounds.Y.c_str(), c.Bounds.Width.c_str(), c.Bounds.Height.c_str());
}

void OnvifMediaServiceBase::DumpVdoEnc(const OVF_MED_VDO_ENC_CONF& c)
{
    MLOG(LOG_LEVEL_DEBUG2, "----- Video Encoder Configuration ----\n");
    MLOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", c.Token.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "Name: [%s]\n", c.Name.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "UseCount: [%s]\n", c.UseCount.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "Encoding: [%s]\n", c.Encoding.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "Resolution: [%sx%s]\n", c.Resolution.Width.c_str(),
         c.Resolution.Height.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "Quality: [%s]\n", c.Quality.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "FrameRateLimit: [%s]\n", c.FrameRateLimit.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "BitrateLimit: [%s]\n", c.BitrateLimit.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "GovLength: [%s]\n", c.GovLength.c_str());
}

void OnvifMediaServiceBase::DumpAudSrc(const OVF_MED_AUD_SRC_CONF& c)
{
    MLOG(LOG_LEVEL_DEBUG2, "----- Audio Source Configuration ----\n");
    MLOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", c.Token.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "UseCount: [%s]\n", c.UseCount.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "SourceToken: [%s]\n", c.SourceToken.c_str());
}

void OnvifMediaServiceBase::DumpAudEnc(const OVF_MED_AUD_ENC_CONF& c)
{
    MLOG(LOG_LEVEL_DEBUG2, "----- Audio Encoder Configuration ----\n");
    MLOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", c.Token.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "Encoding: [%s]\n", c.Encoding.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "First Bitrate: [%s]\n", c.Bitrate.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "First SampleRate: [%s]\n", c.SampleRate.c_str());
}

void OnvifMediaServiceBase::DumpAudOutConf(const OVF_MED_AUD_OUT_CONF& c)
{
    MLOG(LOG_LEVEL_DEBUG2, "----- Audio Output Configuration ----\n");
    MLOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", c.Token.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "Name: [%s]\n", c.Name.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "UseCount: [%s]\n", c.UseCount.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "OutputToken: [%s]\n", c.OutputToken.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "SendPrimacy: [%s]\n", c.SendPrimacy.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "OutputLevel: [%s]\n", c.OutputLevel.c_str());
}

void OnvifMediaServiceBase::DumpAudDecConf(const OVF_MED_AUD_DEC_CONF& c)
{
    MLOG(LOG_LEVEL_DEBUG2, "----- Audio Decoder Configuration -----\n");
    MLOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", c.Token.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "Name: [%s]\n", c.Name.c_str());
    MLOG(LOG_LEVEL_DEBUG2, "UseCount: [%s]\n", c.UseCount.c_str());
}
