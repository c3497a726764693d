#include "factory/detfactories.h"

#include <cstdlib>

#include "deviceapi/deviceapi.h"
#include "factory/detectortable.h"
#include "owdebuglog.h"
#include "utils/dputils.h"

// Written from the factory's own function, whose name the log line carries.
#define LogWrongParameters(set)                                                                        \
    OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_DETECTOR, LOG_LEVEL_INFO, "Cam[%d] Wrong parameters.\n", \
          (set).CamMediatorHdlObj.GetCamId())

namespace {

enum class FifoBind { No, Always, WhenLent };

// The handlers beyond the mediator, capability and RTSP fetch object that a type binds (and
// requires valid: the event buffers).
struct Binding {
    bool eventBuf;
    bool eventBufMap;
    FifoBind fifo;
};

Binding BindingOf(int detType)
{
    switch (detType) {
    case 2:
    case 10:
        return {true, true, FifoBind::WhenLent};
    case 5:
        return {false, true, FifoBind::No};
    case 8:
        return {false, true, FifoBind::Always};
    default:
        return {true, false, FifoBind::Always};
    }
}

}  // namespace

bool BuildDetHandlerSet(int mediatorDevType, int detType, const DetFactoryParams& params, DetHandlerSet& set)
{
    const Binding binding = BindingOf(detType);
    set = DetHandlerSet();
    set.CamMediatorHdlObj = CamMediatorHandler(mediatorDevType, params.pCamMediator);
    set.pDeviceAPI = dynamic_cast<DeviceAPI*>(params.pDeviceAPI);
    if (binding.eventBuf) {
        set.EventBufHdlObj = EventBufHandler(params.pEventBuf);
    }
    if (binding.eventBufMap) {
        set.EventBufMapHdlObj = EventBufMapHandler(params.pEventBufMap);
    }
    if (binding.fifo == FifoBind::Always || (binding.fifo == FifoBind::WhenLent && params.pStreamFifo)) {
        set.StreamFifoHdlObj = StreamFifoHandler(params.pStreamFifo);
    }
    set.DetCamCapHdlObj = DetCamCapHandler(params.pDevCap);
    if (params.pRtspFetch) {
        set.RtspFetchHdlObj = RtspFetchHandler(params.pRtspFetch);
    }
    return set.CamMediatorHdlObj.IsValid() && set.pDeviceAPI && set.DetCamCapHdlObj.IsValid() &&
           (!binding.eventBuf || set.EventBufHdlObj.IsValid()) &&
           (!binding.eventBufMap || set.EventBufMapHdlObj.IsValid());
}

DetContext ReadDetContext(DetHandlerSet& set)
{
    DetContext ctx;
    ctx.key = set.DetCamCapHdlObj.GetAPIName();
    ctx.fifo = set.StreamFifoHdlObj.IsValid();
    ctx.vdoType = set.CamMediatorHdlObj.GetDetVdoType();
    ctx.model = set.CamMediatorHdlObj.GetModel();
    ctx.diCnt = set.DetCamCapHdlObj.GetDICnt();
    DetCamCapHandler* cap = &set.DetCamCapHdlObj;
    ctx.hasQuirk = [cap](const std::string& quirk) { return cap->IsApiSpecified(quirk); };
    return ctx;
}

std::vector<DetAppParam> WatchedAppParams(DetHandlerSet& set, const std::map<int, bool>& appDetMap)
{
    std::vector<DetAppParam> apps;
    for (const std::map<std::string, std::string>& app : set.DetCamCapHdlObj.GetAppList()) {
        const auto text = [&app](const char* key) {
            const auto it = app.find(key);
            return it == app.end() ? std::string() : it->second;
        };
        const int index = static_cast<int>(std::strtol(text("idx").c_str(), nullptr, 10));
        const auto watched = appDetMap.find(index);
        if (watched == appDetMap.end() || watched->second) {
            continue;
        }
        DetAppParam param;
        param.name = text("name");
        const std::string topics = text("topic_path");
        if (!topics.empty()) {
            param.topicPaths = String2StrVector(topics, ",");
        }
        const std::string area = text("data_det_area_name");
        if (!area.empty()) {
            param.dataAreaName = area;
        }
        param.appIndex = index;
        apps.push_back(param);
        set.pDeviceAPI->SetAppDet(index);
    }
    return apps;
}

DPObjectBase* BuildDecided(const DetRules& rules, const DetContext& ctx, const DetHandlerSet& set)
{
    const DetDecision decision = Decide(rules, ctx);
    const DetectorMaker make = ActiveDetectorRegistry().Find(decision.Detector());
    return make ? make(set, decision.args) : nullptr;
}

DPObjectBase* NewMotionDet(DetFactoryParams params)
{
    DetHandlerSet set;
    if (!BuildDetHandlerSet(0, 1, params, set)) {
        LogWrongParameters(set);
        return nullptr;
    }
    const DetContext ctx = ReadDetContext(set);
    if (params.MotionSetting != 0) {
        set.pDeviceAPI->SetMotion(params.MotionSetting);
    }
    return BuildDecided(MotionRules(), ctx, set);
}

DPObjectBase* NewTamperingDet(DetFactoryParams params)
{
    DetHandlerSet set;
    if (!BuildDetHandlerSet(0, 3, params, set)) {
        LogWrongParameters(set);
        return nullptr;
    }
    const DetContext ctx = ReadDetContext(set);
    if (!params.blDetSet) {
        set.pDeviceAPI->SetTamperingDet();
    }
    return BuildDecided(TamperingRules(), ctx, set);
}

DPObjectBase* NewAudioDet(DetFactoryParams params)
{
    DetHandlerSet set;
    if (!BuildDetHandlerSet(0, 4, params, set)) {
        LogWrongParameters(set);
        return nullptr;
    }
    const DetContext ctx = ReadDetContext(set);
    if (!params.blDetSet) {
        set.pDeviceAPI->SetAudioDet();
    }
    return BuildDecided(AudioRules(), ctx, set);
}

DPObjectBase* NewDIDet(int devType, DetFactoryParams params)
{
    DetHandlerSet set;
    if (!BuildDetHandlerSet(devType, 2, params, set) || set.DetCamCapHdlObj.GetDICnt() < 1) {
        return nullptr;
    }
    const DetContext ctx = ReadDetContext(set);
    if (!params.blDetSet) {
        set.pDeviceAPI->SetAlarm();
    }
    return BuildDecided(DIRules(), ctx, set);
}

DPObjectBase* NewDIODet(DetFactoryParams params)
{
    DetHandlerSet set;
    if (!BuildDetHandlerSet(0, 10, params, set) || set.DetCamCapHdlObj.GetDIOCnt() < 1) {
        return nullptr;
    }
    const DetContext ctx = ReadDetContext(set);
    if (!params.blDetSet) {
        set.pDeviceAPI->SetAlarm();
    }
    return BuildDecided(DIORules(), ctx, set);
}

DPObjectBase* NewRelayDet(DetFactoryParams params)
{
    DetHandlerSet set;
    if (!BuildDetHandlerSet(0, 8, params, set) || set.DetCamCapHdlObj.GetDOCnt() < 1) {
        return nullptr;
    }
    DetContext ctx = ReadDetContext(set);
    ctx.onvifDOSup = set.DetCamCapHdlObj.IsOnvifDOSup();
    return BuildDecided(RelayRules(), ctx, set);
}

DPObjectBase* NewDoorbellDet(DetFactoryParams params)
{
    DetHandlerSet set;
    if (!BuildDetHandlerSet(0, 7, params, set) || set.DetCamCapHdlObj.GetDoorbellCnt() < 1) {
        return nullptr;
    }
    return BuildDecided(DoorbellRules(), ReadDetContext(set), set);
}

DPObjectBase* NewAppDet(DetFactoryParams params)
{
    DetHandlerSet set;
    if (!BuildDetHandlerSet(0, 5, params, set)) {
        LogWrongParameters(set);
        return nullptr;
    }
    DetContext ctx = ReadDetContext(set);
    ctx.apps = WatchedAppParams(set, params.AppDetMap);
    return BuildDecided(AppRules(), ctx, set);
}

DPObjectBase* NewPIRDet(DetFactoryParams params)
{
    DetHandlerSet set;
    if (!BuildDetHandlerSet(0, 6, params, set)) {
        return nullptr;
    }
    const DetContext ctx = ReadDetContext(set);
    if (!params.blDetSet) {
        set.pDeviceAPI->SetPirDet();
    }
    return BuildDecided(PIRRules(), ctx, set);
}

DPObjectBase* NewQRCodeDet(DetFactoryParams params)
{
    DetHandlerSet set;
    if (!BuildDetHandlerSet(0, 9, params, set)) {
        LogWrongParameters(set);
        return nullptr;
    }
    return BuildDecided(QRCodeRules(), ReadDetContext(set), set);
}
