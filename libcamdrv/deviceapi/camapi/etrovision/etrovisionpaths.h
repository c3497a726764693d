// The Etrovision "/config/" pages the driver's files share.
#pragma once

namespace etrovision {

const char* const kMpV2Video = "/config/video.cgi";
const char* const kMpV2Stream = "/config/stream.cgi";
const char* const kMpV2Http = "/config/httpset.cgi";

}  // namespace etrovision
