#include "backchannelpeer.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <thread>

#include "fixturesdir.h"

namespace owtest {

namespace {

const char* kPython = "/usr/bin/python3";
const int kStartMs = 20000;

}  // namespace

BackChannelPeer::BackChannelPeer(std::string mount, std::string outFile, AuthMode auth,
                                 std::string user, std::string password)
    : m_Mount(std::move(mount)), m_Out(std::move(outFile)), m_Auth(auth), m_User(std::move(user)),
      m_Password(std::move(password))
{
}

bool BackChannelPeer::Start()
{
    const std::string script = SupportDir() + "/backchannelpeer.py";
    if (access(kPython, X_OK) != 0) {
        m_Error = std::string(kPython) + " is missing: no back-channel peer";
        return false;
    }
    std::vector<std::string> argv = {kPython, script, m_Mount, m_Out};
    if (m_Auth != AuthMode::None) {
        argv.insert(argv.end(), {m_Auth == AuthMode::Basic ? "basic" : "digest", m_User, m_Password});
    }
    if (!m_Child.Start(argv)) {
        m_Error = "cannot run " + script;
        return false;
    }
    m_Child.WaitForOutput("\n", kStartMs);
    std::smatch m;
    const std::string out = m_Child.Output();
    static const std::regex port("(^|\n)PORT ([0-9]+)\n");
    if (!std::regex_search(out, m, port)) {
        m_Error = "the back-channel peer did not start (python3-gi and gir1.2-gst-rtsp-server-1.0 needed): " + out;
        m_Child.Kill();
        return false;
    }
    m_Port = std::stoi(m[2].str());
    return true;
}

void BackChannelPeer::Stop()
{
    m_Child.Kill();
    m_Port = 0;
}

std::string BackChannelPeer::Url() const
{
    return "rtsp://127.0.0.1:" + std::to_string(m_Port) + m_Mount;
}

std::string BackChannelPeer::Received() const
{
    std::ifstream in(m_Out, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<BackChannelPacket> BackChannelPeer::Packets() const
{
    std::vector<BackChannelPacket> out;
    std::ifstream in(m_Out + ".rtp");
    unsigned long sequence = 0;
    unsigned long timestamp = 0;
    int marker = 0;
    unsigned long ssrc = 0;
    size_t bytes = 0;
    while (in >> sequence >> timestamp >> marker >> ssrc >> bytes) {
        BackChannelPacket p;
        p.sequence = static_cast<uint16_t>(sequence);
        p.timestamp = static_cast<uint32_t>(timestamp);
        p.marker = marker != 0;
        p.ssrc = static_cast<uint32_t>(ssrc);
        p.payloadBytes = bytes;
        out.push_back(p);
    }
    return out;
}

namespace {

// The server writes from its own process: its files are looked at every 20 ms.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    for (int waited = 0; waited <= timeoutMs; waited += 20) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

bool BackChannelPeer::WaitForBytes(size_t n, int timeoutMs) const
{
    return WaitUntil([&] { return Received().size() >= n; }, timeoutMs);
}

size_t BackChannelPeer::Teardowns() const
{
    std::ifstream in(m_Out + ".teardown");
    size_t n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
    }
    return n;
}

bool BackChannelPeer::WaitForTeardowns(size_t n, int timeoutMs) const
{
    return WaitUntil([&] { return Teardowns() >= n; }, timeoutMs);
}

}  // namespace owtest
