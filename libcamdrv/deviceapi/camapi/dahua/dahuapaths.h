// The configuration paths that every job of the Dahua driver reads and writes.
#pragma once

namespace dahuapath {

// Followed by the table name (with its index where the read takes one).
inline constexpr char kGetConfig[] = "/cgi-bin/configManager.cgi?action=getConfig&name=";
// The Encode table of every channel.
inline constexpr char kGetEncode[] = "/cgi-bin/configManager.cgi?action=getConfig&name=Encode";
// Followed by the key=value pairs to write.
inline constexpr char kSetConfig[] = "/cgi-bin/configManager.cgi?action=setConfig";

}  // namespace dahuapath
