// The body of a request that holds only texts: "<op xmlns=ns><child>text</child>...</op>",
// every text escaped.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "onvif/soap/onvifxmlbody.h"

// `skipEmpty` leaves out the children whose text is empty (optional tokens).
inline std::string OnvifOpBody(const char* ns, const char* op,
                               std::initializer_list<std::pair<const char*, std::string>> children = {},
                               bool skipEmpty = false)
{
    OnvifXmlBody body(op, ns);
    for (const auto& child : children) {
        if (!skipEmpty || !child.second.empty()) {
            body.Add(body.Root(), child.first, child.second);
        }
    }
    return body.Text();
}
