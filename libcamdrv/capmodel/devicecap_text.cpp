// Text forms of capability values for the capability table and the capability file writer.
#include "capmodel/devicecap.h"
#include "utils/dputils.h"

#include <vector>

std::string DeviceCap::GetVdoTypeText() const
{
    const std::pair<const char*, const std::string*> codecs[] = {
        {"mjpeg", &m_strMjpeg}, {"mxpeg", &m_strMxpeg},         {"mpeg4", &m_strMpeg4},         {"h264", &m_strH264},
        {"smart_264", &m_strSmart264}, {"h265", &m_strH265}, {"smart_265", &m_strSmart265}};
    std::list<std::string> words;
    for (const auto& c : codecs) {
        if (!c.second->empty()) {
            words.push_back(c.first);
        }
    }
    return StrList2String(words, ",");
}

std::string GenDetCapCell(const std::string& strDetValue, const std::string& strParamValue)
{
    std::string cell = strDetValue.empty() ? "-" : "yes";
    if (!strParamValue.empty()) {
        cell += "(" + strParamValue + ")";
    }
    return cell;
}

std::string StreamCap::GetMaxFps() const
{
    std::string maxFps = "0";
    for (const auto& kv : m_mapFps) {
        const std::list<std::string> fps = String2StrList(kv.second, " ,");
        if (!fps.empty() && CapStr2Int(maxFps) < CapStr2Int(fps.back())) {
            maxFps = fps.back();
        }
    }
    return maxFps;
}

std::string StreamCap::GetPTZCapText() const
{
    static const char* const kWords[LENS_AXIS_COUNT] = {"pan", "tilt", "zoom", "focus", "iris", "home", "abs ptz", "auto focus"};
    std::list<std::string> words;
    for (int i = 0; i < LENS_AXIS_COUNT; ++i) {
        if (m_LensTypes[i] != LENS_CAP_NONE) {
            words.push_back(kWords[i]);
        }
    }
    if (m_PTZSpeedMax > 0) {
        words.push_back("ptz speed: " + itos(m_PTZSpeedMax));
    }
    if (!m_strZoomSpeedRange.empty()) {
        words.push_back("zoom speed: " + m_strZoomSpeedRange);
    }
    return StrList2String(words, ",");
}

namespace {

using CapTable = std::vector<std::vector<std::string>>;

const char* YesOrDash(bool blYes)
{
    return blYes ? "yes" : "-";
}

std::string PositiveOrDash(int value)
{
    return value > 0 ? itos(value) : "-";
}

// One titled block of the capability table.
std::string CapTableBlock(const char* title, const CapTable& rows)
{
    static const std::string kSeparator = std::string(42, '-') + "\n";
    std::string markdown;
    convertToMarkdownTable(rows, markdown);
    return kSeparator + title + "\n" + kSeparator + markdown;
}

// What the streams of a capability add up to for the table.
struct StreamSummary {
    std::string strMaxReso = "0x0";
    std::string strMaxFps = "0";
    unsigned int bitrateMask = 0;
    std::string strLens;
};

StreamSummary SummarizeStreams(const std::list<StreamCap>& streams)
{
    StreamSummary sum;
    for (const StreamCap& stmCap : streams) {
        const StreamCap* stm = &stmCap;
        if (stm->GetPTZCap() != 0) {
            std::list<std::string> selectors;
            for (const std::string& sel : {stm->GetVideoMode(), stm->GetChannel(), stm->GetFov()}) {
                if (!sel.empty()) {
                    selectors.push_back(sel);
                }
            }
            if (!sum.strLens.empty()) {
                sum.strLens += "<br>";
            }
            sum.strLens += StrList2String(selectors, ",") + ": " + stm->GetPTZCapText();
        }
        const std::string reso = stm->GetMaxReso();
        if (ResoCmp(sum.strMaxReso, reso) < 0) {
            sum.strMaxReso = reso;
        }
        const std::string fps = stm->GetMaxFps();
        if (CapStr2Int(sum.strMaxFps) < CapStr2Int(fps)) {
            sum.strMaxFps = fps;
        }
        sum.bitrateMask |= stm->GetAllBitrateCtrlCap();
    }
    return sum;
}

std::string BitrateModeText(unsigned int mask)
{
    std::list<std::string> modes;
    if (mask & 0x1) {
        modes.push_back("vbr");
    }
    if (mask & 0x2) {
        modes.push_back("cbr");
    }
    if (mask & 0x4) {
        modes.push_back("smart");
    }
    return StrList2String(modes, ",");
}

std::string NativeDewarpText(int type)
{
    static const char* const kTypes[] = {"fov", "video_channel", "channel_fov", "videomode_channel", "videomode_fov"};
    return (type >= 1 && type <= 5) ? kTypes[type - 1] : "";
}

} // namespace

std::string GenCamCapTable(const DeviceCap& cap)
{
    const StreamSummary sum = SummarizeStreams(cap.m_StmCapList);

    std::string firmware = cap.m_strFirmware;
    if (firmware.empty()) {
        const std::list<std::string> list = cap.GetFirmwareList();
        firmware = list.empty() ? cap.m_strFirmwareVersion : list.front();
    }
    int streams = cap.m_MultiStreams;
    if (streams == 0) {
        streams = cap.IsFeatureSup(0) ? 3 : 2;
    }
    const std::string multiStreams = itos(streams) + (cap.GetResoIndependentCap() != 0 ? "(independent)" : "");
    std::string gopValue;
    if (!cap.m_strKeyFrameIntervalUnit.empty()) {
        gopValue = cap.m_strKeyFrameIntervalUnit + "," +
                   (cap.m_strKeyFrameIntervalList.empty() ? cap.m_strKeyFrameIntervalRange
                                                          : cap.m_strKeyFrameIntervalList);
    }
    bool blFisheye = false;
    for (const StreamCap& stm : cap.m_StmCapList) {
        blFisheye = blFisheye || !stm.GetFisheyeText().empty();
    }
    const int diCnt = cap.m_DIOCnt > 0 ? cap.m_DIOCnt : cap.m_DICnt;
    const int doCnt = cap.m_DIOCnt > 0 ? cap.m_DIOCnt : cap.m_DOCnt;

    const CapTable integration = {
        {"api", "api", cap.m_strApi},
        {"Firmware", "Firmware", firmware},
        {"RTSP Protocal", "RTSP Protocal", cap.m_strRtspProtocol},
        {"Camera Search", "Camera Search", "unknown"},
        {"Video Codec", "Video Codec", cap.GetVdoTypeText()},
        {"Audio", "Codec", cap.m_strAudioFormat},
        {"Audio", "Output", StrList2String(cap.m_AudioOutFormats, ",")},
        {"Codec Optimization", "Codec Optimization", cap.m_strCodecOptimization},
        {"Security", "https", YesOrDash(cap.m_blHttpsConnection)},
        {"Security", "srtp", cap.m_strSrtpSupport},
        {"Video Mode", "Video Mode", cap.m_strVideoModeList},
        {"Channel List", "Channel List", cap.m_strChannelList == "1" ? "" : cap.m_strChannelList},
        {"FOV", "FOV", cap.m_strFieldOfView},
        {"TvStandard", "TvStandard", YesOrDash(cap.m_blTvStandard)},
        {"Multi Streams", "Multi Streams", multiStreams},
        {"Mobile Stream Support", "Mobile Stream Support", YesOrDash(cap.IsFeatureSup(0))},
        {"GOP", "Support", YesOrDash(!cap.m_strKeyFrameIntervalUnit.empty())},
        {"GOP", "Value", gopValue},
        {"GOP", "Setting Method", "unknown"},
        {"GOP", "Dynamic GOP", YesOrDash(cap.m_blDynamicKeyFrame)},
        {"Max Resolution", "Max Resolution", sum.strMaxReso},
        {"Max FPS", "Max FPS", sum.strMaxFps},
        {"Dynamic FPS", "Dynamic FPS", YesOrDash(cap.m_blDynamicFps)},
        {"Bitrate Mode", "Bitrate Mode", BitrateModeText(sum.bitrateMask)},
        {"Edge Recording", "Edge Recording", YesOrDash(cap.IsEdgeStorageSup())},
        {"DI", "Number", PositiveOrDash(diCnt)},
        {"DI", "Set normal", YesOrDash(cap.IsFeatureSup(5))},
        {"DI", "Per DI Detect", YesOrDash(cap.IsFeatureSup(7))},
        {"DO", "Number", PositiveOrDash(doCnt)},
        {"DO", "Set normal", YesOrDash(cap.IsFeatureSup(6))},
        {"Event Detection", "Motion", GenDetCapCell(cap.m_strMotion, cap.m_strMotionParam)},
        {"Event Detection", "Tampering", GenDetCapCell(cap.m_strTamperDetect, cap.m_strTamperDetectParam)},
        {"Event Detection", "Audio", GenDetCapCell(cap.m_strAudioDetect, cap.m_strAudioDetectParam)},
        {"Event Detection", "PIR", GenDetCapCell(cap.m_strPir, cap.m_strPirDetectParam)},
        {"Event Detection", "Application", cap.m_strApplication},
        {"Fisheye", "OW dewarping", YesOrDash(blFisheye)},
        {"Fisheye", "Native dewarping", NativeDewarpText(cap.GetNativeDewarpType())},
        {"Lens Control", "Pan", cap.m_strPan},
        {"Lens Control", "Tilt", cap.m_strTilt},
        {"Lens Control", "Zoom", cap.m_strZoom},
        {"Lens Control", "PT Speed", YesOrDash(!cap.m_strPTZSpeedConfig.empty())},
        {"Lens Control", "Zoom Speed", YesOrDash(!cap.m_strZoomSpeedRange.empty())},
        {"Lens Control", "Home", cap.m_strHome},
        {"Lens Control", "Abs PTZ", YesOrDash(cap.m_blAbsPTZ)},
        {"Lens Control", "Iris", cap.m_strIris},
        {"Lens Control", "Focus", cap.m_strFocus},
        {"Lens Control", "Auto Focus", YesOrDash(cap.m_blAutoFocus)},
        {"Lens Control", "Auto Pan", cap.m_strAutoPan},
        {"Lens Control", "Object Tracking", YesOrDash(cap.m_blObjectTracking)},
        {"Lens Control", "Preset", PositiveOrDash(cap.m_PresetCnt)},
        {"Lens Control", "Preset Speed", YesOrDash(!cap.m_strPresetSpeedRange.empty())},
        {"Lens Control", "Video Mode/Channel/FOV", sum.strLens},
        {"External Function", "LED", YesOrDash(cap.IsFeatureSup(18))},
        {"External Function", "Wiper", YesOrDash(cap.IsFeatureSup(17))},
    };
    std::string text = CapTableBlock("Integration Cap", integration);

    if (cap.m_blCamParamSup) {
        const CapTable optimization = {
            {"NTP", YesOrDash(!cap.m_strNtpServer.empty())},
            {"Sync Time", YesOrDash(cap.m_blForceSyncTime)},
            {"OSD", YesOrDash(cap.m_blOsdTimestamp)},
            {"Exposure", cap.m_strExposureControl},
            {"Day/Night", cap.m_strExposureMode},
            {"Mirror", YesOrDash(cap.m_blVideoMirror)},
            {"Flip", YesOrDash(cap.m_blVideoFlip)},
            {"Rotate", cap.m_strVideoRotation},
            {"Restart", YesOrDash(cap.m_ForceRestartTime > 0)},
        };
        text += CapTableBlock("Optimization Cap", optimization);
    }
    if (cap.GetIntercomCap() != 0) {
        const CapTable intercom = {
            {"Doorbell", itos(cap.m_Doorbell)},
            {"Relay", cap.m_strRelay},
            {"Access Duration", YesOrDash(cap.IsFeatureSup(20))},
        };
        text += CapTableBlock("Intercom Cap", intercom);
    }
    return text;
}
