// SparkLANAPI: construction, the factory row, the video form, the paths and pan/tilt.
#include "deviceapi/camapi/sparklan/sparklanapi.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"

OW_DRIVER(sparklan, SparkLANAPI, NewCommonForm);

namespace {

const kit::ValueMap kSparkResos = kit::ValueMap::Texts({{"160x120", "0"}, {"320x240", "1"}, {"640x480", "2"}});
const kit::ValueMap kSparkQuality = kit::ValueMap::Texts({{"1", "0"}, {"2", "1"}, {"3", "2"}, {"4", "3"}, {"5", "4"}});
const kit::ValueMap kSparkMoves = {{1, "5"}, {9, "1"}, {17, "3"}, {25, "7"}, {33, "4"}};

kit::RequestOptions SparkOptions()
{
    return kit::RequestOptions().Timeout(10).CredFirst(true);
}

}  // namespace

SparkLANAPI::SparkLANAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                         const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

SparkLANAPI::~SparkLANAPI() = default;

int SparkLANAPI::TestConn()
{
    return kit::Get(*this, "/image.cgi?VideoResolution", SparkOptions());
}

int SparkLANAPI::SendCgi(const std::string& cgi, const std::map<std::string, std::string>& values)
{
    kit::QueryBuilder query;
    query.AddAll(values);
    std::string reply;
    // The camera's form handlers take the query on the path of a POST.
    const int ret = kit::Post(*this, query.AppendTo("/" + cgi), "?", "application/xml; charset=UTF-8", reply,
                              SparkOptions());
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;
}

int SparkLANAPI::ApplyVideo(const std::string& reso, const std::string& fps, const std::string& quality)
{
    const std::string resoCode = kSparkResos.TextToCam(reso);
    const std::string qualityCode = kSparkQuality.TextToCam(quality);
    // Values the camera has no code for are refused before anything is written.
    if ((!reso.empty() && resoCode.empty()) || (!quality.empty() && qualityCode.empty())) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string reply;
    int ret = kit::Get(*this, "/image.cgi", reply, SparkOptions());
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> values = {{"VideoResolution", ""},   {"CompressionRate", ""},
                                                 {"FrameRate", ""},         {"BrightnessControl", ""},
                                                 {"ContrastControl", ""},   {"SaturationControl", ""},
                                                 {"LightFrequency", ""}};
    for (auto& kv : values) {
        if (FindKeyVal(reply, kv.first, kv.second, "=", "\n", false) != 0) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
    }
    bool changed = false;
    const auto want = [&values, &changed](const std::string& key, const std::string& value) {
        if (values[key] != value) {
            values[key] = value;
            changed = true;
        }
    };
    if (!reso.empty()) {
        want("VideoResolution", resoCode);
    }
    if (!fps.empty()) {
        want("FrameRate", fps);
    }
    if (!quality.empty()) {
        want("CompressionRate", qualityCode);
    }
    if (!changed) {
        return 0;
    }
    // The form is saved whole: the picture settings go back as read.
    values["ConfigVideo"] = "Save";
    if ((ret = SendCgi("VIDEO.HTM", values)) == 0) {
        kit::WaitAfterChange(3)();
    }
    return ret;
}

int SparkLANAPI::SetStream(std::string reso, std::string fps, std::string quality)
{
    const int ret = ApplyVideo(reso, fps, quality);
    if (ret == 0) {
        m_RecStm.Reso = reso.empty() ? m_RecStm.Reso : reso;
        m_RecStm.Fps = fps.empty() ? m_RecStm.Fps : fps;
        m_RecStm.Quality = quality.empty() ? m_RecStm.Quality : quality;
    }
    return ret;
}

int SparkLANAPI::SetLiveStream(std::string reso, std::string fps, std::string quality)
{
    const int ret = ApplyVideo(reso, fps, quality);
    if (ret == 0) {
        m_LiveStm.Reso = reso.empty() ? m_LiveStm.Reso : reso;
        m_LiveStm.Fps = fps.empty() ? m_LiveStm.Fps : fps;
        m_LiveStm.Quality = quality.empty() ? m_LiveStm.Quality : quality;
    }
    return ret;
}

int SparkLANAPI::GetPathPort(std::string& path, int& port)
{
    if (m_VdoType != VDO_TYPE_MJPEG || m_StmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = "/mjpeg.cgi";
    port = m_Port;
    return 0;
}

int SparkLANAPI::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int SparkLANAPI::GetShotPathPort(std::string& path, int& port, int& type, int)
{
    path = "/image.jpg";
    port = m_Port;
    type = 1;
    return 0;
}

int SparkLANAPI::LensPTZ(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (!kSparkMoves.HasCode(cmd)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return SendCgi("pantiltcontrol.cgi", {{"PanTiltSingleMove", kSparkMoves.ToCam(cmd)}});
}
