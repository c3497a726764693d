// The DE driver's frame: construction, the connection test and model, restart, the stream,
// detector, alarm and snapshot locations, the analytics applications and the key-frame
// interval; the exchange's set routines.
#include "deviceapi/camapi/acti/actideapi.h"

#include <set>

#include "deviceapi/camapi/acti/actidepage.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/longupload.h"
#include "deviceapi/kit/querybuilder.h"
#include "utils/textint.h"

OW_DRIVER(actide, ACTiAPI_DE, NewCommonForm);

ACTiAPI_DE::ACTiAPI_DE(const std::string& host, int port, const std::string& user, const std::string& password,
                       const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

ACTiAPI_DE::~ACTiAPI_DE() = default;

bool ACTiAPI_DE::IsVideoServer() const
{
    return m_DevCap.GetCamType() == CAM_CATEGORY_VIDEO_SERVER;
}

std::string ACTiAPI_DE::EncoderPathOfDevice() const
{
    if (!IsVideoServer()) {
        return actide::kEncoderPath;
    }
    return kit::QueryBuilder().Add("CHANNEL", m_Channel).AppendTo(actide::kEncoderPath);
}

int ACTiAPI_DE::SetParam(const std::string& group, const std::string& key, const std::string& value)
{
    return actide::WritePairs(*this, "/cgi-bin/cmd/" + group, {{key, value}});
}

int ACTiAPI_DE::SetParamsVecByPath(const std::string& path,
                                   const std::vector<std::pair<std::string, std::string>>& pairs, int timeout)
{
    return actide::WritePairs(*this, path, pairs, timeout);
}

int ACTiAPI_DE::TestConn()
{
    return actide::Command(*this, std::string(actide::kEncoderPath) + "?VIDEO_RESOLUTION");
}

int ACTiAPI_DE::GetModel(std::string& model)
{
    std::string reply;
    const int ret = actide::ReadText(*this, std::string(actide::kSystemPath) + "?SYSTEM_INFO", reply);
    if (ret != 0) {
        return ret;
    }
    return actide::FindLine(reply, "Model Number", model) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int ACTiAPI_DE::RestartCam()
{
    return actide::Command(*this, std::string(actide::kSystemPath) + "?SAVE_REBOOT");
}

int ACTiAPI_DE::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    const std::string stm = std::to_string(stmNo >= 1 ? stmNo : 1);
    // MPEG4 has no RTSP path on these cameras.
    if ((m_VdoType != VDO_TYPE_MJPEG && m_VdoType != VDO_TYPE_H264 && m_VdoType != VDO_TYPE_H265) ||
        m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string portText;
    const int ret = actide::ReadKey(*this, actide::kSystemPath, "V2_PORT_RTSP", portText);
    if (ret != 0) {
        return ret;
    }
    port = TextToInt(portText);
    if (m_DevCap.GetAudioFormatCap() != 0) {
        path = (IsVideoServer() ? "/channel" + m_Channel : std::string()) + "/stream" + stm;
    } else {
        path = "/track" + stm;
    }
    ACTIDELOG(LOG_LEVEL_INFO, "Rec path: [%s][%d]\n", path.c_str(), port);
    return 0;
}

int ACTiAPI_DE::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo);
}

int ACTiAPI_DE::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo);
}

int ACTiAPI_DE::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}

int ACTiAPI_DE::GetDetPathPort(std::string& path, int& port)
{
    std::string portText;
    const int ret = actide::ReadKey(*this, actide::kSystemPath, "PORT_CONTROL", portText);
    if (ret != 0) {
        return ret;
    }
    port = TextToInt(portText);
    path.clear();
    return 0;
}

int ACTiAPI_DE::GetAlarmPathPort(std::string& path, int& port)
{
    path = m_DevCap.IsApiSpecified("DI_V2") ? "/cgi-bin/cmd/encoder?DIO_STATUS" : "/cgi-bin/cmd/mpeg4?DIO_STATUS";
    port = m_Port;
    return 0;
}

int ACTiAPI_DE::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    kit::QueryBuilder query;
    if (IsVideoServer()) {
        query.Add("CHANNEL", m_Channel);
    }
    if (m_DevCap.IsApiSpecified("NO_RESO_SNAPSHOT")) {
        query.AddName("SNAPSHOT");
    } else {
        query.Add("SNAPSHOT", "N640x480");
    }
    path = query.AppendTo(actide::kEncoderPath);
    port = m_Port;
    shotType = 1;
    return 0;
}

int ACTiAPI_DE::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}

int ACTiAPI_DE::GetApplicationInfo(std::list<std::map<std::string, std::string>>& apps)
{
    if (m_DevCap.IsApiSpecified("DISABLE_IVS")) {
        for (auto& app : apps) {
            app["installed"] = "no";
        }
        return 0;
    }
    kit::QueryBuilder query;
    if (!m_DevCap.IsApiSpecified("APP_INFO_V2")) {
        // These cameras take the account in the query; the request pipeline masks PWD= in its log.
        query.Add("USER", m_User).Add("PWD", m_Password);
    }
    std::string caps;
    const int ret = actide::ReadKey(*this, query.AppendTo(actide::kEncoderPath), "IVS_CAP", caps);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Get IVS cap failed. [%d]\n", ret);
        return ret;
    }
    std::set<std::string> installed;
    for (const std::string& name : actide::SplitFields(caps)) {
        if (!name.empty()) {
            installed.insert(name);
        }
    }
    for (auto& app : apps) {
        app["installed"] = installed.count(app["name"]) ? "yes" : "no";
    }
    return 0;
}
