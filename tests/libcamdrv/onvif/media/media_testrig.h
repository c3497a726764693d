// The Media and Media 2 clients bound to a SOAP fake camera, with the replies of
// tests/fixtures/onvif/media1 and tests/fixtures/onvif/media2 (each written from the ONVIF
// media schemas as a camera sends it), served in the form and with the authentication the test
// asks for. One rig for both services: what differs is the service's path, fixture folder and
// namespace (ServiceOf); the camera-parameterised suites of either derive from CamTest.
#pragma once

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <tuple>

#include "clientrig.h"
#include "fakereply.h"
#include "onvif/media/onvifmedia2service.h"
#include "onvif/media/onvifmediaservice.h"
#include "soapfixture.h"
#include "soaptestrig.h"

namespace mediatest {

template <typename Client>
struct ServiceOf;

template <>
struct ServiceOf<OnvifMediaService> {
    static constexpr const char* kPath = "/onvif/media_service";
    static constexpr const char* kDir = "media1";
    static constexpr const char* kPrefix = "trt";
    static constexpr const char* kUri = "http://www.onvif.org/ver10/media/wsdl";
};

template <>
struct ServiceOf<OnvifMedia2Service> {
    static constexpr const char* kPath = "/onvif/media2_service";
    static constexpr const char* kDir = "media2";
    static constexpr const char* kPrefix = "tr2";
    static constexpr const char* kUri = "http://www.onvif.org/ver20/media/wsdl";
};

template <typename Client>
struct Rig : clientrig::ClientRig<Client> {
    using Service = ServiceOf<Client>;

    explicit Rig(bool tokenCam = true, owtest::SoapForm f = owtest::SoapForm::Pretty)
        : clientrig::ClientRig<Client>(Service::kPath, Service::kDir, tokenCam, f)
    {
    }
    // The response element of an operation holding `inner` (empty: an empty response).
    void ServeResponse(const std::string& op, const std::string& inner = "")
    {
        const std::string el = std::string(Service::kPrefix) + ":" + op + "Response";
        this->ServeText(op, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope "
                            "xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
                            "xmlns:tt=\"http://www.onvif.org/ver10/schema\" xmlns:" +
                                std::string(Service::kPrefix) + "=\"" + Service::kUri + "\"><env:Body><" + el + ">" +
                                inner + "</" + el + "></env:Body></env:Envelope>");
    }
    // The empty response element of an operation that answers nothing.
    void ServeEmpty(const std::string& op) { ServeResponse(op); }
    // The reply fixture of `fixtureOp` answering `op`, its response element renamed.
    void ServeAs(const std::string& op, const std::string& fixtureOp)
    {
        std::string text = this->Fixture(fixtureOp);
        const std::string from = fixtureOp + "Response>";
        const std::string to = op + "Response>";
        for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
            text.replace(pos, from.size(), to);
        }
        this->ServeText(op, text);
    }
    // A client that speaks ws_token only (a refused request is not tried again with digest).
    void TokenOnly()
    {
        this->transport.authMethods = {"ws_token"};
        this->client.UpdateServiceParam(SoapTestTransport::Owner(), Service::kPath, "2", "60");
    }
};

using MediaRig = Rig<OnvifMediaService>;
using Media2Rig = Rig<OnvifMedia2Service>;

// A suite run against every camera (both authentication forms, every reply form).
template <typename R>
class CamTest : public ::testing::TestWithParam<clientrig::CamParam> {
protected:
    R rig{std::get<0>(GetParam()), std::get<1>(GetParam())};
};

// The H264 record the recorder hands over: new size, quality, frame rate and GOV length; its
// Name and Profile are not the camera's to take.
inline OVF_MED_VDO_ENC_CONF H264Record()
{
    OVF_MED_VDO_ENC_CONF conf;
    conf.Token = "VideoEncoderToken_1";
    conf.Name = "ignored";
    conf.Encoding = "H264";
    conf.Resolution = {"1280", "720"};
    conf.Quality = "5";
    conf.FrameRateLimit = "15";
    conf.GovLength = "100";
    conf.Profile = "ignored";
    return conf;
}

using clientrig::AllCams;
using clientrig::CamName;
using clientrig::CamParam;
using clientrig::Edit;
using clientrig::kTt;

}  // namespace mediatest

namespace media1test {

using namespace mediatest;

inline const char* kPath = ServiceOf<OnvifMediaService>::kPath;
inline const std::string kTrt = std::string("xmlns=\"") + ServiceOf<OnvifMediaService>::kUri + "\"";

inline std::string Fixture(const std::string& name) { return owtest::LoadOnvifFixture("media1/" + name + ".xml"); }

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

}  // namespace media1test

namespace media2test {

using namespace mediatest;

inline const char* kPath = ServiceOf<OnvifMedia2Service>::kPath;
inline const std::string kTr2Uri = ServiceOf<OnvifMedia2Service>::kUri;
inline const std::string kTr2 = "xmlns=\"" + kTr2Uri + "\"";

inline std::string Fixture(const std::string& name) { return owtest::LoadOnvifFixture("media2/" + name + ".xml"); }

}  // namespace media2test
