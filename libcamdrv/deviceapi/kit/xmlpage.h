// An XML settings page: read with one GET, keys are element paths from the outside in
// ("StreamingChannel/Video/maxFrameRate", matched anywhere in the document; every name an
// element name, so a key never reaches an attribute or a text node), written back
// with one PUT (or POST) of the whole document read with the changed element texts. The write
// changes texts and adds no element: a wanted key must be on the page with a text of its own
// (an empty <a/> fails the edit, RET_CAMAPI_FAIL, before anything is sent).
//
// LocalNames() and AddMissing() give the form of the documents that cameras write back whole
// (the ISAPI one): keys are local-name paths from the root (xmlkeypath.h, whatever default
// namespace the document declares); the page has a key when it has an element at it, and its
// value is the text of the last such element that has one ("" when none has). A write sets the
// text of every element at the key. A key without any element fails the write with
// RET_CAMAPI_INVALID_PARAM before anything is sent, unless AddMissing() is set: then its
// missing elements are added first (each a new last child of the element one name shorter).
// Pair the edit with kit::MissingKey::Write so that a key the page lacks goes to the write
// whatever its value (added, or the edit refused).
//
//   kit::ParamEdit edit(*this, kit::XmlPage(path, path).AddMissing());
//   edit.OnMissing(kit::MissingKey::Write).Want("StreamingChannel/Video/maxFrameRate", "2500");
#pragma once

#include <memory>
#include <string>

#include "deviceapi/kit/docpage.h"

struct _xmlDoc;

namespace kit {

class XmlPage : public DocPage<XmlPage> {
public:
    XmlPage(std::string getPath, std::string setPath, DPNet::OW_HTTP_METHOD method = DPNet::OW_HTTP_METHOD_PUT);

    XmlPage& LocalNames()
    {
        m_blLocalNames = true;
        return *this;
    }
    XmlPage& AddMissing()
    {
        m_blLocalNames = true;
        m_blAddMissing = true;
        return *this;
    }

    int Read(DeviceAPI& api, const std::vector<std::string>& keys) override;
    bool Find(const std::string& key, std::string& value) override;
    int Write(DeviceAPI& api, const ChangeList& changes) override;

private:
    bool FindLocal(const std::string& key, std::string& value) const;
    int SetLocal(const std::string& key, const std::string& value);

    std::shared_ptr<_xmlDoc> m_Doc;
    bool m_blLocalNames = false;
    bool m_blAddMissing = false;
};

}  // namespace kit
