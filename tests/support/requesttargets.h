// The requests a fake device captured, as text lines for assertions on what went on the wire.
#pragma once

#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

// The targets (path and query) of the requests received, in order.
inline std::vector<std::string> RequestTargets(const FakeDevice& dev)
{
    std::vector<std::string> out;
    for (const FakeRequest& r : dev.Requests()) {
        out.push_back(r.target);
    }
    return out;
}

// The requests received as "METHOD target", in order.
inline std::vector<std::string> RequestLines(const FakeDevice& dev)
{
    std::vector<std::string> out;
    for (const FakeRequest& r : dev.Requests()) {
        out.push_back(r.method + " " + r.target);
    }
    return out;
}

}  // namespace owtest
