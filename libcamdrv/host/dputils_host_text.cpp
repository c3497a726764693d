// MAC and address text of the host address functions.
#include <arpa/inet.h>

#include "utils/dputils.h"

std::string GetMacWithSymbol(std::string mac)
{
    if (mac.size() != 12) {
        return mac;
    }
    std::string out;
    out.reserve(17);
    for (size_t i = 0; i < mac.size(); i += 2) {
        if (i > 0) {
            out += ':';
        }
        out.append(mac, i, 2);
    }
    return out;
}

bool IsValidIPAddress(std::string& text)
{
    in_addr addr;
    // A NUL inside the text would hide what follows it from inet_pton.
    return text.find('\0') == std::string::npos && inet_pton(AF_INET, text.c_str(), &addr) == 1;
}
