#include "transport/rawget.h"

#include <cstdint>
#include <cstring>

#include "owdebuglog.h"
#include "owsocket.h"
#include "transport/replyreader.h"

namespace dettransport {

std::string RawGetRequest(const std::string& path, const std::string& host)
{
    // Paths come with or without their leading "/", as the HTTP client takes them.
    const size_t start = path.find_first_not_of('/');
    const std::string target = start == std::string::npos ? std::string() : path.substr(start);
    return "GET /" + target + " HTTP/1.1\r\n" + "User-Agent: Korvanto Ostwatch Suite\r\n" +
           "Host: " + host + "\r\n" + "\r\n";
}

int RawGet(DPNet::OWSocket& socket, const std::string& path, const std::string& host, char* buf,
           int size)
{
    if (socket.Connect() < 0) {
        OWLOG(OW_LOG, LOG_CATEG_DEVICE_DETECTOR, LOG_LEVEL_INFO, "Connect faild.\n");
        return -1;
    }
    if (buf == nullptr || size <= 0) {
        OWLOG(OW_LOG, LOG_CATEG_DEVICE_DETECTOR, LOG_LEVEL_INFO, "pBuf[%u] or BufLen[%d] error.\n",
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(buf)), size);
        return -1;
    }
    // The request goes out as the buffer holds it: cut to the buffer's size.
    const std::string request = RawGetRequest(path, host);
    const int len = static_cast<int>(request.size() < static_cast<size_t>(size - 1)
                                         ? request.size()
                                         : static_cast<size_t>(size - 1));
    memcpy(buf, request.data(), static_cast<size_t>(len));
    buf[len] = '\0';
    if (len < 1 || socket.WriteData(buf, len) < 1) {
        OWLOG(OW_LOG, LOG_CATEG_DEVICE_DETECTOR, LOG_LEVEL_INFO, "Write data faild.\n");
        return -1;
    }
    if (ReadWholeReply(socket, buf, size) < 0) {
        OWLOG(OW_LOG, LOG_CATEG_DEVICE_DETECTOR, LOG_LEVEL_INFO, "Read data faild.\n");
        return -1;
    }
    return 0;
}

}  // namespace dettransport
