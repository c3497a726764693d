// Resolution names, codec, audio and streaming names, and frame-rate lists.
#include <cstdlib>

#include "commonutils.h"
#include "utils/dputils.h"
#include "owutilcore.h"

namespace {

struct NamePair {
    const char* name;
    const char* reso;
};

const NamePair kResoNames[] = {
    {"QCIF", "176x144"},       {"CIF", "352x288"},         {"2CIF", "704x288"},
    {"2CIFEXP", "704x224"},    {"4CIF", "704x576"},        {"D1", "720x576"},
    {"ExtendedD1", "736x576"}, {"QVGA", "352x240"},        {"qvga", "352x240"},
    {"VGA", "720x480"},        {"vga", "720x480"},         {"SVGA", "800x600"},
    {"UXGA", "1600x1200"},     {"DCIF", "528x384"},        {"sif", "352x288"},
    {"QQVGA", "160x160"},      {"SXGA", "1280x1024"},      {"XGA", "1024x768"},
    {"half", "176x144"},       {"standard", "352x288"},    {"double", "704x576"},
    {"HD720P", "1280x720"},    {"HD900P", "1600x912"},     {"HD960P", "1280x960"},
    {"480p", "1024x768"},      {"720p", "1024x768"},       {"960p", "1024x768"},
    {"1080p", "1024x768"},     {"1200p", "1024x768"},      {"1440p", "1024x768"},
    {"1536p", "1024x768"},     {"1944p", "1024x768"},      {"N640x480", "640x480"},
    {"N800x600", "800x600"},   {"N2048x2048", "2048x2048"}, {"N3072x2048", "3072x2048"},
    {"N4000x3000", "4000x3000"}, {"5MP", "2592x1944"},     {"4MP", "2592x1520"},
    {"1440P", "2560x1440"},    {"1536P", "2048x1536"},     {"3MP", "2048x1520"},
    {"1080P", "1920x1080"},    {"720P", "1280x720"},
};

struct Codec {
    int type;
    const char* name;
    const char* key;
};

const Codec kVideoCodecs[] = {
    {1, "MJPEG", "mjpeg"}, {2, "MPEG4", "mpeg4"},      {3, "H.264", "h264"},
    {5, "MXPEG", "mxpeg"}, {6, "H.265", "h265"},       {7, "H.264+", "smart_264"},
    {8, "H.265+", "smart_265"},
};

struct NumberName {
    int type;
    const char* name;
};

const NumberName kAudioByName[] = {{1, "PCM"}, {2, "G711"}, {2, "PCMU"}, {2, "PCMA"},
                                   {3, "G726"}, {4, "AAC"}, {5, "AMR"}};
const NumberName kAudioByNumber[] = {{1, "PCM"}, {2, "G711"}, {3, "G726"}, {4, "AAC"}, {5, "AMR"}};
const NumberName kStreaming[] = {{1, "RTSP"}, {2, "HTTP"}};

template <size_t N>
int NumberOf(const NumberName (&table)[N], const std::string& name)
{
    for (const NumberName& entry : table) {
        if (name == entry.name) {
            return entry.type;
        }
    }
    return 0;
}

template <size_t N>
std::string NameOf(const NumberName (&table)[N], int type)
{
    for (const NumberName& entry : table) {
        if (type == entry.type) {
            return entry.name;
        }
    }
    return "";
}

const Codec* VideoCodec(int type)
{
    for (const Codec& codec : kVideoCodecs) {
        if (codec.type == type) {
            return &codec;
        }
    }
    return nullptr;
}

const int kMinFps = 1;
const int kMaxFps = 480;

}  // namespace

std::string TextReso2Reso(const std::string& name)
{
    for (const NamePair& entry : kResoNames) {
        if (name == entry.name) {
            return entry.reso;
        }
    }
    return name;
}

int ResoCmp(const std::string& a, const std::string& b)
{
    const int64_t areaA = static_cast<int64_t>(DPCommonUtils::GetResoWidth(a)) *
                          DPCommonUtils::GetResoHeight(a);
    const int64_t areaB = static_cast<int64_t>(DPCommonUtils::GetResoWidth(b)) *
                          DPCommonUtils::GetResoHeight(b);
    const int64_t diff = areaA - areaB;
    if (diff > INT32_MAX) {
        return INT32_MAX;
    }
    return diff < INT32_MIN ? INT32_MIN : static_cast<int>(diff);
}

int GetVideoType(std::string name)
{
    for (const Codec& codec : kVideoCodecs) {
        if (name == codec.name) {
            return codec.type;
        }
    }
    return 0;
}

std::string GetVideoType(int type)
{
    const Codec* codec = VideoCodec(type);
    return codec ? codec->name : "";
}

std::string VdoType2Str(int type)
{
    const Codec* codec = VideoCodec(type);
    return codec ? codec->key : "";
}

int GetAudioType(std::string name) { return NumberOf(kAudioByName, name); }

std::string GetAudioType(int type) { return NameOf(kAudioByNumber, type); }

int GetStreamingType(std::string name) { return NumberOf(kStreaming, name); }

std::string GetStreamingType(int type) { return NameOf(kStreaming, type); }

std::string GetFpsFullList(const std::string& fpsText)
{
    std::list<int> rates;
    for (const std::string& piece : OWUtilCore::SplitBySet(fpsText, ",")) {
        const size_t dash = piece.find('-');
        if (dash == std::string::npos) {
            const long fps = strtol(piece.c_str(), nullptr, 10);
            if (fps >= kMinFps && fps <= kMaxFps) {
                rates.push_back(static_cast<int>(fps));
            }
            continue;
        }
        long from = strtol(piece.substr(0, dash).c_str(), nullptr, 10);
        long to = strtol(piece.c_str() + dash + 1, nullptr, 10);
        from = from < kMinFps ? kMinFps : from;
        to = to > kMaxFps ? kMaxFps : to;
        for (long fps = from; fps <= to; ++fps) {
            rates.push_back(static_cast<int>(fps));
        }
    }
    return IntList2String(rates, ",");
}

void AddResoFpsPairToMap(const std::string& key, const std::string& fpsText,
                         std::map<std::string, std::string>& map, bool keepPrefix)
{
    const size_t underscore = key.rfind('_');
    const std::string prefix = underscore == std::string::npos ? key : key.substr(0, underscore);
    const std::string resoPart =
        underscore == std::string::npos ? key : key.substr(underscore + 1);
    const std::string fpsList = GetFpsFullList(fpsText);
    std::vector<std::string> resos;
    if (!resoPart.empty() && resoPart[0] == '[') {
        resos = OWUtilCore::SplitBySet(resoPart, "[,]");
    } else {
        resos.push_back(resoPart);
    }
    for (const std::string& reso : resos) {
        map.insert({keepPrefix ? prefix + "_" + reso : reso, fpsList});
    }
}
