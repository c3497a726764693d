// Detection types: the second argument of DetectFactory and the m_DetType of detectors.
#pragma once

enum DET_TYPE {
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
