// Lens capability, camera category, fisheye type and stream lookup.
#include "capfile/caplist.h"
#include "capmodel/devicecap.h"
#include "utils/dputils.h"

unsigned int DeviceCap::GetContinuousLensCap() const
{
    const std::pair<const std::string*, unsigned int> axes[] = {
        {&m_strPan, 0x1}, {&m_strTilt, 0x2}, {&m_strZoom, 0x4}, {&m_strFocus, 0x20}, {&m_strIris, 0x80}};
    unsigned int mask = 0;
    for (const auto& axis : axes) {
        if (*axis.first == "continuous") {
            mask |= axis.second;
        }
    }
    return mask;
}

int DeviceCap::GetPTZDirection() const
{
    if (m_PTZDirection != 0) {
        return m_PTZDirection;
    }
    return (m_strPan.empty() ? 0 : 2) + (m_strTilt.empty() ? 0 : 2);
}

int DeviceCap::GetHomeType() const
{
    if (m_strHome == "yes") {
        return 1;
    }
    int type = 0;
    if (m_strHome.find("edit") != std::string::npos) {
        type |= 2;
    }
    if (m_strHome.find("preset") != std::string::npos) {
        type |= 4;
    }
    return type;
}

Json::Value DeviceCap::GetPTZControlJson() const
{
    Json::Value control(Json::objectValue);
    for (const std::string& item : String2StrList(m_strPTZControl, ",")) {
        const std::pair<std::string, std::string> kv = String2StrPair(item, ":");
        if ((kv.first == "zoom_interval" || kv.first == "zoom_step_min" || kv.first == "zoom_step_max") &&
            !kv.second.empty()) {
            control[kv.first] = kv.second;
        }
    }
    return control;
}

bool DeviceCap::IsPTZValid(int cmd) const { return IsPTZCmdSupported(cmd, static_cast<int>(GetPTZCap())); }

int DeviceCap::GetFisheyeType() const
{
    for (const StreamCap& stm : m_StmCapList) {
        const int type = stm.GetFisheyeType();
        if (type != 0) {
            return type;
        }
    }
    return 0;
}

std::string DeviceCap::GetFisheyeText() const
{
    for (const StreamCap& stm : m_StmCapList) {
        if (!stm.GetFisheyeText().empty()) {
            return stm.GetFisheyeText();
        }
    }
    return "";
}

int DeviceCap::GetCamType() const
{
    if (m_strDeviceType == "video_server") {
        return CAM_CATEGORY_VIDEO_SERVER;
    }
    if (m_strDeviceType == "intercom") {
        return CAM_CATEGORY_INTERCOM;
    }
    if (m_strDeviceType == "removable_lens" || m_MultilensCnt > 1) {
        return CAM_CATEGORY_MULTILENS;
    }
    if (m_strDeviceType == "thermal") {
        return CAM_CATEGORY_THERMAL;
    }
    if (GetFisheyeType() != 0) {
        return CAM_CATEGORY_FISHEYE;
    }
    if (GetPTZCap() & 0x71f) {
        return CAM_CATEGORY_PTZ;
    }
    if (m_strApi == "zelvo") {
        return CAM_CATEGORY_PHONE;
    }
    return CAM_CATEGORY_CAMERA;
}

std::list<DPObjectBase*> DeviceCap::GetStmCapList() const
{
    std::list<DPObjectBase*> streams;
    for (const StreamCap& stm : m_StmCapList) {
        streams.push_back(const_cast<StreamCap*>(&stm));
    }
    return streams;
}

StreamCap* DeviceCap::GetStmCap(int tvStd, const std::string& strFov, int stmNo, const std::string& strChannel,
                                int mountType, const std::string& strVideoMode) const
{
    for (const StreamCap& stm : m_StmCapList) {
        if (stm.GetTvStandard() != tvStd || stm.GetFov() != strFov || stm.GetStmNo() != stmNo) {
            continue;
        }
        const std::string channel = stm.GetChannel();
        if (!strChannel.empty() && !channel.empty() && channel != strChannel) {
            continue;
        }
        const std::string videoMode = stm.GetVideoMode();
        if (!strVideoMode.empty() && !videoMode.empty() && videoMode != strVideoMode) {
            continue;
        }
        const std::set<int> mounts = stm.GetMountTypeSet();
        if (!mounts.empty() && !mounts.count(mountType)) {
            continue;
        }
        return const_cast<StreamCap*>(&stm);
    }
    return nullptr;
}

DPObjectBase* DeviceCap::GetStmCapByMap(std::map<std::string, std::string>& selectors) const
{
    return GetStmCap(CapStr2Int(CapMapValue(selectors, "tvStd")), CapMapValue(selectors, "fov"),
                     CapStr2Int(CapMapValue(selectors, "stmNo")), CapMapValue(selectors, "channel"),
                     CapStr2Int(CapMapValue(selectors, "mountType")), CapMapValue(selectors, "videoMode"));
}
