#pragma once

#include <string>
#include <vector>

namespace facttest {

struct ApiNameSpec {
    const char* name;
    const char* cls;
    const char* form;  // "common", "tls", "onvif" or "probe"
};

const std::vector<ApiNameSpec>& AllApiNameSpecs();

}  // namespace facttest
