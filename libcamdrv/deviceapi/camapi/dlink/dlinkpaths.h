// The D-Link camera pages that more than one D-Link driver addresses: the NIPCA "/config/"
// key=value pages and the DCS pages, written once for the folder.
#pragma once

namespace dlink {

// NIPCA pages (key=value lines; settings read with GET, written as a query or a form body)
const char* const kInfoPage = "/common/info.cgi";
const char* const kStreamInfoPage = "/config/stream_info.cgi";
const char* const kVideoPage = "/config/video.cgi";
const char* const kVideoProfilePage = "/config/video.cgi?profileid=";
const char* const kRtspUrlPage = "/config/rtspurl.cgi?profileid=";
const char* const kNetworkPage = "/config/network.cgi";
const char* const kDateTimePage = "/config/datetime.cgi";
const char* const kSensorPage = "/config/sensor.cgi";
const char* const kSensorInfoPage = "/config/sensor_info.cgi";
const char* const kIcrPage = "/config/icr.cgi";
const char* const kTimestampPage = "/config/timestamp.cgi";
const char* const kOsdPage = "/config/osd.cgi";
const char* const kMotionPage = "/config/motion.cgi";
const char* const kAudioDetPage = "/config/audio_detection.cgi";
const char* const kMicPage = "/config/mic.cgi";
const char* const kAudioPage = "/config/audio.cgi";
const char* const kAudioProfilePage = "/config/audio.cgi?profileid=1";
const char* const kIoPage = "/config/io.cgi";
const char* const kPresetPage = "/config/ptz_preset.cgi";
const char* const kPresetListPage = "/config/ptz_preset_list.cgi";
const char* const kMoveRelPage = "/config/ptz_move_rel.cgi";
const char* const kPtzHomePage = "/config/ptz_home.cgi";
const char* const kPtdcPage = "/cgi/ptdc.cgi";
const char* const kFisheyePage = "/cgi-bin/fisheye.cgi";
const char* const kRebootGoPage = "/config/system_reboot.cgi";
const char* const kAdminRebootPage = "/eng/admin/reboot.cgi";
const char* const kAdvAudioVideoPage = "/eng/admin/adv_audiovideo.cgi";
const char* const kNipcaMjpegPath = "/video/mjpg.cgi";
const char* const kNipcaSnapshotPath = "/image/jpeg.cgi";

// DCS pages
const char* const kDcsImagePage = "/image.cgi";
const char* const kDcsImageProbe = "/image.cgi?VideoResolution";
const char* const kDcsFormPage = "/NULLCAM.HTM";
const char* const kDcsPanTiltPage = "/pantiltcontrol.cgi";
const char* const kDcsMotionPage = "/motion.cgi";
const char* const kDcsDateTimePage = "/datetime.cgi";
const char* const kDcsSystemPage = "/system.cgi";
const char* const kDcsDayNightPage = "/daynight.cgi";
const char* const kDcsResetPage = "/reset.cgi";
const char* const kDcsMjpegPath = "/mjpeg.cgi";
const char* const kDcsMjpegPathV2 = "/video/mjpg.cgi";
const char* const kDcsSnapshotPath = "/image.jpg";

// Waits the cameras document (seconds)
const int kRebootWaitSec = 70;
const int kPresetWaitSec = 2;

}  // namespace dlink
