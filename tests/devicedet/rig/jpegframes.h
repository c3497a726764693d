// Small JPEG frames made in the tests, with the marker segments a camera writes into them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace dettest {

// An 8x8 grey frame carrying the given segments (marker code, payload) after its header.
std::string MakeJpeg(const std::vector<std::pair<int, std::string>>& markers);

}  // namespace dettest
