// The further BasicSettings groups: ONVIF data, camera parameters, device resolutions and frame
// rates, and the camera applications.
#include <utility>

#include "catalog/camappcatalog.h"
#include "capfile/caplist.h"
#include "capmodel/devicecap.h"
#include "utils/dputils.h"

namespace {

const int kApplicationFeature = 16;

}  // namespace

void DeviceCap::ParseOnvifSettings(KeyValueMap& section)
{
    const std::pair<const char*, std::string*> kKeys[] = {
        {"quality_min", &m_strQualityMin},
        {"quality_max", &m_strQualityMax},
        {"device_entry", &m_OnvifServiceEnt.strDevice},
        {"media_entry", &m_OnvifServiceEnt.strMedia},
        {"media2_entry", &m_OnvifServiceEnt.strMedia2},
        {"ptz_entry", &m_OnvifServiceEnt.strPtz},
        {"event_entry", &m_OnvifServiceEnt.strEvent},
        {"imaging_entry", &m_OnvifServiceEnt.strImaging},
        {"deviceio_entry", &m_OnvifServiceEnt.strDeviceIo},
        {"recctrl_entry", &m_OnvifServiceEnt.strRecCtrl},
        {"recsearch_entry", &m_OnvifServiceEnt.strRecSearch},
        {"replay_entry", &m_OnvifServiceEnt.strReplay},
        {"ptz_xmin", &m_PTZSpaceRange.strXMin},
        {"ptz_xmax", &m_PTZSpaceRange.strXMax},
        {"ptz_ymin", &m_PTZSpaceRange.strYMin},
        {"ptz_ymax", &m_PTZSpaceRange.strYMax},
        {"ptz_zmin", &m_PTZSpaceRange.strZMin},
        {"ptz_zmax", &m_PTZSpaceRange.strZMax},
        {"version_major", &m_OnvifVersion.strMajor},
        {"version_minor", &m_OnvifVersion.strMinor},
        {"onvif_vdo_src_conf_token", &m_strOnvifVdoSrcConfToken},
        {"onvif_stream_encoders", &m_strOnvifStreamEncoders},
        {"onvif_md_topic", &m_strOnvifMDTopic},
        {"onvif_di_topic", &m_strOnvifDITopic},
        {"onvif_do_topic", &m_strOnvifDOTopic},
        {"onvif_td_topic", &m_strOnvifTDTopic},
        {"onvif_ad_topic", &m_strOnvifADTopic},
        {"onvif_event_topic_namespace", &m_strOnvifEventTopicNamespace},
    };
    for (const auto& key : kKeys) {
        *key.second = section[key.first];
    }
}

void DeviceCap::ParseCamParamSettings(KeyValueMap& section)
{
    const std::pair<const char*, std::string*> kTextKeys[] = {
        {"ntp_server", &m_strNtpServer},
        {"video_rotation", &m_strVideoRotation},
        {"exposure_control", &m_strExposureControl},
        {"default_exposure_control", &m_strDefExposureControl},
        {"exposure_control_gain_range_overlap", &m_strExposureGainRangeOverlap},
        {"exposure_control_gain_range_illegal_pair", &m_strExposureGainRangeIllegalPair},
        {"exposure_mode", &m_strExposureMode},
        {"default_exposure_mode", &m_strDefExposureMode},
        {"osd_format", &m_strOsdFormat},
        {"default_osd_format", &m_strDefOsdFormat},
        {"osd_position", &m_strOsdPosition},
        {"default_osd_position", &m_strDefOsdPosition},
    };
    const std::pair<const char*, bool*> kYesFlags[] = {
        {"camera_parameters", &m_blCamParamSup},
        {"force_sync_time", &m_blForceSyncTime},
        {"video_mirror", &m_blVideoMirror},
        {"video_flip", &m_blVideoFlip},
        {"osd_timestamp", &m_blOsdTimestamp},
    };
    for (const auto& key : kTextKeys) {
        *key.second = section[key.first];
    }
    for (const auto& key : kYesFlags) {
        *key.second = section[key.first] == "yes";
    }
    m_blNtpServerSup = !m_strNtpServer.empty();
    m_ForceRestartTime = CapStr2Int(section["force_restart_time"]);
}

void DeviceCap::ParseDeviceResolutions(KeyValueMap& section)
{
    for (int n = CAP_FIRST_VDO_TYPE; n <= CAP_LAST_VDO_TYPE; ++n) {
        const std::string codec = VdoType2Str(n);
        const std::string resoKey = "resolutions_" + codec;
        const std::string defResoKey = "default_resolution_" + codec;
        const std::string& resos = section[resoKey];
        if (!resos.empty()) {
            m_mapResolutions.emplace(resoKey, resos);
        }
        const std::string& defReso = section[defResoKey];
        if (!defReso.empty()) {
            m_mapDefResolutions.emplace(defResoKey, defReso);
        }
    }
    for (const auto& kv : section) {
        if (kv.first.find("default_fps_") != std::string::npos) {
            AddResoFpsPairToMap(kv.first, kv.second, m_mapDefFps, true);
        } else if (kv.first.find("fps_") != std::string::npos && kv.first != "fps_independent") {
            AddResoFpsPairToMap(kv.first, kv.second, m_mapFps, true);
        }
    }
    if (m_strApi != "modeled") {
        m_strImageQualityList = "1,2,3,4,5";
    }
    m_strDefImageQuality = section["default_image_quality"];
}

void DeviceCap::ParseApplications(KeyValueMap& section)
{
    m_AppList.clear();
    const std::string& api = section["api"];
    if (api == "axisv5" ? !IsFeatureSup(kApplicationFeature) : GetAppDetType(api) == -1) {
        return;
    }
    if (GetAppConfList(m_AppList, api) != 0) {
        return;
    }
    const std::set<std::string> names = String2StrSet(section["application"], ",");
    if (api == "axisv5" || api == "korvanto") {
        for (KeyValueMap& app : m_AppList) {
            app["supported"] = names.count(app["name"]) ? "yes" : "no";
        }
    } else if (api == "dahua") {
        for (KeyValueMap& app : m_AppList) {
            app["installed"] = names.count(app["name"]) ? "yes" : "unknown";
        }
    } else if (api == "dynacolor" && !IsFeatureSup(kApplicationFeature)) {
        m_AppList.clear();
    }
}
