// The parameter CGI of the AVIPC cameras ("/cgi-bin/admin/param.cgi": "action=list&group=G"
// answers key=value lines, "action=update&K=V" writes), shared by both generations.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

namespace kit {
class KeyValPage;
}

namespace avipc {

extern const char kParamCgi[];

// The page of one group: read by list, written by update (keys in byte order).
kit::KeyValPage GroupPage(const std::string& group);
// One key: 0 and its value, 8 when the camera does not list it, or the request's code.
int GetParam(DeviceAPI& api, const std::string& key, std::string& value);
// The camera's compression for the recorder's quality "1" to "5"; "" for any other text.
std::string QualityToCompression(const std::string& quality);
// The camera's size word of a resolution ("640x480" -> "vga"); "" for any other resolution.
std::string SizeWord(const std::string& reso);
// The audio source set to the codec of the audio type (2 G.711, 3 G.726, 4 AAC; 3 for any
// other type) and audio switched on, with a wait of `pauseSec` after a codec change.
int SetAudioCodec(DeviceAPI& api, int type, int pauseSec);
// The RTSP port the camera names.
int ReadRtspPort(DeviceAPI& api, int& port);

}  // namespace avipc
