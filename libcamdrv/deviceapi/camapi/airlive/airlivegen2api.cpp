// The AirLive configuration-CGI driver: the class, its connection test and its paths.
#include "deviceapi/camapi/airlive/airlivegen2api.h"

#include "deviceapi/camapi/airlive/airlivegen2config.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/textint.h"

OW_DRIVER(airlivegen2, AIRLIVEAPI_GEN2, NewCommonForm);

namespace airlivegen2 {

const char kConfigCgi[] = "/config.cgi";

kit::KeyValPage ConfigPage(const std::string& group)
{
    return kit::KeyValPage(kit::QueryBuilder().Add("action", "list").Add("group", group).AppendTo(kConfigCgi),
                           std::string(kConfigCgi) + "?action=update")
        .SortKeys()
        .Options(kit::RequestOptions().ReplyBytes(20480));
}

int GetConfig(DeviceAPI& api, const DeviceCap& cap, const std::string& key, std::string& value)
{
    kit::ParamEdit edit(api, ConfigPage(key));
    const int ret = edit.Read();
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_ERROR, "Failed to get [%s] of [%s]. [%d]\n", key.c_str(), cap.GetModel().c_str(), ret);
        return ret;
    }
    return edit.Current(key, value);
}

}  // namespace airlivegen2

namespace {

// Stream profiles by resolution: the plain numbering, and the two of "mpeg4_stm" cameras (their
// "2Mega" mode, their other modes).
struct Gen2ProfileRow {
    const char* reso;
    const char* plain;
    const char* mpeg4Other;
    const char* mpeg4TwoMega;
};
const Gen2ProfileRow kGen2Profiles[] = {
    {"160x90", "5", "11", "16"}, {"160x120", "7", "", ""},   {"320x180", "", "", "11"},
    {"320x240", "5", "", ""},    {"640x360", "3", "6", "6"}, {"640x480", "3", "", ""},
    {"1280x720", "1", "1", ""},  {"1280x1024", "1", "", ""}, {"1920x1080", "", "", "1"},
};

}  // namespace

AIRLIVEAPI_GEN2::AIRLIVEAPI_GEN2(const std::string& host, int port, const std::string& user,
                                 const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

AIRLIVEAPI_GEN2::~AIRLIVEAPI_GEN2() = default;

std::string AIRLIVEAPI_GEN2::Reso2ProfileNo(const std::string& reso, const std::string& videoMode) const
{
    const bool mpeg4 = m_DevCap.IsApiSpecified("mpeg4_stm");
    for (const Gen2ProfileRow& row : kGen2Profiles) {
        if (reso == row.reso) {
            return !mpeg4 ? row.plain : videoMode == "2Mega" ? row.mpeg4TwoMega : row.mpeg4Other;
        }
    }
    return "";
}

int AIRLIVEAPI_GEN2::TestConn()
{
    return kit::Get(*this, "/cgi-bin/jpg/image.cgi");
}

int AIRLIVEAPI_GEN2::GetPathPort(std::string& path, int& port)
{
    if (m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string profileNo = Reso2ProfileNo(m_RecStm.Reso, m_VideoMode);
    if (profileNo.empty()) {
        DRVLOG(LOG_LEVEL_ERROR, "Video codec or resolution unsupported. [%d] [%s]\n", m_VdoType, m_RecStm.Reso.c_str());
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = "/media/media.amp?streamprofile=Profile" + profileNo;
    std::string value;
    const int ret = airlivegen2::GetConfig(*this, m_DevCap, "Network.RTSP.Port", value);
    if (ret == 0) {
        port = TextToInt(value);
    }
    return ret;
}

int AIRLIVEAPI_GEN2::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);  // the live view plays the recording's profile
}

int AIRLIVEAPI_GEN2::GetDetPathPort(std::string& path, int& port)
{
    path = "motion.cgi";
    port = m_Port;
    return 0;
}

int AIRLIVEAPI_GEN2::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/cgi-bin/jpg/image.cgi";
    port = m_Port;
    shotType = 1;
    return 0;
}
