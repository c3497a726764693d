// The recorder's side of one camera for detector tests: the lent objects (camera mediator,
// event buffers, stream FIFO, RTSP fetch), the camera's capability and a TestDetDriver, and
// the handler set a detector factory would build from them.
//
//   owtest::DetHost host({{"api", "acme"}, {"alarm_input", "2"}});
//   host.mediator.SetInfo(...);           // host and port of the fake device, camera id ...
//   DetHandlerSet set = host.HandlerSet(2);
//   ... construct and run a detector ...
//   EXPECT_TRUE(host.eventBufMap.Log().WaitForCount(2, 5000000));
#pragma once

#include <map>
#include <memory>
#include <string>

#include "capmodel/devicecap.h"
#include "dphandlerbase.h"
#include "recorderhost/cammediator.h"
#include "recorderhost/eventbuf.h"
#include "recorderhost/rtspfetch.h"
#include "recorderhost/streamfifo.h"
#include "testdetdriver.h"

namespace owtest {

class DetHost {
public:
    // `capKeys`: the capability's keys ("api", "alarm_input", ...); the mediator points at
    // 127.0.0.1:80 with admin/pw and camera id `camId`.
    explicit DetHost(const std::map<std::string, std::string>& capKeys = {}, int camId = 1);

    // The handler set of a factory for `detType` (all handlers bound; the RTSP fetch only
    // when `withRtspFetch`), with device type `devType` for the mediator.
    DetHandlerSet HandlerSet(int devType = 0, bool withRtspFetch = true);
    // Points the mediator (and the driver's detection path port) at a fake device.
    void PointAt(const std::string& host, int port, bool https = false);

    CamMediator mediator;
    IOModuleMediator ioMediator;
    EventBuf eventBuf;
    EventBufMap eventBufMap;
    StreamFifo streamFifo;
    RtspFetch rtspFetch;
    DeviceCap cap;
    TestDetDriver driver;
};

}  // namespace owtest
