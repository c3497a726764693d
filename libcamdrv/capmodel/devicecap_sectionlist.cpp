// Capability section list rewrites (MJPEG removal, generic mark), the fisheye settings of a
// resolution and the ONVIF stream encoder positions.
#include <vector>

#include "capfile/caplist.h"
#include "commonutils.h"
#include "capmodel/devicecap.h"
#include "utils/dputils.h"
#include "owdebuglog.h"

#define FISHEYE_CONF_PATH "/var/packages/Ostwatch/target/device_pack/camera_support/fisheye.conf"

namespace {

bool ContainsMjpeg(const std::list<std::string>& items)
{
    for (const std::string& item : items) {
        if (item == "mjpeg") {
            return true;
        }
    }
    return false;
}

// A stream section without the MJPEG codec; the name key is left out.
KeyValueMap RemoveStreamMjpeg(const KeyValueMap& section)
{
    KeyValueMap out;
    for (const auto& kv : section) {
        const std::string& key = kv.first;
        if (key == CAP_SECTION_NAME_KEY) {
            continue;
        }
        const size_t open = key.find('[');
        const size_t close = open == std::string::npos ? std::string::npos : key.find(']', open);
        if (close != std::string::npos) {
            std::list<std::string> codecs = String2StrList(key.substr(open + 1, close - open - 1), " ,");
            if (ContainsMjpeg(codecs)) {
                codecs.remove("mjpeg");
                const std::string head = key.substr(0, open);
                const std::string tail = key.substr(close + 1);
                if (codecs.size() >= 2) {
                    out[head + "[" + StrList2String(codecs, ",") + "]" + tail] = kv.second;
                } else if (codecs.size() == 1) {
                    out[head + codecs.front() + tail] = kv.second;
                }
                continue;
            }
        }
        if (key.find("mjpeg") == std::string::npos) {
            out[key] = kv.second;
        } else {
            OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "removed strKey: %s strVal:%s\n", key.c_str(),
                  kv.second.c_str());
        }
    }
    return out;
}

void RemoveMjpegCap(KeyValueMap& basic)
{
    for (auto it = basic.begin(); it != basic.end();) {
        if (it->first.find("mjpeg") != std::string::npos) {
            it = basic.erase(it);
            continue;
        }
        std::list<std::string> items = String2StrList(it->second, " ,");
        if (!ContainsMjpeg(items)) {
            ++it;
            continue;
        }
        items.remove("mjpeg");
        if (items.empty()) {
            it = basic.erase(it);
            continue;
        }
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "strKey: %s strVal:%s\n", it->first.c_str(),
              it->second.c_str());
        it->second = StrList2String(items, ",");
        ++it;
    }
}

// Only MJPEG: the first codec key met in BasicSettings decides; with none, "mjpeg" must be there.
bool IsOnlyMjpeg(const KeyValueMap& basic)
{
    static const char* const kOthers[] = {"mpeg4", "h264", "smart_264", "h265", "smart_265", "mxpeg"};
    for (const auto& kv : basic) {
        for (const char* codec : kOthers) {
            if (kv.first == codec) {
                return false;
            }
        }
    }
    return basic.count("mjpeg") > 0;
}

// Two-decimal ratio of width to height, truncated; 0 for a zero height.
double RatioOf(int width, int height)
{
    if (height == 0) {
        return 0;
    }
    return static_cast<double>(static_cast<long long>(static_cast<double>(width) * 100 / height)) / 100;
}

}  // namespace

void DeviceCap::RemoveMjpegFromCapList(std::list<KeyValueMap>& list)
{
    if (list.empty()) {
        return;
    }
    // BasicSettings found without adding a name key: an only-MJPEG list stays as it is.
    const KeyValueMap* pBasic = &list.front();
    for (const KeyValueMap& section : list) {
        const std::string name = CapMapValue(section, CAP_SECTION_NAME_KEY);
        if (name.empty() || name == "BasicSettings") {
            pBasic = &section;
            break;
        }
    }
    if (IsOnlyMjpeg(*pBasic)) {
        return;
    }
    std::list<KeyValueMap> result;
    KeyValueMap basic;
    for (const KeyValueMap& section : list) {
        const std::string name = CapMapValue(section, CAP_SECTION_NAME_KEY);
        if (name == "BasicSettings") {
            basic = section;
            continue;
        }
        KeyValueMap stream = RemoveStreamMjpeg(section);
        if (stream.empty()) {
            auto multi = basic.find("multi_streams");
            const int count = multi == basic.end() ? 0 : CapStr2Int(multi->second);
            if (count > 1) {
                basic["multi_streams"] = itos(count - 1);
            }
            continue;
        }
        stream[CAP_SECTION_NAME_KEY] = name;
        result.push_back(std::move(stream));
    }
    RemoveMjpegCap(basic);
    if (!basic.empty()) {
        result.push_front(std::move(basic));
    }
    list.swap(result);
}

void DeviceCap::AppendGenericConf(std::list<KeyValueMap>& list)
{
    if (!list.empty()) {
        (*GetBasicSettingsMapIter(list))["generic_conf"] = "yes";
    }
}

void RemoveMjpegFromCapList(std::list<KeyValueMap>& list) { DeviceCap::RemoveMjpegFromCapList(list); }
void AppendGenericConf(std::list<KeyValueMap>& list) { DeviceCap::AppendGenericConf(list); }

std::map<std::string, std::string> DeviceCap::GetFisheyeConf(const std::string& strReso) const
{
    const std::string reso = TextReso2Reso(strReso);
    const double wanted = RatioOf(DPCommonUtils::GetResoWidth(reso), DPCommonUtils::GetResoHeight(reso));

    // The block's checksum goes to a local: a query leaves the capability's own untouched.
    std::list<KeyValueMap> sections;
    int checksum = 0;
    if (LoadConfDescKept(GetFisheyeText(), FISHEYE_CONF_PATH, sections, checksum, true) != 0 || sections.empty()) {
        return {};
    }
    KeyValueMap result;
    if (wanted == 0) {
        result = *GetBasicSettingsMapIter(sections);
    } else {
        for (const KeyValueMap& section : sections) {
            const std::string name = CapMapValue(section, CAP_SECTION_NAME_KEY);
            const size_t colon = name.find(':');
            bool match = colon == std::string::npos || colon == 0;
            if (!match) {
                const int w = CapStr2Int(name.substr(0, colon));
                const int h = CapStr2Int(name.substr(colon + 1));
                const double ratio = RatioOf(w, h);
                match = h == 0 || ratio == wanted || ratio == 0;
            }
            if (match) {
                result = section;
                break;
            }
        }
    }
    result.erase(CAP_SECTION_NAME_KEY);
    return result;
}

std::map<std::string, int> DeviceCap::GetOnvifStmEncoderMap() const
{
    std::map<std::string, int> positions;
    int pos = 0;
    for (const std::string& item : String2StrList(m_strOnvifStreamEncoders, ",")) {
        positions[item] = ++pos;
    }
    return positions;
}
