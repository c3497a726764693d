// A JSON settings page: read with one GET, keys are dotted paths with array indexes
// ("video.streams[0].fps"), written back with one PUT (or POST) of the whole document read,
// the changed values put in with the type the camera reported (number, boolean or text).
// ChangedOnly() writes a document of the changed paths alone, for cameras that merge.
// JsonValues() compares and writes whole JSON values: a key's text is its compact JSON text
// (kit::JsonText), so 5, "5" and [5] differ, and a wanted text is put in as the value it
// reads as. ReadWith() and SendWith() put the driver's own read and write requests in place
// of the page's GET and PUT.
#pragma once

#include <functional>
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

    using Reader = std::function<int(DeviceAPI& api, Json::Value& doc)>;
    using Sender = std::function<int(DeviceAPI& api, const Json::Value& doc)>;

    JsonPage& ChangedOnly(bool blOn = true) { m_blChangedOnly = blOn; return *this; }
    JsonPage& JsonValues(bool blOn = true) { m_blJsonValues = blOn; return *this; }
    JsonPage& ReadWith(Reader reader) { m_Reader = std::move(reader); return *this; }
    JsonPage& SendWith(Sender sender) { m_Sender = std::move(sender); return *this; }

    int Read(DeviceAPI& api, const std::vector<std::string>& keys) override;
    bool Find(const std::string& key, std::string& value) override;
    int Write(DeviceAPI& api, const ChangeList& changes) override;

private:
    bool m_blChangedOnly = false;
    bool m_blJsonValues = false;
    Reader m_Reader;
    Sender m_Sender;
    std::shared_ptr<Json::Value> m_Root;
};

// The compact one-line JSON text of a value (no line end): the key text of JsonValues().
std::string JsonText(const Json::Value& value);

}  // namespace kit
