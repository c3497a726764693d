// Third-generation Edimax driver: construction, the factory row, group reads, the connection
// test, the stream, detection and snapshot paths, and the value texts.
#include "deviceapi/camapi/edimax/edimaxv3api.h"

#include "deviceapi/camapi/edimax/edimaxv3page.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"
#include "utils/textint.h"

OW_DRIVER(edimaxv3, EDIMAXAPI_V3, NewCommonForm);

EDIMAXAPI_V3::EDIMAXAPI_V3(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

EDIMAXAPI_V3::~EDIMAXAPI_V3() = default;

std::string EDIMAXAPI_V3::ChannelIndex() const
{
    return std::to_string(TextToInt(m_Channel) - 1);
}

int EDIMAXAPI_V3::GetGroupParams(const std::string& group, CurrentMap& current, bool blChannel)
{
    edimax3::XmlGroupPage page(group);
    int ret = page.Read(*this, {});
    if (ret != 0) {
        return ret;
    }
    const std::string channel = blChannel ? ChannelIndex() : "";
    for (auto& entry : current) {
        std::string value;
        if (!page.TextAt(edimax3::GroupXPath(group, entry.first, channel), value)) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
        entry.second = value;
    }
    return 0;
}

int EDIMAXAPI_V3::GetVideoParams(CurrentMap& current)
{
    edimax3::XmlGroupPage page("Video");
    int ret = page.Read(*this, {});
    if (ret != 0) {
        return ret;
    }
    const std::string prefix =
        m_DevCap.IsApiSpecified("MULTI_CHANNEL") ? "//Video[@dev='cam" + ChannelIndex() + "']" : "";
    for (auto& entry : current) {
        const std::vector<std::string> parts = String2StrVector(entry.first, "/");
        std::string xpath;
        if (parts.size() == 3) {
            xpath = prefix + "//" + parts[0] + "[@id='" + parts[1] + "']//" + parts[2];
        } else if (parts.size() == 1) {
            xpath = "//" + entry.first;
        }
        std::string value;
        if (!page.TextAt(xpath, value)) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
        entry.second = value;
    }
    return 0;
}

int EDIMAXAPI_V3::TestConn()
{
    return kit::Get(*this, edimax3::ListPath("MD1.Config"));
}

int EDIMAXAPI_V3::GetRtspPathPortByCodec(const std::string& codec, std::string& path, int& port)
{
    std::string pathKey = "RTSP/rtsp" + codec + "Path";
    if (m_DevCap.IsApiSpecified("NEED_SET_RESO")) {
        pathKey += "[@id='profile0']";
    }
    CurrentMap current{{"RTSP/rtspPort", ""}, {pathKey, ""}};
    int ret = GetGroupParams("RTSP", current, false);
    if (ret != 0) {
        return ret;
    }
    path = "/" + current[pathKey] + ".sdp";
    port = TextToInt(current["RTSP/rtspPort"]);
    return 0;
}

int EDIMAXAPI_V3::GetRtspPathPortByProfile(const std::string& group, const std::string& element, int index,
                                           std::string& path, int& port)
{
    edimax3::XmlGroupPage page(group);
    int ret = page.Read(*this, {});
    if (ret != 0) {
        return ret;
    }
    std::string value;
    if (!page.TextAt("//" + element + "[@id='profile" + std::to_string(index) + "']", value)) {
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    path = "/" + value + ".sdp";
    if (!page.TextAt("//rtspPort", value)) {
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    port = TextToInt(value);
    return 0;
}

int EDIMAXAPI_V3::GetStreamPathPort(std::string& path, int& port, int stmNo)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        path = "/mjpg/video.mjpg";
        port = m_Port;
        return 0;
    }
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_RTSP) {
        return GetRtspPathPortByCodec("MJPEG", path, port);
    }
    if (m_VdoType == VDO_TYPE_H264 && m_StmType == STM_TYPE_RTSP) {
        return stmNo != 0 ? GetRtspPathPortByProfile("RTSP", "rtspH264Path", stmNo - 1, path, port)
                          : GetRtspPathPortByCodec("H264", path, port);
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

int EDIMAXAPI_V3::GetPathPort(std::string& path, int& port)
{
    return GetStreamPathPort(path, port, m_RecStm.StmNo);
}

int EDIMAXAPI_V3::GetLivePathPort(std::string& path, int& port)
{
    return GetStreamPathPort(path, port, m_LiveStm.StmNo);
}

int EDIMAXAPI_V3::GetMobilePathPort(std::string& path, int& port)
{
    return GetStreamPathPort(path, port, m_MobileStm.StmNo);
}

int EDIMAXAPI_V3::GetDetPathPort(std::string& path, int& port)
{
    path = "/mjpg/video.mjpg";
    port = m_Port;
    return 0;
}

int EDIMAXAPI_V3::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/jpg/image.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

std::string EDIMAXAPI_V3::GetCbrText(int kbps)
{
    const int64_t unit = m_DevCap.IsApiSpecified("CBR_TEXT_V2") ? 1000 : 1024;
    return std::to_string(static_cast<int64_t>(kbps) * unit);
}

std::string EDIMAXAPI_V3::GetQualityText(const std::string& quality)
{
    return std::to_string(TextToInt(quality) - 1);
}

std::string EDIMAXAPI_V3::GetCodecText(int vdoType)
{
    static const kit::ValueMap kCodecs{{VDO_TYPE_MJPEG, "MJPEG"}, {VDO_TYPE_H264, "H264"}};
    return kCodecs.ToCam(vdoType);
}

std::string EDIMAXAPI_V3::GetCbrByStmCap(const std::string& fps, const std::string& reso)
{
    StreamCap* stmCap = m_DevCap.GetStmCap(0, "", 0, "", 0, "");
    if (stmCap == nullptr) {
        return "";
    }
    const int rate = TextToInt(fps);
    for (const CAM_CAP_CBR_INFO& rule : stmCap->GetCbrInfoList(VDO_TYPE_H264, true)) {
        bool blMatch = rule.resos.empty();
        if (!blMatch) {
            bool blReso = false;
            for (const std::string& r : rule.resos) {
                blReso = blReso || r == reso;
            }
            // A rule that names resolutions but no frame rates holds for every frame rate.
            blMatch = blReso && (rule.fpses.empty() ||
                                 (TextToInt(rule.fpses.front()) <= rate && rate <= TextToInt(rule.fpses.back())));
        }
        if (blMatch) {
            return rule.bitrates.empty() ? "" : rule.bitrates.front();
        }
    }
    return "";
}
