// Capability of one stream section of a capability file: its selectors (TV standard, field of
// view, stream number, channel, video mode, mount types) and what the stream offers per codec.
#pragma once

#include <list>
#include <set>
#include <string>
#include <utility>

#include "capfile/capfile.h"
#include "capfile/caplist.h"
#include "interface/dpobjectbase.h"
#include "owexport.h"

namespace Json {
class Value;
}

// Lens axes of a stream, in the order of their keys.
enum STREAM_LENS_AXIS {
    LENS_AXIS_PAN = 0,
    LENS_AXIS_TILT,
    LENS_AXIS_ZOOM,
    LENS_AXIS_FOCUS,
    LENS_AXIS_IRIS,
    LENS_AXIS_HOME,
    LENS_AXIS_ABS_PTZ,
    LENS_AXIS_AUTO_FOCUS,
    LENS_AXIS_COUNT,
};

// Mount types of "mount_type".
enum MOUNT_TYPE {
    MOUNT_TYPE_CEILING = 0,
    MOUNT_TYPE_WALL = 1,
    MOUNT_TYPE_FLOOR = 2,
};

// One constant or average bit-rate rule of a stream.
struct CAM_CAP_CBR_INFO {
    int vdoType = 0;
    std::list<std::string> bitrates;  // lowest and highest, or the listed values
    std::list<std::string> resos;     // resolutions the rule is limited to; empty: all
    std::list<std::string> fpses;     // lowest and highest frame rate; empty: all
};

// Kinds of stream rules.
enum CAM_CAP_RULE_TYPE {
    CAM_CAP_RULE_RESO = 0,
    CAM_CAP_RULE_FPS = 1,
    CAM_CAP_RULE_CBR = 2,
};

// One stream rule.
struct CAM_CAP_RULE_INFO {
    int vdoType = 0;
    int ruleType = 0;
    int stmNo = 0;
    std::string constraint;
    std::string execution;
};

class OW_EXPORT StreamCap : public DPObjectBase {
public:
    StreamCap();
    StreamCap(const StreamCap&) = default;
    StreamCap& operator=(const StreamCap&) = default;
    virtual ~StreamCap();

    // Fills this stream from one section; the section gains the keys read (lookup-or-insert)
    // and the defaults of the image quality rule. The three texts are the device's lists.
    void ParseStreamSection(KeyValueMap& section, const std::string& strFovList,
                            const std::string& strChannelList, const std::string& strVideoModeList);
    // Sets the selectors from a section name ("fw::name" uses the part after "::").
    void ParseSectionName(const std::string& strName, const std::string& strFovList,
                          const std::string& strChannelList, const std::string& strVideoModeList);

    // Selectors and plain values.
    bool IsTraditionalStm() const { return m_blTraditional; }
    int GetTvStandard() const { return m_TvStandard; }
    std::string GetFov() const { return m_strFov; }
    int GetStmNo() const { return m_StmNo; }
    std::string GetChannel() const { return m_strChannel; }
    std::string GetVideoMode() const { return m_strVideoMode; }
    std::string GetSectionName() const { return m_strSectionName; }
    std::string GetDefImageQuality() const { return m_strDefImageQuality; }
    std::string GetFisheyeText() const { return m_strFisheye; }
    std::set<int> GetMountTypeSet() const { return m_MountTypes; }

    // True when TV standard, field of view, stream number, channel and video mode all equal.
    bool HasSameSelectors(const StreamCap& other) const;

    // Lens, PTZ and other plain values of the stream. None of the queries changes the stream.
    std::list<std::string> GetImageQualityList() const;
    unsigned int GetPTZCap() const;
    unsigned int GetContinuousLensCap() const;
    bool IsPTZValid(int cmd) const;
    int GetPresetCnt() const { return m_PresetCnt; }
    // The configured direction count, else 2 for pan plus 2 for tilt (derived on every call).
    int GetPTZDirection() const;
    int GetPTZSpeedMax() const { return m_PTZSpeedMax; }
    bool IsAutoFocusSup() const { return m_LensTypes[LENS_AXIS_AUTO_FOCUS] != LENS_CAP_NONE; }
    int GetFisheyeType() const;
    int GetAutoPanType() const;
    std::pair<int, int> GetAutoPanSpeedRange() const;
    std::pair<int, int> GetZoomSpeedRange() const;
    std::string GetMaxReso() const;
    std::list<std::string> GetCbrRangeCodecList() const { return m_CbrRangeKeys; }
    std::list<std::string> GetCbrListCodecList() const { return m_CbrListKeys; }

    // Per-codec queries (video type: 1 mjpeg, 2 mpeg4, 3 h264, 5 mxpeg, 6 h265, 7 smart_264,
    // 8 smart_265; any other type answers the absent value).
    std::list<std::string> GetResoList(int vdoType) const;
    std::string GetDefReso(int vdoType) const;
    std::list<int> GetFpsList(int vdoType, std::string strReso) const;
    std::string GetDefFps(int vdoType, std::string strReso) const;
    unsigned int GetBitrateCtrlCap(int vdoType) const;
    int GetDefBitrateCtrl(int vdoType) const;
    unsigned int GetSmartBitrateCtrlCap(int vdoType) const;
    int GetDefSmartBitrateCtrl(int vdoType) const;
    unsigned int GetAllBitrateCtrlCap() const;
    std::list<std::string> GetVbrQualityList(int vdoType) const;
    std::string GetDefVbrQuality(int vdoType) const;
    std::list<CAM_CAP_CBR_INFO> GetCbrInfoList(int vdoType, bool blList) const;
    std::list<CAM_CAP_CBR_INFO> GetAvgBitrateInfoList(int vdoType, bool blList) const;
    int GetDefCbr(int vdoType, std::string strReso) const;
    int GetDefAvgBitrate(int vdoType, std::string strReso) const;
    std::list<CAM_CAP_RULE_INFO> GetRuleList(int vdoType, int ruleType) const;
    Json::Value GetRuleInfoOfType(int vdoType, int ruleType) const;
    // Sets "ruleResoInfoList", "ruleFpsInfoList" and "ruleCbrInfoList" of the value.
    void GetRuleInfo(Json::Value& jsonInfo) const;

    // Text forms for the capability table: the largest last frame rate of the stream's lists,
    // and the lens words with the PTZ and zoom speeds.
    std::string GetMaxFps() const;
    std::string GetPTZCapText() const;

private:
    friend struct StreamCapPeer;

    bool m_blTraditional;
    std::string m_strVideoMode;
    std::string m_strChannel;
    int m_StmNo;
    std::string m_strFov;
    std::string m_strDefImageQuality;
    std::string m_strImageQuality;
    std::string m_strFisheye;
    std::string m_strAutoPan;
    std::string m_strAutoPanSpeedRange;
    std::string m_strZoomSpeedRange;
    std::string m_strSectionName;
    std::list<std::string> m_CbrRangeKeys;
    std::list<std::string> m_CbrListKeys;
    std::list<std::string> m_AvgBitrateRangeKeys;
    std::list<std::string> m_RuleKeys;
    int m_TvStandard;
    KeyValueMap m_mapResolutions;
    KeyValueMap m_mapFps;
    KeyValueMap m_mapDefResolutions;
    KeyValueMap m_mapDefFps;
    KeyValueMap m_mapBitrateCtrl;
    KeyValueMap m_mapSmartBitrateCtrl;
    KeyValueMap m_mapDefBitrateCtrl;
    KeyValueMap m_mapDefSmartBitrateCtrl;
    KeyValueMap m_mapVbrQualityList;
    KeyValueMap m_mapDefVbrQuality;
    KeyValueMap m_mapCbrList;
    KeyValueMap m_mapCbrRange;
    KeyValueMap m_mapAvgBitrateRange;
    KeyValueMap m_mapDefCbr;
    KeyValueMap m_mapDefAvgBitrate;
    KeyValueMap m_mapRules;
    std::set<int> m_MountTypes;
    LENS_CAP_TYPE m_LensTypes[LENS_AXIS_COUNT];
    int m_PTZDirection;
    int m_PTZSpeedMax;
    int m_PresetCnt;
};
