// The NIPCA generation 3 key=value pages as a kit page: the read goes through the driver's
// request route (the D-Link challenge login and a signed path when the camera asks for it,
// else plain HTTP authentication), the write sends the changed keys as one set request whose
// values are percent-encoded once.
#pragma once

#include <string>
#include <vector>

#include "deviceapi/kit/parampage.h"

class DLinkNIPCAAPI_V3;

namespace nipca3 {

// Characters the camera's values keep unencoded: lists, times and dotted names.
inline const char* const kNipca3KeepChars = ",:.";

class Nipca3Page : public kit::ParamPage {
public:
    Nipca3Page(DLinkNIPCAAPI_V3& api, std::string getPath, std::string setPath)
        : m_Api(api), m_Get(std::move(getPath)), m_Set(std::move(setPath))
    {
    }

    int Read(DeviceAPI& api, const std::vector<std::string>& keys) override;
    // A key matches a reply line whose key ends with it (the camera's own lookup).
    bool Find(const std::string& key, std::string& value) override;
    // One set request of the keys in the list's order; empty values are left out.
    int Write(DeviceAPI& api, const kit::ChangeList& changes) override;
    const std::string& Reply() const { return m_Reply; }

private:
    DLinkNIPCAAPI_V3& m_Api;
    std::string m_Get;
    std::string m_Set;
    std::string m_Reply;
};

// The set URL of a path and pairs: each non-empty pair after "?" (or "&" when the path has a
// query), the value encoded once.
std::string Nipca3SetUrl(const std::string& path, const kit::ChangeList& pairs);

}  // namespace nipca3
