// The IPUX firmware-1 driver: the class, its stream profile and its paths.
#include "ipuxfw1api.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "ipuxgroups.h"
#include "utils/textint.h"

OW_DRIVER(ipuxfw1, IPuxFW1API, NewTlsForm);

namespace {

const kit::ValueMap kFw1Reso = kit::ValueMap::Texts({{"1280x1024", "7"}, {"SXGA", "7"}, {"1280x720", "5"},
                                                     {"720p", "5"}, {"640x480", "0"}, {"VGA", "0"},
                                                     {"320x240", "1"}, {"QVGA", "1"}, {"160x120", "2"},
                                                     {"QQVGA", "2"}});
const kit::ValueMap kFw1Quality =
    kit::ValueMap::Texts({{"1", "0"}, {"2", "1"}, {"3", "2"}, {"4", "3"}, {"5", "4"}});
// The stream form: codec suffixes, the resolution read back and the profile's resolution.
const kit::ValueMap kFw1FormSuffix{{VDO_TYPE_MJPEG, "1"}, {VDO_TYPE_MPEG4, "0"}, {VDO_TYPE_H264, "2"}};
const kit::ValueMap kFw1FormResoRead = kit::ValueMap::Texts({{"8", "0"}, {"9", "1"}, {"10", "2"}});
const kit::ValueMap kFw1FormReso = kit::ValueMap::Texts({{"4CIF", "0"}, {"CIF", "1"}, {"QCIF", "2"}});

struct Fw1Codec {
    int vdoType;
    const char* group;
    const char* hardwareKey;
};
const Fw1Codec kFw1Codecs[] = {{VDO_TYPE_H264, "Image.H264", "H.264"},
                               {VDO_TYPE_MPEG4, "Image.MPEG", "MPEG4"},
                               {VDO_TYPE_MJPEG, "Image.MJPEG", "MJPEG"}};

const Fw1Codec* Fw1CodecOf(int vdoType)
{
    for (const Fw1Codec& c : kFw1Codecs) {
        if (c.vdoType == vdoType) {
            return &c;
        }
    }
    return nullptr;
}

}  // namespace

IPuxFW1API::IPuxFW1API(const std::string& host, int port, const std::string& user, const std::string& password,
                       const std::string& channel, const DeviceCap& cap, bool over_ssl)
    : DeviceAPI(host, port, user, password, channel, true, over_ssl)
{
    m_DevCap = cap;
}

IPuxFW1API::~IPuxFW1API() = default;

int IPuxFW1API::SetStmProfile(STM_PROFILE& profile)
{
    if (IsApiSpecified("UNOFFICIAL_VIDEO_CGI")) {
        return SetStmProfileByForm(profile);
    }
    const Fw1Codec* codec = Fw1CodecOf(profile.VdoType);
    if (codec == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    ipux::ParamMap params{{"Resolution", ""}, {"Framerate", ""}, {"Quality", ""}};
    int ret = ipux::ListGroupParams(*this, codec->group, params);
    if (ret != 0) {
        return ret;
    }
    const STM_SETTING& rec = profile.RecStm;
    const std::string reso = kFw1Reso.TextToCam(rec.Reso);
    bool blChanged = false;
    for (const auto& want : {std::make_pair("Resolution", reso), std::make_pair("Framerate", rec.Fps),
                             std::make_pair("Quality", kFw1Quality.TextToCam(rec.Quality))}) {
        if (params[want.first] != want.second) {
            params[want.first] = want.second;
            blChanged = true;
        }
    }
    if (!blChanged) {
        // A stream the camera has not switched on yet is written though unchanged.
        std::string on;
        if (ipux::ListGroupParam(*this, "Hardware", codec->hardwareKey, on) != 0 || on == "1") {
            SaveStmProfileParams(profile);
            return 0;
        }
    }
    if (m_DevCap.GetModel() == "TV-IP262P" && profile.VdoType == VDO_TYPE_MPEG4 && TextToInt(rec.Fps) > 15) {
        // This model's MPEG-4 above 15 frames a second needs the H.264 stream's resolution.
        std::string h264Reso;
        if ((ret = ipux::ListGroupParam(*this, "Image.H264", "Resolution", h264Reso)) != 0) {
            return ret;
        }
        if ((h264Reso == "5" || h264Reso == "7") &&
            (ret = ipux::UpdateGroupParam(*this, "Image.H264", "Resolution", reso)) != 0) {
            return ret;
        }
        kit::WaitAfterChange(1)();
    }
    if ((ret = ipux::UpdateGroupParams(*this, codec->group, params)) != 0) {
        return ret;
    }
    if ((ret = kit::Get(*this, "/admin/reboot.cgi?reboot=Reboot&type=0", kit::RequestOptions().Timeout(30))) != 0) {
        return ret;
    }
    kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    SaveStmProfileParams(profile);
    return 0;
}

int IPuxFW1API::SetStmProfileByForm(STM_PROFILE& profile)
{
    const unsigned int cap = m_DevCap.GetVdoTypeCap();
    const unsigned int bits[] = {4, 2, 1};  // H.264, MPEG-4, MJPEG
    ipux::ParamMap form;
    for (size_t i = 0; i < 3; ++i) {
        if ((cap & bits[i]) == 0) {
            continue;
        }
        ipux::ParamMap read{{"Resolution", ""}, {"Framerate", ""}, {"Quality", ""}};
        const int ret = ipux::ListGroupParams(*this, kFw1Codecs[i].group, read);
        if (ret != 0) {
            return ret;
        }
        const std::string s = kFw1FormSuffix.ToCam(kFw1Codecs[i].vdoType);
        form["resolution" + s] = kFw1FormResoRead.TextToCam(read["Resolution"]);
        form["framerate" + s] = read["Framerate"];
        form["quality" + s] = read["Quality"];
    }
    const std::string s = kFw1FormSuffix.ToCam(profile.VdoType);
    const STM_SETTING& rec = profile.RecStm;
    bool blChanged = false;
    for (const auto& want : {std::make_pair("resolution" + s, kFw1FormReso.TextToCam(rec.Reso)),
                             std::make_pair("framerate" + s, rec.Fps),
                             std::make_pair("quality" + s, kFw1Quality.TextToCam(rec.Quality))}) {
        if (form[want.first] != want.second) {
            form[want.first] = want.second;
            blChanged = true;
        }
    }
    if (blChanged) {
        kit::QueryBuilder body;
        for (const auto& kv : form) {
            if (!kv.second.empty()) {
                body.Add(kv.first, kv.second);
            }
        }
        std::string reply;
        const int ret = kit::Post(*this, "/admin/video.cgi", body.Str(), "application/x-www-form-urlencoded", reply);
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    }
    SaveStmProfileParams(profile);
    return 0;
}

int IPuxFW1API::GetPathPort(std::string& path, int& port)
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
    path = m_VdoType == VDO_TYPE_MPEG4 ? "/mpeg4" : "/h264";
    port = TextToInt(rtsp);
    return 0;
}

int IPuxFW1API::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int IPuxFW1API::GetDetPathPort(std::string& path, int& port)
{
    static const kit::ValueMap kDetPaths{{VDO_TYPE_MPEG4, "cgi/mpeg4/mpeg4.cgi?md=1"},
                                         {VDO_TYPE_H264, "cgi/h264/h264.cgi?md=1"},
                                         {VDO_TYPE_MJPEG, "cgi/mjpg/mjpeg.cgi?md=1"}};
    if (m_DetStmType != STM_TYPE_HTTP || !kDetPaths.HasCode(m_DetVdoType)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = kDetPaths.ToCam(m_DetVdoType);
    port = m_Port;
    return 0;
}

int IPuxFW1API::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/cgi/jpg/image.cgi";
    port = m_Port;
    shotType = 1;
    return 0;
}

int IPuxFW1API::TestConn()
{
    return kit::Get(*this, ipux::GroupListPath("General"));
}

int IPuxFW1API::RestartCam()
{
    return kit::Get(*this, "/admin/reboot.cgi?type=0", kit::RequestOptions().Timeout(30));
}
