// Connection test and device information.
#include <algorithm>
#include <cctype>

#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/waits.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitestprofiles.h"
#include "onvif/camapi-onvif/onvifapitexts.h"

int ONVIFAPI::TestConn()
{
    // A capability without media addresses (a camera that no catalog entry describes, as the
    // general probe sees it): the profile list would go to no service at all.
    if (!m_MediaService.IsSupported() && !m_Media2Service.IsSupported()) {
        OVF_DEV_CAP cap;
        const int found = BindServicesFromDevice(cap);
        if (found != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Onvif GetCapabilities failed: [%d][%d]\n", found, ConvOnvifRetCode(found));
            return ConvOnvifRetCode(found);
        }
    }
    std::list<OVF_MED_PROFILE> profiles;
    int ret = MediaFallBack(&OnvifMediaServiceBase::GetProfiles, profiles);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif GetProfiles failed: [%d][%d]\n", ret, ConvOnvifRetCode(ret));
        return ConvOnvifRetCode(ret);
    }
    if (onvifapi::IsNoTestProfileVendor(m_DevCap.GetVendor())) {
        DRVLOG(LOG_LEVEL_INFO, "Skip CreateProfile/DeleteProfile for some camera.\n");
        return RET_CAMAPI_SUCCESS;
    }

    // The test profile goes again on every way out, also one an earlier test left behind.
    OnvifTestProfiles tests(*this, [](const std::string&, int failed) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif DeleteProfile failed: [%d][%d]\n", failed, ConvOnvifRetCode(failed));
    });
    const auto left = std::find_if(profiles.begin(), profiles.end(),
                                   [](const OVF_MED_PROFILE& p) { return p.Name == onvifapi::kTestProfileName; });
    if (left != profiles.end()) {
        tests.Adopt(left->Token);
    } else {
        OVF_MED_PROFILE created;
        ret = tests.Create(onvifapi::kTestProfileName, created);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            // Only refused credentials fail the test here.
            const int result =
                ConvOnvifRetCode(ret) == RET_CAMAPI_UNAUTHORIZED ? RET_CAMAPI_UNAUTHORIZED : RET_CAMAPI_SUCCESS;
            DRVLOG(LOG_LEVEL_INFO, "Onvif CreateProfile failed: [%d][%d]\n", ret, result);
            return result;
        }
    }
    kit::WaitAfterChange(1)();
    return ConvOnvifRetCode(tests.DeleteAll());
}

namespace {

// GetDeviceInformation into `devInfo`, which only a successful answer changes.
int ReadDeviceInformation(OnvifDeviceService& service, OVF_DEV_INFO& devInfo)
{
    OVF_DEV_INFO read;
    const int ret = service.GetDeviceInformation(read, 10);
    if (ret == RET_ONVIFSOAP_SUCCESS) {
        devInfo = read;
    }
    return ret;
}

}  // namespace

int ONVIFAPI::GetDeviceInfo(std::map<std::string, std::string>& info)
{
    int ret = ReadDeviceInformation(m_DeviceService, m_DevInfo);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif GetDeviceInformation failed: %d\n", ret);
        return ConvOnvifRetCode(ret);
    }
    std::string maker = m_DevInfo.strManufacturer;
    std::transform(maker.begin(), maker.end(), maker.begin(), [](unsigned char c) { return std::tolower(c); });
    if (maker == "canon") {
        info.emplace("rtsp_keepalive", "get_param");
    }
    const std::pair<const char*, const std::string*> fields[] = {
        {"vendor", &m_DevInfo.strManufacturer}, {"model", &m_DevInfo.strModel}, {"firmware_version", &m_DevInfo.strFirmware}};
    for (const auto& field : fields) {
        if (!field.second->empty()) {
            info.emplace(field.first, *field.second);
        }
    }
    std::string mac;
    ret = m_DeviceService.GetNetworkInterfaces(mac);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif GetNetworkInterfaces failed: %d\n", ret);
        return ConvOnvifRetCode(ret);
    }
    if (!mac.empty()) {
        info.emplace("mac_address", mac);
    }
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::GetModel(std::string& model)
{
    const int ret = ReadDeviceInformation(m_DeviceService, m_DevInfo);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ConvOnvifRetCode(ret);
    }
    if (m_DevInfo.strModel.empty()) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    model = m_DevInfo.strModel;
    return RET_CAMAPI_SUCCESS;
}
