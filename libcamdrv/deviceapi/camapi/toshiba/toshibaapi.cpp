// Toshiba cameras: resolution and compression, motion detection, the MJPEG stream.
#include "deviceapi/camapi/toshiba/toshibaapi.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"
#include "utils/textint.h"

OW_DRIVER(toshiba, TOSHIBAAPI, NewCommonForm);

namespace {

const kit::ValueMap kToshibaReso = kit::ValueMap::Texts({{"160x120", "5"}, {"320x240", "2"}, {"640x480", "3"}});
const kit::ValueMap kToshibaRatio =
    kit::ValueMap::Texts({{"1", "0"}, {"2", "1"}, {"3", "2"}, {"4", "3"}, {"5", "4"}});

}  // namespace

TOSHIBAAPI::TOSHIBAAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                       const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

TOSHIBAAPI::~TOSHIBAAPI() = default;

int TOSHIBAAPI::ToshibaRead(const std::string& page, std::map<std::string, std::string>& keys)
{
    std::string reply;
    const int ret = kit::Get(*this, page, reply, kit::RequestOptions().Timeout(10));
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : keys) {
        std::string value;
        if (FindKeyVal(reply, kv.first, value, "=", "\n", true) != 0) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
        while (!value.empty() && value.back() == '\r') {
            value.pop_back();
        }
        kv.second = value;
    }
    return 0;
}

int TOSHIBAAPI::ToshibaSet(const std::string& page, const std::string& key, const std::string& value)
{
    return kit::Get(*this, page + "?" + key + "=" + value, kit::RequestOptions().Timeout(10));
}

int TOSHIBAAPI::SetStmProfile(STM_PROFILE& profile)
{
    const STM_SETTING& rec = profile.RecStm;
    // Values outside the camera's codes are refused before any request.
    if ((!rec.Reso.empty() && kToshibaReso.TextToCam(rec.Reso).empty()) ||
        (!rec.Quality.empty() && kToshibaRatio.TextToCam(rec.Quality).empty())) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::map<std::string, std::string> state{{"Quality", ""}, {"Resolution", ""}};
    int ret = ToshibaRead("/GetCameraState.cgi", state);
    if (ret != 0) {
        return ret;
    }
    if (!rec.Reso.empty() && kToshibaReso.TextToCam(rec.Reso) != state["Resolution"]) {
        ret = ToshibaSet("/ChangeResolution.cgi", "ResType", kToshibaReso.TextToCam(rec.Reso));
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(1)();
    }
    if (!rec.Quality.empty() && kToshibaRatio.TextToCam(rec.Quality) != state["Quality"]) {
        ret = ToshibaSet("/ChangeCompressRatio.cgi", "Ratio", kToshibaRatio.TextToCam(rec.Quality));
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(1)();
    }
    m_VdoType = profile.VdoType;
    m_StmType = profile.StmType;
    for (auto pair : {std::make_pair(&m_RecStm, &profile.RecStm), std::make_pair(&m_LiveStm, &profile.LiveStm)}) {
        if (!pair.second->Reso.empty()) {
            pair.first->Reso = pair.second->Reso;
        }
        if (!pair.second->Fps.empty()) {
            pair.first->Fps = pair.second->Fps;
        }
        if (!pair.second->Quality.empty()) {
            pair.first->Quality = pair.second->Quality;
        }
    }
    return 0;
}

int TOSHIBAAPI::SetMotion(int /*unused*/)
{
    std::map<std::string, std::string> motion{{"Enable", ""}};
    const int ret = ToshibaRead("/GetMotionDetect.cgi", motion);
    if (ret != 0 || motion["Enable"] == "1") {
        return ret;
    }
    return ToshibaSet("/SetMotionDetect.cgi", "Enable", "1");
}

int TOSHIBAAPI::SetMDParam(const std::map<int, std::string>& params)
{
    const auto it = params.find(1);
    if (it == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int s = TextToInt(it->second);
    std::map<std::string, std::string> motion{{"Sensitivity", ""}};
    const int ret = ToshibaRead("/GetMotionDetect.cgi", motion);
    if (ret != 0 || s < 1) {
        return ret;
    }
    const std::string level = std::to_string((s - 1) / 33);
    return level == motion["Sensitivity"] ? 0 : ToshibaSet("/SetMotionDetect.cgi", "Sensitivity", level);
}

int TOSHIBAAPI::ToshibaStreamPath(std::string& path, int& port)
{
    if (m_VdoType != VDO_TYPE_MJPEG || m_StmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = "/GetData.cgi";
    port = m_Port;
    return 0;
}

int TOSHIBAAPI::GetPathPort(std::string& path, int& port)
{
    return ToshibaStreamPath(path, port);
}

int TOSHIBAAPI::GetLivePathPort(std::string& path, int& port)
{
    return ToshibaStreamPath(path, port);
}

int TOSHIBAAPI::GetDetPathPort(std::string& path, int& port)
{
    return ToshibaStreamPath(path, port);
}

int TOSHIBAAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = "Jpeg/CamImg.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

int TOSHIBAAPI::TestConn()
{
    return kit::Get(*this, "/GetData.cgi", kit::RequestOptions().Timeout(10));
}
