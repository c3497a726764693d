// The group-4 driver's camera parameters (time source and NTP server, rotation, IR mode,
// overlay) and its fisheye mount and view members.
#include <string>

#include "deviceapi/camapi/levelone/levelonegr4api.h"
#include "deviceapi/camapi/levelone/levelonegr4log.h"
#include "deviceapi/camapi/levelone/levelonegr4page.h"
#include "deviceapi/camapi/levelone/levelonepaths.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {

const char kGr4CamParamList[] = "/cgi-bin/admin/param.cgi?action=list&group=Time&group=Image&group=IR";
const char kGr4FisheyeList[] = "/cgi-bin/admin/param.cgi?action=list&group=Fisheye";
const char kGr4ClockwiseMode[] = "90 degree clockwise";
const char kGr4CounterclockwiseMode[] = "90 degree counterclockwise";

const kit::ValueMap kGr4IrModes{{0, "auto"}, {1, "manualoff"}, {2, "manualon"}};
const kit::ValueMap kGr4Corners{{2, "topleft"}, {3, "topright"}, {4, "bottomleft"}, {5, "bottomright"}};
const kit::ValueMap kGr4Locations{{0, "ceiling"}, {1, "wall"}};

// The overlay corner's name, turned with the video mode.
std::string Gr4OsdPositionText(int code, const std::string& videoMode)
{
    if (videoMode == kGr4ClockwiseMode) {
        code = RotateCornerPos(code, true);
    } else if (videoMode == kGr4CounterclockwiseMode) {
        code = RotateCornerPos(code, false);
    }
    return kGr4Corners.ToCam(code);
}

std::string Gr4FisheyeCorrectionText(const std::string& fov)
{
    const bool blOriginal = fov.find("Original View") != std::string::npos;
    const bool blMega = fov.find("4 Mega") != std::string::npos || fov.find("3 Mega") != std::string::npos;
    return blOriginal && !blMega ? "back" : "front";
}

}  // namespace

std::string LevelOneGr4API::GetRotationValue(const DevParamProfile& profile, const std::string& current) const
{
    bool blMirror = current == "rotate" || current == "mirror";
    bool blFlip = current == "rotate" || current == "flip";
    if (profile.ParamMask & CAM_PARAM_MIRROR) {
        blMirror = profile.Mirror;
    }
    if (profile.ParamMask & CAM_PARAM_FLIP) {
        blFlip = profile.Flip;
    }
    return blMirror && blFlip ? "rotate" : blFlip ? "flip" : blMirror ? "mirror" : "0";
}

int LevelOneGr4API::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    const bool blModeRotation = !m_DevCap.GetVideoModeList().empty() && !m_VideoMode.empty();
    const bool blRotation = blModeRotation || (mask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP));
    if (!(mask & (CAM_PARAM_NTP_SERVER | CAM_PARAM_EXPOSURE_MODE | CAM_PARAM_OSD)) && !blRotation) {
        return 0;
    }
    // A server the recorder names goes into the query as one value; "&" would end it.
    std::string server;
    if ((mask & CAM_PARAM_NTP_SERVER) && profile.NtpServer != "disable") {
        server = GetCamParamNtpServer(profile);
        if (server == "0.0.0.0") {
            server.clear();
        }
        if (server.find('&') != std::string::npos) {
            return RET_CAMAPI_INVALID_PARAM;
        }
        if (server.empty() && profile.NtpServer == "Ostwatch Suite") {
            // No address of this NAS for the camera: nothing to point its clock at.
            L1GR4LOG(LOG_LEVEL_INFO, "No NTP server address for the camera.\n");
            return RET_CAMAPI_FAIL;
        }
    }
    // Every name is read with "root." whatever the capability says, and written bare.
    kit::ParamEdit edit(*this, levelone::Gr4EditPage(kGr4CamParamList, m_DevCap.GetUrlUnencodedChars()));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    const int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    auto want = [&edit](const std::string& key, const std::string& value) { edit.Want("root." + key, value); };
    if (mask & CAM_PARAM_NTP_SERVER) {
        if (profile.NtpServer != "disable") {
            want("Time.SynSource", "NTP");
            if (!server.empty()) {
                want("Time.NTP.Server", server);
            }
        } else {
            want("Time.SynSource", "None");
        }
    }
    if (blRotation) {
        const std::string now = levelone::Gr4Now(edit, "root.Image.I0.Appearance.Rotation");
        const std::string value = m_VideoMode == kGr4ClockwiseMode          ? "clockwise"
                                  : m_VideoMode == kGr4CounterclockwiseMode ? "counterclockwise"
                                                                            : GetRotationValue(profile, now);
        if (value != now && m_VdoType == VDO_TYPE_MJPEG && blModeRotation) {
            // An MJPEG stream turns through the video control CGI.
            if (SendHttpGet("/cgi-bin/videoctrl.cgi?rotate=" + value) != 0) {
                L1GR4LOG(LOG_LEVEL_INFO, "Set video mode failed.\n");
            }
        } else {
            want("Image.I0.Appearance.Rotation", value);
        }
    }
    if (mask & CAM_PARAM_EXPOSURE_MODE) {
        if (kGr4IrModes.HasCode(profile.ExposureMode)) {
            want("IR.Mode", kGr4IrModes.ToCam(profile.ExposureMode));
        } else {
            L1GR4LOG(LOG_LEVEL_INFO, "Unsupported exposure mode. [%d]\n", profile.ExposureMode);
        }
    }
    if (mask & CAM_PARAM_OSD) {
        const uint32_t items = profile.OsdEnabled ? profile.OsdItems : 0;
        const bool blDateTime = (items & 0x3) != 0;
        if (blDateTime) {
            const std::string pos = Gr4OsdPositionText(profile.OsdPosition, m_VideoMode);
            if (!pos.empty()) {
                want("Image.I0.Text.DatePosition", pos);
            }
        }
        if (items & 0x4) {
            // Beside the date the text takes the next corner clockwise.
            const int corner = blDateTime ? RotateCornerPos(profile.OsdPosition, false) : profile.OsdPosition;
            const std::string pos = Gr4OsdPositionText(corner, m_VideoMode);
            if (!pos.empty()) {
                want("Image.I0.Text.StringPosition", pos);
            }
        }
        want("Image.I0.Text.DateEnabled", (items & 0x1) ? "yes" : "no");
        want("Image.I0.Text.ClockEnabled", (items & 0x2) ? "yes" : "no");
        want("Image.I0.Text.TextEnabled", (items & 0x4) ? "yes" : "no");
    }
    return edit.Commit(kit::WaitAfterChange(3));
}

// ---- fisheye ----

std::string LevelOneGr4API::GetFisheyeViewModeText(int mountType, const std::string& fov) const
{
    const bool blV2 = m_DevCap.IsApiSpecified("FISH_EYE_V2");
    auto has = [&fov](const char* word) { return fov.find(word) != std::string::npos; };
    std::string view;
    if (has("Double Panorama")) {
        view = "360,none";
    } else if (has("Panorama And 2PTZ")) {
        view = blV2 ? "180_2ptz,none" : "180_2,none";
    } else if (has("Panorama")) {
        view = "180,none";
    } else if (has("4PTZ")) {
        view = "4ptz,none";
    } else if (has("PTZ")) {
        view = "ptz,none";
    } else {
        const std::string correction = Gr4FisheyeCorrectionText(fov);
        if ((correction == "front" && blV2) || (correction == "back" && IsModelInList("ICF610", "HJT"))) {
            view = "overview,none";
        } else if (mountType == 0) {
            view = "overview,4ptz";
        } else if (mountType == 1) {
            view = "overview,180_2";
        }
    }
    return "none," + view + ",none,none";
}

int LevelOneGr4API::SetMountTypeAndDewarpView(int mountType, const std::string& fov)
{
    kit::ParamEdit edit(*this, levelone::Gr4EditPage(kGr4FisheyeList, m_DevCap.GetUrlUnencodedChars(), true,
                                                     levelone::kGr4PlainUpdate));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = edit.Read();
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, "Get fisheye mount type info failed. %d\n", ret);
        return ret;
    }
    const std::string location = kGr4Locations.ToCam(mountType);
    edit.Want("root.Fisheye.F0.Correction", Gr4FisheyeCorrectionText(fov));
    if (!location.empty()) {
        edit.Want("root.Fisheye.F0.Location", location);  // a mount type without one leaves the camera's
    }
    edit.Want("root.Fisheye.F0.ViewMode", GetFisheyeViewModeText(mountType, fov));
    ret = edit.Commit(kit::WaitAfterChange(10));
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, "Set fisheye mount type info failed. %d\n", ret);
    }
    return ret;
}

int LevelOneGr4API::SetFisheyeViewMode(int mountType, const std::string& fov)
{
    kit::ParamEdit edit(*this, levelone::Gr4EditPage(kGr4FisheyeList, m_DevCap.GetUrlUnencodedChars(), true,
                                                     levelone::kGr4PlainUpdate));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = edit.Read();
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, "Get fisheye view mode info failed. %d\n", ret);
        return ret;
    }
    ret = edit.Want("root.Fisheye.F0.ViewMode", GetFisheyeViewModeText(mountType, fov)).Commit();
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, "Set fisheye view mode info failed. %d\n", ret);
    }
    return ret;
}
