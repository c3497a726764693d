// Shared pieces of the fuzz targets: a quiet log, a socket that plays back one input as the
// device's side of a connection, a SOAP transport that answers every post with one input, and
// a private folder below which every fixed system path lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "onvif/soap/onvifsoaptransport.h"
#include "owsocket.h"

namespace owfuzz {

// Once per process: log lines are formatted (their arguments are device data too) and dropped;
// fixed paths go below a fresh temporary folder, or below `root` when given.
void Init(const std::string& root = "");

// The folder that fixed paths are redirected to.
const std::string& Root();

// Consumes input front to back: a byte to choose a branch, then text pieces.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_Data(reinterpret_cast<const char*>(data)), m_Size(size) {}
    uint8_t Byte();
    // Up to the next NUL byte (or the end); the NUL is consumed.
    std::string Piece();
    std::string Rest();

private:
    const char* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
};

// The device's side of a connection: reads return the bytes of `reply`, then the end of the
// stream; writes are taken whole and dropped. A reconnect continues where the reading stopped,
// so a client that asks twice reads the second answer from the rest.
class ReplaySocket : public DPNet::OWSocket {
public:
    explicit ReplaySocket(std::string reply);
    int Connect() override;
    void Disconnect() override;
    bool HasDataToRead(int seconds) override;
    int DoEpoll(SELECT_TYPE type) override;
    int _Read(void* buf, unsigned len) override;
    int _Write(const void* buf, unsigned len) override;

private:
    std::string m_Reply;
    size_t m_Pos = 0;
};

// Answers every SOAP post with the reply text (parsed as a camera's reply is).
class ReplyTransport : public OnvifSoap::Transport {
public:
    explicit ReplyTransport(std::string reply);
    ~ReplyTransport() override;  // uninstalls itself
    std::string User(DeviceAPI* owner) override;
    std::string Password(DeviceAPI* owner) override;
    std::list<std::string> AuthMethods(DeviceAPI* owner) override;
    bool IsApiSpecified(DeviceAPI* owner, const std::string& key) override;
    int PostText(DeviceAPI* owner, const std::string& path, const std::string& text,
                 xmlDocPtr& reply, int timeout, bool replyText) override;
    int PostDoc(DeviceAPI* owner, const std::string& path, xmlDocPtr request, xmlDocPtr& reply,
                int timeout) override;
    int PostCurl(DeviceAPI* owner, const std::string& path, xmlDocPtr request, xmlDocPtr& reply,
                 const Json::Value& options) override;

    // A non-null owner pointer for binding clients (never dereferenced by the transport).
    static DeviceAPI* Owner();

private:
    xmlDocPtr Parse() const;

    std::string m_Reply;
    OnvifSoap::Transport* m_Prev;
};

}  // namespace owfuzz
