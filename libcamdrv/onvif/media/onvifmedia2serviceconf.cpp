// Media 2: the generic attach and detach of a configuration of any type to or from a profile,
// and the typed operations of the media service interface that map onto them.
#include "onvif/media/onvifmedia2service.h"

#include "onvif/media/onvifmedia2servicehelp.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"

namespace {

// "<op xmlns=media2><ProfileToken/><Configuration><Type/><Token/></Configuration></op>".
std::string ConfigurationBody(const char* op, const std::string& type, const std::string& confTok,
                              const std::string& profTok)
{
    OnvifXmlBody body(op, OnvifNs::kMedia2);
    body.Add(body.Root(), "ProfileToken", profTok);
    xmlNodePtr conf = body.Add(body.Root(), "Configuration");
    body.Add(conf, "Type", type);
    body.Add(conf, "Token", confTok);
    return body.Text();
}

}  // namespace

int OnvifMedia2Service::AddConfiguration(const std::string& type, const std::string& confTok,
                                         const std::string& profTok)
{
    return SendChange(ConfigurationBody("AddConfiguration", type, confTok, profTok),
                      "Send <AddConfiguration> SOAP xml failed. [%d]\n", __func__);
}

int OnvifMedia2Service::RemoveConfiguration(const std::string& type, const std::string& confTok,
                                            const std::string& profTok)
{
    return SendChange(ConfigurationBody("RemoveConfiguration", type, confTok, profTok),
                      "Send <RemoveConfiguration> SOAP xml failed. [%d]\n", __func__);
}

int OnvifMedia2Service::AddAudioEncoderConfiguration(const std::string& confTok, const std::string& profTok)
{
    return AddConfiguration("AudioEncoder", confTok, profTok);
}

int OnvifMedia2Service::AddAudioSourceConfiguration(const std::string& confTok, const std::string& profTok)
{
    return AddConfiguration("AudioSource", confTok, profTok);
}

int OnvifMedia2Service::AddAudioOutputConfiguration(const std::string& confTok, const std::string& profTok)
{
    return AddConfiguration("AudioOutput", confTok, profTok);
}

int OnvifMedia2Service::AddAudioDecoderConfiguration(const std::string& confTok, const std::string& profTok)
{
    return AddConfiguration("AudioDecoder", confTok, profTok);
}

int OnvifMedia2Service::AddPTZConfiguration(const std::string& ptzConfTok, const std::string& profTok)
{
    return AddConfiguration("PTZ", ptzConfTok, profTok);
}

int OnvifMedia2Service::RemoveAudioOutputConfiguration(const std::string& confTok, const std::string& profTok)
{
    return RemoveConfiguration("AudioOutput", confTok, profTok);
}

int OnvifMedia2Service::RemoveAudioDecoderConfiguration(const std::string& confTok, const std::string& profTok)
{
    return RemoveConfiguration("AudioDecoder", confTok, profTok);
}
