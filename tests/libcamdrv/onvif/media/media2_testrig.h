// The Media 2 client bound to a SOAP fake camera, with the replies of
// tests/fixtures/onvif/media2 (each written from the ONVIF Media 2 schema as a camera sends it),
// served in the form and with the authentication the test asks for.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fakereply.h"
#include "clientrig.h"
#include "onvif/media/onvifmedia2service.h"
#include "soapfixture.h"
#include "soaptestrig.h"

namespace media2test {

inline const char* kPath = "/onvif/media2_service";
inline const std::string kTr2Uri = "http://www.onvif.org/ver20/media/wsdl";
inline const std::string kTr2 = "xmlns=\"" + kTr2Uri + "\"";
using clientrig::kTt;

struct Media2Rig : clientrig::ClientRig<OnvifMedia2Service> {
    explicit Media2Rig(bool tokenCam = true, owtest::SoapForm f = owtest::SoapForm::Pretty)
        : clientrig::ClientRig<OnvifMedia2Service>(kPath, "media2", tokenCam, f)
    {
    }
    // The response element of an operation holding `inner` (empty: an empty response).
    void ServeResponse(const std::string& op, const std::string& inner = "")
    {
        ServeText(op, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope "
                      "xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
                      "xmlns:tt=\"http://www.onvif.org/ver10/schema\" "
                      "xmlns:tr2=\"" + kTr2Uri + "\"><env:Body><tr2:" + op + "Response>" + inner + "</tr2:" + op +
                          "Response></env:Body></env:Envelope>");
    }
    void ServeEmpty(const std::string& op) { ServeResponse(op); }
};

inline std::string Fixture(const std::string& name) { return owtest::LoadOnvifFixture("media2/" + name + ".xml"); }

// The shared helpers of the service rigs: fixture edits and the camera parameters.
using clientrig::AllCams;
using clientrig::CamName;
using clientrig::CamParam;
using clientrig::Edit;

}  // namespace media2test
