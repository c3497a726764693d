// The camera model's Media 2 service (tr2): profiles with their configurations by type, the
// generic attach and detach, video source configurations and modes, video encoder
// configurations, their options and instances, stream and snapshot URIs.
#include <algorithm>
#include <functional>
#include <sstream>

#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

using namespace cammodel;

namespace {

const char* kTr2 = "tr2";

std::string Media2Response(const std::string& op, const std::string& inner)
{
    return "<tr2:" + op + "Response>" + inner + "</tr2:" + op + "Response>";
}

// Media 2 names encodings by their MIME subtype.
std::string Media2Encoding(const std::string& encoding) { return encoding == "MPEG4" ? "MPV4-ES" : encoding; }
std::string ModelEncoding(const std::string& encoding) { return encoding == "MPV4-ES" ? "MPEG4" : encoding; }

std::string FrameRates(const OnvifModelCodecOptions& o)
{
    std::vector<int> rates = o.frameRates;
    if (rates.empty()) {
        for (int r = o.frameRateMax; r >= std::max(1, o.frameRateMin); r /= 2) {
            rates.push_back(r);
        }
    }
    std::string out;
    for (int r : rates) {
        out += (out.empty() ? "" : " ") + std::to_string(r);
    }
    return out;
}

std::string CodecOptions2(const OnvifModelCodecOptions& o)
{
    std::string attrs;
    if (o.encoding != "JPEG") {
        attrs += Attr("GovLengthRange", std::to_string(o.govMin) + " " + std::to_string(o.govMax));
    }
    attrs += Attr("FrameRatesSupported", FrameRates(o));
    if (!o.profiles.empty()) {
        std::string list;
        for (const std::string& p : o.profiles) {
            list += (list.empty() ? "" : " ") + p;
        }
        attrs += Attr("ProfilesSupported", list);
    }
    attrs += Attr("ConstantBitRateSupported", Bool(o.constantBitRate));
    std::string out = "<tr2:Options" + attrs + ">" + El("tt:Encoding", Media2Encoding(o.encoding)) + "<tt:QualityRange>" +
                      El("tt:Min", o.qualityMin) + El("tt:Max", o.qualityMax) + "</tt:QualityRange>";
    for (const OnvifModelResolution& r : o.resolutions) {
        out += "<tt:ResolutionsAvailable>" + El("tt:Width", r.width) + El("tt:Height", r.height) + "</tt:ResolutionsAvailable>";
    }
    if (o.bitrateMin || o.bitrateMax) {
        out += "<tt:BitrateRange>" + El("tt:Min", o.bitrateMin) + El("tt:Max", o.bitrateMax) + "</tt:BitrateRange>";
    }
    return out + "</tr2:Options>";
}

// Runs `fn` (type, token) on each Configuration child of the request, in order, up to the
// first fault, which it answers; empty when all went through.
FakeReply EachConfiguration(const OnvifCameraModel::Request& r,
                            const std::function<FakeReply(const std::string&, const std::string&)>& fn)
{
    for (xmlNodePtr n = r.op->children; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "Configuration")) {
            FakeReply fault = fn(r.Text("Type", n), r.Text("Token", n));
            if (!fault.body.empty()) {
                return fault;
            }
        }
    }
    return FakeReply();
}

// The configuration types of a GetProfiles Type list ("All" for every one).
bool Wanted(const std::vector<std::string>& types, const char* type)
{
    return std::find(types.begin(), types.end(), "All") != types.end() ||
           std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

void OnvifCameraModel::RegisterMedia2()
{
    Register(kMedia2Ns, {
        {"GetServiceCapabilities", &OnvifCameraModel::M2GetServiceCapabilities},
        {"GetProfiles", &OnvifCameraModel::M2GetProfiles},
        {"CreateProfile", &OnvifCameraModel::M2CreateProfile},
        {"DeleteProfile", &OnvifCameraModel::M2DeleteProfile},
        {"AddConfiguration", &OnvifCameraModel::M2AddConfiguration},
        {"RemoveConfiguration", &OnvifCameraModel::M2RemoveConfiguration},
        {"GetVideoSourceConfigurations", &OnvifCameraModel::M2GetVideoSourceConfigurations},
        {"GetVideoEncoderConfigurations", &OnvifCameraModel::M2GetVideoEncoderConfigurations},
        {"SetVideoEncoderConfiguration", &OnvifCameraModel::M2SetVideoEncoderConfiguration},
        {"GetVideoEncoderConfigurationOptions", &OnvifCameraModel::M2GetVideoEncoderConfigurationOptions},
        {"GetVideoEncoderInstances", &OnvifCameraModel::M2GetVideoEncoderInstances},
        {"GetVideoSourceModes", &OnvifCameraModel::M2GetVideoSourceModes},
        {"SetVideoSourceMode", &OnvifCameraModel::M2SetVideoSourceMode},
        {"GetAudioDecoderConfigurations", &OnvifCameraModel::M2GetAudioDecoderConfigurations},
        {"GetStreamUri", &OnvifCameraModel::M2GetStreamUri},
        {"GetSnapshotUri", &OnvifCameraModel::M2GetSnapshotUri},
    });
}

// ---- Writers ----

std::string OnvifCameraModel::EncoderXml2(const char* el, const OnvifModelEncoder& e) const
{
    std::string attrs = Attr("token", e.token);
    if (e.encoding != "JPEG") {
        attrs += Attr("GovLength", std::to_string(e.gov)) + Attr("Profile", e.profile);
    }
    return std::string("<") + el + attrs + ">" + El("tt:Name", e.name) +
           El("tt:UseCount", UseCount(&OnvifModelProfile::videoEncoder, e.token)) +
           El("tt:Encoding", Media2Encoding(e.encoding)) + "<tt:Resolution>" + El("tt:Width", e.resolution.width) +
           El("tt:Height", e.resolution.height) + "</tt:Resolution><tt:RateControl" +
           Attr("ConstantBitRate", Bool(e.constantBitRate)) + ">" + El("tt:FrameRateLimit", e.frameRate) +
           El("tt:BitrateLimit", e.bitrate) +
           "</tt:RateControl><tt:Multicast><tt:Address><tt:Type>IPv4</tt:Type><tt:IPv4Address>0.0.0.0</tt:IPv4Address>"
           "</tt:Address><tt:Port>0</tt:Port><tt:TTL>0</tt:TTL><tt:AutoStart>false</tt:AutoStart></tt:Multicast>" +
           El("tt:Quality", e.quality) + "</" + el + ">";
}

std::string OnvifCameraModel::ProfileXml2(const OnvifModelProfile& p, const std::string& type) const
{
    std::vector<std::string> types;
    std::istringstream words(type);
    for (std::string w; words >> w;) {
        types.push_back(w);
    }
    std::string confs;
    if (Wanted(types, "VideoSource")) {
        for (const OnvifModelSourceConf& c : m_SourceConfs) {
            if (c.token == p.videoSource) {
                confs += SourceConfXml("tr2:VideoSource", c);
            }
        }
    }
    if (Wanted(types, "VideoEncoder")) {
        for (const OnvifModelEncoder& e : m_Encoders) {
            if (e.token == p.videoEncoder) {
                confs += EncoderXml2("tr2:VideoEncoder", e);
            }
        }
    }
    if (Wanted(types, "PTZ") && !p.ptz.empty()) {
        confs += "<tr2:PTZ" + Attr("token", p.ptz) + ">" + El("tt:Name", p.ptz) +
                 El("tt:UseCount", UseCount(&OnvifModelProfile::ptz, p.ptz)) + El("tt:NodeToken", "PTZNode_1") +
                 "</tr2:PTZ>";
    }
    if (Wanted(types, "AudioDecoder")) {
        for (const OnvifModelAudioDecoder& d : m_AudioDecoders) {
            if (d.token == p.audioDecoder) {
                confs += AudioDecoderXml("tr2:AudioDecoder", d);
            }
        }
    }
    return "<tr2:Profiles" + Attr("token", p.token) + Attr("fixed", Bool(p.fixed)) + ">" + El("tr2:Name", p.name) +
           "<tr2:Configurations>" + confs + "</tr2:Configurations></tr2:Profiles>";
}

// ---- Operations ----

FakeReply OnvifCameraModel::M2GetServiceCapabilities(const Request&)
{
    std::string profiles;
    bool modes = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        profiles = m_ReportMaxProfiles ? Attr("MaximumNumberOfProfiles", std::to_string(m_MaxProfiles)) : "";
        modes = std::any_of(m_Sources.begin(), m_Sources.end(),
                            [](const OnvifModelVideoSource& s) { return !s.modes.empty(); });
    }
    return Reply(kMedia2Ns, kTr2,
                 Media2Response("GetServiceCapabilities",
                          "<tr2:Capabilities SnapshotUri=\"true\" Rotation=\"false\"" +
                              Attr("VideoSourceMode", Bool(modes)) + " OSD=\"false\"><tr2:ProfileCapabilities" +
                              profiles +
                              "/><tr2:StreamingCapabilities RTSPStreaming=\"true\" RTPMulticast=\"false\" "
                              "RTP_RTSP_TCP=\"true\"/></tr2:Capabilities>"));
}

FakeReply OnvifCameraModel::M2GetProfiles(const Request& r)
{
    // Configurations only of the types asked for (none when no Type is given).
    std::string types;
    for (xmlNodePtr n = r.op->children; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "Type")) {
            xmlChar* c = xmlNodeGetContent(n);
            types += std::string(" ") + (c ? reinterpret_cast<const char*>(c) : "");
            xmlFree(c);
        }
    }
    const bool one = r.Has("Token");
    const std::string token = r.Text("Token");
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (one && !FindProfile(token)) {
            return ArgFault("ter:NoProfile");
        }
        for (const OnvifModelProfile& p : m_Profiles) {
            if (!one || p.token == token) {
                inner += ProfileXml2(p, types);
            }
        }
    }
    return Reply(kMedia2Ns, kTr2, Media2Response("GetProfiles", inner));
}

FakeReply OnvifCameraModel::M2CreateProfile(const Request& r)
{
    std::string token;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        OnvifModelProfile* made = nullptr;
        FakeReply fault = CreateProfileLocked(r.Text("Name"), "", made);
        if (!made) {
            return fault;
        }
        token = made->token;
        // Configurations given with the creation are attached at once; one that cannot be
        // leaves no profile behind.
        fault = EachConfiguration(
            r, [&](const std::string& type, const std::string& tok) { return AttachLocked(type, token, tok); });
        if (!fault.body.empty()) {
            m_Profiles.pop_back();
            return fault;
        }
    }
    return Reply(kMedia2Ns, kTr2, Media2Response("CreateProfile", El("tr2:Token", token)));
}

FakeReply OnvifCameraModel::M2DeleteProfile(const Request& r)
{
    return Change(kMedia2Ns, kTr2, "DeleteProfile", [&] { return DeleteProfileLocked(r.Text("Token")); });
}

FakeReply OnvifCameraModel::M2AddConfiguration(const Request& r)
{
    return Change(kMedia2Ns, kTr2, "AddConfiguration", [&] {
        const std::string profTok = r.Text("ProfileToken");
        if (!FindProfile(profTok)) {
            return ArgFault("ter:NoProfile");
        }
        if (r.Has("Name")) {
            FindProfile(profTok)->name = r.Text("Name");
        }
        return EachConfiguration(
            r, [&](const std::string& type, const std::string& tok) { return AttachLocked(type, profTok, tok); });
    });
}

FakeReply OnvifCameraModel::M2RemoveConfiguration(const Request& r)
{
    return Change(kMedia2Ns, kTr2, "RemoveConfiguration", [&] {
        const std::string profTok = r.Text("ProfileToken");
        if (!FindProfile(profTok)) {
            return ArgFault("ter:NoProfile");
        }
        return EachConfiguration(
            r, [&](const std::string& type, const std::string& tok) { return DetachLocked(type, profTok, tok); });
    });
}

FakeReply OnvifCameraModel::ListFilterLocked(const Request& r, bool confKnown, const OnvifModelProfile*& profile,
                                             std::string& confTok)
{
    profile = nullptr;
    if (r.Has("ProfileToken") && !(profile = FindProfile(r.Text("ProfileToken")))) {
        return ArgFault("ter:NoProfile");
    }
    confTok = r.Text("ConfigurationToken");
    if (r.Has("ConfigurationToken") && !confKnown) {
        return ArgFault("ter:NoConfig");
    }
    return FakeReply();
}

FakeReply OnvifCameraModel::M2GetVideoSourceConfigurations(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const OnvifModelProfile* p = nullptr;
        std::string confTok;
        FakeReply fault = ListFilterLocked(r, FindSourceConf(r.Text("ConfigurationToken")) != nullptr, p, confTok);
        if (!fault.body.empty()) {
            return fault;
        }
        for (const OnvifModelSourceConf& c : m_SourceConfs) {
            if ((confTok.empty() || c.token == confTok) && (!p || p->videoSource.empty() || p->videoSource == c.token)) {
                inner += SourceConfXml("tr2:Configurations", c);
            }
        }
    }
    return Reply(kMedia2Ns, kTr2, Media2Response("GetVideoSourceConfigurations", inner));
}

FakeReply OnvifCameraModel::M2GetVideoEncoderConfigurations(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // By profile: the configurations the profile can take.
        const OnvifModelProfile* p = nullptr;
        std::string confTok;
        FakeReply fault = ListFilterLocked(r, FindEncoder(r.Text("ConfigurationToken")) != nullptr, p, confTok);
        if (!fault.body.empty()) {
            return fault;
        }
        for (const OnvifModelEncoder& e : m_Encoders) {
            if ((confTok.empty() || e.token == confTok) && (!p || Compatible(*p, e))) {
                inner += EncoderXml2("tr2:Configurations", e);
            }
        }
    }
    return Reply(kMedia2Ns, kTr2, Media2Response("GetVideoEncoderConfigurations", inner));
}

FakeReply OnvifCameraModel::M2SetVideoEncoderConfiguration(const Request& r)
{
    return SetEncoder(r, kMedia2Ns, kTr2, [&](xmlNodePtr conf, OnvifModelEncoder& e) {
        bool ok = true;
        e.encoding = ModelEncoding(e.encoding);
        // GOV length and codec profile are attributes here, and so is the constant bit rate.
        const std::string gov = Request::AttrOf(conf, "GovLength");
        if (!gov.empty()) {
            ok = ToInt(gov, e.gov);
        }
        const std::string profile = Request::AttrOf(conf, "Profile");
        if (!profile.empty()) {
            e.profile = profile;
        }
        const std::string cbr = Request::AttrOf(r.Find("RateControl", conf), "ConstantBitRate");
        if (!cbr.empty()) {
            e.constantBitRate = cbr == "true" || cbr == "1";
        }
        return ok;
    });
}

FakeReply OnvifCameraModel::M2GetVideoEncoderConfigurationOptions(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        FakeReply fault;
        const OnvifModelEncoder* e = OptionsEncoderLocked(r, fault);
        if (!e) {
            return fault;
        }
        for (const OnvifModelCodecOptions& o : e->options) {
            inner += CodecOptions2(o);
        }
    }
    return Reply(kMedia2Ns, kTr2, Media2Response("GetVideoEncoderConfigurationOptions", inner));
}

FakeReply OnvifCameraModel::M2GetVideoEncoderInstances(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const OnvifModelSourceConf* c = FindSourceConf(r.Text("ConfigurationToken"));
        if (!c) {
            return ArgFault("ter:NoConfig");
        }
        for (const auto& codec : c->codecInstances) {
            if (codec.second >= 0) {
                inner += "<tr2:Codec>" + El("tr2:Encoding", Media2Encoding(codec.first)) + El("tr2:Number", codec.second) +
                         "</tr2:Codec>";
            }
        }
        inner = "<tr2:Info>" + inner + El("tr2:Total", std::max(0, c->totalInstances)) + "</tr2:Info>";
    }
    return Reply(kMedia2Ns, kTr2, Media2Response("GetVideoEncoderInstances", inner));
}

FakeReply OnvifCameraModel::M2GetVideoSourceModes(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const OnvifModelVideoSource* s = FindSource(r.Text("VideoSourceToken"));
        if (!s) {
            return ArgFault("ter:NoVideoSource");
        }
        for (const OnvifModelSourceMode& m : s->modes) {
            inner += "<tr2:VideoSourceModes" + Attr("token", m.token) + Attr("Enabled", Bool(m.token == s->mode)) + ">" +
                     El("tr2:MaxFramerate", m.maxFrameRate) + "<tr2:MaxResolution>" +
                     El("tt:Width", m.maxResolution.width) + El("tt:Height", m.maxResolution.height) +
                     "</tr2:MaxResolution>" + El("tr2:Encodings", m.encodings) + El("tr2:Reboot", Bool(m.reboot)) +
                     "</tr2:VideoSourceModes>";
        }
    }
    return Reply(kMedia2Ns, kTr2, Media2Response("GetVideoSourceModes", inner));
}

FakeReply OnvifCameraModel::M2SetVideoSourceMode(const Request& r)
{
    bool reboot = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        OnvifModelVideoSource* s = FindSource(r.Text("VideoSourceToken"));
        if (!s) {
            return ArgFault("ter:NoVideoSource");
        }
        const std::string token = r.Text("VideoSourceModeToken");
        auto mode = std::find_if(s->modes.begin(), s->modes.end(),
                                 [&](const OnvifModelSourceMode& m) { return m.token == token; });
        if (mode == s->modes.end()) {
            return ArgFault("ter:NoVideoSourceMode");
        }
        s->mode = token;
        s->resolution = mode->maxResolution;
        s->frameRate = mode->maxFrameRate;
        reboot = mode->reboot;
    }
    return Reply(kMedia2Ns, kTr2, Media2Response("SetVideoSourceMode", El("tr2:Reboot", Bool(reboot))));
}

FakeReply OnvifCameraModel::M2GetAudioDecoderConfigurations(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // By profile: the configurations the profile can take.
        const std::string token = r.Text("ConfigurationToken");
        const bool known = std::any_of(m_AudioDecoders.begin(), m_AudioDecoders.end(),
                                       [&](const OnvifModelAudioDecoder& d) { return d.token == token; });
        const OnvifModelProfile* p = nullptr;
        std::string confTok;
        FakeReply fault = ListFilterLocked(r, known, p, confTok);
        if (!fault.body.empty()) {
            return fault;
        }
        for (const OnvifModelAudioDecoder& d : m_AudioDecoders) {
            if ((confTok.empty() || d.token == confTok) && (!p || d.compatible)) {
                inner += AudioDecoderXml("tr2:Configurations", d);
            }
        }
    }
    return Reply(kMedia2Ns, kTr2, Media2Response("GetAudioDecoderConfigurations", inner));
}

FakeReply OnvifCameraModel::M2GetStreamUri(const Request& r)
{
    std::string uri;
    FakeReply fault = UriOf(r, true, uri);
    return fault.body.empty() ? Reply(kMedia2Ns, kTr2, Media2Response("GetStreamUri", El("tr2:Uri", uri))) : fault;
}

FakeReply OnvifCameraModel::M2GetSnapshotUri(const Request& r)
{
    std::string uri;
    FakeReply fault = UriOf(r, false, uri);
    return fault.body.empty() ? Reply(kMedia2Ns, kTr2, Media2Response("GetSnapshotUri", El("tr2:Uri", uri))) : fault;
}

}  // namespace owtest
