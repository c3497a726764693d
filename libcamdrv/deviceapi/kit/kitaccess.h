// The kit's one door into DeviceAPI's protected request pipeline and saved stream settings.
// Only the kit's own sources use it; a driver reaches the same pieces through its base class.
#pragma once

#include <memory>
#include <string>

#include "deviceapi/deviceapi.h"

class DeviceAPIKitAccess {
public:
    using Profile = DeviceAPI::ClientProfile;

    static std::unique_ptr<DPNet::OWHttpClient> MakeClient(const DeviceAPI& api, const Profile& profile)
    {
        return api.MakeClient(profile);
    }
    static int SendAndCheck(DPNet::OWHttpClient& client, int sendRet, bool blLog)
    {
        return DeviceAPI::SendAndCheck(client, sendRet, blLog);
    }
    static int ReadReplyOnce(DPNet::OWHttpClient& client, std::string& reply, int bufSize)
    {
        return DeviceAPI::ReadReplyOnce(client, reply, bufSize);
    }
    static std::string MaskForLog(const DeviceAPI& api, const std::string& text) { return api.MaskForLog(text); }

    static int Port(const DeviceAPI& api) { return api.m_Port; }
    static const std::string& Channel(const DeviceAPI& api) { return api.m_Channel; }
    // The device test tools run one driver over several channels in turn.
    static void SetChannel(DeviceAPI& api, const std::string& channel) { api.m_Channel = channel; }
    static int VdoType(const DeviceAPI& api) { return api.m_VdoType; }
    static int StmType(const DeviceAPI& api) { return api.m_StmType; }
    // The saved setting of the profile's stream: live, mobile, else recording.
    static const STM_SETTING& Stream(const DeviceAPI& api, CAM_PROFILE_TYPE type)
    {
        return type == CAM_PROFILE_LIVE ? api.m_LiveStm : type == CAM_PROFILE_MOBILE ? api.m_MobileStm : api.m_RecStm;
    }
};
