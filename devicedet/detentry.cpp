#include "detentry.h"

#include "core/detectorbase.h"
#include "factory/detfactories.h"

DPObjectBase* DetectFactory(int devType, int detType, DetFactoryParams params)
{
    switch (detType) {
    case 1:
        return NewMotionDet(params);
    case 2:
        return NewDIDet(devType, params);
    case 3:
        return NewTamperingDet(params);
    case 4:
        return NewAudioDet(params);
    case 5:
        return NewAppDet(params);
    case 6:
        return NewPIRDet(params);
    case 7:
        return NewDoorbellDet(params);
    case 8:
        return NewRelayDet(params);
    case 9:
        return NewQRCodeDet(params);
    case 10:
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
        delete det;
    }
    obj = nullptr;
}
