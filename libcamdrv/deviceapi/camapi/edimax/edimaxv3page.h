// The third-generation Edimax parameter CGI as a kit page: a group's XML document read once,
// values found at the XPath given for each update key, and the changed update keys posted in
// one request. Shared by the driver's files.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "deviceapi/kit/parampage.h"

struct _xmlDoc;

namespace edimax3 {

extern const char kParamCgi[];

class XmlGroupPage : public kit::ParamPage {
public:
    explicit XmlGroupPage(std::string group) : m_Group(std::move(group)) {}
    // The value of the update key is read at the XPath.
    XmlGroupPage& ReadAt(const std::string& updateKey, const std::string& xpath)
    {
        m_XPaths[updateKey] = xpath;
        return *this;
    }

    int Read(DeviceAPI& api, const std::vector<std::string>& keys) override;
    // False when the key has no XPath, or the document holds no element there or an empty one.
    bool Find(const std::string& key, std::string& value) override;
    int Write(DeviceAPI& api, const kit::ChangeList& changes) override;

    // The text of the first element at the XPath of the document read; false when none or empty.
    bool TextAt(const std::string& xpath, std::string& value) const;

private:
    std::string m_Group;
    std::map<std::string, std::string> m_XPaths;
    std::shared_ptr<_xmlDoc> m_Doc;
};

// Posts one update of the pairs (values encoded once, `keepChars` left as they are); the
// request's result.
int PostUpdate(DeviceAPI& api, const kit::ChangeList& pairs, const std::string& keepChars = "", int timeoutSec = 30);

// The group's list request.
std::string ListPath(const std::string& group);
// The XPath of an element path of a group ("H264/width" -> "//H264/width"; the parent is the
// path's second-to-last name): inside "Video[@dev='camN']" for the Video group with a channel,
// the last name replaced by "ctrl[@dev='camN']" for the IR group with a channel.
std::string GroupXPath(const std::string& group, const std::string& elementPath, const std::string& channel);

}  // namespace edimax3
