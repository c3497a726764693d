// AXISAPI_V5 capability report: the frame, codecs, device type, lenses and stream sections.
#include <algorithm>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/driverhelpers.h"
#include "host/dputils_host.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char* const kSingleDefPath = "parameterDefinitions/group/parameter";
const char* const kIntDefPath3 = "parameterDefinitions/group/group/group/parameter/type/int";

// The value of the one definition named `name`; false for any other reply.
bool OneNamedDef(const vapix::DefList& defs, const char* name, std::string& value)
{
    if (defs.size() != 1 || defs[0].first != name) {
        return false;
    }
    value = defs[0].second;
    return true;
}

}  // namespace

std::string AXISAPI_V5::CodecText() const
{
    return StrVector2String(m_CodecList, ",");
}

int AXISAPI_V5::GetCapability(std::list<std::map<std::string, std::string>>& sections)
{
    // Each report starts from nothing: a driver object may be asked twice.
    m_CapSections.clear();
    m_CodecList.clear();
    m_AddedQuirks.clear();
    BasicSection();
    int ret = GetVideoCodecs();
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get video codecs\n");
        return ret;
    }
    GetBasicSettings();
    int lensCount = 1;
    GetDeviceTypeSettings(lensCount);
    if (lensCount == 1) {
        ret = GetStmSettings();
    } else {
        ret = GetMultiLensSettings();
        GetQuadViewSettings();
    }
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get stream settings\n");
        return ret;
    }
    Section& basic = BasicSection();
    if (!basic["edge_storage_trig_mode"].empty() &&
        (basic["dynamic_key_frame"] == "yes" || basic["dynamic_fps"] == "yes")) {
        m_AddedQuirks.push_back("EDGE_STM_FULL_PARAMS");
    }
    if (!m_AddedQuirks.empty()) {
        basic["api_specific"] = StrVector2String(m_AddedQuirks, ",");
    }
    std::list<std::map<std::string, std::string>> report;
    for (auto& kv : m_CapSections) {
        kv.second["__sub_section_name"] = kv.first;
        report.push_back(kv.second);
    }
    GetValidCapability(report);
    sections.splice(sections.end(), report);
    return 0;
}

int AXISAPI_V5::GetVideoCodecs()
{
    Section& basic = BasicSection();
    std::string format;
    const int ret = vapix::GetParam(*this, "Properties.Image.Format", format, false);
    if (ret != 0) {
        return ret;
    }
    for (const char* codec : {"mjpeg", "h264", "h265"}) {
        if (format.find(codec) != std::string::npos) {
            basic[codec] = std::string(codec) == "mjpeg" ? "http" : "rtsp";
            m_CodecList.push_back(codec);
        }
    }
    return m_CodecList.empty() ? RET_CAMAPI_RESPONSE_ERROR : 0;
}

void AXISAPI_V5::GetDeviceTypeSettings(int& lensCount)
{
    Section& basic = BasicSection();
    vapix::DefList defs;
    std::string value;
    std::string prodType;
    if (vapix::GetXmlCap(*this, "ImageSource.NbrOfSources", kSingleDefPath, "name", "value", defs) == 0 &&
        OneNamedDef(defs, "NbrOfSources", value) && TextToInt(value) > 1) {
        lensCount = TextToInt(value);
        defs.clear();
        if (vapix::GetXmlCap(*this, "Brand.ProdType", kSingleDefPath, "name", "value", defs) == 0 &&
            OneNamedDef(defs, "ProdType", prodType)) {
            if (prodType.find("Camera") != std::string::npos) {
                defs.clear();
                std::string prodNbr;
                if (vapix::GetXmlCap(*this, "Brand.ProdNbr", kSingleDefPath, "name", "value", defs) == 0 &&
                    OneNamedDef(defs, "ProdNbr", prodNbr)) {
                    if (!prodNbr.empty() && (prodNbr[0] == 'F' || prodNbr[0] == 'f')) {
                        basic["device_type"] = "removable_lens";
                    }
                    basic["multilens"] = std::to_string(lensCount);
                    AXISLOG(LOG_LEVEL_INFO, "Device type: [%s] Number of Lens: [%d]\n", prodType.c_str(), lensCount);
                    return;
                }
            } else if (prodType == "Network Video Encoder") {
                basic["device_type"] = "video_server";
                AXISLOG(LOG_LEVEL_INFO, "Device type: [%s] Number of Lens: [%d]\n", prodType.c_str(), lensCount);
                return;
            } else {
                AXISLOG(LOG_LEVEL_INFO, "Unknown device type [%s]\n", prodType.c_str());
            }
        }
    }
    AXISLOG(LOG_LEVEL_INFO, "Get device type settings error\n");
    lensCount = 1;
}

int AXISAPI_V5::GetStmSettings()
{
    Section& section = m_CapSections["TraditionalStream"];
    std::string resos;
    int ret = vapix::GetParam(*this, "Properties.Image.Resolution", resos, false);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get resolution\n");
        return ret;
    }
    std::string fps;
    ret = GetImageMaxFps(0, fps);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get FPS\n");
        return ret;
    }
    FillStmSectionKeys(String2StrVector(resos, ","), fps, 0, section);
    return 0;
}

int AXISAPI_V5::GetMultiLensSettings()
{
    vapix::DefList defs;
    const int ret = vapix::GetXmlCap(*this, "Image.NbrOfConfigs", kSingleDefPath, "name", "value", defs);
    std::string value;
    if (ret != 0 || !OneNamedDef(defs, "NbrOfConfigs", value)) {
        AXISLOG(LOG_LEVEL_NOTICE, "failed to get configs [%d]\n", static_cast<int>(defs.size()));
        return ret;
    }
    const int count = TextToInt(value);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        AXISLOG(LOG_LEVEL_INFO, "Get image config [%d]\n", i);
        std::string name;
        int r = GetImageConfigName(i, name);
        if (r != 0) {
            AXISLOG(LOG_LEVEL_NOTICE, "Failed to get channel name\n");
            return r;
        }
        names.push_back(name);
        Section& section = m_CapSections[name];
        vapix::DefList resoDefs;
        r = vapix::GetXmlCap(*this, "Image.I" + std::to_string(i) + ".Appearance.Resolution",
                             "parameterDefinitions/group/group/group/parameter/type/enum/entry", "value", "", resoDefs);
        if (r != 0) {
            AXISLOG(LOG_LEVEL_NOTICE, "Failed to get channel resolution list\n");
            return r;
        }
        std::vector<std::string> resos;
        for (const auto& d : resoDefs) {
            resos.push_back(d.first);
        }
        std::string fps;
        r = GetImageMaxFps(i, fps);
        if (r != 0) {
            AXISLOG(LOG_LEVEL_NOTICE, "Failed to get FPS\n");
            return r;
        }
        FillStmSectionKeys(resos, fps, i, section);
    }
    if (!names.empty()) {
        Section& basic = BasicSection();
        basic["channel_list"] = StrVector2String(names, ",");
        basic["multi_channel_audio"] = basic["channel_list"];
        if (basic.count("motion")) {
            m_AddedQuirks.push_back("MULTI_CHANNEL_MD");
        }
        if (basic.count("tampering_detect")) {
            m_AddedQuirks.push_back("MULTI_CHANNEL_TD");
        }
    }
    return 0;
}

void AXISAPI_V5::GetQuadViewSettings()
{
    Section& basic = BasicSection();
    for (const std::string& ch : String2StrList(basic["channel_list"], ",")) {
        if (ch != "quad") {
            continue;
        }
        if (basic.count("video_rotation")) {
            std::list<int> rotations = String2IntList(basic["video_rotation"], ",");
            rotations.remove(90);
            rotations.remove(270);
            basic["video_rotation"] = IntList2String(rotations, ",");
            m_AddedQuirks.push_back("USE_QUAD_COMBINE_CHANNELS");
        }
        break;
    }
}

int AXISAPI_V5::GetImageConfigName(int n, std::string& name)
{
    vapix::DefList defs;
    const int ret = vapix::GetXmlCap(*this, "Image.I" + std::to_string(n) + ".Source",
                                     "parameterDefinitions/group/group/parameter", "name", "value", defs);
    if (ret != 0) {
        return ret;
    }
    std::string source;
    if (!OneNamedDef(defs, "Source", source)) {
        // A nameless configuration would write a nameless stream section.
        AXISLOG(LOG_LEVEL_NOTICE, "Image config [%d] has no readable source.\n", n);
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    std::list<std::string> parts;
    SplitStrToList(source, parts, ":");
    std::list<std::string> fields;
    for (const std::string& p : parts) {
        SplitStrToList(p, fields, ",");
    }
    if (source == "quad") {
        name = "quad";
    } else if (fields.size() == 4) {
        name = "quad";
        m_AddedQuirks.push_back("COMBINED_CH_NUM:" + std::to_string(n + 1));
    } else if (fields.size() == 2) {
        name = source.find(':') == std::string::npos ? "Dual View" : "Vertical Dual View";
    } else {
        name = std::to_string(n + 1);
    }
    return 0;
}

int AXISAPI_V5::GetImageMaxFps(int n, std::string& fps)
{
    std::pair<std::string, std::string> def;
    const int ret = vapix::GetOneXmlDef(*this, "Image.I" + std::to_string(n) + ".Stream.FPS", kIntDefPath3, "min",
                                        "max", def);
    if (ret == 0) {
        fps = std::to_string(std::min(480, std::max(1, TextToInt(def.second))));
    }
    return ret;
}

int AXISAPI_V5::GetImageMaxBitrate(int n, std::string& bitrate)
{
    std::pair<std::string, std::string> def;
    const int ret = vapix::GetOneXmlDef(*this, "Image.I" + std::to_string(n) + ".RateControl.MaxBitrate", kIntDefPath3,
                                        "min", "max", def);
    if (ret == 0) {
        const int max = TextToInt(def.second);
        bitrate = std::to_string(max >= 1 && max <= 50000 ? max : 50000);
    }
    return ret;
}

void AXISAPI_V5::FillStmSectionKeys(std::vector<std::string> resos, const std::string& maxFps, int n,
                                    Section& section)
{
    std::stable_sort(resos.begin(), resos.end(), IsResoStrLess);
    const std::string r = StrVector2String(resos, ",");
    std::map<std::string, std::string> groups;
    std::string maxBitrate;
    for (const std::string& c : m_CodecList) {
        section["resolutions_" + c] = r;
        section["fps_" + c + "_[" + r + "]"] = "1-" + maxFps;
        std::string mode = "vbr";
        if ((c == "h264" || c == "h265") && GetImageMaxBitrate(n, maxBitrate) == 0) {
            mode = "vbr,cbr";
        }
        std::string& codecs = groups[mode];
        codecs += (codecs.empty() ? "" : ",") + c;
    }
    for (const auto& g : groups) {
        const std::string& codecs = g.second;
        if (codecs.find(',') == std::string::npos) {
            section["bitrate_control_" + codecs] = g.first;
            if (codecs != "mjpeg") {
                section["cbr_range_" + codecs] = "1-" + maxBitrate;
            }
        } else {
            section["bitrate_control_[" + codecs + "]"] = g.first;
            section["cbr_range_[" + codecs + "]"] = "1-" + maxBitrate;
        }
    }
}
