#include "deviceapi/camapi/userdefinedapi.h"

#include <map>

#include "deviceapi/factory/driverregistry.h"

// Not an API name: the factory's fallback for a device that no API name fits.
OW_DRIVER(userdefined, UserDefinedAPI, NewStreamPathForm);

UserDefinedAPI::UserDefinedAPI(const std::string& host, int port, const std::string& user,
                               const std::string& password, const std::string& channel,
                               const std::string& streamPath)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_VdoType = VDO_TYPE_MJPEG;
    m_StmType = STM_TYPE_HTTP;
    const std::map<std::string, std::string> section = {
        {"api", "userdefined"}, {"mjpeg", "http"}, {"h264", "rtsp"},
        {"mpeg4", "rtsp"},      {"h265", "rtsp"},  {"mxpeg", "rtsp"},
    };
    m_DevCap = DeviceCap(section);
    m_APIName = "user_defined";
    m_StreamPath = streamPath;
    if (m_StreamPath.compare(0, 5, "file:") == 0) {
        m_blFileSrc = true;
        m_StmType = STM_TYPE_FILE;
    } else if (m_StreamPath.compare(0, 5, "rtmp:") == 0) {
        m_blRtmpSrc = true;
        m_StmType = STM_TYPE_RTMP;
    } else if (!m_StreamPath.empty() && m_StreamPath[0] != '/') {
        m_StreamPath.insert(0, "/");
    }
}

UserDefinedAPI::~UserDefinedAPI() {}

int UserDefinedAPI::SetStmProfile(STM_PROFILE& profile)
{
    SaveStmProfileParams(profile);
    if (m_blFileSrc) {
        m_StmType = STM_TYPE_FILE;
    } else if (m_blRtmpSrc) {
        m_StmType = STM_TYPE_RTMP;
    }
    return 0;
}

int UserDefinedAPI::SetVdoStmType(int vdoType, int stmType)
{
    int type;
    if (m_blFileSrc) {
        type = STM_TYPE_FILE;
    } else if (m_blRtmpSrc) {
        type = STM_TYPE_RTMP;
    } else if (stmType != 0) {
        type = stmType;
    } else {
        type = vdoType == VDO_TYPE_MJPEG ? STM_TYPE_HTTP : STM_TYPE_RTSP;
    }
    return DeviceAPI::SetVdoStmType(vdoType, type);
}

int UserDefinedAPI::GetPathPort(std::string& path, int& port)
{
    path = m_StreamPath;
    port = m_Port;
    return 0;
}

int UserDefinedAPI::GetLivePathPort(std::string& path, int& port)
{
    return UserDefinedAPI::GetPathPort(path, port);
}

// Snapshot code: 5 file source, 7 RTMP source, 4 RTSP, 2 HTTP; otherwise the caller's value stays.
int UserDefinedAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = m_StreamPath;
    port = m_Port;
    if (m_blFileSrc) {
        shotType = 5;
    } else if (m_blRtmpSrc) {
        shotType = 7;
    } else if (m_StmType == STM_TYPE_RTSP) {
        shotType = 4;
    } else if (m_StmType == STM_TYPE_HTTP) {
        shotType = 2;
    }
    return 0;
}

bool UserDefinedAPI::IsDefinedAPI()
{
    return true;
}

int UserDefinedAPI::GetStreamFormat()
{
    if (m_blFileSrc) {
        return 5;
    }
    if (m_blRtmpSrc) {
        return 9;
    }
    return DeviceAPI::GetStreamFormat();
}
