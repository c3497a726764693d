// The Media 2 client bound to a SOAP fake camera, with the replies of
// tests/fixtures/onvif/media2 (each written from the ONVIF Media 2 schema as a camera sends it),
// served in the form and with the authentication the test asks for.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fakereply.h"
#include "media1_testrig.h"
#include "onvif/onvifmedia2service.h"
#include "soapfixture.h"
#include "soaptestrig.h"

namespace media2test {

inline const char* kPath = "/onvif/media2_service";
inline const std::string kTr2Uri = "http://www.onvif.org/ver20/media/wsdl";
inline const std::string kTr2 = "xmlns=\"" + kTr2Uri + "\"";
inline const std::string kTt = "xmlns=\"http://www.onvif.org/ver10/schema\"";

struct Media2Rig : SoapRig<OnvifMedia2Service> {
    owtest::SoapForm form;
    explicit Media2Rig(bool tokenCam = true, owtest::SoapForm f = owtest::SoapForm::Pretty)
        : SoapRig<OnvifMedia2Service>(kPath, tokenCam, f, "2", "60"), form(f)
    {
    }
    // The fixture "media2/<op>.xml" (or the one named) answers the operation.
    void Serve(const std::string& op, const std::string& fixture = "")
    {
        cam.Answer(op, "media2/" + (fixture.empty() ? op : fixture) + ".xml");
    }
    // A reply given as text (a fixture edited by the test), in the rig's form.
    void ServeText(const std::string& op, const std::string& xml)
    {
        cam.AnswerRaw(op, owtest::FakeReply::Ok(owtest::ReformSoap(xml, form), "application/soap+xml; charset=utf-8"));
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

// The shared helpers of the media rigs: fixture edits and the camera parameters (both
// authentication forms, each with pretty-printed, compact and re-prefixed replies).
using media1test::AllCams;
using media1test::CamName;
using media1test::CamParam;
using media1test::Edit;

}  // namespace media2test
