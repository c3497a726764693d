// NIPCA generation 3 stream parameters: one recorder stream against one camera video profile,
// in the encodings the camera's model expects.
#include <list>

#include "deviceapi/camapi/dlink/nipca3api.h"
#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/camapi/dlink/nipca3values.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char* const kNipca3QualityFlags[] = {"QUALITY_V2", "QUALITY_V3", "QUALITY_V4", "QUALITY_V5", "QUALITY_V6"};

// Replaces the value with the wanted one when they differ.
void Nipca3Want(DLinkNIPCAAPI_V3::Params& params, const std::string& key, const std::string& wanted, bool& blChanged)
{
    std::string& value = params[key];
    if (value != wanted) {
        value = wanted;
        blChanged = true;
    }
}

}  // namespace

bool DLinkNIPCAAPI_V3::IsBitrateKeyUsed(int type)
{
    return !(type == VDO_TYPE_MJPEG && HasFlag("MJPEG_SKIP_BITRATE"));
}

bool DLinkNIPCAAPI_V3::IsQualModeKeyUsed(int type)
{
    return !(type == VDO_TYPE_MJPEG && HasFlag("MJPEG_SKIP_QUALMODE"));
}

std::string DLinkNIPCAAPI_V3::GetCodecName(int type)
{
    switch (type) {
        case VDO_TYPE_MJPEG:
            return "MJPEG";
        case VDO_TYPE_MPEG4:
            return "MPEG4";
        case VDO_TYPE_H264:
            return HasFlag("H264_CODEC_NAME_V2") ? "H264" : "H.264";
        case VDO_TYPE_H265:
            return "H265";
        default:
            return "";
    }
}

std::string DLinkNIPCAAPI_V3::GetQualityValue(const std::string& level)
{
    for (const char* flag : kNipca3QualityFlags) {
        if (HasFlag(flag)) {
            return nipca3::Nipca3QualityValue(flag, level);
        }
    }
    return nipca3::Nipca3QualityValue("", level);
}

std::string DLinkNIPCAAPI_V3::GetGopText(const STM_ELEMENT& element, bool& blUsed)
{
    bool blList = false;
    const std::list<int> cap = m_DevCap.GetKeyFrameIntervalCap(blList);
    blUsed = !cap.empty() && cap.front() != -1;
    if (!blUsed) {
        return "";
    }
    const int upper = cap.back();
    if (HasFlag("SET_GOP_BY_FPS")) {
        if (m_KeyFrameInterval < 0 || m_KeyFrameInterval > upper) {
            return element.Fps;
        }
        return itos(static_cast<long long>(TextToInt(element.Fps)) * m_KeyFrameInterval);
    }
    std::string gop = m_KeyFrameInterval < 0 ? element.Fps : itos(m_KeyFrameInterval);
    if (TextToInt(gop) > upper) {
        gop = itos(upper);
    }
    return gop;
}

int DLinkNIPCAAPI_V3::GetAndFillStmParams(const STM_ELEMENT& element, int id, Params& params, bool& blChanged)
{
    const int type = element.VdoType;
    const bool blBitrate = IsBitrateKeyUsed(type);
    const bool blQualMode = IsQualModeKeyUsed(type);
    bool blGop = false;
    const std::string gop = GetGopText(element, blGop);

    params.clear();
    for (const char* key : {"codec", "resolution", "viewwindow", "framerate"}) {
        params[key] = "";
    }
    if (blBitrate) {
        params["bitrate"] = "";
    }
    if (blQualMode) {
        params["qualitymode"] = "";
    }
    if (blGop) {
        params["goplength"] = "";
    }
    params["quality"] = "";
    const int ret = GetParams("/config/video.cgi?profileid=" + itos(id), params);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Get params failed, %d\n", ret);
        return ret;
    }
    Nipca3Want(params, "codec", GetCodecName(type), blChanged);
    Nipca3Want(params, "resolution", element.Reso, blChanged);
    if (!params["viewwindow"].empty()) {
        Nipca3Want(params, "viewwindow", element.Reso, blChanged);
    }
    if (blGop) {
        Nipca3Want(params, "goplength", gop, blChanged);
    }
    Nipca3Want(params, "framerate", element.Fps, blChanged);
    if (element.BitrateCtrl == nipca3::kNipca3CbrCtrl) {
        Nipca3Want(params, "qualitymode", "CBR", blChanged);
        // An unlisted rate stays out of the write (the camera keeps its rate).
        const std::string rate = HasFlag("BITRATE_V2") ? itos(element.Cbr) : nipca3::Nipca3PageBitrate(element.Cbr);
        Nipca3Want(params, "bitrate", rate, blChanged);
    } else {
        if (blQualMode) {
            Nipca3Want(params, "qualitymode", "Fixquality", blChanged);
        }
        const std::string compared = HasFlag("QUALITY_CHECK_V2") ? GetQualityValue(element.Quality)
                                                                  : nipca3::Nipca3QualityText(element.Quality);
        if (params["quality"] != compared) {
            params["quality"] = HasFlag("QUALITY_SET_TEXT") ? nipca3::Nipca3QualityText(element.Quality)
                                                            : GetQualityValue(element.Quality);
            blChanged = true;
        }
    }
    return 0;
}

int DLinkNIPCAAPI_V3::SetCbrParamsByWeb(int id, Params& params)
{
    const auto it = params.find("bitrate");
    const int ret = SetParam("/config/configd.cgi?action=update", "Image.I0.RateControl" + itos(id) + ".TargetBitrate",
                             it == params.end() ? "" : it->second);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Set params failed, %d\n", ret);
    }
    return ret;
}
