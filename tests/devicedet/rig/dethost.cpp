#include "dethost.h"

namespace owtest {

DetHost::DetHost(const std::map<std::string, std::string>& capKeys, int camId) : cap(capKeys)
{
    CamMediatorInfo info;
    info.host = "127.0.0.1";
    info.httpPort = 80;
    info.user = "admin";
    info.password = "pw";
    info.camId = camId;
    mediator.SetInfo(info);
    ioMediator.SetInfo(info);
}

DetHandlerSet DetHost::HandlerSet(int devType, bool withRtspFetch)
{
    DetHandlerSet set;
    set.CamMediatorHdlObj =
        CamMediatorHandler(devType, devType == kIOModuleDevType ? static_cast<DPObjectBase*>(&ioMediator)
                                                                : static_cast<DPObjectBase*>(&mediator));
    set.pDeviceAPI = &driver;
    set.EventBufHdlObj = EventBufHandler(&eventBuf);
    set.EventBufMapHdlObj = EventBufMapHandler(&eventBufMap);
    set.StreamFifoHdlObj = StreamFifoHandler(&streamFifo);
    set.DetCamCapHdlObj = DetCamCapHandler(&cap);
    if (withRtspFetch) {
        set.RtspFetchHdlObj = RtspFetchHandler(&rtspFetch);
    }
    return set;
}

void DetHost::PointAt(const std::string& host, int port, bool https)
{
    CamMediatorInfo info = mediator.Info();
    info.host = host;
    info.httpPort = port;
    info.https = https;
    mediator.SetInfo(info);
    ioMediator.SetInfo(info);
    driver.detPort = port;
}

}  // namespace owtest
