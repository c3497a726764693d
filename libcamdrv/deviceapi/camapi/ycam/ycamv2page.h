// The second-generation Y-cam parameter CGI as a kit page, shared by the driver's files.
#pragma once

#include <string>

namespace kit {
class KeyValPage;
}

namespace ycam2 {

// Lists one group (entries ended by ";") and writes the changed names in one update.
kit::KeyValPage GroupPage(const std::string& group);

}  // namespace ycam2
