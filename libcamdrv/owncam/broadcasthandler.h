// Sends JSON messages as UDP broadcasts to the maker's own cameras on the local network (their
// network set-up before they have a reachable address): from local port 19991 to
// 255.255.255.255 port 19998, the compact JSON text followed by one NUL byte. Send only; one
// object owns one socket and is used by one thread at a time.
#pragma once

#include <json/json.h>

#include "owexport.h"

class OW_EXPORT BroadcastHandler {
public:
    BroadcastHandler();
    ~BroadcastHandler();
    BroadcastHandler(const BroadcastHandler&) = delete;
    BroadcastHandler& operator=(const BroadcastHandler&) = delete;

    // Opens the socket once; true when it is open afterwards.
    bool CreateBroadcastSocket();
    // True when the datagram was handed to the network stack.
    bool SendMsg(Json::Value& msg);

protected:
    int m_SocketFd;
};
