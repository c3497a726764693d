// The per-type detector factories that DetectFactory calls: each builds the camera's handler
// set, checks it, may first switch the detection on at the camera, reads what its decision rows
// look at and builds the class the first holding row names (detrules.h).
#pragma once

#include "detfactoryparams.h"
#include "dphandlerbase.h"
#include "factory/detrules.h"

DPObjectBase* NewMotionDet(DetFactoryParams params);
DPObjectBase* NewTamperingDet(DetFactoryParams params);
DPObjectBase* NewAudioDet(DetFactoryParams params);
// Device type 16 binds the I/O-module mediator.
DPObjectBase* NewDIDet(int devType, DetFactoryParams params);
DPObjectBase* NewDIODet(DetFactoryParams params);
DPObjectBase* NewRelayDet(DetFactoryParams params);
DPObjectBase* NewDoorbellDet(DetFactoryParams params);
DPObjectBase* NewAppDet(DetFactoryParams params);
DPObjectBase* NewPIRDet(DetFactoryParams params);
DPObjectBase* NewQRCodeDet(DetFactoryParams params);

// Binds the handlers that a detection type uses (the mediator with the given device type) and
// checks the set: false when a handler the type needs is unusable or no driver was lent.
bool BuildDetHandlerSet(int mediatorDevType, int detType, const DetFactoryParams& params, DetHandlerSet& set);
// What the decision rows read through the set: driver key, stream, model, quirk flags (read
// when a row asks). The context refers to the set, which must outlive it.
DetContext ReadDetContext(DetHandlerSet& set);
// The applications of the camera watched by the recorder's map, each enabled at the camera.
std::vector<DetAppParam> WatchedAppParams(DetHandlerSet& set, const std::map<int, bool>& appDetMap);
// The detector that the rows decide for the context, built through the registry in force.
DPObjectBase* BuildDecided(const DetRules& rules, const DetContext& ctx, const DetHandlerSet& set);
