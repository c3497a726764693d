// Loading one stream section into a StreamCap.
#include "capmodel/streamcap.h"

#include <cctype>

#include "capfile/caplist.h"
#include "utils/dputils.h"

namespace {

const char* const kQualityList = "1,2,3,4,5";

// Adds every key of the section that contains `part` to the list and the map.
void CollectKeys(const KeyValueMap& section, const std::string& part, std::list<std::string>& keys,
                 KeyValueMap& map)
{
    for (const auto& kv : section) {
        if (CapContains(kv.first, part)) {
            keys.push_back(kv.first);
            map[kv.first] = kv.second;
        }
    }
}

// A default constant bit rate keyed like a frame-rate key (prefix, "_", each resolution), its
// value kept as written: bit rates lie far above the frame-rate bounds.
void AddDefaultCbr(const std::string& key, const std::string& value, KeyValueMap& map)
{
    const size_t cut = key.rfind('_');
    const std::string prefix = key.substr(0, cut == std::string::npos ? 0 : cut);
    const std::string resoPart = cut == std::string::npos ? key : key.substr(cut + 1);
    std::list<std::string> resos;
    if (!resoPart.empty() && resoPart[0] == '[') {
        resos = String2StrList(resoPart, "[,]");
    } else {
        resos.push_back(resoPart);
    }
    for (const std::string& reso : resos) {
        map.emplace(prefix + "_" + reso, value);
    }
}

}  // namespace

StreamCap::StreamCap()
    : m_blTraditional(false),
      m_StmNo(0),
      m_TvStandard(0),
      m_LensTypes{},
      m_PTZDirection(0),
      m_PTZSpeedMax(0),
      m_PresetCnt(0)
{
}

StreamCap::~StreamCap() {}

bool StreamCap::HasSameSelectors(const StreamCap& other) const
{
    return m_TvStandard == other.m_TvStandard && m_strFov == other.m_strFov &&
           m_StmNo == other.m_StmNo && m_strChannel == other.m_strChannel &&
           m_strVideoMode == other.m_strVideoMode;
}

void StreamCap::ParseSectionName(const std::string& strName, const std::string& strFovList,
                                 const std::string& strChannelList, const std::string& strVideoModeList)
{
    std::string name = strName;
    if (CapContains(strName, "::")) {
        std::string firmware;
        SplitSectionName(strName, firmware, name);
    }
    const std::set<std::string> fovs = String2StrSet(strFovList, ",");
    const std::set<std::string> channels = String2StrSet(strChannelList, ",");
    const std::set<std::string> videoModes = String2StrSet(strVideoModeList, ",");

    if (name.empty() || name == "BasicSettings" || name == "TraditionalStream") {
        m_blTraditional = true;
        return;
    }
    for (const std::string& token : String2StrList(name, ",")) {
        const int tv = TvStandardStr2Type(token);
        const size_t stream = token.find("stream_");
        if (tv != 0) {
            m_TvStandard = tv;
        } else if (stream != std::string::npos) {
            const size_t digit = stream + 7;
            m_StmNo = (digit < token.size() && std::isdigit(static_cast<unsigned char>(token[digit])))
                          ? token[digit] - '0'
                          : 0;
        } else if (fovs.count(token)) {
            m_strFov = token;
        } else if (channels.count(token)) {
            m_strChannel = token;
        } else if (videoModes.count(token)) {
            m_strVideoMode = token;
        }
    }
}

void StreamCap::ParseStreamSection(KeyValueMap& section, const std::string& strFovList,
                                   const std::string& strChannelList,
                                   const std::string& strVideoModeList)
{
    const std::string& name = section[CAP_SECTION_NAME_KEY];
    ParseSectionName(name, strFovList, strChannelList, strVideoModeList);
    m_strSectionName = name;

    for (const std::string& word : String2StrSet(section["mount_type"], ",")) {
        m_MountTypes.insert(word == "wall" ? MOUNT_TYPE_WALL : word == "floor" ? MOUNT_TYPE_FLOOR : MOUNT_TYPE_CEILING);
    }

    m_RuleKeys.clear();
    for (int n = CAP_FIRST_VDO_TYPE; n <= CAP_LAST_VDO_TYPE; ++n) {
        const std::string codec = VdoType2Str(n);
        if (codec.empty()) {
            continue;
        }
        const std::string& resos = section["resolutions_" + codec];
        if (!resos.empty()) {
            m_mapResolutions["resolutions_" + codec] = resos;
        }
        const std::string& defReso = section["default_resolution_" + codec];
        if (!defReso.empty()) {
            m_mapDefResolutions["default_resolution_" + codec] = defReso;
        }
        for (const auto& kv : section) {
            if (CapContains(kv.first, "rule_reso_" + codec) || CapContains(kv.first, "rule_fps_" + codec) ||
                CapContains(kv.first, "rule_cbr_" + codec)) {
                m_RuleKeys.push_back(kv.first);
                m_mapRules[kv.first] = kv.second;
            }
        }
    }

    for (const auto& kv : section) {
        if (CapContains(kv.first, "default_fps_")) {
            AddResoFpsPairToMap(kv.first, kv.second, m_mapDefFps, true);
        } else if (CapContains(kv.first, "fps_") && kv.first != "fps_independent") {
            AddResoFpsPairToMap(kv.first, kv.second, m_mapFps, true);
        } else if (CapContains(kv.first, "default_cbr_")) {
            AddDefaultCbr(kv.first, kv.second, m_mapDefCbr);
        }
    }

    m_strImageQuality = section["image_quality"];
    m_strDefImageQuality = section["default_image_quality"];
    m_CbrListKeys.clear();
    m_CbrRangeKeys.clear();
    m_AvgBitrateRangeKeys.clear();
    for (int n = CAP_FIRST_VDO_TYPE; n <= CAP_LAST_VDO_TYPE; ++n) {
        const std::string codec = VdoType2Str(n);
        if (codec.empty()) {
            continue;
        }
        if (!m_strDefImageQuality.empty()) {
            section["default_vbr_quality_" + codec] = m_strDefImageQuality;
            section["vbr_quality_list_" + codec] = kQualityList;
            section["bitrate_control_" + codec] = "vbr";
            section["default_bitrate_control_" + codec] = "vbr";
        }
        if (!section["default_vbr_quality_" + codec].empty() && section["vbr_quality_list_" + codec].empty()) {
            section["vbr_quality_list_" + codec] = kQualityList;
        }
        struct {
            const char* szStem;
            KeyValueMap* pMap;
        } const perCodec[] = {
            {"bitrate_control_", &m_mapBitrateCtrl},
            {"smart_bitrate_control_", &m_mapSmartBitrateCtrl},
            {"default_bitrate_control_", &m_mapDefBitrateCtrl},
            {"default_smart_bitrate_control_", &m_mapDefSmartBitrateCtrl},
            {"vbr_quality_list_", &m_mapVbrQualityList},
            {"default_vbr_quality_", &m_mapDefVbrQuality},
        };
        for (const auto& entry : perCodec) {
            const std::string key = entry.szStem + codec;
            const std::string& value = section[key];
            if (!value.empty()) {
                (*entry.pMap)[key] = value;
            }
        }
        CollectKeys(section, "cbr_list_" + codec, m_CbrListKeys, m_mapCbrList);
        CollectKeys(section, "cbr_range_" + codec, m_CbrRangeKeys, m_mapCbrRange);
        CollectKeys(section, "avg_bitrate_range_" + codec, m_AvgBitrateRangeKeys, m_mapAvgBitrateRange);
    }

    static const char* const kLensKeys[LENS_AXIS_COUNT] = {"pan",  "tilt", "zoom",    "focus",
                                                           "iris", "home", "abs_ptz", "auto_focus"};
    for (int i = 0; i < LENS_AXIS_COUNT; ++i) {
        m_LensTypes[i] = GetLensCapType(section[kLensKeys[i]]);
    }
    m_PTZSpeedMax = CapStr2Int(section["ptz_speed_max"]);
    m_PresetCnt = CapStr2Int(section["preset"]);
    m_PTZDirection = CapStr2Int(section["ptz_direction"]);

    m_strZoomSpeedRange = section["zoom_speed_range"];
    m_strAutoPan = section["auto_pan"];
    m_strAutoPanSpeedRange = section["cam_auto_pan_speed_range"];
    m_strFisheye = section["fisheye"];
}
