// Test profiles of the ONVIF driver's probes.
#include "onvif/camapi-onvif/onvifapitestprofiles.h"

OnvifTestProfiles::OnvifTestProfiles(ONVIFAPI& api, FailLog onFail) : m_Api(api), m_OnFail(std::move(onFail)) {}

int OnvifTestProfiles::Create(const std::string& name, OVF_MED_PROFILE& profile)
{
    const int ret = m_Api.MediaFallBack(&OnvifMediaServiceBase::CreateProfile, name, profile);
    if (ret == RET_ONVIFSOAP_SUCCESS && !profile.Token.empty()) {
        Adopt(profile.Token);
    }
    return ret;
}

void OnvifTestProfiles::Adopt(const std::string& token)
{
    ++m_Count;
    m_Guard.OnUndoChecked([this, token] {
        --m_Count;
        const int ret = m_Api.MediaFallBack(&OnvifMediaServiceBase::DeleteProfile, token);
        if (ret != RET_ONVIFSOAP_SUCCESS && m_OnFail) {
            m_OnFail(token, ret);
        }
        return ret;
    });
}
