// Small types of the DeviceAPI operations.
#pragma once

// The stream a path and port are asked for: 1 live view, 2 mobile, any other value recording.
enum CAM_PROFILE_TYPE {
    CAM_PROFILE_REC = 0,
    CAM_PROFILE_LIVE = 1,
    CAM_PROFILE_MOBILE = 2,
};

// Namespace declarations a SOAP-speaking driver writes around a body; only the overriding
// drivers interpret it.
enum SOAP_HEADER_TYPE {
    SOAP_HEADER_NONE = 0,
    SOAP_HEADER_VENDOR_ACTION = 1,
    SOAP_HEADER_VENDOR_EVENT = 2,
    SOAP_HEADER_ONVIF_DEVICE = 3,
};

// Detection types of SetDetParam.
enum {
    DET_TYPE_MOTION = 1,
    DET_TYPE_DI = 2,
    DET_TYPE_TAMPERING = 3,
    DET_TYPE_AUDIO = 4,
    DET_TYPE_APP = 5,
    DET_TYPE_PIR = 6,
    DET_TYPE_DOORBELL = 7,
    DET_TYPE_RELAY = 8,
    DET_TYPE_QRCODE = 9,
    DET_TYPE_DIO = 10,
};

// The recorder's fetcher (a class of the recorder).
class FetcherProxy;
