// The DE driver's encoder settings of one stream: codec, resolution, frame rate, key-frame
// interval, quality or constant bit rate, read in one request and written in one.
#include "deviceapi/camapi/acti/actideapi.h"
#include "deviceapi/camapi/acti/actidepage.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {

const kit::ValueMap kActiDeEncoder{{VDO_TYPE_H264, "H264"}, {VDO_TYPE_H265, "H265"}, {VDO_TYPE_MJPEG, "MJPEG"}};
const kit::ValueMap kActiDeQuality =
    kit::ValueMap::Texts({{"1", "LOW"}, {"2", "LOW"}, {"3", "MIDDLE"}, {"4", "MIDDLE"}, {"5", "HIGH"}});
const kit::ValueMap kActiDeMjpegQuality =
    kit::ValueMap::Texts({{"1", "20"}, {"2", "40"}, {"3", "60"}, {"4", "80"}, {"5", "100"}});
const kit::ValueMap kActiDeVbrCeiling =
    kit::ValueMap::Texts({{"1", "128K"}, {"2", "1M"}, {"3", "3M"}, {"4", "6M"}, {"5", "12M"}});
const kit::ValueMap kActiDeBitrate{{28, "28K"},     {56, "56K"},   {128, "128K"},  {256, "256K"},  {384, "384K"},
                                   {500, "500K"},   {750, "750K"}, {1000, "1M"},   {1200, "1.2M"}, {1500, "1.5M"},
                                   {2000, "2M"},    {2500, "2.5M"}, {3000, "3M"},  {3500, "3.5M"}, {4000, "4M"},
                                   {4500, "4.5M"},  {5000, "5M"},  {5500, "5.5M"}, {6000, "6M"},   {7000, "7M"},
                                   {8000, "8M"},    {9000, "9M"},  {10000, "10M"}, {11000, "11M"}, {12000, "12M"}};

// The camera's resolution text: the first "X" written as "x".
std::string ActiDeResoText(std::string reso)
{
    const size_t x = reso.find('X');
    if (x != std::string::npos) {
        reso[x] = 'x';
    }
    return reso;
}

// Replaces the value when it differs; true when it did.
bool ActiDeTake(std::map<std::string, std::string>& values, const std::string& key, const std::string& wanted)
{
    std::string& current = values[key];
    if (current == wanted) {
        return false;
    }
    current = wanted;
    return true;
}

}  // namespace

int ACTiAPI_DE::SetStmParams(STM_ELEMENT& ele, int stmNo)
{
    const bool blForceGop = m_DevCap.IsApiSpecified("FORCE_GOP_LENGTH");
    const bool blVbrMax = m_DevCap.IsApiSpecified("SET_VBR_MAX_BITRATE");
    const bool blMjpeg = ele.VdoType == VDO_TYPE_MJPEG;
    const std::string qualityKey = ele.VdoType == VDO_TYPE_H265 ? "VIDEO_H265_QUALITY" : "VIDEO_H264_QUALITY";

    actide::Pairs selector;
    if (IsVideoServer()) {
        selector = {{"CHANNEL", m_Channel}, {"STREAM", std::to_string(stmNo)}};
    } else {
        selector = {{"CHANNEL", std::to_string(stmNo)}};
    }
    kit::QueryBuilder selectorQuery(",");
    for (const auto& kv : selector) {
        selectorQuery.Add(kv.first, kv.second);
    }
    const std::string readPath = selectorQuery.AppendTo(actide::kEncoderPath);

    std::map<std::string, std::string> values{{"VIDEO_ENCODER", ""},   {"VIDEO_RESOLUTION", ""},
                                              {"VIDEO_FPS_NUM", ""},   {"VIDEO_MJPEG_QUALITY", ""},
                                              {qualityKey, ""},        {"VIDEO_MAX_BITRATE", ""}};
    if (blVbrMax) {
        values["VBR_MAX_BITRATE"];
    }
    if (!blMjpeg) {
        values["VIDEO_GOP_LENGTH"];
        if (!blForceGop) {
            values["VIDEO_GOP"];
        }
    }
    int ret = actide::ReadKeys(*this, readPath, values);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get params (%d)\n", ret);
        return ret;
    }

    bool blChanged = false;
    blChanged |= ActiDeTake(values, "VIDEO_ENCODER", kActiDeEncoder.ToCam(ele.VdoType));
    blChanged |= ActiDeTake(values, "VIDEO_RESOLUTION", ActiDeResoText(ele.Reso));
    blChanged |= ActiDeTake(values, "VIDEO_FPS_NUM", ele.Fps);
    int interval = m_KeyFrameInterval;
    if (!blMjpeg) {
        if (interval >= 1) {
            blChanged |= ActiDeTake(values, "VIDEO_GOP_LENGTH", std::to_string(interval));
        } else if (blForceGop) {
            interval = 1;
            blChanged |= ActiDeTake(values, "VIDEO_GOP_LENGTH", "1");
        } else {
            blChanged |= ActiDeTake(values, "VIDEO_GOP", "0");
        }
    }
    if (ele.BitrateCtrl == 2) {
        blChanged |= ActiDeTake(values, qualityKey, "NONE");
        // A bit rate the camera has no text for empties the key: counted as changed, left out.
        blChanged |= ActiDeTake(values, "VIDEO_MAX_BITRATE", kActiDeBitrate.ToCam(ele.Cbr));
    } else {
        if (blVbrMax) {
            blChanged |= ActiDeTake(values, "VBR_MAX_BITRATE", kActiDeVbrCeiling.TextToCam(ele.Quality));
        }
        blChanged |= ActiDeTake(values, "VIDEO_MJPEG_QUALITY", kActiDeMjpegQuality.TextToCam(ele.Quality));
        blChanged |= ActiDeTake(values, qualityKey, kActiDeQuality.TextToCam(ele.Quality));
    }
    if (!blChanged) {
        return 0;
    }

    actide::Pairs pairs = selector;
    pairs.emplace_back("VIDEO_ENCODER", values["VIDEO_ENCODER"]);
    pairs.emplace_back("VIDEO_RESOLUTION", values["VIDEO_RESOLUTION"]);
    pairs.emplace_back("VIDEO_FPS_NUM", values["VIDEO_FPS_NUM"]);
    if (!blForceGop && !blMjpeg) {
        pairs.emplace_back("VIDEO_GOP", values["VIDEO_GOP"]);
    }
    pairs.emplace_back(qualityKey, values[qualityKey]);
    pairs.emplace_back("VIDEO_MAX_BITRATE", values["VIDEO_MAX_BITRATE"]);
    if (blVbrMax) {
        pairs.emplace_back("VBR_MAX_BITRATE", values["VBR_MAX_BITRATE"]);
    }
    pairs.emplace_back("VIDEO_MJPEG_QUALITY", values["VIDEO_MJPEG_QUALITY"]);
    if (!blMjpeg && interval > 0) {
        pairs.emplace_back("VIDEO_GOP_LENGTH", values["VIDEO_GOP_LENGTH"]);
    }
    ret = SetParamsVecByPath(actide::kEncoderPath, pairs);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to Set Profile Params [%d]\n", ret);
        return ret;
    }
    kit::WaitAfterChange(5)();
    return 0;
}
