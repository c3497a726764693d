// The driver of Vivotek cameras of the eighth generation: named parameters read through
// getparam.cgi and written through setparam.cgi, camera-control and preset CGIs, the JSON
// analytics configuration and the event WebSocket.
#pragma once

#include <string>

#include "deviceapi/deviceapi.h"

class Vivotek8API : public DeviceAPI {
public:
    Vivotek8API(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, const DeviceCap& cap, bool over_ssl = false);
    ~Vivotek8API() override;

    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDetPathPortProtocol(std::string& path, int& port, std::string& protocol) override;
    std::string GetUsrAgent() override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetCodecOptimizationText(const std::string& text) override;
    int SetKeyFrameInterval(int interval) override;
    int SetDynamicGop(bool blOn) override;
    int SetDynamicFps(bool blOn) override;
    int GetHttpVersion() override;

    // The zero-based channel index as decimal text ("0" for a view name).
    std::string GetChannelIdx() const;
    // base, "_c" and the channel index when asked, "_s" and stmNo - 1 for a stream number of 1 or more.
    std::string GetParamPrefix(const std::string& base, int stmNo, bool withChannel) const;
    // The analytics configuration path (the channel's on a multi-lens camera).
    std::string GetVcaConfigPath() const;
    // Copies value into target when they differ: true when it did.
    static bool UpdateIfDiff(std::string& target, const std::string& value);
    int GetRecStmNo(int vdoType, int wanted) const;
    int GetLiveStmNo(int vdoType, int wanted) const;
    int GetStmPathPort(std::string& path, int& port, int stmNo);

protected:
    // The storage manager's version text, read with the SD card's status.
    std::string m_StorageVersion;
};
