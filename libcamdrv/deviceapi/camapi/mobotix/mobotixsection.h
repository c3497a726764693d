// The section page of "/control/control": a kit::ParamPage that reads (or lists) one section
// with the wanted keys named, finds keys in its "key=value" lines ("ow_get_all" is the whole
// reply), and writes a list of keys with "set" followed by the store request that makes the
// change permanent.
#pragma once

#include <string>
#include <vector>

#include "deviceapi/kit/parampage.h"
#include "deviceapi/kit/waits.h"

namespace mobotix {

// The reserved key that receives the whole section text.
const char* const kGetAll = "ow_get_all";
const char* const kStoreConfig = "/admin/rcontrol?action=storeconfig";
// Characters section values keep unencoded (lists, profile fields).
const char* const kSectionKeepChars = ",:";

// A wait on the pack's clock while the camera applies a change.
inline void WaitSeconds(int seconds)
{
    const kit::WaitAfterChange wait(seconds);
    wait();
}

class SectionPage : public kit::ParamPage {
public:
    SectionPage(std::string section, bool blReadVerb) : m_Section(std::move(section)), m_blReadVerb(blReadVerb) {}

    int Read(DeviceAPI& api, const std::vector<std::string>& keys) override;
    bool Find(const std::string& key, std::string& value) override;
    int Write(DeviceAPI& api, const kit::ChangeList& changes) override;

private:
    std::string m_Section;
    bool m_blReadVerb;
    std::string m_Reply;
};

}  // namespace mobotix
