// The audio output and decoder answers of a Media1 camera that the ONVIF camera model does not
// give, for the two-way audio tests of the ONVIF driver and of drivers that hand their audio to it.
#pragma once

#include <string>

#include "onvifcammodel.h"

inline owtest::FakeReply Media1Reply(const std::string& op, const std::string& inner)
{
    return owtest::FakeReply::Ok(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
        "xmlns:tt=\"http://www.onvif.org/ver10/schema\" xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\">"
        "<env:Body><trt:" + op + "Response>" + inner + "</trt:" + op + "Response></env:Body></env:Envelope>",
        "application/soap+xml; charset=utf-8");
}

inline const char* const kOutConf =
    "<trt:Configurations token=\"AudioOutputConfig_1\"><tt:Name>AO</tt:Name><tt:UseCount>1</tt:UseCount>"
    "<tt:OutputToken>AudioOutput_1</tt:OutputToken><tt:OutputLevel>5</tt:OutputLevel></trt:Configurations>";

// The audio output and decoder answers the model does not give.
inline void ScriptAudioOut(owtest::OnvifCameraModel& cam)
{
    cam.Soap().AnswerRaw("GetAudioDecoderConfigurationOptions",
                 Media1Reply("GetAudioDecoderConfigurationOptions",
                             "<trt:Options><tt:G711DecOptions><tt:Bitrate><tt:Items>64</tt:Items></tt:Bitrate>"
                             "<tt:SampleRateRange><tt:Items>8</tt:Items></tt:SampleRateRange></tt:G711DecOptions>"
                             "</trt:Options>"));
    cam.Soap().AnswerRaw("GetCompatibleAudioOutputConfigurations",
                 Media1Reply("GetCompatibleAudioOutputConfigurations", kOutConf));
    cam.Soap().AnswerRaw("GetAudioOutputConfigurations", Media1Reply("GetAudioOutputConfigurations", kOutConf));
    cam.Soap().AnswerRaw("AddAudioOutputConfiguration", Media1Reply("AddAudioOutputConfiguration", ""));
    cam.Soap().AnswerRaw("RemoveAudioOutputConfiguration", Media1Reply("RemoveAudioOutputConfiguration", ""));
}
