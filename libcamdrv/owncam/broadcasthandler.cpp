#include "owncam/broadcasthandler.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "utils/dputils.h"
#include "owdebuglog.h"

namespace {

const uint16_t kLocalPort = 19991;
const uint16_t kCameraPort = 19998;

bool SetFlag(int fd, int option)
{
    const int on = 1;
    return setsockopt(fd, SOL_SOCKET, option, &on, sizeof(on)) == 0;
}

}  // namespace

BroadcastHandler::BroadcastHandler() : m_SocketFd(-1) {}

BroadcastHandler::~BroadcastHandler()
{
    if (m_SocketFd >= 0) {
        close(m_SocketFd);
        m_SocketFd = -1;
    }
}

bool BroadcastHandler::CreateBroadcastSocket()
{
    if (m_SocketFd >= 0) {
        return true;
    }
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    bool ok = fd >= 0;
    if (!ok) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "socket init error!\n");
    }
    if (ok && !SetFlag(fd, SO_REUSEADDR)) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "Set reuse option failed.\n");
        ok = false;
    }
    if (ok && !SetFlag(fd, SO_BROADCAST)) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "Set broadcast option failed.\n");
        ok = false;
    }
    if (ok) {
        sockaddr_in local;
        memset(&local, 0, sizeof(local));
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_ANY);
        local.sin_port = htons(kLocalPort);
        if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0) {
            // The error text is taken before logging, which may itself touch errno.
            const char* error = strerror(errno);
            OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "Bind socket failed. [%s]\n",
                  error);
            ok = false;
        }
    }
    if (!ok) {
        if (fd >= 0) {
            close(fd);
        }
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "Create socket failed.\n");
        return false;
    }
    m_SocketFd = fd;
    return true;
}

bool BroadcastHandler::SendMsg(Json::Value& msg)
{
    if (m_SocketFd < 0) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "Not create socket fd.\n");
        return false;
    }
    const std::string text = JsonWrite(msg);
    OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "Send broadcast: [%s]\n", text.c_str());
    sockaddr_in dest;
    memset(&dest, 0, sizeof(dest));
    dest.sin_family = AF_INET;
    dest.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    dest.sin_port = htons(kCameraPort);
    // The text goes out with its terminating NUL.
    if (sendto(m_SocketFd, text.c_str(), text.size() + 1, 0, reinterpret_cast<sockaddr*>(&dest),
               sizeof(dest)) < 0) {
        const char* error = strerror(errno);
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE,
              "Failed to send broadcast [%s] [%s].\n", text.c_str(), error);
        return false;
    }
    return true;
}
