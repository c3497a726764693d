// A JSON settings page: read with one GET, keys are dotted paths with array indexes
// ("video.streams[0].fps"), written back with one PUT (or POST) of the whole document read,
// the changed values put in with the type the camera reported (number, boolean or text).
// ChangedOnly() writes a document of the changed paths alone, for cameras that merge.
#pragma once

#include <memory>
#include <string>

#include "deviceapi/kit/docpage.h"

namespace Json {
class Value;
}

namespace kit {

class JsonPage : public DocPage<JsonPage> {
public:
    JsonPage(std::string getPath, std::string setPath, DPNet::OW_HTTP_METHOD method = DPNet::OW_HTTP_METHOD_PUT);

    JsonPage& ChangedOnly(bool blOn = true) { m_blChangedOnly = blOn; return *this; }

    int Read(DeviceAPI& api, const std::vector<std::string>& keys) override;
    bool Find(const std::string& key, std::string& value) override;
    int Write(DeviceAPI& api, const ChangeList& changes) override;

private:
    bool m_blChangedOnly = false;
    std::shared_ptr<Json::Value> m_Root;
};

}  // namespace kit
