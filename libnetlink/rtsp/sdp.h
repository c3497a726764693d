// The parts of an SDP description (RFC 4566) the RTSP client uses: per media its type,
// transport, first payload format with its rtpmap, control URL and direction. Peer-given
// sizes are bounded: at most kSdpMaxMedia media and kSdpMaxLines lines are read.
#pragma once

#include <string>
#include <vector>

#include "owexport.h"

namespace DPNet {

const size_t kSdpMaxMedia = 16;
const size_t kSdpMaxLines = 1024;

enum class SdpDirection { SendRecv, SendOnly, RecvOnly, Inactive };

struct SdpMedia {
    std::string media;         // "video", "audio", "application"
    int port = 0;              // as written on the m= line
    std::string proto;         // "RTP/AVP"
    int payloadType = -1;      // the first format of the m= line
    std::string codec;         // rtpmap encoding name as written ("PCMU"), or the static one
    unsigned clockRate = 0;    // rtpmap clock rate (static types: their rate)
    unsigned channels = 1;     // rtpmap encoding parameters, 1 when absent
    std::string control;       // a=control value
    std::string fmtp;          // a=fmtp parameters of the first format
    SdpDirection direction = SdpDirection::SendRecv;
};

struct SdpSession {
    std::string control;       // session-level a=control
    SdpDirection direction = SdpDirection::SendRecv;
    std::vector<SdpMedia> media;
};

// False when the text is no SDP (no "v=0" first line or no m= line) or exceeds the bounds.
OW_EXPORT bool ParseSdp(const std::string& text, SdpSession& out);

// The ONVIF audio back channel of a description: the first audio media the server marks
// sendonly (the client sends on it); null when there is none.
OW_EXPORT const SdpMedia* FindBackChannel(const SdpSession& session);

}  // namespace DPNet
