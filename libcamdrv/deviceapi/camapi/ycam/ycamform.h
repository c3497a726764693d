// The first-generation Y-cam "/form/" pages as kit pages, shared by the driver's files.
#pragma once

#include <string>

namespace kit {
class KeyValPage;
}

namespace ycam1 {

// Reads "/form/<get>" (one "NAME=value" line each, names matched whole) and writes the changed
// names to "/form/<set>".
kit::KeyValPage FormPage(const std::string& get, const std::string& set);

}  // namespace ycam1
