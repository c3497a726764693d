// The Sony bit-rate ladder and the "capability-video" quality ranges.
#include "deviceapi/camapi/sony/sonybitrate.h"

#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace sony {

namespace {

const char* const kSonyBitRateLadder[] = {"64",   "128",  "256",  "384",  "512",  "768",   "1000",  "1500",  "2000",
                                          "3000", "4000", "5000", "6000", "7000", "8000", "16000", "24000", "32000"};

int SonyLadderNumber(const std::string& text)
{
    int n = 1;
    for (const char* step : kSonyBitRateLadder) {
        if (text == step) {
            return n;
        }
        ++n;
    }
    return 0;
}

}  // namespace

std::string BitRateStep(int level, const std::string& minText, const std::string& maxText)
{
    const int lo = SonyLadderNumber(minText);
    const int hi = SonyLadderNumber(maxText);
    const int wanted = lo + level * (hi - lo) / 5;
    if (wanted >= 1 && wanted <= static_cast<int>(sizeof(kSonyBitRateLadder) / sizeof(kSonyBitRateLadder[0]))) {
        return kSonyBitRateLadder[wanted - 1];
    }
    return minText;
}

std::string QualityFromRange(DeviceAPI& api, const std::string& target, bool blJpeg, const std::string& quality)
{
    const int def = blJpeg ? 1 : 64;
    int lo = def;
    int hi = def;
    std::string reply;
    std::string range;
    if (kit::Get(api, "/command/capability-video?Format=text&Target=" + target, reply,
                 kit::RequestOptions().Timeout(10).CredFirst(true)) != 0 ||
        FindKeyVal(reply, "Capable" + target, range, "=", "\n", false) != 0) {
        return std::to_string(def);
    }
    const size_t comma = range.find(',');
    if (comma != std::string::npos) {
        lo = TextToInt(range.substr(0, comma));
        hi = TextToInt(range.substr(comma + 1));
    }
    if (blJpeg) {
        return std::to_string(lo + TextToInt(quality) * (hi - lo) / 5);
    }
    const std::string loText = std::to_string(lo);
    const std::string hiText = std::to_string(hi);
    if (quality == "1") {
        return loText;
    }
    if (quality == "5") {
        return hiText;
    }
    if (quality == "2" || quality == "3" || quality == "4") {
        return BitRateStep(TextToInt(quality), loText, hiText);
    }
    return "";
}

}  // namespace sony
