// Tampering detection (one armed region over the whole normalised frame) and the alarm inputs
// (each input's schedule and trigger).
#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"

namespace {

const char* const kWidth = "TamperDetection/normalizedScreenSize/normalizedScreenWidth";
const char* const kHeight = "TamperDetection/normalizedScreenSize/normalizedScreenHeight";
const char* const kRegion = "TamperDetection/TamperDetectionRegionList/TamperDetectionRegion";
const char* const kInputSchedules = "/ISAPI/Event/schedules/inputs/";

// Whether the camera's tamper document already holds what the body would write: detection on,
// one region, on, with the sensitivity and the corners of the whole frame.
bool TamperStands(const kit::XmlDocEdit& doc, bool blV2, const std::string& w, const std::string& h,
                  const std::string& sens)
{
    std::string value;
    const auto is = [&doc, &value](const std::string& key, const std::string& wanted) {
        value.clear();
        return doc.Get(key, value) && value == wanted;
    };
    if (!is("TamperDetection/enabled", "true") || kit::XmlFindAbsolute(doc.Doc(), kRegion).size() != 1 ||
        !is(std::string(kRegion) + "/enabled", "true") || !is(std::string(kRegion) + "/sensitivityLevel", sens)) {
        return false;
    }
    if (blV2 && (!is(kWidth, w) || !is(kHeight, h) || !is("TamperDetection/tampersensitivityLevel", sens))) {
        return false;
    }
    const std::vector<_xmlNode*> xs =
        kit::XmlFindAbsolute(doc.Doc(), std::string(kRegion) + "/RegionCoordinatesList/RegionCoordinates/positionX");
    const std::vector<_xmlNode*> ys =
        kit::XmlFindAbsolute(doc.Doc(), std::string(kRegion) + "/RegionCoordinatesList/RegionCoordinates/positionY");
    const std::string wantedX[] = {"0", w, w, "0"};
    const std::string wantedY[] = {"0", "0", h, h};
    if (xs.size() != 4 || ys.size() != 4) {
        return false;
    }
    for (size_t k = 0; k < 4; ++k) {
        if (kit::XmlText(xs[k]) != wantedX[k] || kit::XmlText(ys[k]) != wantedY[k]) {
            return false;
        }
    }
    return true;
}

}  // namespace

int HIKVISIONV3API::SetTamperingDet()
{
    const bool blV2 = m_DevCap.IsApiSpecified("TD_SENS_V2");
    const std::string low = blV2 ? "30" : "0";
    const std::string standard = blV2 ? "90" : "50";
    const std::string input = GetVideoInputID();
    const std::string trigger = "Tamper-" + input;
    if (!IsEventChannel()) {
        return 0;
    }
    kit::XmlDocEdit doc(*this, GetVideoInputChannelPath() + "/tamperDetection");
    int ret = doc.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
        return ret;
    }
    std::string w;
    std::string h;
    std::string sens;
    doc.Get(kWidth, w);
    doc.Get(kHeight, h);
    doc.Get(std::string(kRegion) + "/sensitivityLevel", sens);
    if (w.empty() || h.empty()) {
        w = "704";
        h = m_TvStandard == 2 ? "576" : "480";
    }
    if (sens.empty() || sens == low) {
        sens = standard;
    }
    // A document that already stands is not written again.
    if (!TamperStands(doc, m_DevCap.IsApiSpecified("TD_SET_RIGION_V2"), w, h, sens)) {
        const std::string body = GetTDRegionStr(w, h, sens);
        if (body.empty()) {
            HIKLOG(LOG_LEVEL_INFO, "XML doc generate error!\n");
            return RET_CAMAPI_RESPONSE_ERROR;
        }
        if ((ret = SetParamStr(doc.Path(), body)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
        }
    }
    std::string schedule = "/ISAPI/Event/schedules/tamperDetections";
    if (m_DevCap.GetMultilensCnt() >= 1) {
        schedule += "/" + input;
    }
    const int sret = SetScheduleUnlessValid(schedule, [this] { return GetTDScheduleStr(); });
    if (sret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set TD schedule failed %d\n", sret);
        // The document's failure, when there was one, stays the result.
        ret = ret != 0 ? ret : sret;
    }
    const int tret = SetEventTriggerNotification(trigger, true, false);
    if (tret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SetEventTriggerNotification [%s] failed %d\n", trigger.c_str(), tret);
    }
    return ret;
}

int HIKVISIONV3API::SetAlarm()
{
    const int count = m_DevCap.GetDICnt();
    int result = 0;
    for (int n = 1; n <= count; ++n) {
        if (!IsValidSchedule(kInputSchedules + std::to_string(n))) {
            const int ret = SetDISchedule(n);
            if (ret != 0) {
                HIKLOG(LOG_LEVEL_INFO, "Set DI %d schedule failed %d\n", n, ret);
                result = result != 0 ? result : ret;
            }
        }
        const std::string trigger = "IO-" + std::to_string(n);
        const int ret = SetEventTriggerNotification(trigger, true, false);
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_INFO, "SetEventTriggerNotification [%s] failed %d\n", trigger.c_str(), ret);
            // Every input is armed; the first failure is the result.
            result = result != 0 ? result : ret;
        }
    }
    return result;
}

int HIKVISIONV3API::SetDISchedule(int input)
{
    const std::string n = std::to_string(input);
    const std::string path = kInputSchedules + n;
    std::string body = GetDIScheduleStr("IO_IN" + n, n);
    if (body.empty()) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if (SetParamStr(path, body) == 0) {
        return 0;
    }
    // The camera keeps the schedule under an id of its own.
    std::string id;
    int ret = GetParam(path, "Schedule/id", id);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get DI %d schedule failed %d\n", input, ret);
        return ret;
    }
    body = GetDIScheduleStr(id, n);
    ret = body.empty() ? RET_CAMAPI_RESPONSE_ERROR : SetParamStr(path, body);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set DI %d schedule failed %d\n", input, ret);
    }
    return ret;
}
