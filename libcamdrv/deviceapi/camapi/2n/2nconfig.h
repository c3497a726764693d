// The intercom's configuration document ("/api/config"): one read, the wanted values compared
// as text and only the differing ones changed, and, only when something changed, the whole
// document put back as the multipart form field "blob-cfg". A key is a path of element names,
// each searched below the element of the name before it, whose element's parent bears the
// name before it ("DeviceDatabase/RtspServer/Enabled" is not "DeviceDatabase/RtspServer/Video/Enabled").
// A key the document lacks is created only when a wanted value differs from its empty text.
//
// The document goes back whole: a change another client made between the read and the write is
// lost (the intercom takes no partial document).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "deviceapi/kit/xmldocedit.h"

class DeviceAPI;

namespace zn {

extern const char* const kConfigPath;  // "/api/config"
constexpr int kZnTimeoutSec = 10;
// The intercom restarts its services after a configuration write.
constexpr int kZnWriteWaitSec = 15;

class ConfigDoc {
public:
    explicit ConfigDoc(DeviceAPI& api, const std::string& path = kConfigPath);

    // GET of the document, credentials only when the intercom asks; a RET_CAMAPI code.
    int Read();
    // The text of the key's element; "" (and a log line) when the document lacks it.
    std::string Get(const std::string& key) const;
    // The wanted value: changes the element when its text differs, creating the key when the
    // document lacks it. A key that cannot be created fails the write (1).
    void Want(const std::string& key, const std::string& value);
    bool Changed() const { return m_blChanged; }
    // The PUT of the whole document when something changed (0 without a request otherwise).
    int Write();

private:
    DeviceAPI& m_Api;
    kit::XmlDocEdit m_Edit;
    bool m_blChanged = false;
    bool m_blFailed = false;
};

// A setter's table: the keys and their wanted values.
using Settings = std::vector<std::pair<std::string, std::string>>;

// Writes the read document with the table's values; after an accepted write waits `waitSec`.
// `written` tells whether a write went out. The write's RET_CAMAPI code (0 when nothing changed).
int ApplySettings(ConfigDoc& doc, const Settings& settings, int waitSec, bool& written);

}  // namespace zn
