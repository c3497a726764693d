// Truen value tables.
#include "deviceapi/camapi/truen/truenvalues.h"

#include "deviceapi/kit/valuemap.h"

namespace truen {

const kit::ValueMap kCodec{{1 /* MJPEG */, "1"}, {3 /* H.264 */, "0"}};
const kit::ValueMap kBitrateMode{{1 /* quality */, "0"}, {2 /* constant */, "1"}};
const kit::ValueMap kAudioCodec{{2 /* G.711 */, "0"}, {4 /* AAC */, "1"}};
const kit::ValueMap kTvStandard{{1 /* NTSC */, "0"}, {2 /* PAL */, "1"}};

namespace {

const kit::ValueMap kTruenQuality =
    kit::ValueMap::Texts({{"1", "7"}, {"2", "5"}, {"3", "3"}, {"4", "1"}, {"5", "0"}});

const kit::ValueMap kTruenResolution = kit::ValueMap::Texts({
    {"720x480", "0"},   {"720x240", "1"},   {"352x480", "2"},    {"352x240", "3"},    {"720x576", "4"},
    {"720x288", "5"},   {"352x576", "6"},   {"352x288", "7"},    {"640x480", "8"},    {"800x600", "9"},
    {"1024x768", "10"}, {"1280x960", "11"}, {"1280x1024", "12"}, {"1440x900", "13"},  {"1600x900", "14"},
    {"1680x1050", "15"}, {"1280x720", "16"}, {"1920x1080", "17"}, {"176x120", "18"},  {"176x144", "19"},
    {"320x288", "20"},  {"360x288", "21"},  {"320x240", "22"},   {"2048x1536", "23"}, {"2560x1600", "24"},
    {"2592x1936", "25"}, {"1920x1056", "26"}, {"640x360", "27"}, {"1440x540", "28"},  {"1280x768", "53"},
    {"1152x864", "54"}, {"1360x768", "55"}, {"1400x1050", "56"},
});

const kit::ValueMap kTruenFrameRate = kit::ValueMap::Texts({
    {"60", "160"}, {"50", "150"}, {"30", "0"}, {"25", "1"}, {"20", "2"},  {"15", "3"},   {"10", "4"},   {"8", "5"},
    {"6", "6"},    {"5", "7"},    {"4", "8"},  {"3", "9"},  {"2", "10"},  {"1", "11"},   {"0.6", "12"}, {"0.4", "13"},
    {"0.2", "14"},
});

const kit::ValueMap kTruenInputFormat = kit::ValueMap::Texts({
    {"720p25", "773"},
    {"720p29.97", "774"},
    {"720p59.94", "775"},
    {"1080p25", "776"},
    {"1080p29.97", "777"},
    {"1080p59.94", "778"},
    {"1080p50", "781"},
    {"720p50", "782"},
    {"1080i59.94", "789"},
});

}  // namespace

std::string QualityCode(const std::string& quality)
{
    return kTruenQuality.TextToCam(quality);
}

std::string ResolutionCode(const std::string& reso)
{
    return kTruenResolution.TextToCam(reso);
}

std::string FrameRateCode(const std::string& fps)
{
    return kTruenFrameRate.TextToCam(fps);
}

std::string InputFormatCode(const std::string& fov)
{
    return kTruenInputFormat.TextToCam(fov);
}

std::string StreamKey(const std::string& base, int stmNo)
{
    switch (stmNo) {
    case 1:
        return "VID_" + base;
    case 2:
        return "VID_DUAL" + base;
    case 3:
        return "VID_TRIPLE" + base + "1";
    case 4:
        return "VID_TRIPLE" + base + "2";
    default:
        return std::string();
    }
}

std::string StreamEnableKey(int stmNo)
{
    switch (stmNo) {
    case 2:
        return "VID_USEDUAL";
    case 3:
        return "VID_USETRIPLE1";
    case 4:
        return "VID_USETRIPLE2";
    default:
        return std::string();
    }
}

}  // namespace truen
