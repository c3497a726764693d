#include "detentry.h"

#include "core/devicedetector.h"
#include "deviceapi/deviceapitypes.h"
#include "factory/detfactories.h"

DPObjectBase* DetectFactory(int devType, int detType, DetFactoryParams params)
{
    switch (detType) {
    case DET_TYPE_MOTION:
        return NewMotionDet(params);
    case DET_TYPE_DI:
        return NewDIDet(devType, params);
    case DET_TYPE_TAMPERING:
        return NewTamperingDet(params);
    case DET_TYPE_AUDIO:
        return NewAudioDet(params);
    case DET_TYPE_APP:
        return NewAppDet(params);
    case DET_TYPE_PIR:
        return NewPIRDet(params);
    case DET_TYPE_DOORBELL:
        return NewDoorbellDet(params);
    case DET_TYPE_RELAY:
        return NewRelayDet(params);
    case DET_TYPE_QRCODE:
        return NewQRCodeDet(params);
    case DET_TYPE_DIO:
        return NewDIODet(params);
    default:
        return nullptr;
    }
}

void ReleaseDetDPObj(DPObjectBase*& obj)
{
    DetectorBase* det = dynamic_cast<DetectorBase*>(obj);
    if (det) {
        det->Stop();
        if (DeviceDetector* shared = dynamic_cast<DeviceDetector*>(det)) {
            shared->LeaveSharedChannel();
        }
        delete det;
    }
    obj = nullptr;
}
