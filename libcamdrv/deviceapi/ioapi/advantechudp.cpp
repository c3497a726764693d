// The Advantech UDP command protocol: commands, replies and the one exchange.
#include "deviceapi/ioapi/advantechudp.h"

#include <cstdint>
#include <cstring>

#include "deviceapi/kit/drvlog.h"
#include "owsocket.h"

namespace advantech {

const char* const kStatusCommand = "$016\r";
const char* const kConfigCommand = "$01C\r";

namespace {

const size_t kPasswordBytes = 8;
const int kReplyBytes = 128;
const char* const kReplyMarker = "!01";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string EncodePassword(const std::string& password)
{
    std::string out(kPasswordBytes, '\x0e');
    for (size_t i = 0; i < kPasswordBytes && i < password.size(); ++i) {
        const unsigned c = static_cast<unsigned char>(password[i]);
        out[i] = static_cast<char>(((c <= 0x3F ? 0x3F : 0xBF) - c) & 0xFF);
    }
    return out;
}

std::string PasswordCommand(const std::string& password)
{
    return "$01PW0" + EncodePassword(password) + "\r";
}

std::string SwitchOutputCommand(int number, bool blOn)
{
    return "#011" + std::to_string(number) + "0" + (blOn ? "1" : "0") + "\r";
}

int Exchange(DPNet::OWSocket& socket, const std::string& command, std::string& reply, const char* logSource)
{
    if (socket.Connect() != 0) {
        DRVLOG_AS(logSource, LOG_LEVEL_NOTICE, "Connection failed!\n");
        return 4;
    }
    if (socket.WriteData(command.data(), static_cast<int>(command.size())) < 1) {
        DRVLOG_AS(logSource, LOG_LEVEL_NOTICE, "Write data faild.\n");
        return 4;
    }
    char buf[kReplyBytes + 1] = {};
    const int got = socket.ReadData(buf, kReplyBytes);
    if (got <= 0) {
        DRVLOG_AS(logSource, LOG_LEVEL_INFO, "Read data faild.\n");
        return 4;
    }
    reply.assign(buf, strnlen(buf, static_cast<size_t>(got)));
    return 0;
}

int ParseStatus(const std::string& reply, bool blV2, int& value)
{
    const size_t marker = reply.find(kReplyMarker);
    if (marker == std::string::npos) {
        return 1;
    }
    std::string digits = reply.substr(marker + 3);
    if (blV2) {
        digits = digits.substr(0, 4);
    }
    int64_t number = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) {
            break;
        }
        number = number * 16 + d;
        if (number > 0x7FFFFFFF) {
            number = 0x7FFFFFFF;
        }
    }
    value = static_cast<int>(number);
    return 0;
}

int FirstOutputBit(int inputs, bool blV2)
{
    return blV2 ? (inputs + 3) / 4 * 4 : inputs;
}

bool ConfigText(const std::string& reply, std::string& config)
{
    const size_t marker = reply.find(kReplyMarker);
    if (marker == std::string::npos) {
        return false;
    }
    config = reply.substr(marker + 3);
    while (!config.empty() && (config.back() == '\r' || config.back() == '\n')) {
        config.pop_back();
    }
    return true;
}

int InputNormalState(const std::string& config, int index, bool blReverse)
{
    const size_t at = static_cast<size_t>(index) * 2;
    const bool bl80 = at < config.size() && config.compare(at, 2, "80") == 0;
    return bl80 != blReverse ? 1 : 0;
}

std::string EditConfig(std::string config, const std::map<int, std::pair<int, int>>& settings, bool blReverse)
{
    for (const auto& kv : settings) {
        if (kv.first < 0 || static_cast<size_t>(kv.first) * 2 > config.size()) {
            continue;
        }
        const size_t at = static_cast<size_t>(kv.first) * 2;
        const bool blNormal80 = kv.second.first == 0 && kv.second.second == (blReverse ? 0 : 1);
        config.replace(at, 2, blNormal80 ? "80" : "00");
    }
    return config;
}

}  // namespace advantech
