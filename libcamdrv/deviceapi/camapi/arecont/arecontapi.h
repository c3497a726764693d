// The driver of Arecont cameras of the plain parameter interface, single- and multi-sensor:
// "get"/"set" with the sensor number appended, stream settings carried in the stream path.
#pragma once

#include <list>
#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class ARECONTAPI : public DeviceAPI {
public:
    ARECONTAPI(const std::string& host, int port, const std::string& user, const std::string& password,
               const std::string& channel, const DeviceCap& cap);
    ~ARECONTAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int unused) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;

private:
    std::string SensorSuffix() const;
    // The capability's resolutions for the saved video type (stream 0's when it has none).
    std::list<std::string> ResoList() const;
    int ReadOne(const std::string& key, std::string& value);
    int WriteOne(const std::string& key, const std::string& value);
    // One request per key in key order, a one-second pause after each that succeeded.
    int ReadBatch(std::map<std::string, std::string>& params);
    int WriteBatch(const std::map<std::string, std::string>& params);
    int GetStmPathPort(const STM_SETTING& stm, std::string& path, int& port);
};
