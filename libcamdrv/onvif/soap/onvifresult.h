// The results of the element steps of the service clients. A client operation answers in
// RET_ONVIFSOAP (onvifservicebase.h): a failed exchange passes the SOAP core's code on
// unchanged and a reply that lacks what the caller asked for gives RET_ONVIFSOAP_REPLY_ERR
// where the operation says so. The XML readers (onvifxml.h), the clients' own element readers
// (Parse...) and the steps that build a request element answer in the values below; an
// operation that fails in such a step of its own passes ONVIF_ELEMENT_FAILED on, whose value
// is the same 5 as RET_ONVIFSOAP_NO_SENDER.
#pragma once

enum ONVIF_ELEMENT_RESULT {
    ONVIF_ELEMENT_OK = 0,
    ONVIF_ELEMENT_NULL = 1,        // a null document or node
    ONVIF_ELEMENT_EMPTY_PATH = 2,  // an empty XPath
    ONVIF_ELEMENT_EMPTY_ATTR = 3,  // an empty attribute name
    ONVIF_ELEMENT_FAILED = 5,      // absent or unreadable, or it cannot be added
};
