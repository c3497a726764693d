// The parameter CGIs, pages and fixed texts that several Vivotek drivers and jobs share.
#pragma once

namespace vivopath {

// Reads named parameters: "?" and the names joined by "&" (a group name lists the group).
inline constexpr char kGetParam[] = "/cgi-bin/admin/getparam.cgi";
// Writes parameters: "?" and name=value pairs joined by "&"; the camera echoes name='value'.
inline constexpr char kSetParam[] = "/cgi-bin/admin/setparam.cgi";
// The probe the drivers send to learn whether the camera speaks HTTP/1.1 with Digest.
inline constexpr char kHostnameProbe[] = "/cgi-bin/admin/getparam.cgi?system_hostname";
// Motion window values of the older cameras (cam, p1 object size, t1 sensitivity).
inline constexpr char kSetMd[] = "/cgi-bin/admin/setmd.cgi";
// Digital output switching.
inline constexpr char kSetDo[] = "/cgi-bin/dido/setdo.cgi";
// Preset pages: the older cameras' admin page and the operator page of later firmware; recall
// and moves of each.
inline constexpr char kAdminPreset[] = "/cgi-bin/admin/preset.cgi";
inline constexpr char kOperatorPreset[] = "/cgi-bin/operator/preset.cgi";
inline constexpr char kRecall[] = "/cgi-bin/recall.cgi";
inline constexpr char kViewerRecall[] = "/cgi-bin/viewer/recall.cgi";
inline constexpr char kCamCtrl[] = "/cgi-bin/camctrl.cgi";
inline constexpr char kViewerCamCtrl[] = "/cgi-bin/viewer/camctrl.cgi";
// Snapshots.
inline constexpr char kVideoJpg[] = "/cgi-bin/video.jpg";
inline constexpr char kViewerVideoJpg[] = "/cgi-bin/viewer/video.jpg";
// The user agent the event detectors send to Vivotek cameras.
inline constexpr char kUserAgent[] = "DIZAzIdodiv";
// The line separator and line end of a getparam reply (name='value').
inline constexpr char kParamSep[] = "=";
inline constexpr char kParamLineEnd[] = "\n";

}  // namespace vivopath
