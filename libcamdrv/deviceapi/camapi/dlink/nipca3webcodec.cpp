// NIPCA generation 3 web codec form ("SET_STM_FROM_WEB"): every camera profile in one request.
#include "deviceapi/camapi/dlink/nipca3api.h"
#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/camapi/dlink/nipca3page.h"
#include "deviceapi/camapi/dlink/nipca3values.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"

namespace {

// Sets the form field to the wanted value when the current one differs.
void Nipca3FormWant(DLinkNIPCAAPI_V3::Params& form, const std::string& field, const std::string& wanted,
                    bool& blChanged)
{
    std::string& value = form[field];
    if (value != wanted) {
        value = wanted;
        blChanged = true;
    }
}

}  // namespace

int DLinkNIPCAAPI_V3::GetStmParamsByWeb(int stm, int type, Params& current)
{
    current = {{"codec", ""}, {"resolution", ""}, {"framerate", ""}, {"quality", ""}};
    if (IsBitrateKeyUsed(type)) {
        current["bitrate"] = "";
    }
    if (IsQualModeKeyUsed(type)) {
        current["qualitymode"] = "";
    }
    // The web form goes with the camera's HTTP authentication, not the challenge login.
    std::string reply;
    const int ret = kit::Get(*this, "/config/video.cgi?profileid=" + itos(stm), reply, kit::RequestOptions());
    if (ret != 0) {
        return ret;
    }
    FillKeyVal(reply, current, "\n");
    return 0;
}

bool DLinkNIPCAAPI_V3::FillWebStmParams(const STM_ELEMENT& element, Params& current, Params& form)
{
    const std::string n = "profile" + itos(element.StmNo);
    const int type = element.VdoType;
    bool blChanged = false;
    form[n + "format"] = current["codec"];
    Nipca3FormWant(form, n + "format", GetCodecName(type), blChanged);
    form[n + "resolution"] = current["resolution"];
    Nipca3FormWant(form, n + "resolution", element.Reso, blChanged);
    form[n + "fps"] = current["framerate"];
    Nipca3FormWant(form, n + "fps", element.Fps, blChanged);
    if (IsQualModeKeyUsed(type)) {
        form[n + "qmode"] = nipca3::GetWebQualMode(current["qualitymode"]);
    }
    if (IsBitrateKeyUsed(type)) {
        form[n + "bps"] = nipca3::GetWebBitrate(current["bitrate"]);
    }
    if (element.BitrateCtrl == nipca3::kNipca3CbrCtrl) {
        Nipca3FormWant(form, n + "qmode", "0", blChanged);
        const std::string rate = HasFlag("BITRATE_V2") ? itos(element.Cbr) : nipca3::GetWebBitrate(itos(element.Cbr));
        Nipca3FormWant(form, n + "bps", rate, blChanged);
    } else {
        if (IsQualModeKeyUsed(type)) {
            Nipca3FormWant(form, n + "qmode", "1", blChanged);
        }
        form[n + "quality"] = nipca3::GetWebQuality(current["quality"]);
        const std::string compared = HasFlag("QUALITY_CHECK_V2") ? GetQualityValue(element.Quality)
                                                                  : nipca3::Nipca3QualityText(element.Quality);
        if (form[n + "quality"] != compared) {
            form[n + "quality"] = nipca3::Nipca3WebQualityOfLevel(element.Quality);
            blChanged = true;
        }
    }
    return blChanged;
}

void DLinkNIPCAAPI_V3::KeepWebStmParams(int stm, Params& current, Params& form)
{
    const std::string n = "profile" + itos(stm);
    const int type = nipca3::Nipca3CodecType(current["codec"]);
    form[n + "format"] = current["codec"];
    form[n + "resolution"] = current["resolution"];
    form[n + "fps"] = current["framerate"];
    if (IsQualModeKeyUsed(type)) {
        form[n + "qmode"] = nipca3::GetWebQualMode(current["qualitymode"]);
    }
    if (IsBitrateKeyUsed(type)) {
        form[n + "bps"] = nipca3::GetWebBitrate(current["bitrate"]);
    }
    form[n + "quality"] = nipca3::GetWebQuality(current["quality"]);
}

int DLinkNIPCAAPI_V3::SetStmByWebCgi(const STM_PROFILE& profile)
{
    const STM_ELEMENT rec(0, profile);
    const STM_ELEMENT live(1, profile);
    const STM_ELEMENT mobile(2, profile);
    bool blChanged = false;
    Params form;
    const int n = m_DevCap.GetMultiStmCnt();
    if (n < 1) {
        return 0;
    }
    for (int stm = 1; stm <= n; ++stm) {
        Params current;
        const int ret = GetStmParamsByWeb(stm, profile.VdoType, current);
        if (ret != 0) {
            NIPCA3LOG(LOG_LEVEL_INFO, "Get stm:[%d] params by web failed, %d\n", stm, ret);
            return ret;
        }
        if (stm == rec.StmNo) {
            blChanged = FillWebStmParams(rec, current, form) || blChanged;
        } else if (stm == live.StmNo) {
            blChanged = FillWebStmParams(live, current, form) || blChanged;
        } else if (stm == mobile.StmNo) {
            blChanged = FillWebStmParams(mobile, current, form) || blChanged;
        } else {
            KeepWebStmParams(stm, current, form);
        }
    }
    if (!blChanged) {
        return 0;
    }
    kit::ChangeList pairs(form.begin(), form.end());
    const int ret = kit::Get(*this, nipca3::Nipca3SetUrl("/cgi-bin/setcodec.cgi?videocodec=1", pairs),
                             kit::RequestOptions());
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Set stm params by web failed, %d\n", ret);
        return ret;
    }
    return WaitActivate();
}
