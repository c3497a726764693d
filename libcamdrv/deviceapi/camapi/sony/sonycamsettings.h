// The camera settings the Sony generations 5 to 7 share: the time server, the infrared cut
// filter, the on-screen time stamp of every stream, the image flip, the alarm data output and
// the audio input. Each reads its inquiry group once and writes only what differs.
#pragma once

#include <list>
#include <string>

#include "deviceapi/deviceapi.h"

namespace sony {

// The camera texts of the recorder's codes: false for a code the camera has no text for.
bool FlipText(int rotation, std::string& text);
bool IrCutTexts(int exposureMode, std::string& mode, std::string& manual);

// "system" NtpService/NtpServer: "disable" switches the service off; a server (this system's
// address for the recorder's label) switches it on and is written encoded once. Without an
// address for this system nothing is written and the result is RET_CAMAPI_FAIL.
int SetNtp(DeviceAPI& api, const DevParamProfile& profile, int waitSeconds);
// "ircf" IrCutFilterMode (and IrCutFilterManual outside automatic mode); 2 s after a write.
int SetIrCut(DeviceAPI& api, int exposureMode);
// "superimpose" SiEnableImage<i> and SiFormatArea1Image<i> ("<datetime>") of streams 1..count,
// with the middle field of SiPositionArea1Image<i> when `blPosition` (0 top, 1000 bottom; other
// positions and values of fewer than three fields left alone); the changed names in one write,
// 2 s after it.
int SetTimeStamp(DeviceAPI& api, const DevParamProfile& profile, int count, bool blPosition);
// "system" AlarmData on; `waitSeconds` after a write.
int SetAlarmData(DeviceAPI& api, int waitSeconds);
// "camera" AudioIn on with the codec text; 2 s after a write.
int SetAudioIn(DeviceAPI& api, const std::string& codec);

// "camera" AudioIn on (its volume to 10 when it was off) with AudInCodec "g711_64" (type 2) or
// "g726_32" (type 3), the three written together; `waitSeconds` after a write. 3 for another
// type, nothing written.
int SetAudioInVolume(DeviceAPI& api, int audioType, int waitSeconds, const std::string& volume = "10");
// Motion window 1 ("Od99") over the whole JPEG picture: the capability's JPEG resolution that
// holds the width of "camera" JpImageSize; nothing when window 1 is on already. No resolution
// for the width: RET_CAMAPI_FAIL and no window.
int SetJpegMotionWindow(DeviceAPI& api, const std::list<std::string>& jpegResos);
// The "Od99" thresholds (all three to `threshold`) and minimum object size class of `size`,
// a negative one left as read; written whole, changed or not.
int SetOd99Params(DeviceAPI& api, int threshold, int size, int timeout = 10, int replyBytes = 8192);

}  // namespace sony
