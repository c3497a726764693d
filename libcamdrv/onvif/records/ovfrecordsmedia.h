// Records of the ONVIF media service clients (Media and Media 2): profiles, video and audio
// source, encoder, output and decoder configurations, their options, service capabilities and
// URIs. Every field holds the XML text of the element or attribute it is named after, as
// received or as to be sent; an empty field was not given. "@UNKNOWN@" marks a value that an
// operation looked for and did not find (where the operation says so).
#pragma once

#include <list>
#include <string>
#include <vector>

#include "owexport.h"

struct OVF_MED_VDO_RESO {
    std::string Width;
    std::string Height;
};

struct OVF_MED_INT_RANGE {
    std::string Min;
    std::string Max;
};

// The Bounds rectangle of a video source configuration (attributes x, y, width, height).
struct OVF_MED_VDO_SRC_BOUND {
    std::string X;
    std::string Y;
    std::string Width;
    std::string Height;
};

struct OVF_MED_VDO_SRC_CONF {
    std::string Token;
    std::string UseCount;
    std::string SourceToken;
    OVF_MED_VDO_SRC_BOUND Bounds;
    std::string RotateMode;  // Extension/Rotate/Mode; sent only when not empty
    std::string Degree;      // carried in copies only
};

struct OVF_MED_VDO_ENC_CONF {
    std::string Token;
    std::string Name;
    std::string UseCount;
    std::string Encoding;  // "JPEG", "MPEG4", "H264", "H265"
    OVF_MED_VDO_RESO Resolution;
    std::string Quality;
    std::string FrameRateLimit;
    std::string BitrateLimit;
    std::string GovLength;
    std::string Profile;
    std::string ConstantBitRate;  // Media 2 attribute; "none" when absent (always from Media 1)
};

struct OVF_MED_AUD_SRC_CONF {
    std::string Token;
    std::string UseCount;
    std::string SourceToken;
};

// Bitrate and SampleRate are what a set operation writes (filled by its caller).
struct OVF_MED_AUD_ENC_CONF {
    std::string Name;
    std::string Token;
    std::string Encoding;
    std::string Bitrate;
    std::string SampleRate;
};

struct OVF_MED_AUD_OUT_CONF {
    std::string Token;
    std::string Name;
    std::string UseCount;
    std::string OutputToken;
    std::string SendPrimacy;
    std::string OutputLevel;
};

struct OVF_MED_AUD_DEC_CONF {
    std::string Token;
    std::string Name;
    std::string UseCount;
};

// A media profile; an embedded configuration with an empty Token is one the profile lacks.
struct OW_EXPORT OVF_MED_PROFILE {
    std::string Fixed;
    std::string Token;
    std::string Name;
    OVF_MED_VDO_SRC_CONF VideoSourceConfiguration;
    OVF_MED_VDO_ENC_CONF VideoEncoderConfiguration;
    OVF_MED_AUD_SRC_CONF AudioSourceConfiguration;
    OVF_MED_AUD_ENC_CONF AudioEncoderConfiguration;
    std::string PTZConfigurationToken;
    OVF_MED_AUD_OUT_CONF AudioOutputConfiguration;
    OVF_MED_AUD_DEC_CONF AudioDecoderConfiguration;

    // Debug2 dump of the profile and its embedded configurations.
    void DumpProfile() const;
};

struct OVF_MED_SERV_CAP {
    std::string Rotation;
    std::string OSD;
    std::string MaximumNumberOfProfiles;
    std::string RTP_RTSP_TCP;
    std::string VideoSourceMode;  // Media 2 only
    std::string RTSPStreaming;    // Media 2 only
};

struct OVF_MED_URI {
    std::string Uri;
};

// Guaranteed encoder instances (Media 1 has no H265 count: "@UNKNOWN@").
struct OVF_MED_GUAR_NUM_INST {
    std::string TotalNumber;
    std::string JPEG;
    std::string MPEG4;
    std::string H264;
    std::string H265;
};

// Media 1 encoder options of one codec.
struct OW_EXPORT OVF_MED_VDO_CODEC {
    std::string Encoding;
    std::list<OVF_MED_VDO_RESO> ResolutionsAvailable;  // ascending by CompResolution
    std::string FrameRateRangeMin;
    std::string FrameRateRangeMax;
    std::string GovLengthRangeMin;
    std::string GovLengthRangeMax;
    std::string ProfilesSupported;
    std::string BitrateRangeMin;
    std::string BitrateRangeMax;

    bool operator==(const OVF_MED_VDO_CODEC& other) const;
    bool operator!=(const OVF_MED_VDO_CODEC& other) const { return !(*this == other); }
};

struct OVF_MED_VDO_ENC_CONF_OPT {
    std::string QualityRangeMin;
    std::string QualityRangeMax;
    std::list<OVF_MED_VDO_CODEC> Codecs;
};

// Media 2 encoder options of one encoding.
struct OVF_MEDIA2_VDO_ENC_CONF_OPT {
    std::string ProfilesSupported;  // space-separated, as text
    std::string ConstantBitRateSupported;
    std::string Encoding;
    std::list<OVF_MED_VDO_RESO> ResolutionsAvailable;  // ascending by CompResolution
    std::list<std::string> FrameRatesSupported;
    OVF_MED_INT_RANGE QualityRange;
    OVF_MED_INT_RANGE BitrateRange;
    std::string GovLengthRangeMin;
    std::string GovLengthRangeMax;
};

struct OVF_MED_VDO_SRC_CONF_OPT {
    std::string XRangeMin;
    std::string XRangeMax;
    std::string YRangeMin;
    std::string YRangeMax;
    std::string WidthRangeMin;
    std::string WidthRangeMax;
    std::string HeightRangeMin;
    std::string HeightRangeMax;
    std::vector<std::string> RotateModes;
};

// Media 2 video source mode.
struct OVF_MED2_VDO_SRC_MODE_CONF {
    std::string Token;
    std::string Enabled;
    std::string MaxFramerate;
    std::string MaxResolutionWidth;
    std::string MaxResolutionHeight;
    std::string Encodings;
    std::string Reboot;
};

// Audio encoder options of one encoding: the first item of each list.
struct OVF_MED_AUD_CODEC {
    std::string Encoding;
    std::string BitrateList;
    std::string SampleRateList;
};

struct OVF_MED_AUD_DEC_CODEC_OPT {
    std::string Encoding;  // "AAC", "G711", "G726"
    std::vector<std::string> Bitrate;
    std::vector<std::string> SampleRateRange;
};

struct OVF_MED_AUD_DEC_CONF_OPT {
    std::vector<OVF_MED_AUD_DEC_CODEC_OPT> DecOptions;
};

struct OVF_MED_AUD_OUT_CONF_OPT {
    std::vector<std::string> OutputTokensAvailable;
    std::vector<std::string> SendPrimacyOptions;
    std::string OutputLevelRangeMin;
    std::string OutputLevelRangeMax;
};
