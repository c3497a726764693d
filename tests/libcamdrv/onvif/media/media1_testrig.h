// The Media client bound to a SOAP fake camera, with the replies of tests/fixtures/onvif/media1
// (each written from the ONVIF media schema as a camera sends it), served in the form and with
// the authentication the test asks for.
#pragma once

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <tuple>

#include "clientrig.h"
#include "fakereply.h"
#include "onvif/media/onvifmediaservice.h"
#include "soapfixture.h"
#include "soaptestrig.h"

namespace media1test {

inline const char* kPath = "/onvif/media_service";
inline const std::string kTrt = "xmlns=\"http://www.onvif.org/ver10/media/wsdl\"";
using clientrig::kTt;

inline std::string Fixture(const std::string& name) { return owtest::LoadOnvifFixture("media1/" + name + ".xml"); }

struct MediaRig : clientrig::ClientRig<OnvifMediaService> {
    explicit MediaRig(bool tokenCam = true, owtest::SoapForm f = owtest::SoapForm::Pretty)
        : clientrig::ClientRig<OnvifMediaService>(kPath, "media1", tokenCam, f)
    {
    }
    // The reply fixture of `fixtureOp` answering `op`, its response element renamed.
    void ServeAs(const std::string& op, const std::string& fixtureOp)
    {
        std::string text = Fixture(fixtureOp);
        const std::string from = fixtureOp + "Response>";
        const std::string to = op + "Response>";
        for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
            text.replace(pos, from.size(), to);
        }
        ServeText(op, text);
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

using clientrig::Edit;

// "640x480 1920x1080"
inline std::string Sizes(const std::list<OVF_MED_VDO_RESO>& list)
{
    std::string out;
    for (const auto& r : list) {
        out += (out.empty() ? "" : " ") + r.Width + "x" + r.Height;
    }
    return out;
}

// An element in the schema namespace, as the client writes it.
inline std::string S(const char* name, const std::string& text)
{
    return std::string("<") + name + " " + kTt + ">" + text + "</" + name + ">";
}

// A template-based set request: the configuration's children, then ForcePersistence "true".
inline std::string SetBody(const std::string& op, const std::string& token, const std::string& children)
{
    return "<" + op + " " + kTrt + "><Configuration token=\"" + token + "\">" + children +
           "</Configuration><ForcePersistence>true</ForcePersistence></" + op + ">";
}

using clientrig::AllCams;
using clientrig::CamName;
using clientrig::CamParam;

}  // namespace media1test
