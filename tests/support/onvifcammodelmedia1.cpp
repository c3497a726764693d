// The camera model's Media 1 service (trt): profiles, video sources and their configurations,
// video encoder configurations, their options and instances, stream and snapshot URIs.
#include <algorithm>

#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

using namespace cammodel;

namespace {

const char* kTrt = "trt";

std::string Media1Response(const std::string& op, const std::string& inner)
{
    return "<trt:" + op + "Response>" + inner + "</trt:" + op + "Response>";
}

std::string Range(const char* el, int min, int max) { return std::string("<") + el + ">" + El("tt:Min", min) + El("tt:Max", max) + "</" + el + ">"; }

std::string Resolutions(const OnvifModelCodecOptions& o)
{
    std::string out;
    for (const OnvifModelResolution& r : o.resolutions) {
        out += "<tt:ResolutionsAvailable>" + El("tt:Width", r.width) + El("tt:Height", r.height) + "</tt:ResolutionsAvailable>";
    }
    return out;
}

// One codec's options in the Media 1 form (with the bitrate range for the Extension form).
std::string CodecOptions1(const OnvifModelCodecOptions& o, bool extension)
{
    const bool jpeg = o.encoding == "JPEG";
    std::string out = "<tt:" + o.encoding + ">" + Resolutions(o);
    if (!jpeg) {
        out += Range("tt:GovLengthRange", o.govMin, o.govMax);
    }
    out += Range("tt:FrameRateRange", o.frameRateMin, o.frameRateMax) + Range("tt:EncodingIntervalRange", 1, 1);
    if (!jpeg) {
        const std::string tag = o.encoding == "MPEG4" ? "tt:Mpeg4ProfilesSupported" : "tt:H264ProfilesSupported";
        for (const std::string& p : o.profiles) {
            out += El(tag, p);
        }
    }
    if (extension && (o.bitrateMin || o.bitrateMax)) {
        out += Range("tt:BitrateRange", o.bitrateMin, o.bitrateMax);
    }
    return out + "</tt:" + o.encoding + ">";
}

bool Media1Codec(const std::string& encoding) { return encoding == "JPEG" || encoding == "MPEG4" || encoding == "H264"; }

}  // namespace

void OnvifCameraModel::RegisterMedia1()
{
    Register(kMediaNs, {
        {"GetServiceCapabilities", &OnvifCameraModel::M1GetServiceCapabilities},
        {"GetProfiles", &OnvifCameraModel::M1GetProfiles},
        {"GetProfile", &OnvifCameraModel::M1GetProfile},
        {"CreateProfile", &OnvifCameraModel::M1CreateProfile},
        {"DeleteProfile", &OnvifCameraModel::M1DeleteProfile},
        {"AddVideoSourceConfiguration", &OnvifCameraModel::M1AddVideoSourceConfiguration},
        {"AddVideoEncoderConfiguration", &OnvifCameraModel::M1AddVideoEncoderConfiguration},
        {"RemoveVideoEncoderConfiguration", &OnvifCameraModel::M1RemoveVideoEncoderConfiguration},
        {"AddPTZConfiguration", &OnvifCameraModel::M1AddPTZConfiguration},
        {"RemoveVideoSourceConfiguration", &OnvifCameraModel::M1RemoveVideoSourceConfiguration},
        {"RemovePTZConfiguration", &OnvifCameraModel::M1RemovePTZConfiguration},
        {"GetVideoSources", &OnvifCameraModel::M1GetVideoSources},
        {"GetVideoSourceConfigurations", &OnvifCameraModel::M1GetVideoSourceConfigurations},
        {"GetVideoSourceConfiguration", &OnvifCameraModel::M1GetVideoSourceConfiguration},
        {"GetVideoEncoderConfigurations", &OnvifCameraModel::M1GetVideoEncoderConfigurations},
        {"GetVideoEncoderConfiguration", &OnvifCameraModel::M1GetVideoEncoderConfiguration},
        {"GetCompatibleVideoEncoderConfigurations", &OnvifCameraModel::M1GetCompatibleVideoEncoderConfigurations},
        {"SetVideoEncoderConfiguration", &OnvifCameraModel::M1SetVideoEncoderConfiguration},
        {"GetVideoEncoderConfigurationOptions", &OnvifCameraModel::M1GetVideoEncoderConfigurationOptions},
        {"GetGuaranteedNumberOfVideoEncoderInstances", &OnvifCameraModel::M1GetGuaranteedNumberOfVideoEncoderInstances},
        {"GetAudioDecoderConfigurations", &OnvifCameraModel::M1GetAudioDecoderConfigurations},
        {"GetCompatibleAudioDecoderConfigurations", &OnvifCameraModel::M1GetCompatibleAudioDecoderConfigurations},
        {"AddAudioDecoderConfiguration", &OnvifCameraModel::M1AddAudioDecoderConfiguration},
        {"RemoveAudioDecoderConfiguration", &OnvifCameraModel::M1RemoveAudioDecoderConfiguration},
        {"GetStreamUri", &OnvifCameraModel::M1GetStreamUri},
        {"GetSnapshotUri", &OnvifCameraModel::M1GetSnapshotUri},
    });
}

// ---- Writers ----

FakeReply OnvifCameraModel::MediaUri(const Request& r, bool stream)
{
    std::string uri;
    FakeReply fault = UriOf(r, stream, uri);
    if (!fault.body.empty()) {
        return fault;
    }
    const std::string op = stream ? "GetStreamUri" : "GetSnapshotUri";
    return Reply(kMediaNs, kTrt,
                 Media1Response(op, "<trt:MediaUri>" + El("tt:Uri", uri) +
                                  "<tt:InvalidAfterConnect>false</tt:InvalidAfterConnect>"
                                  "<tt:InvalidAfterReboot>false</tt:InvalidAfterReboot>"
                                  "<tt:Timeout>PT0S</tt:Timeout></trt:MediaUri>"));
}

std::string OnvifCameraModel::SourceConfXml(const char* el, const OnvifModelSourceConf& c) const
{
    return std::string("<") + el + Attr("token", c.token) + ">" + El("tt:Name", c.name) +
           El("tt:UseCount", UseCount(&OnvifModelProfile::videoSource, c.token)) + El("tt:SourceToken", c.sourceToken) +
           "<tt:Bounds" + Attr("x", std::to_string(c.x)) + Attr("y", std::to_string(c.y)) +
           Attr("width", std::to_string(c.bounds.width)) + Attr("height", std::to_string(c.bounds.height)) + "/></" +
           el + ">";
}

std::string OnvifCameraModel::EncoderXml1(const char* el, const OnvifModelEncoder& e) const
{
    std::string out = std::string("<") + el + Attr("token", e.token) + ">" + El("tt:Name", e.name) +
                      El("tt:UseCount", UseCount(&OnvifModelProfile::videoEncoder, e.token)) + El("tt:Encoding", e.encoding) +
                      "<tt:Resolution>" + El("tt:Width", e.resolution.width) + El("tt:Height", e.resolution.height) +
                      "</tt:Resolution>" + El("tt:Quality", e.quality) + "<tt:RateControl>" +
                      El("tt:FrameRateLimit", e.frameRate) + El("tt:EncodingInterval", e.encodingInterval) +
                      El("tt:BitrateLimit", e.bitrate) + "</tt:RateControl>";
    if (e.encoding == "MPEG4") {
        out += "<tt:MPEG4>" + El("tt:GovLength", e.gov) + El("tt:Mpeg4Profile", e.profile) + "</tt:MPEG4>";
    } else if (e.encoding == "H264") {
        out += "<tt:H264>" + El("tt:GovLength", e.gov) + El("tt:H264Profile", e.profile) + "</tt:H264>";
    }
    return out +
           "<tt:Multicast><tt:Address><tt:Type>IPv4</tt:Type><tt:IPv4Address>0.0.0.0</tt:IPv4Address></tt:Address>"
           "<tt:Port>0</tt:Port><tt:TTL>0</tt:TTL><tt:AutoStart>false</tt:AutoStart></tt:Multicast>"
           "<tt:SessionTimeout>PT60S</tt:SessionTimeout></" +
           el + ">";
}

std::string OnvifCameraModel::AudioDecoderXml(const char* el, const OnvifModelAudioDecoder& d) const
{
    return std::string("<") + el + Attr("token", d.token) + ">" + El("tt:Name", d.name) +
           El("tt:UseCount", UseCount(&OnvifModelProfile::audioDecoder, d.token)) + "</" + el + ">";
}

std::string OnvifCameraModel::ProfileXml1(const char* el, const OnvifModelProfile& p) const
{
    std::string out = std::string("<") + el + Attr("token", p.token) + Attr("fixed", Bool(p.fixed)) + ">" + El("tt:Name", p.name);
    for (const OnvifModelSourceConf& c : m_SourceConfs) {
        if (c.token == p.videoSource) {
            out += SourceConfXml("tt:VideoSourceConfiguration", c);
        }
    }
    for (const OnvifModelEncoder& e : m_Encoders) {
        if (e.token == p.videoEncoder) {
            out += EncoderXml1("tt:VideoEncoderConfiguration", e);
        }
    }
    if (!p.ptz.empty()) {
        out += "<tt:PTZConfiguration" + Attr("token", p.ptz) + ">" + El("tt:Name", p.ptz) +
               El("tt:UseCount", UseCount(&OnvifModelProfile::ptz, p.ptz)) + El("tt:NodeToken", "PTZNode_1") +
               "</tt:PTZConfiguration>";
    }
    for (const OnvifModelAudioDecoder& d : m_AudioDecoders) {
        if (d.token == p.audioDecoder) {
            out += "<tt:Extension>" + AudioDecoderXml("tt:AudioDecoderConfiguration", d) + "</tt:Extension>";
        }
    }
    return out + "</" + el + ">";
}

// ---- Operations ----

FakeReply OnvifCameraModel::M1GetServiceCapabilities(const Request&)
{
    std::string profiles;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        profiles = m_ReportMaxProfiles ? Attr("MaximumNumberOfProfiles", std::to_string(m_MaxProfiles)) : "";
    }
    return Reply(kMediaNs, kTrt,
                 Media1Response("GetServiceCapabilities",
                          "<trt:Capabilities SnapshotUri=\"true\" Rotation=\"false\" VideoSourceMode=\"false\" "
                          "OSD=\"false\"><trt:ProfileCapabilities" +
                              profiles +
                              "/><trt:StreamingCapabilities RTPMulticast=\"false\" RTP_TCP=\"true\" "
                              "RTP_RTSP_TCP=\"true\"/></trt:Capabilities>"));
}

FakeReply OnvifCameraModel::M1GetProfiles(const Request&)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const OnvifModelProfile& p : m_Profiles) {
            inner += ProfileXml1("trt:Profiles", p);
        }
    }
    return Reply(kMediaNs, kTrt, Media1Response("GetProfiles", inner));
}

FakeReply OnvifCameraModel::M1GetProfile(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const OnvifModelProfile* p = FindProfile(r.Text("ProfileToken"));
        if (!p) {
            return ArgFault("ter:NoProfile");
        }
        inner = ProfileXml1("trt:Profile", *p);
    }
    return Reply(kMediaNs, kTrt, Media1Response("GetProfile", inner));
}

FakeReply OnvifCameraModel::M1CreateProfile(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        OnvifModelProfile* made = nullptr;
        FakeReply fault = CreateProfileLocked(r.Text("Name"), r.Text("Token"), made);
        if (!made) {
            return fault;
        }
        inner = ProfileXml1("trt:Profile", *made);
    }
    return Reply(kMediaNs, kTrt, Media1Response("CreateProfile", inner));
}

FakeReply OnvifCameraModel::M1DeleteProfile(const Request& r)
{
    return Change(kMediaNs, kTrt, "DeleteProfile", [&] { return DeleteProfileLocked(r.Text("ProfileToken")); });
}

FakeReply OnvifCameraModel::M1AddVideoSourceConfiguration(const Request& r)
{
    return Change(kMediaNs, kTrt, "AddVideoSourceConfiguration", [&] { return AttachLocked("VideoSource", r.Text("ProfileToken"), r.Text("ConfigurationToken")); });
}

FakeReply OnvifCameraModel::M1AddVideoEncoderConfiguration(const Request& r)
{
    return Change(kMediaNs, kTrt, "AddVideoEncoderConfiguration", [&] { return AttachLocked("VideoEncoder", r.Text("ProfileToken"), r.Text("ConfigurationToken")); });
}

FakeReply OnvifCameraModel::M1RemoveVideoEncoderConfiguration(const Request& r)
{
    return Change(kMediaNs, kTrt, "RemoveVideoEncoderConfiguration", [&] { return DetachLocked("VideoEncoder", r.Text("ProfileToken"), ""); });
}

FakeReply OnvifCameraModel::M1AddPTZConfiguration(const Request& r)
{
    return Change(kMediaNs, kTrt, "AddPTZConfiguration", [&] { return AttachLocked("PTZ", r.Text("ProfileToken"), r.Text("ConfigurationToken")); });
}

FakeReply OnvifCameraModel::M1RemoveVideoSourceConfiguration(const Request& r)
{
    return Change(kMediaNs, kTrt, "RemoveVideoSourceConfiguration",
                  [&] { return DetachLocked("VideoSource", r.Text("ProfileToken"), ""); });
}

FakeReply OnvifCameraModel::M1RemovePTZConfiguration(const Request& r)
{
    return Change(kMediaNs, kTrt, "RemovePTZConfiguration", [&] { return DetachLocked("PTZ", r.Text("ProfileToken"), ""); });
}

FakeReply OnvifCameraModel::M1GetVideoSources(const Request&)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const OnvifModelVideoSource& s : m_Sources) {
            inner += "<trt:VideoSources" + Attr("token", s.token) + ">" + El("tt:Framerate", s.frameRate) +
                     "<tt:Resolution>" + El("tt:Width", s.resolution.width) + El("tt:Height", s.resolution.height) +
                     "</tt:Resolution></trt:VideoSources>";
        }
    }
    return Reply(kMediaNs, kTrt, Media1Response("GetVideoSources", inner));
}

FakeReply OnvifCameraModel::M1GetVideoSourceConfigurations(const Request&)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const OnvifModelSourceConf& c : m_SourceConfs) {
            inner += SourceConfXml("trt:Configurations", c);
        }
    }
    return Reply(kMediaNs, kTrt, Media1Response("GetVideoSourceConfigurations", inner));
}

FakeReply OnvifCameraModel::M1GetVideoSourceConfiguration(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const OnvifModelSourceConf* c = FindSourceConf(r.Text("ConfigurationToken"));
        if (!c) {
            return ArgFault("ter:NoConfig");
        }
        inner = SourceConfXml("trt:Configuration", *c);
    }
    return Reply(kMediaNs, kTrt, Media1Response("GetVideoSourceConfiguration", inner));
}

FakeReply OnvifCameraModel::M1GetVideoEncoderConfigurations(const Request&)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const OnvifModelEncoder& e : m_Encoders) {
            inner += EncoderXml1("trt:Configurations", e);
        }
    }
    return Reply(kMediaNs, kTrt, Media1Response("GetVideoEncoderConfigurations", inner));
}

FakeReply OnvifCameraModel::M1GetVideoEncoderConfiguration(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const OnvifModelEncoder* e = FindEncoder(r.Text("ConfigurationToken"));
        if (!e) {
            return ArgFault("ter:NoConfig");
        }
        inner = EncoderXml1("trt:Configuration", *e);
    }
    return Reply(kMediaNs, kTrt, Media1Response("GetVideoEncoderConfiguration", inner));
}

FakeReply OnvifCameraModel::M1GetCompatibleVideoEncoderConfigurations(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const OnvifModelProfile* p = FindProfile(r.Text("ProfileToken"));
        if (!p) {
            return ArgFault("ter:NoProfile");
        }
        for (const OnvifModelEncoder& e : m_Encoders) {
            if (Compatible(*p, e)) {
                inner += EncoderXml1("trt:Configurations", e);
            }
        }
    }
    return Reply(kMediaNs, kTrt, Media1Response("GetCompatibleVideoEncoderConfigurations", inner));
}

FakeReply OnvifCameraModel::M1SetVideoEncoderConfiguration(const Request& r)
{
    return SetEncoder(r, kMediaNs, kTrt, [&](xmlNodePtr conf, OnvifModelEncoder& e) {
        bool ok = Media1Codec(e.encoding);
        if (xmlNodePtr rc = r.Find("RateControl", conf); rc && r.Has("EncodingInterval", rc)) {
            ok = ToInt(r.Text("EncodingInterval", rc), e.encodingInterval) && ok;
        }
        // The codec's own section: GOV length and codec profile.
        if (xmlNodePtr sec = r.Find(e.encoding.c_str(), conf)) {
            if (r.Has("GovLength", sec)) {
                ok = ToInt(r.Text("GovLength", sec), e.gov) && ok;
            }
            const char* tag = e.encoding == "MPEG4" ? "Mpeg4Profile" : "H264Profile";
            if (r.Has(tag, sec)) {
                e.profile = r.Text(tag, sec);
            }
        }
        return ok;
    });
}

FakeReply OnvifCameraModel::M1GetVideoEncoderConfigurationOptions(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        FakeReply fault;
        const OnvifModelEncoder* e = OptionsEncoderLocked(r, fault);
        if (!e) {
            return fault;
        }
        std::vector<const OnvifModelCodecOptions*> codecs;
        for (const char* name : {"JPEG", "MPEG4", "H264"}) {
            for (const OnvifModelCodecOptions& o : e->options) {
                if (o.encoding == name) {
                    codecs.push_back(&o);
                }
            }
        }
        // Media 1 has one quality range for all codecs: the first codec's.
        const OnvifModelCodecOptions* first = e->options.empty() ? nullptr : &e->options.front();
        inner = "<trt:Options>" + Range("tt:QualityRange", first ? first->qualityMin : 1, first ? first->qualityMax : 100);
        std::string ext;
        for (const OnvifModelCodecOptions* o : codecs) {
            inner += CodecOptions1(*o, false);
            ext += CodecOptions1(*o, true);
        }
        inner += "<tt:Extension>" + ext + "</tt:Extension></trt:Options>";
    }
    return Reply(kMediaNs, kTrt, Media1Response("GetVideoEncoderConfigurationOptions", inner));
}

FakeReply OnvifCameraModel::M1GetGuaranteedNumberOfVideoEncoderInstances(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const OnvifModelSourceConf* c = FindSourceConf(r.Text("ConfigurationToken"));
        if (!c) {
            return ArgFault("ter:NoConfig");
        }
        inner = El("trt:TotalNumber", std::max(0, c->totalInstances));
        for (const char* name : {"JPEG", "H264", "MPEG4"}) {
            auto it = c->codecInstances.find(name);
            if (it != c->codecInstances.end() && it->second >= 0) {
                inner += El(std::string("trt:") + name, it->second);
            }
        }
    }
    return Reply(kMediaNs, kTrt, Media1Response("GetGuaranteedNumberOfVideoEncoderInstances", inner));
}

FakeReply OnvifCameraModel::M1GetAudioDecoderConfigurations(const Request&)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const OnvifModelAudioDecoder& d : m_AudioDecoders) {
            inner += AudioDecoderXml("trt:Configurations", d);
        }
    }
    return Reply(kMediaNs, kTrt, Media1Response("GetAudioDecoderConfigurations", inner));
}

FakeReply OnvifCameraModel::M1GetCompatibleAudioDecoderConfigurations(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!FindProfile(r.Text("ProfileToken"))) {
            return ArgFault("ter:NoProfile");
        }
        for (const OnvifModelAudioDecoder& d : m_AudioDecoders) {
            if (d.compatible) {
                inner += AudioDecoderXml("trt:Configurations", d);
            }
        }
    }
    return Reply(kMediaNs, kTrt, Media1Response("GetCompatibleAudioDecoderConfigurations", inner));
}

FakeReply OnvifCameraModel::M1AddAudioDecoderConfiguration(const Request& r)
{
    return Change(kMediaNs, kTrt, "AddAudioDecoderConfiguration",
                  [&] { return AttachLocked("AudioDecoder", r.Text("ProfileToken"), r.Text("ConfigurationToken")); });
}

FakeReply OnvifCameraModel::M1RemoveAudioDecoderConfiguration(const Request& r)
{
    return Change(kMediaNs, kTrt, "RemoveAudioDecoderConfiguration",
                  [&] { return DetachLocked("AudioDecoder", r.Text("ProfileToken"), ""); });
}

FakeReply OnvifCameraModel::M1GetStreamUri(const Request& r)
{
    return MediaUri(r, true);
}

FakeReply OnvifCameraModel::M1GetSnapshotUri(const Request& r)
{
    return MediaUri(r, false);
}

}  // namespace owtest
