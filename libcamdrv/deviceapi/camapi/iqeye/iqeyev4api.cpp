// The fourth IQEYE generation.
#include "iqeyev4api.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "iqeyeoid.h"
#include "utils/textint.h"

OW_DRIVER(iqeyev4, IQEYEAPI_V4, NewCommonForm);

namespace {

const kit::ValueMap kIqeyeV4Quality =
    kit::ValueMap::Texts({{"1", "20"}, {"2", "40"}, {"3", "60"}, {"4", "80"}, {"5", "90"}});
const kit::ValueMap kIqeyeV4BitRate =
    kit::ValueMap::Texts({{"1", "1000"}, {"2", "1500"}, {"3", "2000"}, {"4", "2500"}, {"5", "3000"}});
const kit::ValueMap kIqeyeV4Fps = kit::ValueMap::Texts({{"1", "1"}, {"3", "2.5"}, {"4", "4"}, {"5", "5"},
                                                        {"6", "5.3"}, {"7", "6.7"}, {"8", "7.5"}, {"10", "10"},
                                                        {"15", "15"}, {"30", "30"}});
const kit::ValueMap kIqeyeV4ResoNames = kit::ValueMap::Texts(
    {{"qvga", "320x240"}, {"sif", "352x240"}, {"vga", "640x480"}, {"480p", "720x480"}, {"720p", "1280x720"},
     {"960p", "1280x960"}, {"1200p", "1600x1200"}, {"1080p", "1920x1080"}, {"1536p", "2048x1536"},
     {"1440p", "2560x1440"}, {"1944p", "2592x1944"}});

const char kV4Codec1[] = "1.17.2.19.1.1";
const char kV4Codec2[] = "1.17.2.19.1.2";
const char kV4Codec3[] = "1.17.2.19.1.3";
const char kV4Reso1[] = "1.17.2.19.2.1";
const char kV4Fps1[] = "1.17.2.19.3.1";

}  // namespace

IQEYEAPI_V4::IQEYEAPI_V4(const std::string& host, int port, const std::string& user, const std::string& password,
                         const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
    const std::list<std::string> resos = m_DevCap.GetResoList(VDO_TYPE_MJPEG);
    if (resos.empty()) {
        return;
    }
    std::string width;
    std::string height;
    if (SplitResoStr(kIqeyeV4ResoNames.TextToCam(resos.back(), resos.back()), width, height) == 0) {
        m_Width = width;
        m_Height = height;
    }
}

IQEYEAPI_V4::~IQEYEAPI_V4() = default;

int IQEYEAPI_V4::SetStmProfile(STM_PROFILE& profile)
{
    iqeye::OidMap oids{{kV4Codec1, ""}, {kV4Codec2, ""}, {kV4Codec3, ""}, {kV4Reso1, ""}, {kV4Fps1, ""}};
    if (profile.VdoType == VDO_TYPE_MJPEG && profile.StmType == STM_TYPE_HTTP) {
        oids["1.2.7"] = "";
    } else if (profile.VdoType == VDO_TYPE_H264 && profile.StmType == STM_TYPE_RTSP) {
        oids["1.17.2.2"] = "";
        oids["1.17.2.7"] = "";
    } else {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    iqeye::OidEdit edit(*this, iqeye::kGen4Form);
    int ret = edit.Read(oids);
    if (ret != 0) {
        return ret;
    }
    const STM_SETTING& rec = profile.RecStm;
    const std::string codec = profile.VdoType == VDO_TYPE_MJPEG ? "jpeg" : "h264";
    oids[kV4Codec1] = codec;
    if (profile.VdoType == VDO_TYPE_MJPEG) {
        if (!rec.Quality.empty()) {
            oids["1.2.7"] = kIqeyeV4Quality.TextToCam(rec.Quality);
        }
    } else {
        oids["1.17.2.7"] = "vbr";
        if (!rec.Quality.empty()) {
            oids["1.17.2.2"] = kIqeyeV4BitRate.TextToCam(rec.Quality);
        }
    }
    // The camera applies a new resolution only after its encoder streams are set again, the
    // second and third switched off.
    bool blReset = oids[kV4Codec2] != "none" || oids[kV4Codec3] != "none";
    if (!rec.Reso.empty() && rec.Reso != oids[kV4Reso1]) {
        oids[kV4Reso1] = rec.Reso;
        blReset = true;
    }
    if (!rec.Fps.empty()) {
        oids[kV4Fps1] = kIqeyeV4Fps.TextToCam(rec.Fps);
    }
    ret = iqeye::SetAccepted(edit.Write(oids));
    if (ret != 0) {
        return ret;
    }
    if (edit.Wrote()) {
        kit::WaitAfterChange(2)();
    }
    if (blReset) {
        const iqeye::OidMap resets[] = {{{kV4Codec1, codec}}, {{kV4Codec2, "none"}}, {{kV4Codec3, "none"}}};
        for (const iqeye::OidMap& reset : resets) {
            ret = iqeye::SetAccepted(iqeye::SetOids(*this, iqeye::kGen4Form, reset));
            if (ret != 0) {
                return ret;
            }
            kit::WaitAfterChange(3)();
        }
    }
    DeviceAPI::SetVdoStmType(profile.VdoType, profile.StmType);
    DeviceAPI::SetStream(rec.Reso, rec.Fps, rec.Quality);
    DeviceAPI::SetLiveStream(profile.LiveStm.Reso, profile.LiveStm.Fps, profile.LiveStm.Quality);
    return 0;
}

bool IQEYEAPI_V4::IsMotionEnabled()
{
    return iqeye::IsMotionOn(*this, iqeye::kGen4Form, 4, "enabled");
}

int IQEYEAPI_V4::SetMotion(int)
{
    if (IsMotionEnabled()) {
        return 0;
    }
    iqeye::OidMap oids{{"1.3.19", ""}, {"1.11.1.1.1", ""}, {"1.11.1.2.1", ""},
                       {"1.11.1.3.1", ""}, {"1.11.1.4.1", ""}, {"1.11.1.7.1", ""}};
    iqeye::OidEdit edit(*this, iqeye::kGen4Form);
    const int ret = edit.Read(oids);
    if (ret != 0 || oids["1.3.19"] == "enabled") {
        return ret;
    }
    oids = {{"1.3.19", "enabled"}, {"1.11.1.1.1", "0"}, {"1.11.1.2.1", "0"},
            {"1.11.1.3.1", m_Width}, {"1.11.1.4.1", m_Height}, {"1.11.1.7.1", "enabled"}};
    return iqeye::SetAccepted(edit.Write(oids));
}

int IQEYEAPI_V4::SetMDParam(const std::map<int, std::string>& params)
{
    int sensitivity = 0;
    int percentage = 0;
    if (!iqeye::MotionParams(params, sensitivity, percentage)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    iqeye::OidMap oids{{"1.11.1.8.1", ""}, {"1.11.1.9.1", ""}};
    iqeye::OidEdit edit(*this, iqeye::kGen4Form);
    const int ret = edit.Read(oids);
    if (ret != 0) {
        return ret;
    }
    if (sensitivity >= 0) {
        oids["1.11.1.8.1"] = iqeye::MotionSensitivityValue(sensitivity);
    }
    if (percentage >= 0) {
        oids["1.11.1.9.1"] = iqeye::MotionFractionValue(percentage);
    }
    return iqeye::SetAccepted(edit.Write(oids));
}

int IQEYEAPI_V4::SetAudio(int)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    std::string value;
    const int ret = iqeye::GetOid(*this, iqeye::kGen4Form, "1.9.5", value);
    if (ret != 0 || value == "enabled") {
        return ret;
    }
    return iqeye::SetAccepted(iqeye::SetOids(*this, iqeye::kGen4Form, {{"1.9.5", "enabled"}}));
}

int IQEYEAPI_V4::GetPathPort(std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG) {
        if (m_StmType != STM_TYPE_HTTP) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        path = "/now.jpg?snap=spush";
        port = m_Port;
        return 0;
    }
    if (m_VdoType != VDO_TYPE_H264) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (m_StmType == STM_TYPE_RTSP) {
        path = "/now.mp4";
    }
    std::string value;
    const int ret = iqeye::GetOid(*this, iqeye::kGen4Form, "1.17.3.1", value);
    if (ret == 0) {
        port = TextToInt(value);
    }
    return ret;
}

int IQEYEAPI_V4::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int IQEYEAPI_V4::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/now.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

int IQEYEAPI_V4::TestConn()
{
    return iqeye::TestAccessPage(*this);
}
