// Profiles: the camera's default profile, a live-view profile of its own, and the searches
// for a profile that uses a given video encoder.
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitexts.h"

int ONVIFAPI::GetDefaultProfToken(std::string& token)
{
    if (!m_Media2Service.IsSupported() && !m_MediaService.IsSupported()) {
        return RET_ONVIFSOAP_NO_SENDER;
    }
    std::list<OVF_MED_PROFILE> profiles;
    const int ret = MediaFallBack(&OnvifMediaServiceBase::GetProfiles, profiles);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Get profile list failed. [%d]\n", ret);
        return ret;
    }
    if (profiles.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "There's no profile in list.\n");
        return RET_ONVIFSOAP_NO_SENDER;
    }
    if (profiles.front().Token.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Invalid profile token.\n");
        return RET_ONVIFSOAP_NO_SENDER;
    }
    token = profiles.front().Token;
    return RET_ONVIFSOAP_SUCCESS;
}
