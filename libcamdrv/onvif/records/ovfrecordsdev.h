// Records of the device service client: capabilities, identity, network protocols, NTP, date
// and time, and relay outputs (the relay record is shared with the device I/O client).
#pragma once

#include <cstdint>
#include <list>
#include <string>

// Service paths, version and counts of GetCapabilities (and the Media 2 path of GetServices).
// "@UNKNOWN@" in the counts and the streaming flag: the camera did not report it.
struct OVF_DEV_CAP {
    std::string strDeviceEntry;
    std::string strMediaEntry;
    std::string strMedia2Entry;
    std::string strPtzEntry;
    std::string strEventEntry;
    std::string strImagingEntry;
    std::string strDeviceIoEntry;
    std::string strRecCtrlEntry;
    std::string strRecSearchEntry;
    std::string strReplayEntry;
    std::string strVerMajor;
    std::string strVerMinor;
    std::string strInputCnt;
    std::string strRelayCnt;
    std::string strMaxProfileCnt;
    std::string strRtpRtspTcp;
    std::string strAudioOutputCnt;
};

struct OVF_DEV_INFO {
    std::string strManufacturer;
    std::string strModel;
    std::string strFirmware;
};

struct OVF_DEV_NET_PROTOCOL {
    std::string strName;
    bool blEnabled = false;
    int32_t nPort = 0;
};

// One NTP server; the address member that counts is chosen by the type.
struct OVF_DEV_NTP_ADDR {
    std::string strType;  // "IPv4", "IPv6" or "DNS"
    std::string strIpv4Addr;
    std::string strIpv6Addr;
    std::string strDnsName;
};

struct OVF_DEV_NTP_INFO {
    std::string strFromDHCP;  // "true", "false" or "@UNKNOWN@"
    std::list<OVF_DEV_NTP_ADDR> listNtpAddr;
};

// The camera's texts; the local members are read only.
struct OVF_DEV_DATE_TIME {
    std::string strDateTimeType;  // "NTP" or "Manual"
    std::string strDaylightSavings;
    std::string strTZ;
    std::string strUtcHour;
    std::string strUtcMinute;
    std::string strUtcSecond;
    std::string strUtcYear;
    std::string strUtcMonth;
    std::string strUtcDay;
    std::string strLocalHour;
    std::string strLocalMinute;
    std::string strLocalSecond;
    std::string strLocalYear;
    std::string strLocalMonth;
    std::string strLocalDay;
};

struct OVF_DEVIO_RELAY_OUTPUT {
    std::string strToken;
    std::string strMode;       // "Monostable" or "Bistable"
    std::string strDelayTime;  // ONVIF duration text, passed through
    std::string strIdleState;  // "open" or "closed"
};
