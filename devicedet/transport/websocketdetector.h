// The base of the detectors whose camera pushes events as JSON text messages over a
// WebSocket: a detector and at the same time libnetlink's WebSocket client, whose receive loop
// runs on the detector thread. Each message is parsed once and handed to this detector and,
// when it owns the camera's event channel, to every registered WebSocket detector.
#pragma once

#include <json/value.h>

#include <string>

#include "core/devicedetector.h"
#include "websocketclient.h"

class WebSocketDetector : public DeviceDetector, public WebSocketClient {
public:
    explicit WebSocketDetector(const DetHandlerSet& set);
    // Stops a running receive loop first: the client part goes before the detector part.
    ~WebSocketDetector() override;

    // Ends the receive loop (StopWS), then stops the detector.
    int Stop() override;
    // One parsed message: reset when stopped, UpdateSts for analytics applications (type 5),
    // UpdateTrigger otherwise.
    void UpdateDetStatus(const Json::Value& message);

    // One message of `length` bytes: parsed and reported (see the class comment).
    virtual void OnWsReceive(const char* data, int length);
    // The client's delivery, handed to the one above.
    void OnWsReceive(void* data, unsigned int len) override;
    // Before each connection: the path, port and protocol from GetPathPortProtocol; -1 (which
    // ends the receive loop) when that fails.
    int UpdateConnectionInfo() override;

protected:
    int DetMain() override;
    void OnStop() override;

    virtual int GetPathPortProtocol(std::string& path, int& port, std::string& protocol) = 0;
    virtual void UpdateTrigger(const Json::Value& message);
    virtual void UpdateSts(const Json::Value& message);
};
