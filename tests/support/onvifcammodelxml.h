// What the camera model's service sources share: the namespaces, the parsed request and the
// writers of reply elements (texts and attributes escaped).
#pragma once

#include <libxml/tree.h>

#include <string>

#include "onvifcammodel.h"

namespace owtest {
namespace cammodel {

extern const char* const kDeviceNs;  // tds
extern const char* const kMediaNs;   // trt
extern const char* const kMedia2Ns;  // tr2
extern const char* const kSchemaNs;  // tt
extern const char* const kDeviceIoNs;  // tmd
extern const char* const kPtzNs;     // tptz (2.0)
extern const char* const kEventNs;   // tev
extern const char* const kWsntNs;    // wsnt

std::string Esc(const std::string& text);
// "<name>text</name>" with the text escaped.
std::string El(const std::string& name, const std::string& text);
std::string El(const std::string& name, int value);
// ` name="value"` with the value escaped.
std::string Attr(const std::string& name, const std::string& value);
std::string Bool(bool b);
// The leading integer of a text (0 when none), and whether it has one.
bool ToInt(const std::string& text, int& out);
// A failure a test asks for: the `nth` call from now on (at least 1), `times` in a row (0: for
// ever).
OnvifModelFailure NewFailure(const FakeReply& reply, int nth, int times);
// Counts one call against the failure; true, with its reply, when the call is one it answers.
bool FailureDue(OnvifModelFailure& failure, FakeReply& reply);

}  // namespace cammodel

// One parsed request: the body's operation element.
struct OnvifCameraModel::Request {
    explicit Request(const SoapCall& c);
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // The first element below `from` (the operation when null), depth first, of this local name.
    xmlNodePtr Find(const char* name, xmlNodePtr from = nullptr) const;
    // Its text ("" when missing), and whether it is there.
    std::string Text(const char* name, xmlNodePtr from = nullptr) const;
    bool Has(const char* name, xmlNodePtr from = nullptr) const { return Find(name, from) != nullptr; }
    static std::string AttrOf(xmlNodePtr node, const char* name);

    const SoapCall& call;
    xmlDocPtr doc = nullptr;
    xmlNodePtr op = nullptr;
};

}  // namespace owtest
