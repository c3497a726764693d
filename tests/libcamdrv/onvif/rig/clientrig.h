// A service client bound to a SOAP fake camera that answers from one fixture folder
// (tests/fixtures/onvif/<dir>, each reply written from the ONVIF schemas as a camera sends
// it), in the form and with the authentication the test asks for; replies can also be given
// as edited fixture text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "fakereply.h"
#include "soapfixture.h"
#include "soaptestrig.h"

namespace clientrig {

template <typename Client>
struct ClientRig : SoapRig<Client> {
    std::string dir;
    owtest::SoapForm form;

    ClientRig(const char* path, const char* fixtureDir, bool tokenCam, owtest::SoapForm f)
        : SoapRig<Client>(path, tokenCam, f, "2", "60"), dir(fixtureDir), form(f)
    {
    }
    // The fixture "<dir>/<name>.xml" (the operation's own name by default) answers `op`.
    void Serve(const std::string& op, const std::string& name = "")
    {
        this->cam.Answer(op, dir + "/" + (name.empty() ? op : name) + ".xml");
    }
    // A reply given as text, in the rig's form.
    void ServeText(const std::string& op, const std::string& xml)
    {
        this->cam.AnswerRaw(op, owtest::FakeReply::Ok(owtest::ReformSoap(xml, form),
                                                      "application/soap+xml; charset=utf-8"));
    }
    std::string Fixture(const std::string& name) const
    {
        return owtest::LoadOnvifFixture(dir + "/" + name + ".xml");
    }
    // The body of the one answered call of `op`.
    std::string Body(const std::string& op) { return this->Only(op).body; }
};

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

inline const std::string kTt = "xmlns=\"http://www.onvif.org/ver10/schema\"";

// The camera parameters: both authentication forms, each with pretty-printed, compact and
// re-prefixed replies.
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

}  // namespace clientrig
