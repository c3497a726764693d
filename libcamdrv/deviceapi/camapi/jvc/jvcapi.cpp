// The JVC parameter driver.
#include "jvcapi.h"

#include <algorithm>
#include <cctype>

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

OW_DRIVER(jvc, JVCAPI, NewCommonForm);

namespace {

const char kJvcParam[] = "/api/param";
const char kJvcFrameSize[] = "encode(1).framesize";
const char kJvcQuality[] = "encode(1).quality";
const char kJvcVideo[] = "/api/video?encode=jpeg&boundary=on";
const kit::ValueMap kJvcVgaQuality =
    kit::ValueMap::Texts({{"1", "15k"}, {"2", "25k"}, {"3", "40k"}, {"4", "60k"}, {"5", "80k"}});
const kit::ValueMap kJvcQualityTable =
    kit::ValueMap::Texts({{"1", "5k"}, {"2", "8k"}, {"3", "13k"}, {"4", "20k"}, {"5", "27k"}});

// The camera's values run to the end of the line or to a "&" ("40k&x" is 40k).
std::string JvcCutValues(const std::string& reply)
{
    std::string out;
    size_t from = 0;
    while (from < reply.size()) {
        size_t end = reply.find('\n', from);
        end = end == std::string::npos ? reply.size() : end;
        std::string line = reply.substr(from, end - from);
        const size_t eq = line.find('=');
        const size_t amp = eq == std::string::npos ? std::string::npos : line.find('&', eq);
        if (amp != std::string::npos) {
            line.erase(amp);
        }
        out += line + "\n";
        from = end + 1;
    }
    return out;
}

// The parameter page: names asked for after "?", a missing name fails the edit.
kit::KeyValPage JvcPage()
{
    return kit::KeyValPage(kJvcParam, kJvcParam)
        .AppendKeys()
        .SortKeys()
        .ReadBy([](DeviceAPI& api, const std::string& target, std::string& reply) {
            std::string raw;
            const int ret = kit::Get(api, target, raw);
            reply = JvcCutValues(raw);
            return ret;
        });
}

}  // namespace

JVCAPI::JVCAPI(const std::string& host, int port, const std::string& user, const std::string& password,
               const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

JVCAPI::~JVCAPI() = default;

int JVCAPI::SetEncoder(const std::string& reso, const std::string& quality)
{
    kit::ParamEdit edit(*this, JvcPage());
    edit.OnMissing(kit::MissingKey::Fail);
    std::string size = reso;
    std::transform(size.begin(), size.end(), size.begin(), [](unsigned char c) { return std::tolower(c); });
    // The frame size and quality are read together, also when only one of them is wanted.
    edit.Want(kJvcFrameSize, size).Want(kJvcQuality, "");
    int ret = edit.Read();
    std::string current;
    if (ret != 0 || (ret = edit.Current(kJvcFrameSize, current)) != 0) {
        return ret;
    }
    if (reso.empty()) {
        edit.Want(kJvcFrameSize, current);
    }
    if ((ret = edit.Current(kJvcQuality, current)) != 0) {
        return ret;
    }
    // The quality row follows the resolution as the recorder writes it: "VGA" takes the other row.
    edit.Want(kJvcQuality, quality.empty() ? current : (reso == "vga" ? kJvcVgaQuality : kJvcQualityTable).TextToCam(quality));
    return edit.Commit(kit::WaitAfterChange(2));
}

int JVCAPI::SetStream(std::string reso, std::string fps, std::string quality)
{
    const int ret = SetEncoder(reso, quality);
    return ret != 0 ? ret : DeviceAPI::SetStream(reso, fps, quality);
}

int JVCAPI::SetLiveStream(std::string reso, std::string fps, std::string quality)
{
    const int ret = SetEncoder(reso, quality);
    return ret != 0 ? ret : DeviceAPI::SetLiveStream(reso, fps, quality);
}

bool JVCAPI::IsMotionEnabled()
{
    kit::ParamEdit edit(*this, JvcPage());
    std::string status;
    return edit.Current("camera.detection.status", status) == 0 && status == "on";
}

int JVCAPI::SetMotion(int)
{
    if (IsMotionEnabled()) {
        return 0;
    }
    kit::QueryBuilder query;
    query.Add("camera.detection.area", "FFFFFFFFFFFFFFFFFFFF").Add("camera.detection.status", "on");
    const int ret = kit::Get(*this, query.AppendTo(kJvcParam));
    if (ret == 0) {
        kit::WaitAfterChange(2)();
    }
    return ret;
}

int JVCAPI::SetMDParam(const std::map<int, std::string>& params)
{
    const auto s = params.find(1);
    if (s == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int sensitivity = TextToInt(s->second);
    kit::ParamEdit edit(*this, JvcPage());
    std::string level;
    const int ret = edit.Current("camera.detection.level", level);
    if (ret != 0 || sensitivity < 0) {
        return ret;
    }
    edit.Want("camera.detection.level", std::to_string(std::min(sensitivity, 100)));
    return edit.Commit(kit::WaitAfterChange(2));
}

int JVCAPI::VideoPathPort(const std::string& fps, std::string& path, int& port)
{
    if (m_VdoType != VDO_TYPE_MJPEG || m_StmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = kJvcVideo;
    if (!fps.empty()) {
        path += "&" + kit::QueryBuilder().Add("framerate", fps).Str();
    }
    port = m_Port;
    return 0;
}

int JVCAPI::GetPathPort(std::string& path, int& port)
{
    return VideoPathPort(m_RecStm.Fps, path, port);
}

int JVCAPI::GetLivePathPort(std::string& path, int& port)
{
    return VideoPathPort(m_LiveStm.Fps, path, port);
}

int JVCAPI::GetDetPathPort(std::string& path, int& port)
{
    path = std::string(kJvcVideo) + "&framerate=5";
    port = m_Port;
    return 0;
}

int JVCAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/api/video?encode=jpeg";
    port = m_Port;
    shotType = 1;
    return 0;
}

int JVCAPI::TestConn()
{
    return kit::Get(*this, std::string(kJvcParam) + "?" + kJvcFrameSize + "&" + kJvcQuality);
}
