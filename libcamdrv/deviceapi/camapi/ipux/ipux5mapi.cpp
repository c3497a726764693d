// The IPUX 5-megapixel driver: the class, its stream profile and its paths.
#include "ipux5mapi.h"

#include "commonutils.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "ipuxgroups.h"
#include "utils/textint.h"

OW_DRIVER(ipux5m, IPux5MAPI, NewCommonForm);

namespace {

struct Ipux5mCodec {
    int vdoType;
    const char* group;
    const char* mode;
    const char* hardwareKey;
};
const Ipux5mCodec kIpux5mCodecs[] = {{VDO_TYPE_MPEG4, "Image.MPEG4", "mpeg4", "MPEG4"},
                                     {VDO_TYPE_H264, "Image.H264", "h264", "H.264"},
                                     {VDO_TYPE_MJPEG, "Image.MJPEG", "mjpeg", "MJPEG"}};

// The camera's "Resolution" read back, and the code its resolution CGI takes.
const kit::ValueMap kIpux5mResoRead = kit::ValueMap::Texts(
    {{"176x144", "13"}, {"320x240", "1"}, {"640x480", "0"}, {"720x480", "3"}, {"1280x720", "5"},
     {"1280x960", "16"}, {"1280x1024", "20"}, {"1920x1080", "17"}, {"2048x1536", "19"}, {"2592x1920", "22"}});
const kit::ValueMap kIpux5mResoSet = kit::ValueMap::Texts(
    {{"176x144", "8"}, {"320x240", "7"}, {"640x480", "6"}, {"720x480", "5"}, {"1280x720", "4"},
     {"1280x960", "3"}, {"1280x1024", "2"}, {"1920x1080", "1"}, {"2048x1536", "0"}, {"2592x1472", "9"},
     {"2592x1920", "10"}});
// Frame-rate codes: at 2048x1536 on the models with the high-resolution rates, and otherwise.
const kit::ValueMap kIpux5mFpsHigh = kit::ValueMap::Texts({{"1", "8"}, {"2", "7"}, {"3", "6"}, {"5", "5"},
                                                           {"8", "4"}, {"10", "3"}, {"15", "2"}, {"20", "1"},
                                                           {"25", "0"}});
const kit::ValueMap kIpux5mFps = kit::ValueMap::Texts({{"1", "9"}, {"2", "8"}, {"3", "7"}, {"5", "6"}, {"8", "5"},
                                                       {"10", "4"}, {"15", "3"}, {"20", "2"}, {"25", "1"},
                                                       {"30", "0"}});
// Quality: the camera's "Quality" read back, and the rate-control quality.
const kit::ValueMap kIpux5mQualityRead =
    kit::ValueMap::Texts({{"1", "0"}, {"2", "1"}, {"3", "2"}, {"4", "3"}, {"5", "4"}});
const kit::ValueMap kIpux5mQualitySet =
    kit::ValueMap::Texts({{"1", "4"}, {"2", "3"}, {"3", "2"}, {"4", "1"}, {"5", "0"}});

const char kIpux5mRateControl[] = "/cgi/admin/ratecontrol.cgi";

}  // namespace

IPux5MAPI::IPux5MAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                     const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

IPux5MAPI::~IPux5MAPI() = default;

int IPux5MAPI::SetStmProfile(STM_PROFILE& profile)
{
    const kit::RequestOptions streamOptions = kit::RequestOptions().Timeout(IsApiSpecified("LONG_TIMEOUT") ? 60 : 25);
    const Ipux5mCodec* codec = nullptr;
    for (const Ipux5mCodec& c : kIpux5mCodecs) {
        codec = c.vdoType == profile.VdoType ? &c : codec;
    }
    if (codec == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    ipux::ParamMap cam{{"Resolution", ""}, {"Framerate", ""}, {"Quality", ""}, {"Bitrate", ""}, {"Ratecontrol", ""}};
    int ret = ipux::ListGroupParams(*this, codec->group, cam);
    if (ret != 0) {
        return ret;
    }
    const STM_SETTING& rec = profile.RecStm;
    std::string reply;
    bool blResolution = cam["Resolution"] != kIpux5mResoRead.TextToCam(rec.Reso) || cam["Framerate"] != rec.Fps;
    if (!blResolution) {
        // A stream the camera has not switched on yet takes its resolution though unchanged.
        std::string on;
        blResolution = ipux::ListGroupParam(*this, "Hardware", codec->hardwareKey, on) == 0 && on != "1";
    }
    if (blResolution) {
        const bool blHigh = IsApiSpecified("HIGH_RESO_FPS") && rec.Reso == "2048x1536";
        const std::string fps = (blHigh ? kIpux5mFpsHigh : kIpux5mFps).TextToCam(rec.Fps);
        kit::QueryBuilder query;
        query.Add("action", "set").Add("mode", codec->mode).Add("resolution", kIpux5mResoSet.TextToCam(rec.Reso));
        query.Add("framerate", fps);
        if ((ret = kit::Get(*this, query.AppendTo("/cgi/admin/resolution.cgi"), reply, streamOptions)) != 0) {
            return ret;
        }
    }
    const std::string qualityRead = kIpux5mQualityRead.TextToCam(rec.Quality);
    const std::string qualitySet = kIpux5mQualitySet.TextToCam(rec.Quality);
    kit::QueryBuilder rate;
    rate.Add("action", "set");
    if (profile.VdoType == VDO_TYPE_MJPEG) {
        if (DPCommonUtils::GetResoHeight(rec.Reso) > 720) {
            if (qualityRead != cam["Quality"]) {
                rate.Add("mode", "vbr").Add("quality", qualitySet);
            }
        } else {
            ipux::ParamMap write;
            if (qualityRead != cam["Quality"]) {
                write["Quality"] = qualityRead;
            }
            if (cam["Ratecontrol"] != "vbr") {
                write["Ratecontrol"] = "vbr";
            }
            // Nothing to change: no request.
            if (!write.empty() && (ret = ipux::UpdateGroupParams(*this, "Image.MJPEG", write)) != 0) {
                return ret;
            }
            SaveStmProfileParams(profile);
            return 0;
        }
    } else if (rec.BitrateCtrl == 1) {
        if (cam["Ratecontrol"] != "vbr" || qualityRead != cam["Quality"]) {
            rate.Add("mode", "vbr").Add("quality", qualitySet);
        }
    } else if (rec.BitrateCtrl == 2) {
        const std::string bitRate = std::to_string(rec.Cbr);
        if (cam["Ratecontrol"] != "cbr" || bitRate != cam["Bitrate"]) {
            rate.Add("mode", "cbr").Add("bitrate", bitRate);
        }
    }
    if (rate.Str() != "action=set" &&
        (ret = kit::Get(*this, rate.AppendTo(kIpux5mRateControl), reply, streamOptions)) != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}

int IPux5MAPI::GetPathPort(std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        path = "cgi/mjpg/mjpeg.cgi?md=1";
        port = m_Port;
        return 0;
    }
    if ((m_VdoType != VDO_TYPE_MPEG4 && m_VdoType != VDO_TYPE_H264) || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string rtsp;
    const int ret = ipux::ListGroupParam(*this, "System", "RTSPPort", rtsp);
    if (ret != 0) {
        return ret;
    }
    path = "/mpeg4";  // both codecs
    port = TextToInt(rtsp);
    return 0;
}

int IPux5MAPI::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int IPux5MAPI::GetDetPathPort(std::string& path, int& port)
{
    static const kit::ValueMap kDetPaths{{VDO_TYPE_MPEG4, "cgi/mpeg4/mpeg4.cgi"},
                                         {VDO_TYPE_H264, "cgi/h264/h264.cgi"},
                                         {VDO_TYPE_MJPEG, "cgi/mjpg/mjpeg.cgi"}};
    if (m_DetStmType != STM_TYPE_HTTP || !kDetPaths.HasCode(m_DetVdoType)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = kDetPaths.ToCam(m_DetVdoType);
    port = m_Port;
    return 0;
}

int IPux5MAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/cgi/jpg/image.cgi";
    port = m_Port;
    shotType = 1;
    return 0;
}

int IPux5MAPI::TestConn()
{
    return kit::Get(*this, ipux::GroupListPath("System.Info"));
}
