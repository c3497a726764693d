// RTP packets and RTSP scripts of the stream detector tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtsp/rtppacket.h"
#include "scriptedrtsppeer.h"

namespace dettest {

// One RTP packet: payload type, marker, payload and header-extension words (a multiple of 4
// bytes; empty: none).
inline std::string Rtp(int pt, bool marker, const std::string& payload, const std::string& ext = "")
{
    DPNet::RtpHeader h;
    h.payloadType = static_cast<uint8_t>(pt);
    h.marker = marker;
    h.hasExtension = !ext.empty();
    h.extensionProfile = 0xABAC;
    std::vector<uint8_t> out;
    DPNet::PackRtp(h, reinterpret_cast<const uint8_t*>(ext.data()), ext.size(),
                   reinterpret_cast<const uint8_t*>(payload.data()), payload.size(), out);
    return std::string(out.begin(), out.end());
}

// A session of one track over TCP: DESCRIBE with `sdp`, SETUP, PLAY followed by `stream`
// (interleaved frames on channel 0), TEARDOWN.
inline void ScriptOneTrack(owtest::ScriptedRtspPeer& peer, const std::string& sdp, const std::string& stream)
{
    peer.Reply(owtest::RtspOk("Content-Base: " + peer.Url("/cam/") + "\r\n", sdp));
    peer.Reply(owtest::RtspOk("Session: 7\r\nTransport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n"));
    peer.Reply(owtest::RtspOk("Session: 7\r\n"), stream);
    peer.Reply(owtest::RtspOk());
}

}  // namespace dettest
