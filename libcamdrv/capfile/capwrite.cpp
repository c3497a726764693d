#include "capfile/capwrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <set>

#include "camsearch/camsearchjson.h"
#include "capfile/capfilenames.h"
#include "capmodel/devicecap.h"
#include "owdebuglog.h"
#include "owpaths.h"

namespace {

const char* const kBasicSettingsOrder[] = {
    "api", "https_connection", "srtp_support", "vendor", "model", "firmware",
    "firmware_version", "device_type", "multilens", "channel_list", "multi_channel_audio",
    "multi_streams", "resolution_independent", "fps_independent",
    "bitrate_control_independent", "mjpeg", "mpeg4", "h264", "smart_264", "h265", "smart_265",
    "audio_format", "audio_denoise_level_max", "audio_output_format", "audio_output_gain_list",
    "audio_detect", "audio_detect_param", "audio_detect_level_range", "tampering_detect",
    "tampering_detect_param", "tampering_detect_duration_range",
    "tampering_detect_threshold_range", "tampering_detect_sensitivity_range", "pir",
    "pir_detect_param", "pir_detect_sensitivity_range", "motion", "motion_param", "motion_roi",
    "alarm_input", "digital_output", "digital_io", "application", "io_configurable",
    "edge_storage_trig_time_inc", "edge_storage_trig_mode", "default_edge_storage_trig_mode",
    "edge_storage_clip_len", "default_edge_storage_clip_len", "edge_storage_pre_rec",
    "default_edge_storage_pre_rec", "edge_storage_post_rec", "default_edge_storage_post_rec",
    "edge_storage_download_type", "pan", "tilt", "zoom", "abs_ptz", "focus", "auto_focus",
    "iris", "home", "preset", "ptz_direction", "ptz_speed_max", "object_tracking",
    "camera_parameters", "ntp_server", "video_mirror", "video_flip", "video_rotation",
    "exposure_control", "exposure_mode", "exposure_mode_config", "osd_timestamp",
    "osd_format", "osd_position", "default_username", "default_password", "rtsp_protocol",
    "key_frame_interval_list", "key_frame_interval_range", "force_restart_time",
    "force_sync_time", "api_specific", "extra_liveview_stream", "firmware_list",
};

const char* const kStreamCodecs[] = {"mjpeg", "h264", "smart_264", "h265", "smart_265"};
const char* const kBitrateCodecs[] = {"h264", "smart_264", "h265", "smart_265"};

std::vector<std::string> StreamSectionOrder(const KeyValueMap& section)
{
    std::vector<std::string> order;
    for (const char* szCodec : kStreamCodecs) {
        order.push_back(std::string("resolutions_") + szCodec);
    }
    for (const char* szCodec : kStreamCodecs) {
        const std::string strKey = GetFirstFpsKey(section, szCodec);
        if (!strKey.empty()) {
            order.push_back(strKey);
        }
    }
    for (const char* szCodec : kStreamCodecs) {
        order.push_back(std::string("bitrate_control_") + szCodec);
    }
    for (const char* szCodec : kBitrateCodecs) {
        order.push_back(std::string("cbr_range_") + szCodec);
    }
    for (const char* szCodec : kBitrateCodecs) {
        order.push_back(std::string("avg_bitrate_range_") + szCodec);
    }
    return order;
}

// A text as one line of the file: line breaks would start new lines (sections or keys).
std::string OneLine(const std::string& strText)
{
    std::string strOut;
    strOut.reserve(strText.size());
    for (char ch : strText) {
        if (ch != '\n' && ch != '\r') {
            strOut += ch;
        }
    }
    return strOut;
}

std::string EntryLine(const std::string& strKey, const std::string& strValue)
{
    return OneLine(strKey) + " = " + OneLine(strValue);
}

bool WriteAll(int fd, const std::string& strData)
{
    size_t done = 0;
    while (done < strData.size()) {
        const ssize_t n = write(fd, strData.data() + done, strData.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A name next to the target that no other writer of this process or another one uses.
std::string TempPathFor(const std::string& strPath)
{
    static std::atomic<unsigned> s_Counter{0};
    return strPath + ".tmp." + std::to_string(getpid()) + "." + std::to_string(++s_Counter);
}

}  // namespace

std::string GetFirstFpsKey(const KeyValueMap& section, const std::string& strCodec)
{
    const std::string strPart = "fps_" + strCodec + "_";
    for (const auto& entry : section) {
        if (entry.first.find(strPart) != std::string::npos &&
            entry.first.find("default_fps") == std::string::npos) {
            return entry.first;
        }
    }
    return "";
}

std::vector<std::string> GetCapSectionLines(const KeyValueMap& section)
{
    std::vector<std::string> order;
    auto itName = section.find(CAP_SECTION_NAME_KEY);
    if (itName != section.end() && itName->second == "BasicSettings") {
        order.assign(std::begin(kBasicSettingsOrder), std::end(kBasicSettingsOrder));
    } else {
        order = StreamSectionOrder(section);
    }
    std::vector<std::string> lines;
    std::set<std::string> written = {CAP_SECTION_NAME_KEY};
    for (const std::string& strKey : order) {
        auto it = section.find(strKey);
        if (it != section.end() && written.insert(strKey).second) {
            lines.push_back(EntryLine(it->first, it->second));
        }
    }
    for (const auto& entry : section) {
        if (!written.count(entry.first)) {
            lines.push_back(EntryLine(entry.first, entry.second));
        }
    }
    return lines;
}

int WriteCapFile(std::string strPath, std::string strVendor, std::string strModel,
                 std::list<KeyValueMap>& capList)
{
    std::string strText = "[" + OneLine(strVendor) + "*" + OneLine(strModel) + "]\n";
    for (const KeyValueMap& section : capList) {
        auto itName = section.find(CAP_SECTION_NAME_KEY);
        strText += "{" + OneLine(itName == section.end() ? "" : itName->second) + "}\n";
        for (const std::string& strLine : GetCapSectionLines(section)) {
            strText += "\t" + strLine + "\n";
        }
    }

    const std::string strRealPath = OWPaths::Resolve(strPath);
    const std::string strTmpPath = TempPathFor(strRealPath);
    const int fd = open(strTmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        CAP_PLAIN_LOG("devicecap", "Failed to open %s.\n", strPath.c_str());
        return -1;
    }
    const bool blWritten = WriteAll(fd, strText) && fsync(fd) == 0;
    const bool blClosed = close(fd) == 0;
    if (!blWritten || !blClosed || rename(strTmpPath.c_str(), strRealPath.c_str()) != 0) {
        const int err = errno;
        unlink(strTmpPath.c_str());
        CAP_PLAIN_LOG("devicecap", "Failed to write %s. [%d]\n", strPath.c_str(), err);
        return -1;
    }
    return 0;
}

void SaveCapFile(const std::string& strPath, const std::string& strVendor,
                 const std::string& strModel, std::list<KeyValueMap>& capList)
{
    WriteCapFile(strPath, strVendor, strModel, capList);
}

int CreateRemoteCamCapFileWithData(std::list<KeyValueMap>& capList, const std::string& strVendor,
                                   const std::string& strModel, const std::string& strPath)
{
    return WriteCapFile(strPath, strVendor, strModel, capList);
}

void CreateCapFileByJsonInterface(const std::string& strPath, const std::string& strVendor,
                                  const std::string& strModel, Json::Value& jsonSections)
{
    std::list<KeyValueMap> capList;
    if (jsonSections.isArray()) {
        for (Json::ArrayIndex i = 0; i < jsonSections.size(); ++i) {
            const Json::Value& jsonSection = jsonSections[i];
            KeyValueMap section;
            if (jsonSection.isObject()) {
                for (const std::string& strName : jsonSection.getMemberNames()) {
                    section[strName] = CamSearchJson::Text(jsonSection[strName]);
                }
            }
            capList.push_back(section);
        }
    }
    WriteCapFile(strPath, strVendor, strModel, capList);
}

void GetCamCapJsonInterface(const Json::Value& jsonOptions, const std::string& strCapPath,
                            Json::Value& jsonOutput)
{
    const auto memberText = [&jsonOptions](const char* szKey) {
        const Json::Value* pValue = CamSearchJson::Member(jsonOptions, szKey);
        return pValue ? CamSearchJson::Text(*pValue) : std::string();
    };
    const std::string strVendor = memberText("vendor");
    const std::string strModel = memberText("model");
    const bool blGeneric = IsGenericApi(strVendor, strModel);
    const bool blExpand =
        !blGeneric && !IsZelvoApi(strVendor, strModel) && !IsInteSupApi(strModel);

    std::list<KeyValueMap> capList;
    int checksum = 0;
    LoadCapSectionList(jsonOptions, strCapPath, capList, checksum, 1, blExpand, blGeneric);

    if (!jsonOutput.isArray()) {
        jsonOutput = Json::Value(Json::arrayValue);
    }
    for (const KeyValueMap& section : capList) {
        Json::Value jsonSection(Json::objectValue);
        for (const auto& entry : section) {
            jsonSection[entry.first] = entry.second;
        }
        jsonOutput.append(jsonSection);
    }
}
