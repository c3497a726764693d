// Fisheye family names and their numeric types, as the recorder knows them.
#include "capmodel/fisheye.h"

#include <unordered_map>

int Str2FisheyeType(const std::string& strName)
{
    static const std::unordered_map<std::string, int> kTypes = {
        {"vivotek", 1}, {"mobotix", 2}, {"pixord", 3},
        {"axis", 4}, {"dlink", 5}, {"geovision", 6},
        {"panasonic", 7}, {"brickcom", 8}, {"acti", 9},
        {"acti-kcm", 10}, {"acti-i51", 11}, {"samsung", 12},
        {"3s", 13}, {"sony", 14}, {"oncamgrandeye", 15},
        {"mobotix-q25m", 16}, {"a-mtk", 17}, {"sentry", 18},
        {"abus", 19}, {"hikvision", 20}, {"samsung-snf8010", 21},
        {"dahua-v1", 22}, {"dahua-v2", 23}, {"dahua-v3", 24},
        {"airlive", 25}, {"airlive-FE201DM", 26}, {"hjt", 27},
        {"hjt-icf520", 28}, {"bosch", 29}, {"abus-tvip82900", 30},
        {"sunell", 31}, {"zavio", 32}, {"hikvision-v2", 33},
        {"vivotek-fe9381ehv", 34}, {"vivotek-fe8182", 35}, {"edimax", 36},
        {"diviotec", 37}, {"lilin", 38}, {"acti-b76", 39},
        {"hjt-ich200f", 40}, {"acti-e96", 41}, {"dlink-dcs4622", 42},
        {"sharp", 43}, {"hikvision-v3", 44}, {"brickcom-v2", 45},
        {"dynacolor", 46}, {"hikvision-v4", 47}, {"hjt-icf610", 48},
        {"milesight", 49}, {"oncamgrandeye-v2", 50}, {"vivotek-fe9180h", 51},
        {"vivotek-v2", 52}, {"panasonic-v2", 53}, {"geovision-v2", 54},
        {"dahua-v4", 55}, {"acti-b77", 56}, {"sunell-v2", 57},
        {"dahua-v5", 58}, {"vivotek-fe9380hv", 59}, {"vivotek-fe9382ehv-v2", 60},
        {"dahua-v6", 61}, {"tp-link", 62}, {"axis-m3067-p", 63},
        {"acti-b54", 64}, {"acti-b76a", 65}, {"sunell-v3", 66},
        {"lilin-v2", 67}, {"lilin-f2r36c2im", 68}, {"hunt", 69},
        {"panasonic-v3", 70}, {"vivotek-fe9391ehv-v2", 71}, {"samsung-xnf8010rv", 72},
        {"mobotix-c25-6mp", 73}, {"dynacolor-v2", 74}, {"3s-N9098-v1", 75},
        {"3s-N9098-v2", 76}, {"acti-b78", 77}, {"hikvision-v5", 78},
        {"dynacolor-v3", 79}, {"mobotix-c71", 80}, {"mobotix-q71", 81},
        {"axis-m4328-p", 82}, {"reolink-fe-p", 83}, {"hi-sharp-d086un", 84},
        {"korvanto-kx500", 85}, {"hikvision-v6", 86}, {"panasonic-v4", 87},
        {"reolink-fe-w", 88}, {"vivotek-fe9180h-v2", 89}, {"dahua-ebw81242", 90},
    };
    auto it = kTypes.find(strName);
    return it == kTypes.end() ? 0 : it->second;
}
