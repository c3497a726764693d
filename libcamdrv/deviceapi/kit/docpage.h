// What the document pages (JSON, XML) share: the read path, the write path and method, and
// the timeout of both requests.
#pragma once

#include <string>
#include <utility>

#include "deviceapi/kit/parampage.h"
#include "owhttp.h"

namespace kit {

template <typename Self>
class DocPage : public ParamPage {
public:
    Self& Timeout(int seconds)
    {
        m_Timeout = seconds;
        return static_cast<Self&>(*this);
    }

protected:
    DocPage(std::string getPath, std::string setPath, DPNet::OW_HTTP_METHOD method)
        : m_Get(std::move(getPath)), m_Set(std::move(setPath)), m_Method(method)
    {
    }

    std::string m_Get;
    std::string m_Set;
    DPNet::OW_HTTP_METHOD m_Method;
    int m_Timeout = 10;
};

}  // namespace kit
