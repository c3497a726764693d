// The ONVIF reply readers: Media 1 and 2 profiles and encoder options, pull-point
// subscriptions and notifications, the event topic tree and the device service's answers,
// each handed the camera's reply as its SOAP answer. First byte: which operation asks; the
// rest: the reply envelope.
#include <map>

#include "fuzzkit.h"
#include "onvif/media/onvifmedia2service.h"
#include "onvif/media/onvifmediaservice.h"
#include "onvif/services/onvifdeviceservice.h"
#include "onvif/services/onvifeventservice.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    owfuzz::Init();
    return 0;
}

namespace {

template <typename Client>
void Bind(Client& client, const char* path)
{
    client.UpdateServiceParam(owfuzz::ReplyTransport::Owner(), path, "2", "60");
}

// What both media services are asked alike; false for the other operations.
template <typename Media>
bool SharedMedia(Media& media, uint8_t op)
{
    if (op % 4 == 0) {
        std::list<OVF_MED_PROFILE> profiles;
        media.GetProfiles(profiles);
        return true;
    }
    if (op % 4 == 2) {
        std::list<OVF_MED_VDO_ENC_CONF> confs;
        media.GetVideoEncoderConfigurations(confs);
        return true;
    }
    return false;
}

void Media1(uint8_t op)
{
    OnvifMediaService media;
    Bind(media, "/onvif/media_service");
    if (SharedMedia(media, op)) {
        return;
    }
    if (op % 4 == 1) {
        OVF_MED_VDO_ENC_CONF_OPT opt;
        media.GetVideoEncoderConfigurationOptions("enc0", opt, (op & 4) != 0);
    } else {
        OVF_MED_URI uri;
        media.GetStreamUri("Profile_1", 0, uri);
    }
}

void Media2(uint8_t op)
{
    OnvifMedia2Service media;
    Bind(media, "/onvif/media2_service");
    if (SharedMedia(media, op)) {
        return;
    }
    if (op % 4 == 1) {
        std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT> opts;
        media.GetVideoEncoderConfigurationOptions("enc0", opts);
    } else {
        Json::Value osds;
        media.GetOSDs("vsc0", osds);
        media.GetOSDOptions("vsc0", osds);
    }
}

void Events(uint8_t op)
{
    OnvifEventService events;
    Bind(events, "/onvif/event_service");
    switch (op % 3) {
    case 0: {
        OVF_EVT_PULL_PT pt;
        events.CreatePullPointSubscription("", "PT60S", {}, pt);
        break;
    }
    case 1: {
        OVF_EVT_PULL_PT pt{"http://192.0.2.10/onvif/pullpoint", "7", ""};
        OVF_EVT_PULL_MSG msg;
        events.PullMessages(pt, "PT5S", "10", (op & 8) != 0, msg);
        break;
    }
    default: {
        std::list<OVF_EVT_TOPIC> topics;
        std::map<std::string, std::string> nsMap;
        events.GetEventProperties(topics, nsMap);
        break;
    }
    }
}

void Device(uint8_t op)
{
    OnvifDeviceService device;
    Bind(device, "/onvif/device_service");
    switch (op % 3) {
    case 0: {
        OVF_DEV_CAP cap;
        device.GetCapabilities(cap);
        break;
    }
    case 1: {
        OVF_DEV_INFO info;
        device.GetDeviceInformation(info, 5);
        break;
    }
    default: {
        OVF_DEV_DATE_TIME dateTime;
        device.GetSystemDateAndTime(dateTime);
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    owfuzz::Input in(data, size);
    const uint8_t op = in.Byte();
    owfuzz::ReplyTransport transport(in.Rest());
    switch ((op >> 4) & 3) {
    case 0: Media1(op); break;
    case 1: Media2(op); break;
    case 2: Events(op); break;
    default: Device(op); break;
    }
    return 0;
}
