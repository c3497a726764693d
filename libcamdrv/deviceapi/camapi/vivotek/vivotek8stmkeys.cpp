// The parameters of one stream, the limits the stream capability puts on them and the camera
// texts of the recorder's values.
#include "capmodel/streamcap.h"
#include "deviceapi/camapi/vivotek/vivotek8api.h"
#include "deviceapi/camapi/vivotek/vivotek8page.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/stmprofile.h"
#include "utils/textint.h"

namespace {

// Codec bits of the capability's codec mask.
const unsigned int kVivo8MaskMpeg4 = 0x2;
const unsigned int kVivo8MaskH264 = 0x4;
const unsigned int kVivo8MaskH265 = 0x10;
// The constant-bitrate bit of a bitrate-control mask.
const unsigned int kVivo8CbrBit = 0x2;

const kit::ValueMap kVivo8Codecs = {{VDO_TYPE_MJPEG, "mjpeg"}, {VDO_TYPE_MPEG4, "mpeg4"}, {VDO_TYPE_H264, "h264"},
                                    {VDO_TYPE_H265, "h265"}};
const kit::ValueMap kVivo8DewarpModes = kit::ValueMap::Texts({{"Original View", "1O"},
                                                              {"Original Fisheye View", "1O"},
                                                              {"Panoramic View", "1P"},
                                                              {"Two Panoramic Views", "2P"},
                                                              {"Regional View", "1R"},
                                                              {"Four Regional Views", "4R"}});

}  // namespace

bool Vivotek8API::IsCodecToSet(int vdoType, int codec) const
{
    return !m_DevCap.IsApiSpecified("SET_CONFIGURED_CODEC_ONLY") || codec == vdoType;
}

bool Vivotek8API::IsMjpegCbrSup(const std::string& fov, int tvStandard, int stmNo) const
{
    StreamCap* cap = m_DevCap.GetStmCap(tvStandard, fov, stmNo, "", 0, "");
    return cap != nullptr && (cap->GetBitrateCtrlCap(VDO_TYPE_MJPEG) & kVivo8CbrBit) != 0;
}

void Vivotek8API::AddStmParamKeys(std::map<std::string, std::string>& names, const std::string& fov,
                                  int tvStandard, int vdoType, int stmNo) const
{
    const std::string p = GetParamPrefix("videoin", stmNo, true);
    auto add = [&names, &p](std::initializer_list<const char*> suffixes) {
        for (const char* suffix : suffixes) {
            names[p + suffix] = "";
        }
    };
    if (m_DevCap.IsApiSpecified("MAX_VIEWING_WIN")) {
        const std::string r = GetParamPrefix("roi", stmNo, true);
        names[r + "_home"] = "";
        names[r + "_size"] = "";
    }
    const int dewarp = m_DevCap.GetNativeDewarpType();
    if (dewarp == 3 || dewarp == 5 || (stmNo == 1 && m_DevCap.IsApiSpecified("DEWARP_STM1"))) {
        add({"_fisheyedewarpmode"});
    }
    add({"_codectype", "_resolution"});
    if (m_DevCap.IsApiSpecified("STEREO_CAM")) {
        add({"_streamtype"});
    }
    const bool custom = m_DevCap.IsApiSpecified("CUSTOMIZED_QUALITY");
    // MJPEG names are read whatever the codec mask says.
    if (IsCodecToSet(vdoType, VDO_TYPE_MJPEG)) {
        add({"_mjpeg_maxframe", "_mjpeg_quant", "_mjpeg_bitrate"});
        if (custom) {
            add({"_mjpeg_qvalue"});
        }
        if (IsMjpegCbrSup(fov, tvStandard, stmNo)) {
            add({"_mjpeg_ratecontrolmode"});
        }
    }
    const unsigned int mask = m_DevCap.GetVdoTypeCap();
    if ((mask & kVivo8MaskMpeg4) != 0 && IsCodecToSet(vdoType, VDO_TYPE_MPEG4)) {
        add({"_mpeg4_maxframe", "_mpeg4_ratecontrolmode", "_mpeg4_quant", "_mpeg4_intraperiod", "_mpeg4_bitrate"});
    }
    if ((mask & kVivo8MaskH264) != 0 && IsCodecToSet(vdoType, VDO_TYPE_H264)) {
        add({"_h264_maxframe", "_h264_ratecontrolmode", "_h264_quant", "_h264_intraperiod", "_h264_bitrate"});
        if (custom) {
            add({"_h264_qvalue"});
        }
        add({"_h264_smartstream2_enable", "_h264_dintraperiod_enable", "_smartfps_enable"});
    }
    if ((mask & kVivo8MaskH265) != 0 && IsCodecToSet(vdoType, VDO_TYPE_H265)) {
        add({"_h265_maxframe", "_h265_ratecontrolmode", "_h265_quant", "_h265_intraperiod", "_h265_bitrate",
             "_h265_smartstream2_enable", "_h265_dintraperiod_enable", "_smartfps_enable"});
    }
}

std::string Vivotek8API::GetRealMjpegFps(const STM_ELEMENT& element) const
{
    StreamCap* cap = m_DevCap.GetStmCap(element.TvStandard, element.Fov, element.StmNo, "", 0, "");
    if (cap == nullptr) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_INFO, "Failed to get stream cap.\n");
        return element.Fps;
    }
    const std::list<int> fpsList = cap->GetFpsList(VDO_TYPE_MJPEG, element.Reso);
    if (!fpsList.empty() && fpsList.back() < TextToInt(element.Fps)) {
        return std::to_string(fpsList.back());
    }
    return element.Fps;
}

std::string Vivotek8API::GetViewWinMaxReso(int tvStandard, const std::string& fov, int vdoType, int stmNo) const
{
    if (m_DevCap.IsApiSpecified("VIEWWIN_BY_STM1_MJPEG")) {
        vdoType = VDO_TYPE_MJPEG;
        stmNo = 1;
    }
    StreamCap* cap = m_DevCap.GetStmCap(tvStandard, fov, stmNo, "", 0, "");
    if (cap == nullptr) {
        return "";
    }
    const std::list<std::string> resos = cap->GetResoList(vdoType);
    return resos.empty() ? "" : resos.back();
}

std::string Vivotek8API::QualityToQuant(const std::string& quality) const
{
    if (m_DevCap.IsApiSpecified("CUSTOMIZED_QUALITY")) {
        return "99";
    }
    return quality.size() == 1 && quality[0] >= '1' && quality[0] <= '5' ? quality : "";
}

std::string Vivotek8API::CodecTypeText(int vdoType)
{
    return kVivo8Codecs.ToCam(vdoType);
}

std::string Vivotek8API::OnOffToNumText(const std::string& text)
{
    return text == "off" ? "0" : text == "on" ? "1" : "";
}

std::string Vivotek8API::HourToTimeText(int hour)
{
    return (hour <= 9 ? "0" : "") + std::to_string(hour) + ":00";
}

std::string Vivotek8API::TimeFormatText(int flags)
{
    const bool date = (flags & 1) != 0;
    const bool time = (flags & 2) != 0;
    return date && time ? "dateandtime" : date ? "date" : time ? "time" : "";
}

std::string Vivotek8API::GetDewarpModeValue(const std::string& channel, const std::string& fov) const
{
    return kVivo8DewarpModes.TextToCam(m_DevCap.GetNativeDewarpView(channel, fov));
}
