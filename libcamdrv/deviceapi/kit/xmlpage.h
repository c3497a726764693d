// An XML settings page: read with one GET, keys are element paths from the outside in
// ("StreamingChannel/Video/maxFrameRate", matched anywhere in the document), written back
// with one PUT (or POST) of the whole document read with the changed element texts.
#pragma once

#include <memory>
#include <string>

#include "deviceapi/kit/parampage.h"
#include "owhttp.h"

struct _xmlDoc;

namespace kit {

class XmlPage : public ParamPage {
public:
    XmlPage(std::string getPath, std::string setPath, DPNet::OW_HTTP_METHOD method = DPNet::OW_HTTP_METHOD_PUT);

    XmlPage& Timeout(int seconds) { m_Timeout = seconds; return *this; }

    int Read(DeviceAPI& api, const std::vector<std::string>& keys) override;
    bool Find(const std::string& key, std::string& value) override;
    int Write(DeviceAPI& api, const ChangeList& changes) override;

private:
    std::string m_Get;
    std::string m_Set;
    DPNet::OW_HTTP_METHOD m_Method;
    int m_Timeout = 10;
    std::shared_ptr<_xmlDoc> m_Doc;
};

}  // namespace kit
