// DeviceCap construction and loading: the choice of the section source (description catalog or
// capability file), the default sections, the identity keys and the fixed order of the parsers.
#include "capmodel/devicecap.h"

#include <cstring>

#include "capfile/capfilenames.h"
#include "utils/dputils.h"
#include "owdebuglog.h"

namespace {

std::string OptionText(const Json::Value& jsonOptions, const char* szKey)
{
    if (!jsonOptions.isObject()) {
        return "";
    }
    const Json::Value* pValue = jsonOptions.find(szKey, szKey + strlen(szKey));
    return (pValue && pValue->isString()) ? pValue->asString() : std::string();
}

KeyValueMap DefaultCameraSection()
{
    return KeyValueMap{{"mjpeg", "http"},       {"h264", "rtsp"},  {"smart_264", "rtsp"},
                       {"mpeg4", "rtsp"},       {"h265", "rtsp"},  {"smart_265", "rtsp"},
                       {"mxpeg", "rtsp"},       {"rtsp_protocol", "auto,udp,tcp"},
                       {"default_rtsp_protocol", "auto"}, {"default_tv_standard", "0"}};
}

KeyValueMap DefaultSpeakerSection()
{
    return KeyValueMap{{"default_audio_format", "G711"},
                       {"audio_format", "G711"},
                       {"audio_output_format", "PCMU/8000/8/1"}};
}

}  // namespace

DeviceCap::DeviceCap() {}

DeviceCap::DeviceCap(const std::string& strVendor, const std::string& strModel,
                     const std::string& /*strUnused*/, const std::string& strCapPath)
{
    Json::Value options(Json::objectValue);
    options["vendor"] = strVendor;
    options["model"] = strModel;
    if (Load(DEVICE_TYPE_CAMERA, options, strCapPath) != 0) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE, "Failed to load camera cap.\n");
    }
}

DeviceCap::DeviceCap(const KeyValueMap& section) { ParseSection(section); }

DeviceCap::~DeviceCap() {}

void DeviceCap::Reset() { *this = DeviceCap(); }

int DeviceCap::Load(int devType, Json::Value jsonOptions, std::string strCapPath)
{
    int ret = LoadPass(devType, jsonOptions, strCapPath, false);
    if (ret == 0 && m_blAutoGeneric && !strCapPath.empty() &&
        !IsGenericModel(OptionText(jsonOptions, "vendor"), OptionText(jsonOptions, "model"))) {
        // A catalog model marked auto-generic takes its capability from its own file.
        ret = LoadPass(devType, jsonOptions, strCapPath, true);
    }
    return ret;
}

int DeviceCap::LoadPass(int devType, const Json::Value& jsonOptions, const std::string& strCapPath,
                        bool blUseCapFile)
{
    Reset();
    std::list<KeyValueMap> list;
    LoadCapSectionList(jsonOptions, strCapPath, list, m_CapChecksum, devType, true, blUseCapFile);
    return ParseCapSectionList(*this, list);
}

void LoadCapSectionList(const Json::Value& jsonOptions, std::string strCapPath,
                        std::list<KeyValueMap>& list, int& checksum, int devType, bool blExpand,
                        bool blUseCapFile)
{
    const std::string vendor = OptionText(jsonOptions, "vendor");
    const std::string model = OptionText(jsonOptions, "model");
    const std::string firmware = OptionText(jsonOptions, "firmware");

    const bool fromCapFile = blUseCapFile || IsGenericModel(vendor, model);
    if (!fromCapFile && model.empty()) {
        // No model name, no model: nothing is loaded and the load fails. The default sections
        // stand in for a named model that the catalog lacks, never for a missing name.
        list.clear();
        return;
    }
    if (!fromCapFile && !IsZelvoApi(vendor, model)) {
        // Ordinary models always come from the description catalog.
        strCapPath.clear();
    }

    list.clear();
    if (LoadDeviceDesc(static_cast<DEVICE_TYPE>(devType), vendor, model, list, checksum, strCapPath,
                       blExpand) != 0) {
        if (devType == DEVICE_TYPE_CAMERA) {
            list.push_back(DefaultCameraSection());
        } else if (devType == DEVICE_TYPE_SPEAKER) {
            list.push_back(DefaultSpeakerSection());
        }
    }
    if (list.empty()) {
        return;
    }

    KeyValueMap& basic = *GetBasicSettingsMapIter(list);
    if (basic["vendor"].empty()) {
        basic["vendor"] = vendor;
    }
    if (basic["model"].empty() || vendor == "ONVIF") {
        basic["model"] = model;
    }
    if (!fromCapFile && !IsZelvoApi(vendor, model) && !IsInteSupApi(model)) {
        basic["firmware"] = firmware;
    }
}

int ParseCapSectionList(DeviceCap& cap, std::list<KeyValueMap>& list)
{
    if (list.empty()) {
        return -1;
    }
    KeyValueMap& basic = *GetBasicSettingsMapIter(list);
    cap.ParseBasicSettings(basic);
    cap.ParseStreamSections(list);
    cap.ParseOnvifSettings(basic);
    cap.ParseCamParamSettings(basic);
    cap.ParseDeviceResolutions(basic);
    cap.ParseApplications(basic);
    return AdjustByFirmware(cap, list) == 0 ? 0 : -1;
}

int DeviceCap::ParseSection(const KeyValueMap& section)
{
    std::list<KeyValueMap> list(1, section);
    return ParseCapSectionList(*this, list);
}

void DeviceCap::RemoveStmCap(const StreamCap& stmCap)
{
    // Compare against a copy: the given stream may be one of the list's own.
    const StreamCap target = stmCap;
    m_StmCapList.remove_if([&](const StreamCap& s) { return s.HasSameSelectors(target); });
}

bool DeviceCap::IsFeatureSup(int featureId) const
{
    auto it = m_mapFeatures.find(featureId);
    return it != m_mapFeatures.end() && it->second;
}

bool DeviceCap::IsFirmwareListed(const std::string& strFirmware) const
{
    return String2StrSet(m_strFirmwareList, ",").count(strFirmware) > 0;
}
