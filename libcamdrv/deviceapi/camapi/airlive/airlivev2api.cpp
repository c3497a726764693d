// The generation-2 AirLive driver: the class, its connection test and its paths.
#include "deviceapi/camapi/airlive/airlivev2api.h"

#include "deviceapi/camapi/airlive/airliveparam.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

OW_DRIVER(airlivev2, AIRLIVEAPI_V2, NewCommonForm);

namespace {

const kit::ValueMap kAirlive2Codecs{{VDO_TYPE_MJPEG, "mjpeg"}, {VDO_TYPE_MPEG4, "mpeg4"}, {VDO_TYPE_H264, "h264"}};
// Makers whose cameras count one profile more than they name.
const char* const kAirlive2OemVendors[] = {"A-MTK", "Messoa", "TP-Link", "Afidus"};

}  // namespace

AIRLIVEAPI_V2::AIRLIVEAPI_V2(const std::string& host, int port, const std::string& user, const std::string& password,
                             const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

AIRLIVEAPI_V2::~AIRLIVEAPI_V2() = default;

int AIRLIVEAPI_V2::TestConn()
{
    return kit::Get(*this, std::string(airlive::kParamCgi) + "?action=list&group=Image.I0.Stream");
}

std::string AIRLIVEAPI_V2::ResoText(const std::string& reso) const
{
    return reso == "1920x1080" && !m_DevCap.IsApiSpecified("KEEP_RESO_TEXT") ? "1080p" : reso;
}

bool AIRLIVEAPI_V2::IsProfileFlexible(const std::string& videoMode) const
{
    return videoMode == "5 MEGA Dual Stream" || videoMode == "1080P WDR" || m_DevCap.IsApiSpecified("PROFILE_FLEXIBLE");
}

int AIRLIVEAPI_V2::GetProfileNo(int stmNo, const std::string& reso, std::string& profileNo,
                                const std::string& videoMode)
{
    if (IsProfileFlexible(videoMode)) {
        profileNo = std::to_string(stmNo);
        return 0;
    }
    std::string text;
    int ret = airlive::GetParam(*this, "Properties.DynamicParam.MaxProfile", text);
    if (ret != 0) {
        return ret;
    }
    int max = TextToInt(text);
    for (const char* vendor : kAirlive2OemVendors) {
        if (m_DevCap.GetVendor() == vendor) {
            ++max;
        }
    }
    if (max <= 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::ParamEdit edit(*this, airlive::GroupPage("Image.I0.Appearance", 20480));
    std::map<int, std::string> defaults;
    for (int j = 1; j < max; ++j) {
        if ((ret = edit.Current("Image.I0.Appearance" + std::to_string(j) + ".DefaultResolution", defaults[j])) != 0) {
            return ret;
        }
    }
    const std::string wanted = ResoText(reso);
    for (int i = 1; i < max; ++i) {
        if (defaults[i] != wanted) {
            continue;
        }
        if (stmNo == 0) {
            profileNo = std::to_string(i);
            return 0;
        }
        // Stream n takes the n-th profile at the resolution, which must follow the first.
        const int d = i + stmNo - 1;
        if (d < max && defaults[d] == wanted) {
            profileNo = std::to_string(d);
            return 0;
        }
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

int AIRLIVEAPI_V2::GetStmPathPort(std::string& path, int& port, int stmNo, const std::string& reso)
{
    if (m_StmType == STM_TYPE_RTSP) {
        if (stmNo != 0) {
            std::string profileNo;
            const int ret = GetProfileNo(stmNo, reso, profileNo, m_VideoMode);
            if (ret != 0) {
                return ret;
            }
            path = "/media.amp?streamprofile=Profile" + profileNo;
        } else {
            if (!kAirlive2Codecs.HasCode(m_VdoType)) {
                return RET_CAMAPI_NO_CAPABILITY;
            }
            kit::QueryBuilder query;
            query.Add("videocodec", kAirlive2Codecs.ToCam(m_VdoType));
            if (!m_RecStm.Reso.empty()) {
                query.Add("resolution", ResoText(m_RecStm.Reso));  // the recording's, for every stream
            }
            path = query.AppendTo("/media.amp");
        }
        return airlive::ReadRtspPort(*this, port);
    }
    if (m_StmType == STM_TYPE_HTTP && m_VdoType == VDO_TYPE_MJPEG) {
        std::string profileNo;
        const int ret = GetProfileNo(stmNo, reso, profileNo, m_VideoMode);
        if (ret != 0) {
            return ret;
        }
        path = "/video.cgi?profile=" + profileNo;
        port = m_Port;
        return 0;
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

int AIRLIVEAPI_V2::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo, m_RecStm.Reso);
}

int AIRLIVEAPI_V2::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo, m_LiveStm.Reso);
}

int AIRLIVEAPI_V2::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo, m_MobileStm.Reso);
}

int AIRLIVEAPI_V2::GetDetPathPort(std::string& path, int& port)
{
    path = m_DevCap.IsApiSpecified("VMD") ? "vmd.cgi" : "motion/motiondata.cgi";
    port = m_Port;
    return 0;
}

int AIRLIVEAPI_V2::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/cgi-bin/jpg/image.cgi";
    if (!m_ShotReso.empty()) {
        path = kit::QueryBuilder().Add("resolution", ResoText(m_ShotReso)).AppendTo(path);
    }
    port = m_Port;
    shotType = 1;
    return 0;
}
