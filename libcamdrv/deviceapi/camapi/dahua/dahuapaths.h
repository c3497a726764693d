// The configuration and PTZ paths that several jobs of the Dahua driver use.
#pragma once

namespace dahuapath {

// Followed by the table name (with its index where the read takes one).
inline constexpr char kGetConfig[] = "/cgi-bin/configManager.cgi?action=getConfig&name=";
// The Encode table of every channel.
inline constexpr char kGetEncode[] = "/cgi-bin/configManager.cgi?action=getConfig&name=Encode";
// Followed by the key=value pairs to write.
inline constexpr char kSetConfig[] = "/cgi-bin/configManager.cgi?action=setConfig";
// Starts a PTZ move or a preset call; followed by its parameters.
inline constexpr char kPtzStart[] = "/cgi-bin/ptz.cgi?action=start";

}  // namespace dahuapath
