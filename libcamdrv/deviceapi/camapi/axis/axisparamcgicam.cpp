// The parameter-CGI AXIS drivers: camera parameters (time source, mirror, rotation, text
// overlay, exposure, day/night), read, compared and written in one update.
#include "deviceapi/camapi/axis/axisparamcgi.h"

#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"

namespace axispc {

namespace {

const char* const kNasTimeServer = "Ostwatch Suite";

const kit::ValueMap kPcRotations{{0, "0"}, {1, "90"}, {2, "180"}, {3, "270"}};
const kit::ValueMap kPcExposureControls{{0, "auto"}, {1, "flickerfree50"}, {2, "flickerfree60"}, {3, "hold"}};
// The IR cut filter words: generation-3 cameras say "on" and "off", the video servers "yes" and "no".
const kit::ValueMap kPcIrCutV3{{0, "auto"}, {1, "on"}, {2, "off"}};
const kit::ValueMap kPcIrCutServer{{0, "auto"}, {1, "yes"}, {2, "no"}};

const char* PcYesNo(bool blOn)
{
    return blOn ? "yes" : "no";
}

// The keys of one call that differ from the camera, sent together at the end.
struct PcPending {
    std::map<std::string, std::string> changes;

    void Want(const std::string& key, const std::string& current, const std::string& wanted)
    {
        if (!wanted.empty() && current != wanted) {
            changes[key] = wanted;
        }
    }
};

int PcTime(const Drv& d, const DevParamProfile& profile, PcPending& pending)
{
    const bool disable = profile.NtpServer == "disable";
    std::string server;
    if (!disable) {
        server = d.api.GetCamParamNtpServer(profile.NtpServer);
        if (server.empty() && profile.NtpServer == kNasTimeServer) {
            // Without this NAS's address the camera would sync to nothing: nothing changes.
            DRVLOG_AS(d.source, LOG_LEVEL_INFO, "Failed to get ow ip.\n");
            return RET_CAMAPI_FAIL;
        }
    }
    const std::string source = "root.Time.SyncSource";
    const std::string ntp = "root.Time.NTP.Server";
    const std::string dhcp = "root.Time.ObtainFromDHCP";
    std::map<std::string, std::string> current{{source, ""}, {ntp, ""}, {dhcp, ""}};
    std::set<std::string> listed;
    const int ret = GetParams(d, "Time", current, &listed);
    if (ret != 0) {
        return ret;
    }
    if (listed.count(source)) {
        pending.Want(source, current[source], disable ? "None" : "NTP");
    }
    if (disable) {
        return 0;
    }
    if (listed.count(dhcp) && current[dhcp] == "yes") {
        pending.Want(dhcp, current[dhcp], "no");
    }
    if (listed.count(ntp)) {
        pending.Want(ntp, current[ntp], server);
    }
    return 0;
}

int PcOverlay(const Drv& d, const std::string& n, const DevParamProfile& profile, PcPending& pending)
{
    const std::string k = "root.Image.I" + n + ".Text.";
    const std::pair<std::string, uint32_t> items[] = {
        {k + "DateEnabled", 0x1}, {k + "ClockEnabled", 0x2}, {k + "TextEnabled", 0x4}};
    std::map<std::string, std::string> current{{k + "Position", ""}};
    for (const auto& item : items) {
        current[item.first];
    }
    std::set<std::string> listed;
    const int ret = GetParams(d, "Image.I" + n, current, &listed);
    if (ret != 0) {
        return ret;
    }
    for (const auto& item : items) {
        if (listed.count(item.first)) {
            const bool on = profile.OsdEnabled && (profile.OsdItems & item.second) != 0;
            pending.Want(item.first, current[item.first], PcYesNo(on));
        }
    }
    if (profile.OsdEnabled && listed.count(k + "Position")) {
        const char* position = profile.OsdPosition == 0 ? "top" : profile.OsdPosition == 1 ? "bottom" : "";
        pending.Want(k + "Position", current[k + "Position"], position);
    }
    return 0;
}

int PcExposure(const Drv& d, const std::string& sensor, const DevParamProfile& profile, PcPending& pending)
{
    const std::string key = sensor + ".Sensor.Exposure";
    std::string current;
    int ret = GetParam(d, key, current);
    if (ret != 0) {
        return ret;
    }
    const std::string wanted = kPcExposureControls.ToCam(profile.ExposureControl);
    if (wanted.empty() || current == wanted) {
        return 0;
    }
    if (profile.ExposureControl == 3) {
        // A held exposure needs the DC iris off first.
        const std::string iris = sensor + ".DCIris.Enabled";
        std::string enabled;
        if (GetParam(d, iris, enabled) == 0 && enabled == "yes" && (ret = SetParam(d, iris, "no")) != 0) {
            return ret;
        }
    }
    pending.Want(key, current, wanted);
    return 0;
}

void PcDayNight(const Drv& d, const std::string& sensor, const std::string& ptz, const DevParamProfile& profile,
                PcPending& pending)
{
    const std::string wanted = (d.gen == kGenV3 ? kPcIrCutV3 : kPcIrCutServer).ToCam(profile.ExposureMode);
    for (const std::string& key : {sensor + ".DayNight.IrCutFilter", ptz + ".IrCutFilter"}) {
        std::string current;
        if (GetParam(d, key, current) == 0) {
            pending.Want(key, current, wanted);
        }
    }
}

}  // namespace

int SetCamParam(const Drv& d, DevParamProfile& profile)
{
    const std::string n = SourceIndex(d);
    const std::string image = "root.Image.I" + n;
    const std::string sensor = "root.ImageSource.I" + n;
    const std::string ptz = "root.PTZ.Various.V" + (d.gen == kGenV3 ? std::string("1") : d.channel);
    const uint32_t mask = profile.ParamMask;
    PcPending pending;
    int ret = 0;
    if ((mask & CAM_PARAM_NTP_SERVER) && (ret = PcTime(d, profile, pending)) != 0) {
        return ret;
    }
    if (mask & CAM_PARAM_MIRROR) {
        std::string current;
        if ((ret = GetParam(d, image + ".Appearance.MirrorEnabled", current)) != 0) {
            return ret;
        }
        pending.Want(image + ".Appearance.MirrorEnabled", current, PcYesNo(profile.Mirror));
    }
    if (!d.cap.GetVideoRotationList().empty()) {
        const bool write = (mask & CAM_PARAM_ROTATION) != 0;
        std::string current;
        ret = GetParam(d, image + ".Appearance.Rotation", current);
        if (ret != 0 && write) {
            return ret;
        }
        // Without the rotation bit the profile takes the camera's rotation; a failed read leaves it.
        if (ret == 0 && current != kPcRotations.ToCam(profile.Rotation)) {
            if (write) {
                pending.Want(image + ".Appearance.Rotation", current, kPcRotations.ToCam(profile.Rotation));
            } else {
                profile.Rotation = kPcRotations.ToRec(current, 0);
            }
        }
    }
    if ((mask & CAM_PARAM_OSD) && (ret = PcOverlay(d, n, profile, pending)) != 0) {
        return ret;
    }
    if ((mask & CAM_PARAM_EXPOSURE_CONTROL) && (ret = PcExposure(d, sensor, profile, pending)) != 0) {
        return ret;
    }
    if (mask & CAM_PARAM_EXPOSURE_MODE) {
        PcDayNight(d, sensor, ptz, profile, pending);
    }
    return pending.changes.empty() ? 0 : SetParams(d, pending.changes);
}

}  // namespace axispc
