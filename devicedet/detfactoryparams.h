// What the recorder lends to a new detector: DetectFactory's third argument, passed by value.
// The recorder owns every object named here; a detector only borrows them.
#pragma once

#include <map>

#include "interface/dpobjectbase.h"

struct DetFactoryParams {
    DPObjectBase* pCamMediator = nullptr;  // for device type 16 the I/O-module mediator
    DPObjectBase* pDeviceAPI = nullptr;    // the camera's driver (libcamdrv DeviceAPI)
    DPObjectBase* pEventBuf = nullptr;     // one trigger state
    DPObjectBase* pEventBufMap = nullptr;  // one trigger state per port or application index
    DPObjectBase* pStreamFifo = nullptr;   // the camera's received media units
    DPObjectBase* pDevCap = nullptr;       // the camera's DeviceCap (libcamdrv)
    DPObjectBase* pRtspFetch = nullptr;    // may be null
    // False: the DI, DIO, tampering, audio and PIR factories first switch detection on at the camera.
    bool blDetSet = false;
    // Non-zero: handed to the driver's SetMotion before the motion detector is chosen.
    int MotionSetting = 0;
    // Per application index: watched when present with the value false.
    std::map<int, bool> AppDetMap;
};
