// Test detectors of each transport base for the dlopen host test, standing in for classes of
// the motion rows not built yet: ActiMD polls "/event.cgi" (CGI), SamsungMD reads the multipart
// stream "/stream", BaslerJpgMD reads the comment segment of the JPEG frames of the stream FIFO,
// HiSharpMD takes the JSON messages of a WebSocket. "motion=1" in a reply, part or segment
// triggers, "level=N" gives the level; a message's "motion" and "level" the same.
#include <cstdlib>
#include <string>

#include "factory/detectorregistry.h"
#include "hostregistry.h"
#include "transport/cgiquerydetector.h"
#include "transport/jpghdrdetector.h"
#include "transport/multipartdetector.h"
#include "transport/websocketdetector.h"

namespace {

// The text of `length` bytes (not terminated: a marker segment's payload is not).
bool MotionText(const char* data, int length, int& level)
{
    const std::string text(data, length > 0 ? static_cast<size_t>(length) : 0);
    const size_t lv = text.find("level=");
    level = lv == std::string::npos ? 0 : atoi(text.c_str() + lv + 6);
    return text.find("motion=1") != std::string::npos;
}

class HostCgiDet : public CgiQueryDetector {
public:
    explicit HostCgiDet(const DetHandlerSet& set) : CgiQueryDetector(set, 2, TRANSPORT_HTTP_GET, 0, false, 500)
    {
        SetDetType(1);
    }
    ~HostCgiDet() override { Stop(); }

protected:
    int GetPathPort(std::string& path, int& port) override
    {
        path = "/event.cgi";
        port = CamMediatorHdlObj.GetHttpPort();
        return 0;
    }
    bool IsTrig(const char* reply, int length, int& level) override { return MotionText(reply, length, level); }
};

class HostMultipartDet : public MultipartDetector {
public:
    explicit HostMultipartDet(const DetHandlerSet& set) : MultipartDetector(set, 1, 0) { SetDetType(1); }
    ~HostMultipartDet() override { Stop(); }

protected:
    int GetPathPort(std::string& path, int& port) override
    {
        path = "/stream";
        port = CamMediatorHdlObj.GetHttpPort();
        return 0;
    }
    bool IsTrig(const char* part, int length, int& level) override { return MotionText(part, length, level); }
};

class HostJpgDet : public JpgHdrDetector {
public:
    // `fifo`: the factory's FIFO flag; the frames come from the stream FIFO.
    HostJpgDet(const DetHandlerSet& set, bool fifo) : JpgHdrDetector(set, 0xFE, fifo ? SOURCE_FIFO : SOURCE_HTTP)
    {
        SetDetType(1);
    }
    ~HostJpgDet() override { Stop(); }

protected:
    int GetPathPort(std::string&, int&) override { return -1; }
    bool IsTrig(const char* payload, int length, int& level) override
    {
        return MotionText(payload, length, level);
    }
};

class HostWsDet : public WebSocketDetector {
public:
    explicit HostWsDet(const DetHandlerSet& set) : WebSocketDetector(set) { SetDetType(1); }
    ~HostWsDet() override { Stop(); }

protected:
    int GetPathPortProtocol(std::string& path, int& port, std::string& protocol) override
    {
        path = "/events";
        port = CamMediatorHdlObj.GetHttpPort();
        protocol = "owtest";
        return 0;
    }
    void UpdateTrigger(const Json::Value& message) override
    {
        EventBufHdlObj.SetStatus(message["motion"].asBool(), message["level"].asInt());
    }
};

}  // namespace

void FillTransportRows(std::vector<DetectorRow>& rows)
{
    SetHostMaker(rows, "ActiMD", &NewSetForm<HostCgiDet>);
    SetHostMaker(rows, "SamsungMD", &NewSetForm<HostMultipartDet>);
    SetHostMaker(rows, "BaslerJpgMD", &NewFlagForm<HostJpgDet>);
    SetHostMaker(rows, "HiSharpMD", &NewSetForm<HostWsDet>);
}
