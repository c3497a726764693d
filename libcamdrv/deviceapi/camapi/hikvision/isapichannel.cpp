// Channel addressing: streaming-channel ids, image and video-input channels, and the RTSP and
// snapshot paths the recorder asks for.
#include <libxml/tree.h>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/camapi/hikvision/isapipaths.h"
#include "deviceapi/kit/streampath.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"
#include "utils/textint.h"

namespace {

struct ViewRow {
    const char* view;
    int plain;
};

// Native dewarp type video_channel: the channel text names the view.
const kit::ValueMap kFixedViews{
    {1, "Original View"}, {2, "Panorama"}, {2, "Panorama(Wall)"}, {3, "PTZ 1"}, {4, "PTZ 2"}, {5, "PTZ 3"},
};

struct DisplayModeRow {
    const char* mode;
    std::vector<ViewRow> views;
};

const DisplayModeRow kDisplayModes[] = {
    {"Fisheye View", {{"Original View", 1}}},
    {"180 Panorama View", {{"Panorama", 1}, {"Panorama(Wall)", 1}}},
    {"Panorama View", {{"Panorama", 1}}},
    {"4 PTZ", {{"PTZ 1", 1}, {"PTZ 2", 2}, {"PTZ 3", 3}, {"PTZ 4", 4}}},
    {"Fisheye + 3PTZ", {{"Original View", 1}, {"PTZ 1", 2}, {"PTZ 2", 3}, {"PTZ 3", 4}}},
    {"Fisheye + Panorama + 3PTZ",
     {{"Original View", 1}, {"Panorama", 2}, {"Panorama(Wall)", 2}, {"PTZ 1", 3}, {"PTZ 2", 4}, {"PTZ 3", 5}}},
    {"4 PTZ Fusion", {{"Quad View", 1}, {"Original View", 1}}},
    {"180 Dual Panorama", {{"Panorama 1", 1}, {"Panorama 2", 2}}},
};

enum { kDewarpNone = 0, kDewarpVideoChannel = 2, kDewarpChannelFov = 3, kDewarpVideoModeChannel = 4 };

// The view's index in the display mode, 1 when either is not in the table; with the full flag
// the index, "0" and the stream number (at least 1) read as one number.
int DisplayModeViewCH(const std::string& mode, const std::string& view, int stm, bool blFull)
{
    std::map<std::string, int> views;
    GetDewarpViewMap(mode, views);
    const auto it = views.find(view);
    const int index = it == views.end() ? 1 : it->second;
    return blFull ? TextToInt(std::to_string(index) + "0" + std::to_string(stm < 1 ? 1 : stm)) : index;
}

// The RTSP path of a stream: "10" and the stream number on a camera of plain ids, the full
// streaming-channel id (GetIsapiCH) otherwise.
const kit::StreamPathRow kIsapiStreamPaths[] = {{0, 0, "/Streaming/channels/10%d"}, {0, 0, "/Streaming/channels/%d"}};
const char* const kIsapiRtspPortKey = "StreamingChannel/Transport/rtspPortNo";

// The port of the RTSP entry of the admin access list, read as XML rather than searched in the
// text; "" when the list has none.
std::string IsapiLastChildText(_xmlNode* parent, const char* name)
{
    const std::vector<_xmlNode*> found = kit::XmlChildren(parent, name);
    return found.empty() ? "" : kit::XmlText(found.back());
}

std::string IsapiRtspAccessPort(_xmlDoc* doc)
{
    for (_xmlNode* entry : kit::XmlFindAnywhere(doc, "AdminAccessProtocol")) {
        const std::string protocol = IsapiLastChildText(entry, "protocol");
        const std::string portNo = IsapiLastChildText(entry, "portNo");
        if (protocol == "RTSP" && !portNo.empty()) {
            return portNo;
        }
    }
    return "";
}

}  // namespace

void GetDewarpViewMap(const std::string& displayMode, std::map<std::string, int>& views)
{
    for (const DisplayModeRow& row : kDisplayModes) {
        if (displayMode == row.mode) {
            for (const ViewRow& v : row.views) {
                views[v.view] = v.plain;
            }
        }
    }
}

int HIKVISIONV3API::GetIsapiCH(const std::string& videoMode, const std::string& fov, int stm, bool blFull)
{
    switch (m_DevCap.GetNativeDewarpType()) {
        case kDewarpVideoChannel:
            return GetVideoChannelViewCH(blFull);
        case kDewarpVideoModeChannel:
            return GetVideoModeViewCH(videoMode, stm, blFull);
        case kDewarpChannelFov:
            return GetChannelFovViewCH(fov, stm, blFull);
        default:
            break;
    }
    if (IsMultiChannelCam() || m_DevCap.IsApiSpecified("FULL_STM_NUM")) {
        return GetFullStmNo(stm, blFull);
    }
    return TextToInt(m_Channel);
}

bool HIKVISIONV3API::IsMultiChannelCam()
{
    return (m_DevCap.IsApiSpecified("PANORAMIC_CAM") || m_DevCap.IsApiSpecified("MULTI_CHANNELS")) &&
           m_DevCap.GetChannelList().size() > 1;
}

int HIKVISIONV3API::GetFullStmNo(int stm, bool blFull)
{
    return blFull ? TextToInt(m_Channel + "0" + std::to_string(stm)) : TextToInt(m_Channel);
}

int HIKVISIONV3API::GetVideoChannelViewCH(bool blFull)
{
    const int plain = kFixedViews.ToRec(m_Channel, 0);
    return blFull && plain != 0 ? plain * 100 + 1 : plain;
}

int HIKVISIONV3API::GetChannelFovViewCH(const std::string& fov, int stm, bool blFull)
{
    return DisplayModeViewCH(m_Channel, fov, stm, blFull);
}

int HIKVISIONV3API::GetVideoModeViewCH(const std::string& videoMode, int stm, bool blFull)
{
    return DisplayModeViewCH(videoMode, m_Channel, stm, blFull);
}

int HIKVISIONV3API::GetStmId(const std::string& videoMode, const std::string& fov, int stm)
{
    if (m_DevCap.GetNativeDewarpType() != kDewarpNone || IsMultiChannelCam() ||
        m_DevCap.IsApiSpecified("FULL_STM_NUM")) {
        return GetIsapiCH(videoMode, fov, stm, true);
    }
    return stm;
}

std::string HIKVISIONV3API::GetImageChannelPath()
{
    int ch = 1;
    if ((IsMultiChannelCam() && !m_DevCap.IsApiSpecified("CH2_NO_TV_STD")) || m_DevCap.IsApiSpecified("FULL_STM_NUM")) {
        ch = GetIsapiCH(m_VideoMode, m_Fov, m_LiveStm.StmNo, false);
    }
    return "/ISAPI/Image/channels/" + std::to_string(ch);
}

std::string HIKVISIONV3API::GetVideoInputCH()
{
    return IsMultiChannelCam() ? std::to_string(GetIsapiCH(m_VideoMode, m_Fov, m_LiveStm.StmNo, false)) : "1";
}

std::string HIKVISIONV3API::GetVideoInputChannelPath()
{
    return "/ISAPI/System/Video/inputs/channels/" + GetVideoInputCH();
}

int HIKVISIONV3API::GetStmPathPort(std::string& path, int& port, int stm)
{
    const bool blPlainIds = m_DevCap.GetNativeDewarpType() == kDewarpNone && !IsMultiChannelCam() &&
                            !m_DevCap.IsApiSpecified("FULL_STM_NUM");
    path = blPlainIds ? kit::StreamPathOf(*this, kIsapiStreamPaths[0], stm)
                      : kit::StreamPathOf(*this, kIsapiStreamPaths[1], GetIsapiCH(m_VideoMode, m_Fov, stm, true));
    std::string portText;
    if (m_DevCap.IsApiSpecified("MEDIA_PORT_BY_CURL_REQ")) {
        if (GetParam("/ISAPI" + path, kIsapiRtspPortKey, portText) != 0) {
            portText = "554";
        }
        port = TextToInt(portText);
        return 0;
    }
    kit::XmlDocEdit access(*this, "/ISAPI/Security/adminAccesses");
    const int getRet = access.Read(10, !m_DevCap.IsApiSpecified("DIGEST_AUTH"));
    if (getRet == 0) {
        portText = IsapiRtspAccessPort(access.Doc());
    }
    if (portText.empty()) {
        const int ret = GetParam(path, kIsapiRtspPortKey, portText);
        if (ret != 0) {
            if (getRet != 0) {
                return ret;
            }
            portText = "554";  // the list has no RTSP entry and the channel names no port
        }
    }
    port = TextToInt(portText);
    return 0;
}

int HIKVISIONV3API::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo);
}

int HIKVISIONV3API::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo);
}

int HIKVISIONV3API::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}

int HIKVISIONV3API::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    if (m_DevCap.IsApiSpecified("SNAPSHOT_FROM_STM")) {
        (void)GetStmPathPort(path, port, 1);
        shotType = 4;
        return 0;
    }
    const std::string id = std::to_string(GetIsapiCH(m_VideoMode, m_Fov, m_LiveStm.StmNo, true));
    if (m_DevCap.IsApiSpecified("SNAPSHOT_WITHOUT_RESO")) {
        path = std::string(isapipath::kStreamingChannels) + id + "/picture";
    } else if (m_DevCap.IsApiSpecified("SNAPSHOT_WITH_ONVIF")) {
        path = "/onvif-http/snapshot?Profile_" + id;
    } else {
        path = std::string(isapipath::kStreamingChannels) + id +
               "/picture?videoResolutionWidth=1280&videoResolutionHeight=720";
    }
    port = m_Port;
    shotType = 3;
    return 0;
}
