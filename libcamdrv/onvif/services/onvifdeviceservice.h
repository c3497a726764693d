// OnvifDeviceService: the client of a camera's ONVIF device service. From it the ONVIF driver
// learns the paths of the camera's other services, its ONVIF version and counts, identity,
// hardware address and network protocols (onvifdeviceservice.cpp), and keeps the camera's
// clock, NTP servers and relay outputs in step and reboots it (onvifdeviceservicetime.cpp).
//
// Every operation sends one request and returns a RET_ONVIFSOAP value: 0, or the send's
// non-zero result unchanged. Values missing from a reply are logged and never fail an
// operation; the records say what a missing value leaves behind.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "onvif/soap/onvifservicebase.h"
#include "onvif/records/ovfrecordsdev.h"
#include "owexport.h"

class OW_EXPORT OnvifDeviceService : public OnvifServiceBase {
public:
    // Fills members 1, 2 and 4 to 17 (not strMedia2Entry); the record is not cleared first.
    int GetCapabilities(OVF_DEV_CAP& cap);
    // Fills strMedia2Entry from GetServices when the camera lists the Media 2 service.
    int GetMedia2Service(OVF_DEV_CAP& cap);
    int GetDeviceInformation(OVF_DEV_INFO& info, int timeout);
    int GetNetworkInterfaces(std::string& hwAddress);
    // Appends one entry per protocol.
    int GetNetworkProtocols(std::list<OVF_DEV_NET_PROTOCOL>& protocols);

    int GetNTP(OVF_DEV_NTP_INFO& ntp);
    // A manual server of another type than "IPv4", "IPv6" or "DNS" gives 5 and sends nothing.
    int SetNTP(OVF_DEV_NTP_INFO& ntp);
    int GetSystemDateAndTime(OVF_DEV_DATE_TIME& dateTime);
    int SetSystemDateAndTime(OVF_DEV_DATE_TIME& dateTime);
    // Appends one record per relay output.
    int GetRelayOutputs(std::vector<OVF_DEVIO_RELAY_OUTPUT>& relays);
    int SetRelayOutputSettings(OVF_DEVIO_RELAY_OUTPUT& relay);
    int SetRelayOutputState(std::string token, std::string state);
    int RestartCam();

};
