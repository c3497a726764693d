// The Hybrex command protocol: command paths and replies.
#include "deviceapi/ioapi/hybrexcmd.h"

#include <cstdlib>

#include "commonutils.h"

namespace hybrex {

const char* const kSensorCommand = "SensorReq";

std::string LoginPath(const std::string& password)
{
    return "LoginReq" + DPCommonUtils::urlEncoding(password);
}

bool IsLoginAccepted(const std::string& reply)
{
    return reply.compare(0, 3, "200") == 0;
}

std::string RelayPath(int index, bool blOn)
{
    return "RelayCtr-R" + std::to_string(index + 1) + "-" + (blOn ? "1" : "0");
}

// The whole input number after "S" counts: "S10-1" is input 10, not input 1.
void ParseSensors(const std::string& reply, std::map<int, int>& states)
{
    for (size_t s = reply.find('S'); s != std::string::npos; s = reply.find('S', s + 1)) {
        size_t end = s + 1;
        while (end < reply.size() && reply[end] >= '0' && reply[end] <= '9' && end - s <= 6) {
            ++end;
        }
        const size_t dash = reply.find('-', s);
        if (dash == std::string::npos) {
            return;
        }
        if (end > s + 1 && dash + 1 < reply.size()) {
            const int index = atoi(reply.substr(s + 1, end - s - 1).c_str()) - 1;
            if (index >= 0) {
                states[index] = reply[dash + 1] != '0' ? 1 : 0;
            }
        }
        s = dash;
    }
}

bool IsInputActive(const std::string& reply, int index)
{
    const std::string key = "S" + std::to_string(index + 1) + "-";
    const size_t at = reply.find(key);
    return at != std::string::npos && at + key.size() < reply.size() && reply[at + key.size()] != '0';
}

}  // namespace hybrex
