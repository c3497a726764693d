// A real RTSP server for tests, started by the test itself on loopback: Debian's
// /usr/bin/python3 running the kit's rtsppeer.py (GStreamer's RTSP server) with a live MJPEG
// test picture at the mount paths the test names, on a port the server chose. A mount path with
// a query ("/cam/realmonitor?channel=1&subtype=0") serves only the queries named for its path.
// The server is killed when the peer goes (and ends by itself when the test process does).
//
//   owtest::RtspPeer peer({"/live/Profile_1"});
//   if (!peer.Start()) GTEST_SKIP() << peer.Error();
//   EXPECT_EQ("mjpeg", owtest::FfprobeOpens(peer.Url("/live/Profile_1")));
#pragma once

#include <string>
#include <vector>

#include "lighttpdpeer.h"  // ChildProcess

namespace owtest {

class RtspPeer {
public:
    explicit RtspPeer(std::vector<std::string> mounts);
    ~RtspPeer();
    RtspPeer(const RtspPeer&) = delete;
    RtspPeer& operator=(const RtspPeer&) = delete;

    // Starts the server and waits (bounded) for its port; false, with Error() telling why, when
    // python3 or GStreamer's RTSP server is missing or the server did not come up.
    bool Start();
    void Stop();
    int Port() const { return m_Port; }
    // "rtsp://127.0.0.1:<port><mount>"
    std::string Url(const std::string& mount) const;
    const std::string& Error() const { return m_Error; }

private:
    std::vector<std::string> m_Mounts;
    ChildProcess m_Child;
    int m_Port = 0;
    std::string m_Error;
};

// Runs "ffprobe -v error -rtsp_transport tcp -show_entries stream=codec_name -of csv <url>"
// and gives the first codec it saw ("mjpeg"); "" when it could not open the stream, did not
// finish within `timeoutMs` (then killed) or ffprobe is missing.
std::string FfprobeOpens(const std::string& url, int timeoutMs = 30000);

}  // namespace owtest
