// The group-5 settings pages: "config_<group>.cgi?Act=1" reads the group, "?Act=2&k=v" writes
// the changed keys (in byte order of the keys); a key the camera does not report reads as empty.
#pragma once

#include <string>

#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"

namespace levelonegr5 {

inline std::string ReadPath(const std::string& group)
{
    return "/cgi-bin/config_" + group + ".cgi?Act=1";
}

inline kit::KeyValPage ConfigPage(const std::string& group)
{
    return kit::KeyValPage(ReadPath(group), "/cgi-bin/config_" + group + ".cgi?Act=2").SortKeys();
}

// The current value of a key of an edit that read its page, "" when the camera lacks it.
inline std::string CurrentOrEmpty(kit::ParamEdit& edit, const std::string& key)
{
    std::string value;
    return edit.Current(key, value) == 0 ? value : std::string();
}

}  // namespace levelonegr5
