// The first IQEYE generation.
#include "iqeyev1api.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "iqeyeoid.h"
#include "owdebuglog.h"
#include "utils/textint.h"

OW_DRIVER(iqeyev1, IQEYEAPI_V1, NewCommonForm);

namespace {

const kit::ValueMap kIqeyeV1Quality =
    kit::ValueMap::Texts({{"1", "20"}, {"2", "40"}, {"3", "60"}, {"4", "80"}, {"5", "92"}});
// The camera's stream speed setting; it answers "XLOW" or "xlow" for the same setting.
const kit::ValueMap kIqeyeV1Speed{{1, "xlow"}};

// Generation-1 lines go to the general log without a level test.
void IqeyeV1Log(const char* func, int line, const char* text, int ret)
{
    (void)OWPrintf(OW_LOG, nullptr, nullptr, iqeye::kGen1Form.source, line, func, text, ret);
}

// Motion value of a recorder level: below 0 nothing, then three bands.
std::string IqeyeV1Band(int level, const char* low, const char* mid, const char* high)
{
    if (level < 0) {
        return "";
    }
    return level < 35 ? low : level < 70 ? mid : high;
}

}  // namespace

IQEYEAPI_V1::IQEYEAPI_V1(const std::string& host, int port, const std::string& user, const std::string& password,
                         const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

IQEYEAPI_V1::~IQEYEAPI_V1() = default;

int IQEYEAPI_V1::SetVdoStmType(int vdoType, int stmType)
{
    iqeye::OidMap oids{{"1.2.31", ""}, {"1.2.10", ""}};
    iqeye::OidEdit edit(*this, iqeye::kGen1Form);
    int ret = edit.Read(oids);
    if (ret != 0) {
        return ret;
    }
    oids["1.2.31"] = "0";
    if (kIqeyeV1Speed.ToRecNoCase(oids["1.2.10"]) != 1) {
        oids["1.2.10"] = "xlow";
    }
    ret = iqeye::SetAccepted(edit.Write(oids));
    if (ret != 0) {
        IqeyeV1Log("SetVdoStmType", __LINE__, "Set parameter faild %d\n", ret);
        return ret;
    }
    return DeviceAPI::SetVdoStmType(vdoType, stmType);
}

int IQEYEAPI_V1::SetOneStream(const std::string& reso, const std::string& quality, const char* func)
{
    iqeye::OidMap oids{{"1.2.6.2", ""}, {"1.2.6.3", ""}, {"1.2.7", ""}};
    iqeye::OidEdit edit(*this, iqeye::kGen1Form);
    int ret = edit.Read(oids);
    if (ret != 0) {
        IqeyeV1Log(func, __LINE__, "Get parameter faild %d\n", ret);
        return ret;
    }
    if (!reso.empty() && reso != oids["1.2.6.2"] + "x" + oids["1.2.6.3"]) {
        const size_t x = reso.find('x');
        oids["1.2.6.2"] = x == std::string::npos ? reso : reso.substr(0, x);
        oids["1.2.6.3"] = x == std::string::npos ? reso : reso.substr(x + 1);
        oids["1.2.6.1"] = "0";
        oids["1.2.6.4"] = "0";
    }
    if (!quality.empty()) {
        oids["1.2.7"] = kIqeyeV1Quality.TextToCam(quality);
    }
    ret = iqeye::SetAccepted(edit.Write(oids));
    if (ret != 0) {
        IqeyeV1Log(func, __LINE__, "Set parameter faild %d\n", ret);
        return ret;
    }
    if (edit.Wrote()) {
        kit::WaitAfterChange(2)();
    }
    return 0;
}

int IQEYEAPI_V1::SetStream(std::string reso, std::string fps, std::string quality)
{
    const int ret = SetOneStream(reso, quality, "SetStream");
    return ret != 0 ? ret : DeviceAPI::SetStream(reso, fps, quality);
}

int IQEYEAPI_V1::SetLiveStream(std::string reso, std::string fps, std::string quality)
{
    const int ret = SetOneStream(reso, quality, "SetLiveStream");
    return ret != 0 ? ret : DeviceAPI::SetLiveStream(reso, fps, quality);
}

int IQEYEAPI_V1::SetMotion(int)
{
    return 0;
}

int IQEYEAPI_V1::SetMDParam(const std::map<int, std::string>& params)
{
    int sensitivity = 0;
    int percentage = 0;
    if (!iqeye::MotionParams(params, sensitivity, percentage)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    iqeye::OidMap oids{{"1.11.1.8.1", ""}, {"1.11.1.9.1", ""}};
    iqeye::OidEdit edit(*this, iqeye::kGen1Form);
    const int ret = edit.Read(oids);
    if (ret != 0) {
        return ret;
    }
    oids["1.11.1.8.1"] = IqeyeV1Band(sensitivity, "75", "30", "20");
    oids["1.11.1.9.1"] = IqeyeV1Band(percentage, "0.04", "0.20", "1.60");
    return edit.Write(oids);
}

int IQEYEAPI_V1::PushPathPort(const std::string& fps, std::string& path, int& port)
{
    if (m_VdoType != VDO_TYPE_MJPEG || m_StmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = "/now.jpg?snap=spush";
    if (!fps.empty()) {
        path += iqeye::FramePeriod(fps);
    }
    port = m_Port;
    return 0;
}

int IQEYEAPI_V1::GetPathPort(std::string& path, int& port)
{
    return PushPathPort(m_RecStm.Fps, path, port);
}

int IQEYEAPI_V1::GetLivePathPort(std::string& path, int& port)
{
    return PushPathPort(m_LiveStm.Fps, path, port);
}

int IQEYEAPI_V1::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/now.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

int IQEYEAPI_V1::TestConn()
{
    return iqeye::TestAccessPage(*this);
}
