// Sanyo HD cameras with pan, tilt and zoom: the class, stream paths, alarm inputs and moves.
#include "deviceapi/camapi/sanyo/sanyohdv5api.h"

#include "deviceapi/camapi/sanyo/sanyopages.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/requestoptions.h"
#include "platform/owclock.h"
#include "utils/dputils.h"
#include "utils/textint.h"

OW_DRIVER(sanyohdv5, SANYOAPI_HDV5, NewCommonForm);

namespace {

struct Hdv5Move {
    int code;
    const char* request;
    const char* stop;
};

const Hdv5Move kHdv5Moves[] = {
    {1, "/cgi-bin/opecmd.cgi?ope=51&cmd=5&p_speed=5&t_speed=0", "/cgi-bin/opecmd.cgi?ope=51&cmd=12"},
    {9, "/cgi-bin/opecmd.cgi?ope=51&cmd=2&p_speed=0&t_speed=5", "/cgi-bin/opecmd.cgi?ope=51&cmd=12"},
    {17, "/cgi-bin/opecmd.cgi?ope=51&cmd=4&p_speed=5&t_speed=0", "/cgi-bin/opecmd.cgi?ope=51&cmd=12"},
    {25, "/cgi-bin/opecmd.cgi?ope=51&cmd=7&p_speed=0&t_speed=5", "/cgi-bin/opecmd.cgi?ope=51&cmd=12"},
    {34, "/cgi-bin/opecmd.cgi?ope=51&cmd=9", "/cgi-bin/opecmd.cgi?ope=51&cmd=11"},
    {35, "/cgi-bin/opecmd.cgi?ope=51&cmd=10", "/cgi-bin/opecmd.cgi?ope=51&cmd=11"},
};

}  // namespace

SANYOAPI_HDV5::SANYOAPI_HDV5(const std::string& host, int port, const std::string& user,
                             const std::string& password, const std::string& channel, const DeviceCap& cap)
    : SANYOAPI_HD2V2(host, port, user, password, channel, cap)
{
}

SANYOAPI_HDV5::~SANYOAPI_HDV5() = default;

int SANYOAPI_HDV5::Hdv5StreamPathPort(const std::string& fps, std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        path = "/liveimg.cgi?serverpush=1&stream=0&rate=5" + (fps.empty() ? std::string() : "&framerate=" + fps);
        port = m_Port;
        return 0;
    }
    if ((m_VdoType != VDO_TYPE_MJPEG && m_VdoType != VDO_TYPE_H264) || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string pathKey = m_VdoType == VDO_TYPE_MJPEG ? "j_stream1" : "h_stream1";
    std::map<std::string, std::string> keys{{pathKey, ""}, {"rtsp_port", ""}};
    const int ret = sanyo::ReadPage(*this, "net.cgi", keys);
    if (ret != 0) {
        return ret;
    }
    path = keys[pathKey];
    if (path.empty() || path[0] != '/') {
        path = "/" + path;
    }
    port = TextToInt(keys["rtsp_port"]);
    return 0;
}

int SANYOAPI_HDV5::GetPathPort(std::string& path, int& port)
{
    return Hdv5StreamPathPort(m_RecStm.Fps, path, port);
}

int SANYOAPI_HDV5::GetLivePathPort(std::string& path, int& port)
{
    return Hdv5StreamPathPort(m_LiveStm.Fps, path, port);
}

int SANYOAPI_HDV5::SetAlarm()
{
    std::map<std::string, std::string> keys;
    for (int i = 1; i <= m_DevCap.GetDICnt(); ++i) {
        keys["alarm_in" + std::to_string(i) + "_alarm_in1"] = "";
    }
    // A missing key leaves it and the keys after it empty.
    std::string reply;
    int ret = kit::Get(*this, "/cgi-bin/alarm_set.cgi?status=1", reply, kit::RequestOptions().Timeout(10));
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : keys) {
        std::string value;
        if (FindKeyVal(reply, kv.first, value, ":", "\n", true) != 0) {
            break;
        }
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) {
            value.pop_back();
        }
        kv.second = value;
    }
    for (const auto& kv : keys) {
        if (!kv.second.empty() && kv.second != "1") {
            const std::string rest = kv.first.substr(8);
            if (rest.find('_') != std::string::npos) {
                ret = kit::Get(*this, "/cgi-bin/alarm_set.cgi?alarm_num=" + rest + "&alarm_in1=1",
                               kit::RequestOptions().Timeout(10));
                if (ret != 0) {
                    return ret;
                }
            }
        }
        OWClock::SleepSec(1);
    }
    return 0;
}

int SANYOAPI_HDV5::LensPTZ(int cmd, int /*option*/)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    for (const Hdv5Move& move : kHdv5Moves) {
        if (move.code != cmd) {
            continue;
        }
        const int ret = kit::Get(*this, move.request, kit::RequestOptions().Timeout(10));
        if (ret != 0) {
            return ret;
        }
        OWClock::SleepMs(300);
        return kit::Get(*this, move.stop, kit::RequestOptions().Timeout(10));
    }
    return RET_CAMAPI_INVALID_PARAM;
}
