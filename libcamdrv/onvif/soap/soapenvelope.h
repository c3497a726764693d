// SOAP 1.2 envelopes of the ONVIF requests, built as libxml2 documents and written out as
// text. The plain form wraps an operation body and, given a UsernameToken, a WS-Security
// header; the WS-Addressing form adds action, message id, reply-to, subscription reference and
// destination headers and extra namespace declarations on the envelope. Every value (user
// name, token texts, addresses, subscription id, namespace URIs) is escaped by libxml2.
//
// The body text is the operation element as XML text (see OnvifXmlBody); it is parsed into the
// envelope, so prefixes declared on the envelope or in `bodyNs` may be used in it. A body that
// is not well-formed gives an empty envelope text, which the senders never post.
#pragma once

#include <libxml/tree.h>

#include <string>

#include "utils/dputils.h"
#include "onvif/records/ovfrecordsevt.h"

// Plain form. `token` (from GenWSSEUsernameToken) null: no header. `bodyNs`: extra attribute
// declarations for the s:Body start tag, such as `xmlns:tptz="http://www.onvif.org/ver20/ptz/wsdl"`.
std::string BuildSoapEnvelope(const std::string& body, const WSSE_USERNAME* token,
                              const std::string& bodyNs);
// WS-Addressing form; no s:Header at all when there is nothing to put in it. While a
// SoapEmptyEndTags lives on the calling thread the body's empty elements keep an end tag.
std::string BuildSoapEnvelope(const std::string& body, const OVF_HEADER_INFO& info,
                              const WSSE_USERNAME* token);
// While one lives on a thread, the WS-Addressing envelopes built and posted on that thread keep
// an end tag on the body's empty elements (`<X></X>` instead of `<X/>`), for cameras that refuse
// the short form. The record of the request stays as callers outside the library build it.
class SoapEmptyEndTags {
public:
    SoapEmptyEndTags();
    ~SoapEmptyEndTags();
    SoapEmptyEndTags(const SoapEmptyEndTags&) = delete;
    SoapEmptyEndTags& operator=(const SoapEmptyEndTags&) = delete;
    static bool Active();

private:
    bool m_blPrev;
};
// Gives every empty element under s:Body an empty text node, so that it is written with a start
// and an end tag (`<X></X>`) by every writer, also after the document is posted as it is.
void KeepSoapBodyEndTags(xmlDocPtr doc);
// Removes the first wsse:Security element of the document in place; s:Header stays.
void RemoveSoapSecurity(xmlDocPtr& doc);
