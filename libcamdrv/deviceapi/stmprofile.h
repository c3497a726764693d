// The recorder's stream profile and the driver core's per-stream working record.
#pragma once

#include <map>
#include <string>

#include "owexport.h"

// Video type codes (codec of a profile).
enum {
    VDO_TYPE_MJPEG = 1,
    VDO_TYPE_MPEG4 = 2,
    VDO_TYPE_H264 = 3,
    VDO_TYPE_MXPEG = 5,
    VDO_TYPE_H265 = 6,
    VDO_TYPE_SMART_264 = 7,
    VDO_TYPE_SMART_265 = 8,
};

// Streaming type codes.
enum {
    STM_TYPE_RTSP = 1,
    STM_TYPE_HTTP = 2,
    STM_TYPE_FILE = 3,  // user-defined driver: local file source
    STM_TYPE_MOBILE = 5,
    STM_TYPE_HLS = 6,
    STM_TYPE_RTMP = 7,  // user-defined driver: RTMP source
};

// The setting of one stream of a profile.
struct STM_SETTING {
    int StmNo = 0;
    std::string Reso;     // "1920x1080"
    std::string Fps;      // decimal text
    int BitrateCtrl = 0;  // vbr 1, cbr 2, smart 4
    int SmartBitrateCtrl = 0;
    std::string Quality;  // "1" (lowest) to "5" (highest)
    int Cbr = 0;
    int AvgBitrate = 0;
};

// The recorder's stream profile: recording, live-view and mobile stream plus shared settings.
struct STM_PROFILE {
    int VdoType = 0;
    int StmType = 0;
    std::string VideoMode;
    int TvStandard = 0;
    int MountType = 0;
    std::string Fov;
    std::string ExtraText;  // carried into STM_ELEMENT, never interpreted by the driver core
    int RtspProtocol = 0;   // 3 is RTSP over HTTP
    STM_SETTING RecStm;
    STM_SETTING LiveStm;
    STM_SETTING MobileStm;
    int ExtraValue = 0;                          // the recorder's, not read by the driver core
    std::map<std::string, std::string> ExtraMap;  // the recorder's, not read by the driver core
    int EdgeStmIdx = 0;  // stream of edge recording: 0 recording, 1 live, 2 mobile
    int PtzStmIdx = 0;   // stream whose resolution absolute PTZ positions refer to
};

// Working record of one stream of a profile, with the profile-wide values copied in.
struct OW_EXPORT STM_ELEMENT {
    int StmNo = 0;
    int Cbr = 0;
    int AvgBitrate = 0;
    int VdoType = 0;
    int StmType = 0;
    int TvStandard = 0;
    int BitrateCtrl = 0;
    int SmartBitrateCtrl = 0;
    int MountType = 0;
    std::string VideoMode;
    std::string Fov;
    std::string Reso;
    std::string Fps;
    std::string Quality;
    std::string ExtraText;

    STM_ELEMENT() = default;
    // which: 0 recording, 1 live view, 2 mobile; any other value leaves the stream fields empty.
    STM_ELEMENT(int which, const STM_PROFILE& profile);
};
