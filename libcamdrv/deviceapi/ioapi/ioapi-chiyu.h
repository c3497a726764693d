// The driver of CHIYU network I/O modules ("chiyuio"): digital inputs and relays through the
// module's own web pages. The status page ("iostatus.htm") gives the input and relay states by
// their labels, the firmware page ("Status.htm") the version, the I/O port form ("io_port.htm")
// the inputs' normal states, which a resubmission of the whole form to "man.cgi" changes; a
// relay switches by its own set and clear page. Port indices: the inputs first (0 to DI-1),
// then the relays (DI to DI+DO-1).
#pragma once

#include <map>
#include <string>
#include <utility>

#include "deviceapi/deviceapi.h"

class OW_EXPORT CHIYU_IO : public DeviceAPI {
public:
    CHIYU_IO(const std::string& host, int port, const std::string& user, const std::string& password,
             const std::string& channel, const DeviceCap& cap);
    ~CHIYU_IO() override;

    int TestConn() override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int index, bool blOn) override;
    int GetDIActiveState(std::map<int, int>& states) override;
    int GetIOSetting(std::map<int, std::pair<int, int>>& settings) override;
    int SetIOSetting(const std::map<int, std::pair<int, int>>& settings) override;
    bool IsFirmwareGreaterOrEqual(const std::string& version) override;

    // The status page, read whole; the request's RET_CAMAPI code.
    int GetIOStatusPage(std::string& page);
    // Kind 0 the inputs, kind 1 the relays of the status page into the map: 1 for "SHORT", else
    // 0; 6 when a label is missing.
    int ParseIOStatus(int kind, const std::string& page, std::map<int, int>& states);
    // Reads the firmware version from "Status.htm" (once it was read, never again).
    void GetFirmwareVersion();
    // The I/O port form's fields of every input, their framing removed; the read's code.
    int GetIOPortSettings(std::map<std::string, std::string>& fields);

private:
    std::string m_strFwVersion;
    bool m_blFwRead = false;
};
