// Expansion of a loaded capability block: bracketed per-codec keys, device-wide defaults of the
// BasicSettings sections and per-codec stream defaults.
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "capfile/capfile.h"
#include "commonutils.h"
#include "capfile/caplist.h"
#include "utils/dputils.h"

namespace {

size_t CountOf(const std::string& s, const std::string& part)
{
    size_t n = 0;
    for (size_t pos = s.find(part); pos != std::string::npos; pos = s.find(part, pos + part.size())) {
        ++n;
    }
    return n;
}

// Base name of a bracketed per-codec key; false when the key is left alone.
bool GetExpandBase(const std::string& key, std::string& base, bool& keepSuffix)
{
    const size_t brackets = CountOf(key, "]");
    keepSuffix = false;
    if (CapContains(key, "resolutions")) {
        base = "resolutions";
    } else if (CapContains(key, "default_resolution")) {
        base = "default_resolution";
    } else if (CapContains(key, "default_fps")) {
        base = "default_fps";
        keepSuffix = true;
        return brackets >= 2;
    } else if (CapContains(key, "fps") && !CapContains(key, "cbr_range") && !CapContains(key, "cbr_list") &&
               !CapContains(key, "fps_independent") && !CapContains(key, "rule_reso") &&
               !CapContains(key, "rule_fps")) {
        base = "fps";
        keepSuffix = true;
        return brackets >= 2;
    } else if (CapContains(key, "default_bitrate_control")) {
        base = "default_bitrate_control";
    } else if (CapContains(key, "bitrate_control") && !CapContains(key, "bitrate_control_independent")) {
        base = "bitrate_control";
    } else if (CapContains(key, "cbr_range") && !CapContains(key, "fps")) {
        base = "cbr_range";
    } else if (CapContains(key, "cbr_list")) {
        base = "cbr_list";
        keepSuffix = true;
        return brackets > CountOf(key, "_reso[") + CountOf(key, "_fps[");
    } else if (CapContains(key, "default_vbr_quality")) {
        base = "default_vbr_quality";
    } else if (CapContains(key, "avg_bitrate_range")) {
        base = "avg_bitrate_range";
    } else if (CapContains(key, "rule_reso")) {
        base = "rule_reso";
        keepSuffix = true;
        return brackets >= 2;
    } else if (CapContains(key, "rule_fps")) {
        base = "rule_fps";
        keepSuffix = true;
        return brackets >= 2;
    } else if (CapContains(key, "rule_cbr")) {
        base = "rule_cbr";
        keepSuffix = true;
        return brackets >= 2;
    } else {
        return false;
    }
    return true;
}

void ExpandCodecKeys(KeyValueMap& section)
{
    // Keys added here that sort after the current one are walked as well.
    for (auto it = section.begin(); it != section.end(); ++it) {
        const std::string& key = it->first;
        std::string base;
        bool keepSuffix = false;
        if (!GetExpandBase(key, base, keepSuffix)) {
            continue;
        }
        const size_t open = key.find('[');
        const size_t close = key.find(']');
        if (open == std::string::npos || close == std::string::npos || close < open) {
            continue;
        }
        const std::string suffix = keepSuffix ? key.substr(close + 1) : std::string();
        for (const std::string& codec : String2StrList(key.substr(open + 1, close - open - 1), " ,")) {
            section.emplace(base + "_" + codec + suffix, it->second);
        }
    }

    const auto smart = section.find("smart_bitrate_control");
    for (int n = CAP_FIRST_VDO_TYPE; n <= CAP_LAST_VDO_TYPE; ++n) {
        const std::string codec = VdoType2Str(n);
        const std::string& ctrl = section["bitrate_control_" + codec];
        if (CapContains(ctrl, "smart") && smart != section.end()) {
            section.emplace("smart_bitrate_control_" + codec, smart->second);
        }
    }
}

std::string FirstItem(const std::string& value, const std::string& sep)
{
    const std::list<std::string> items = String2StrList(value, sep);
    return items.empty() ? std::string() : items.front();
}

// Sets `key` to the list's text up to its first "," when the list is present and the key absent.
void DefaultFromList(KeyValueMap& section, const char* szKey, const char* szList)
{
    auto list = section.find(szList);
    if (list == section.end() || section.count(szKey)) {
        return;
    }
    section[szKey] = list->second.substr(0, list->second.find(','));
}

std::string SectionName(const KeyValueMap& section)
{
    auto it = section.find(CAP_SECTION_NAME_KEY);
    return it == section.end() ? std::string() : it->second;
}

void FillSectionDefaults(KeyValueMap& section)
{
    static const char* const kAudioOrder[] = {"G711", "G726", "PCM", "AMR", "AAC", "same_as_cam"};
    auto audio = section.find("audio_format");
    if (audio != section.end() && !audio->second.empty()) {
        const std::set<std::string> given = String2StrSet(audio->second, ",");
        std::list<std::string> known;
        for (const char* fmt : kAudioOrder) {
            if (given.count(fmt)) {
                known.push_back(fmt);
            }
        }
        audio->second = StrList2String(known, ",");
    }

    if (!IsSubSectionName(SectionName(section)) && !section.count("channel_list")) {
        section["channel_list"] = "1";
    }
    DefaultFromList(section, "default_channel", "channel_list");
    DefaultFromList(section, "default_video_mode", "video_mode_list");

    auto fov = section.find("field_of_view");
    if (fov != section.end()) {
        const std::string firstFov = FirstItem(fov->second, ",");
        for (int n = CAP_FIRST_VDO_TYPE; n <= CAP_LAST_VDO_TYPE; ++n) {
            const std::string codec = VdoType2Str(n);
            auto streaming = section.find(codec);
            const std::string key = "default_field_of_view_" + codec;
            if (streaming == section.end() || section.count(key)) {
                continue;
            }
            section[key] = firstFov.empty() ? FirstItem(streaming->second, ",") : firstFov;
        }
    }

    for (int n = CAP_FIRST_VDO_TYPE; n <= CAP_LAST_VDO_TYPE; ++n) {
        const std::string codec = VdoType2Str(n);
        if (section.count(codec)) {
            section.emplace("default_rec_stream_" + codec, "1");
            section.emplace("default_live_stream_" + codec, "1");
        }
    }

    auto rtsp = section.find("rtsp_protocol");
    if (rtsp != section.end() && !section.count("default_rtsp_protocol")) {
        const std::list<std::string> items = String2StrList(rtsp->second, ",");
        std::string def = items.empty() ? std::string() : items.front();
        for (const std::string& item : items) {
            if (item == "auto" || item == "auto_tcp" || item == "auto_udp") {
                def = item;
                break;
            }
        }
        section["default_rtsp_protocol"] = def;
    }

    DefaultFromList(section, "default_audio_format", "audio_format");
    DefaultFromList(section, "default_osd_format", "osd_format");
    DefaultFromList(section, "default_osd_position", "osd_position");
    DefaultFromList(section, "default_exposure_control", "exposure_control");
    DefaultFromList(section, "default_exposure_mode", "exposure_mode");
}

int64_t PixelCount(const std::string& reso)
{
    const std::string wh = TextReso2Reso(reso);
    return static_cast<int64_t>(DPCommonUtils::GetResoWidth(wh)) * DPCommonUtils::GetResoHeight(wh);
}

// The item nearest to `target`, the earlier one on equal distance; false for an empty list.
template <typename T, typename Fn>
bool Nearest(const std::list<T>& items, int64_t target, Fn value, T& best)
{
    int64_t bestDist = INT64_MAX;
    bool found = false;
    for (const T& item : items) {
        const int64_t dist = std::llabs(value(item) - target);
        if (dist < bestDist) {
            bestDist = dist;
            best = item;
            found = true;
        }
    }
    return found;
}

void DefaultFromControls(KeyValueMap& section, const std::string& defKey, const std::string& listKey)
{
    auto list = section.find(listKey);
    if (list == section.end() || section.count(defKey)) {
        return;
    }
    for (const char* ctrl : {"vbr", "cbr", "smart"}) {
        if (CapContains(list->second, ctrl)) {
            section[defKey] = ctrl;
            return;
        }
    }
}

void FillStreamDefaults(KeyValueMap& section)
{
    for (int n = CAP_FIRST_VDO_TYPE; n <= CAP_LAST_VDO_TYPE; ++n) {
        const std::string codec = VdoType2Str(n);
        auto resos = section.find("resolutions_" + codec);
        if (resos == section.end()) {
            continue;
        }
        const std::string defResoKey = "default_resolution_" + codec;
        if (!section.count(defResoKey)) {
            std::string best;
            if (Nearest<std::string>(String2StrList(resos->second, " ,"), 640 * 480, PixelCount, best)) {
                section[defResoKey] = best;
            }
        }

        KeyValueMap givenDefaults, fpsLists;
        const std::string defFpsPart = "default_fps_" + codec;
        const std::string fpsPart = "fps_" + codec;
        for (const auto& kv : section) {
            if (CapContains(kv.first, defFpsPart.c_str())) {
                AddResoFpsPairToMap(kv.first, kv.second, givenDefaults, false);
            } else if (CapContains(kv.first, fpsPart.c_str())) {
                AddResoFpsPairToMap(kv.first, kv.second, fpsLists, false);
            }
        }
        for (const auto& kv : fpsLists) {
            if (givenDefaults.count(kv.first)) {
                continue;
            }
            // A list left empty after range expansion gives no default frame rate.
            int best = 0;
            if (Nearest<int>(String2IntList(kv.second, ","), 15, [](int v) { return int64_t(v); }, best)) {
                section["default_fps_" + codec + "_[" + kv.first + "]"] = itos(best);
            }
        }

        DefaultFromControls(section, "default_bitrate_control_" + codec, "bitrate_control_" + codec);
        DefaultFromControls(section, "default_smart_bitrate_control_" + codec,
                            "smart_bitrate_control_" + codec);

        const std::string vbrKey = "default_vbr_quality_" + codec;
        auto ctrl = section.find("bitrate_control_" + codec);
        if (ctrl != section.end() && CapContains(ctrl->second, "vbr") && !section.count(vbrKey) &&
            !section.count("default_image_quality")) {
            section[vbrKey] = "5";
        }
        auto smart = section.find("smart_bitrate_control_" + codec);
        if (smart != section.end() && CapContains(smart->second, "vbr")) {
            section[vbrKey] = "5";
        }
    }
}

}  // namespace

void FillBasicSettingsDefaults(std::list<KeyValueMap>& list)
{
    bool any = false;
    for (KeyValueMap& section : list) {
        const std::string name = SectionName(section);
        if (name.empty() || CapContains(name, "BasicSettings")) {
            FillSectionDefaults(section);
            any = true;
        }
    }
    if (!any && !list.empty()) {
        FillSectionDefaults(list.front());
    }
}

void ExpandCapSectionList(std::list<KeyValueMap>& list)
{
    for (KeyValueMap& section : list) {
        ExpandCodecKeys(section);
    }
    FillBasicSettingsDefaults(list);
    for (KeyValueMap& section : list) {
        FillStreamDefaults(section);
    }
}
