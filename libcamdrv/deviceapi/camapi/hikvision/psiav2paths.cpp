// HIKVISIONV2API: camera stream, streaming-channel and view numbers, the stream and snapshot
// paths.
#include "commonutils.h"
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace {

const char* const kPsia2Channels = "/Streaming/channels/";
const char* const kPsia2RtspPort = "StreamingChannel/Transport/rtspPortNo";
const int kPsia2VideoServer = 2;
const int kPsia2ViewChannels = 2;  // native dewarp type: views are video channels

// View name: streaming-channel id (the plain id is that divided by 100).
const kit::ValueMap kPsia2Views = kit::ValueMap::Texts({{"Original View", "101"}, {"Panorama", "201"},
    {"Panorama(Wall)", "201"}, {"PTZ 1", "301"}, {"PTZ 2", "401"}, {"PTZ 3", "501"}});

// Stream path prefix of a codec.
const kit::ValueMap kPsia2PathCodec = kit::ValueMap::Texts({{"1", "/mjpeg/ch"}, {"2", "/mpeg4/ch"}, {"3", "/h264/ch"}});

}  // namespace

int HIKVISIONV2API::GetCamStreamIndex(int vdoType, const std::string& reso) const
{
    if (vdoType == VDO_TYPE_MJPEG) {
        return 2;
    }
    if (vdoType != VDO_TYPE_MPEG4 && vdoType != VDO_TYPE_H264) {
        return 0;
    }
    if (m_DevCap.IsApiSpecified("H264_MAIN_INDEX")) {
        return 1;
    }
    const std::string width = DPCommonUtils::GetResoWidthStr(reso);
    return width == "320" || width == "352" || width == "704" ? 2 : 1;
}

int HIKVISIONV2API::GetChannelIdByView(const std::string& text, bool blStreaming) const
{
    if (m_DevCap.GetNativeDewarpType() != kPsia2ViewChannels) {
        return TextToInt(text);
    }
    const int id = TextToInt(kPsia2Views.TextToCam(text, "0"));
    return blStreaming ? id : id / 100;
}

std::string HIKVISIONV2API::GetStreamingChannelId(int stmNo) const
{
    return m_Channel + "0" + std::to_string(stmNo);
}

int HIKVISIONV2API::PathNumberOfStream(int which) const
{
    if (m_DevCap.GetNativeDewarpType() == kPsia2ViewChannels) {
        return GetChannelIdByView(m_Channel, true);
    }
    const STM_SETTING& stm = which == 0 ? m_RecStm : which == 1 ? m_LiveStm : m_MobileStm;
    return stm.StmNo > 0 ? stm.StmNo : GetCamStreamIndex(m_VdoType, stm.Reso);
}

int HIKVISIONV2API::GetVideoServerRtspPathPort(std::string& path, int& port, int stmNo)
{
    path = kPsia2Channels + GetStreamingChannelId(stmNo);
    std::string text;
    port = GetParam(path, kPsia2RtspPort, text) == 0 ? TextToInt(text) : 554;
    return 0;
}

int HIKVISIONV2API::GetRtspPathPort(std::string& path, int& port, int number)
{
    if (m_DevCap.GetCamType() == kPsia2VideoServer) {
        return GetVideoServerRtspPathPort(path, port, number);
    }
    const std::string prefix = kPsia2PathCodec.TextToCam(std::to_string(m_VdoType));
    if (prefix.empty()) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const bool blViews = m_DevCap.GetNativeDewarpType() == kPsia2ViewChannels;
    const bool blMain = number == 1 || (blViews && m_VdoType != VDO_TYPE_MPEG4);
    path = prefix + std::to_string(blViews ? number / 100 : number) + (blMain ? "/main/av_stream" : "/sub/av_stream");
    std::string text;
    const int ret = GetParam(kPsia2Channels + std::to_string(number), kPsia2RtspPort, text);
    if (ret == 0) {
        port = TextToInt(text);
    }
    return ret;
}

int HIKVISIONV2API::GetPathPort(std::string& path, int& port)
{
    return GetRtspPathPort(path, port, PathNumberOfStream(0));
}

int HIKVISIONV2API::GetLivePathPort(std::string& path, int& port)
{
    return GetRtspPathPort(path, port, PathNumberOfStream(1));
}

int HIKVISIONV2API::GetMobilePathPort(std::string& path, int& port)
{
    return GetRtspPathPort(path, port, PathNumberOfStream(2));
}

int HIKVISIONV2API::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = kPsia2Channels +
           (m_DevCap.GetCamType() == kPsia2VideoServer ? m_Channel : std::to_string(GetChannelIdByView(m_Channel, true))) +
           "/picture";
    if (m_DevCap.IsApiSpecified("SNAPSHOT_WITH_RESO")) {
        path += "?videoResolutionWidth=1280&videoResolutionHeight=960";
    } else if (m_DevCap.IsApiSpecified("SNAPSHOT_WITH_RESO_2")) {
        path += "?videoResolutionWidth=960&videoResolutionHeight=576";
    }
    port = m_Port;
    shotType = 1;
    return 0;
}
