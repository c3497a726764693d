// A SOAP answer written by a test for an operation the camera model does not keep state for:
// "<prefix>:<op>Response" in the namespace `ns` around `inner` (tt declared too).
#pragma once

#include <string>

#include "fakereply.h"
#include "soapdevice.h"

inline owtest::FakeReply ScriptedReply(const std::string& prefix, const std::string& ns, const std::string& op,
                                       const std::string& inner)
{
    return owtest::FakeReply::Ok("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                 "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
                                 "xmlns:tt=\"http://www.onvif.org/ver10/schema\" xmlns:" +
                                     prefix + "=\"" + ns + "\"><env:Body><" + prefix + ":" + op + "Response>" + inner +
                                     "</" + prefix + ":" + op + "Response></env:Body></env:Envelope>",
                                 owtest::SoapDevice::ContentType());
}

inline const char* kTrtNs = "http://www.onvif.org/ver10/media/wsdl";
inline const char* kTr2Ns = "http://www.onvif.org/ver20/media/wsdl";
inline const char* kTimgNs = "http://www.onvif.org/ver20/imaging/wsdl";
inline const char* kTptzNs = "http://www.onvif.org/ver20/ptz/wsdl";
