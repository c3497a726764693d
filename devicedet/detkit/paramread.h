// One read of a camera parameter page beside a detector's stream (the side-thread pollers of
// D-Link and Vivotek audio detectors): a GET through the given client, its status and content
// type checked (empty is none; with `equalsIsNone` also a value of nothing but "="), the body
// (at most `maxBody` bytes) searched for "key=value". Each failing step is logged at info and
// gives false.
#pragma once

#include <string>

namespace DPNet {
class OWHttpClient;
}

namespace detkit {

bool ReadParamValue(DPNet::OWHttpClient& client, int camId, const std::string& key, std::string& value, int maxBody,
                    bool equalsIsNone);

}  // namespace detkit
