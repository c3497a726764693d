// The NIPCA generation 3 value tables.
#include "deviceapi/camapi/dlink/nipca3values.h"

#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace nipca3 {

namespace {

const kit::ValueMap kNipca3QualityText{{1, "Standard"}, {2, "Good"}, {3, "Good"}, {4, "Excellent"}, {5, "Excellent"}};

struct Nipca3QualityRow {
    const char* flag;
    kit::ValueMap values;
};

const Nipca3QualityRow kNipca3QualityRows[] = {
    {"QUALITY_V2", {{1, "0"}, {2, "25"}, {3, "50"}, {4, "75"}, {5, "100"}}},
    {"QUALITY_V3", {{1, "0"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}}},
    {"QUALITY_V4", {{1, "35"}, {2, "35"}, {3, "70"}, {4, "70"}, {5, "100"}}},
    {"QUALITY_V5", {{1, "55"}, {2, "65"}, {3, "75"}, {4, "85"}, {5, "95"}}},
    {"QUALITY_V6", {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}}},
    {"", {{1, "2"}, {2, "1"}, {3, "1"}, {4, "0"}, {5, "0"}}},
};

const kit::ValueMap kNipca3PageBitrates{{64, "64K"},   {128, "128K"}, {200, "200K"}, {256, "256K"}, {512, "512K"},
                                         {1000, "1M"}, {2000, "2M"},   {4000, "4M"},   {6000, "6M"},   {8000, "8M"}};
const kit::ValueMap kNipca3WebBitrates{{64, "64K"},   {128, "128K"}, {200, "200K"}, {256, "256K"},
                                        {512, "512K"}, {768, "768K"}, {1024, "1M"},  {2048, "2M"},
                                        {4096, "4M"},  {6144, "6M"},  {8192, "8M"}};
const kit::ValueMap kNipca3WebQualMode = kit::ValueMap::Texts({{"0", "CBR"}, {"1", "Fixquality"}});
const kit::ValueMap kNipca3WebQuality = kit::ValueMap::Texts({{"0", "Excellent"}, {"1", "Good"}, {"2", "Standard"}});
const kit::ValueMap kNipca3WebLevel{{1, "2"}, {2, "1"}, {3, "1"}, {4, "0"}, {5, "0"}};
const kit::ValueMap kNipca3CodecTypes{{1, "MJPEG"}, {2, "MPEG4"}, {3, "H264"}, {3, "H.264"}};

}  // namespace

int Nipca3QualityLevel(const std::string& level)
{
    return level.size() == 1 && level[0] >= '1' && level[0] <= '5' ? level[0] - '0' : 0;
}

std::string Nipca3QualityText(const std::string& level)
{
    return kNipca3QualityText.ToCam(Nipca3QualityLevel(level));
}

std::string Nipca3QualityValue(const std::string& row, const std::string& level)
{
    for (const Nipca3QualityRow& r : kNipca3QualityRows) {
        if (row == r.flag) {
            return r.values.ToCam(Nipca3QualityLevel(level));
        }
    }
    return "";
}

std::string Nipca3PageBitrate(int kbps)
{
    return kNipca3PageBitrates.ToCam(kbps);
}

std::string GetWebBitrate(const std::string& kbps)
{
    // Only plain numbers are rates here ("2M" as read from a camera has no form value).
    if (kbps.empty() || kbps.find_first_not_of("0123456789") != std::string::npos) {
        return "";
    }
    return kNipca3WebBitrates.ToCam(TextToInt(kbps));
}

std::string GetWebQualMode(const std::string& mode)
{
    return kNipca3WebQualMode.TextToRec(mode);
}

std::string GetWebQuality(const std::string& quality)
{
    return kNipca3WebQuality.TextToRec(quality);
}

std::string Nipca3WebQualityOfLevel(const std::string& level)
{
    return kNipca3WebLevel.ToCam(Nipca3QualityLevel(level));
}

int Nipca3CodecType(const std::string& codec)
{
    return kNipca3CodecTypes.ToRec(codec, 0);
}

}  // namespace nipca3
