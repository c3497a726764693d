// The Media client bound to a SOAP fake camera, with the replies of tests/fixtures/onvif/media1
// (each written from the ONVIF media schema as a camera sends it), served in the form and with
// the authentication the test asks for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "fakereply.h"
#include "onvif/onvifmediaservice.h"
#include "soapfixture.h"
#include "soaptestrig.h"

namespace media1test {

inline const char* kPath = "/onvif/media_service";
inline const std::string kTrt = "xmlns=\"http://www.onvif.org/ver10/media/wsdl\"";
inline const std::string kTt = "xmlns=\"http://www.onvif.org/ver10/schema\"";

struct MediaRig : SoapRig<OnvifMediaService> {
    owtest::SoapForm form;
    explicit MediaRig(bool tokenCam = true, owtest::SoapForm f = owtest::SoapForm::Pretty)
        : SoapRig<OnvifMediaService>(kPath, tokenCam, f, "2", "60"), form(f)
    {
    }
    // The fixture "media1/<op>.xml" (or the one named) answers the operation.
    void Serve(const std::string& op, const std::string& fixture = "")
    {
        cam.Answer(op, "media1/" + (fixture.empty() ? op : fixture) + ".xml");
    }
    // A reply given as text (a fixture edited by the test), in the rig's form.
    void ServeText(const std::string& op, const std::string& xml)
    {
        cam.AnswerRaw(op, owtest::FakeReply::Ok(owtest::ReformSoap(xml, form), "application/soap+xml; charset=utf-8"));
    }
    // The empty response element of an operation that answers nothing.
    void ServeEmpty(const std::string& op)
    {
        ServeText(op, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope "
                      "xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
                      "xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\"><env:Body><trt:" +
                          op + "Response/></env:Body></env:Envelope>");
    }
};

inline std::string Fixture(const std::string& name) { return owtest::LoadOnvifFixture("media1/" + name + ".xml"); }

// `text` with the first `from` replaced by `to`.
inline std::string Edit(std::string text, const std::string& from, const std::string& to)
{
    const size_t pos = text.find(from);
    EXPECT_NE(std::string::npos, pos) << from;
    if (pos != std::string::npos) {
        text.replace(pos, from.size(), to);
    }
    return text;
}

using CamParam = std::tuple<bool, owtest::SoapForm>;

inline std::string CamName(const ::testing::TestParamInfo<CamParam>& info)
{
    return std::string(std::get<0>(info.param) ? "Token" : "Digest") + owtest::SoapFormName(std::get<1>(info.param));
}

inline auto AllCams()
{
    return ::testing::Combine(::testing::Bool(), ::testing::Values(owtest::SoapForm::Pretty, owtest::SoapForm::Compact,
                                                                   owtest::SoapForm::Prefixed));
}

}  // namespace media1test
