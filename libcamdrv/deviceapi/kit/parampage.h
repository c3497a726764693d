// One kind of camera settings page for kit::ParamEdit: it reads the page once, finds the
// current value of a key and writes a list of changed keys back. KeyValPage, JsonPage and
// XmlPage are the kinds a driver picks from.
#pragma once

#include <string>
#include <vector>

#include "deviceapi/kit/changelist.h"

class DeviceAPI;

namespace kit {

class ParamPage {
public:
    virtual ~ParamPage() = default;
    // Reads the page; `keys` are the keys the edit wants (for pages that ask by key).
    virtual int Read(DeviceAPI& api, const std::vector<std::string>& keys) = 0;
    // The current value of the key on the page read; false when the page lacks the key.
    virtual bool Find(const std::string& key, std::string& value) = 0;
    // Writes the changed keys in one request; a RET_CAMAPI code.
    virtual int Write(DeviceAPI& api, const ChangeList& changes) = 0;
};

}  // namespace kit
