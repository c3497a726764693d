// NIPCA generation 4: motion and audio detection, microphone and audio codec.
#include "deviceapi/camapi/dlink/dlinknipcav4api.h"

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/retcamapi.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

std::string Nipca4AudioCodec(const DeviceCap& cap, int audioType)
{
    switch (audioType) {
    case 2:
        return cap.IsApiSpecified("G711_V1") ? "MU-LAW" : "G.711";
    case 3:
        return "G.726";
    case 4:
        return "AAC";
    case 5:
        return "AMR";
    default:
        return "";
    }
}

std::string Nipca4AdSensitivity(const DeviceCap& cap, const std::string& level)
{
    if (!cap.IsApiSpecified("AD_SEN_LIST")) {
        return level;
    }
    // The camera lists sensitivities in steps of ten.
    const int v = TextToInt(level);
    return itos((v + 9) / 10 * 10);
}

}  // namespace

int DLinkNIPCAAPI_V4::SetMotion(int /*sensitivity*/)
{
    dlink::Pairs cur{{"enable", ""}};
    const int ret = dlink::ReadKeys(*this, dlink::kMotionPage, cur, false);
    if (ret != 0) {
        return ret;
    }
    if (cur["enable"] != "no") {
        return 0;
    }
    return SetParams(dlink::kMotionPage, {{"enable", "yes"}, {"mbmask", std::string(128, 'F')}});
}

int DLinkNIPCAAPI_V4::SetMDParam(const std::map<int, std::string>& params)
{
    if (params.count(1) == 0 || params.count(2) == 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int sensitivity = TextToInt(params.at(1));
    const int percentage = TextToInt(params.at(2));
    dlink::Pairs cur{{"sensitivity", ""}, {"percentage", ""}};
    int ret = dlink::ReadKeys(*this, dlink::kMotionPage, cur, false);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = false;
    if (percentage > 0 && !cur["percentage"].empty() && cur["percentage"] != itos(percentage)) {
        cur["percentage"] = itos(percentage);
        blChanged = true;
    } else {
        cur.erase("percentage");
    }
    blChanged |= dlink::SetIfDiffers(cur, "sensitivity", itos(sensitivity));
    if (!blChanged) {
        return 0;
    }
    ret = SetParams(dlink::kMotionPage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set md params failed.\n");
    }
    return ret;
}

int DLinkNIPCAAPI_V4::SetAudioDet()
{
    dlink::Pairs cur{{"enable", ""}, {"sensitivity", ""}};
    int ret = dlink::ReadKeys(*this, dlink::kAudioDetPage, cur, false);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get ad params failed. [%d]\n", ret);
        return ret;
    }
    if (cur["enable"] == "yes") {
        return 0;
    }
    cur["enable"] = "yes";
    ret = SetParams(dlink::kAudioDetPage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set ad params failed. [%d]\n", ret);
    }
    return ret;
}

int DLinkNIPCAAPI_V4::SetADParam(const std::map<int, std::string>& params)
{
    if (params.count(5) == 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    dlink::Pairs cur{{"enable", ""}, {"sensitivity", ""}};
    int ret = dlink::ReadKeys(*this, dlink::kAudioDetPage, cur, false);
    if (ret != 0) {
        return ret;
    }
    if (!dlink::SetIfDiffers(cur, "sensitivity", Nipca4AdSensitivity(m_DevCap, params.at(5)))) {
        return 0;
    }
    ret = SetParams(dlink::kAudioDetPage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set ad params failed.\n");
    }
    return ret;
}

int DLinkNIPCAAPI_V4::SetAudio(int setting)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    dlink::Pairs mic{{"enable", ""}};
    int ret = dlink::ReadKeys(*this, dlink::kMicPage, mic, false);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get mic params failed, %d.\n", ret);
        return ret;
    }
    if (mic["enable"] != "yes") {
        ret = SetParam(dlink::kMicPage, "enable", "yes");
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Set audio enable failed, %d.\n", ret);
            return ret;
        }
    }
    dlink::Pairs cur{{"codec", ""}};
    ret = dlink::ReadKeys(*this, dlink::kAudioProfilePage, cur, false);
    if (ret != 0) {
        return ret;
    }
    const std::string wanted = Nipca4AudioCodec(m_DevCap, setting);
    if (cur["codec"] == wanted) {
        return 0;
    }
    ret = SetParams(dlink::kAudioPage, {{"codec", wanted}, {"profileid", "1"}});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set audio failed.\n");
        return ret;
    }
    kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    if (m_DevCap.IsApiSpecified("REBOOT_AFTER_SETTING")) {
        RebootAndWait();
    }
    return 0;
}
