// An XML settings page: read with one GET, keys are element paths from the outside in
// ("StreamingChannel/Video/maxFrameRate", matched anywhere in the document; every name an
// element name, so a key never reaches an attribute or a text node), written back
// with one PUT (or POST) of the whole document read with the changed element texts. The write
// changes texts and adds no element: a wanted key must be on the page with a text of its own
// (an empty <a/> fails the edit, RET_CAMAPI_FAIL, before anything is sent).
#pragma once

#include <memory>
#include <string>

#include "deviceapi/kit/docpage.h"

struct _xmlDoc;

namespace kit {

class XmlPage : public DocPage<XmlPage> {
public:
    XmlPage(std::string getPath, std::string setPath, DPNet::OW_HTTP_METHOD method = DPNet::OW_HTTP_METHOD_PUT);


    int Read(DeviceAPI& api, const std::vector<std::string>& keys) override;
    bool Find(const std::string& key, std::string& value) override;
    int Write(DeviceAPI& api, const ChangeList& changes) override;

private:
    std::shared_ptr<_xmlDoc> m_Doc;
};

}  // namespace kit
