// The camera model's rules both media services share: lookups, use counts, compatibility,
// encoder checks against the options, encoder instances, the encoder set, the choice of the
// encoder whose options are asked for, URIs of a profile, profile creation and deletion, and
// the attach and detach of configurations.
#include <algorithm>

#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

using namespace cammodel;

// ---- Lookups and rules (under the lock) ----

OnvifModelProfile* OnvifCameraModel::FindProfile(const std::string& token)
{
    for (OnvifModelProfile& p : m_Profiles) {
        if (p.token == token) {
            return &p;
        }
    }
    return nullptr;
}

OnvifModelEncoder* OnvifCameraModel::FindEncoder(const std::string& token)
{
    for (OnvifModelEncoder& e : m_Encoders) {
        if (e.token == token) {
            return &e;
        }
    }
    return nullptr;
}

OnvifModelSourceConf* OnvifCameraModel::FindSourceConf(const std::string& token)
{
    for (OnvifModelSourceConf& c : m_SourceConfs) {
        if (c.token == token) {
            return &c;
        }
    }
    return nullptr;
}

OnvifModelVideoSource* OnvifCameraModel::FindSource(const std::string& token)
{
    for (OnvifModelVideoSource& s : m_Sources) {
        if (s.token == token) {
            return &s;
        }
    }
    return nullptr;
}

int OnvifCameraModel::UseCount(std::string OnvifModelProfile::*field, const std::string& token) const
{
    return static_cast<int>(std::count_if(m_Profiles.begin(), m_Profiles.end(),
                                          [&](const OnvifModelProfile& p) { return p.*field == token; }));
}

std::string OnvifCameraModel::NewProfileToken()
{
    std::string token;
    do {
        token = "Profile_" + std::to_string(m_NextProfile++);
    } while (FindProfile(token));
    return token;
}

bool OnvifCameraModel::Compatible(const OnvifModelProfile& p, const OnvifModelEncoder& e) const
{
    if (m_Compatible) {
        return m_Compatible(p, e);
    }
    return e.sourceConf.empty() || p.videoSource.empty() || e.sourceConf == p.videoSource;
}

std::string OnvifCameraModel::CheckEncoder(const OnvifModelEncoder& enc) const
{
    const OnvifModelCodecOptions* opt = nullptr;
    for (const OnvifModelCodecOptions& o : enc.options) {
        opt = o.encoding == enc.encoding ? &o : opt;
    }
    if (!opt) {
        return "ter:ConfigModify";
    }
    const bool sized = std::any_of(opt->resolutions.begin(), opt->resolutions.end(), [&](const OnvifModelResolution& r) {
        return r.width == enc.resolution.width && r.height == enc.resolution.height;
    });
    const bool gov = enc.encoding != "JPEG";
    const bool bitrate = opt->bitrateMin || opt->bitrateMax;
    if (!sized || enc.frameRate < opt->frameRateMin || enc.frameRate > opt->frameRateMax ||
        enc.quality < opt->qualityMin || enc.quality > opt->qualityMax ||
        (gov && (enc.gov < opt->govMin || enc.gov > opt->govMax)) ||
        (bitrate && (enc.bitrate < opt->bitrateMin || enc.bitrate > opt->bitrateMax))) {
        return "ter:ConfigModify";
    }
    if (gov && !opt->profiles.empty() &&
        std::find(opt->profiles.begin(), opt->profiles.end(), enc.profile) == opt->profiles.end()) {
        return "ter:ConfigModify";
    }
    return "";
}

bool OnvifCameraModel::WithinInstances(const OnvifModelProfile& p, const OnvifModelEncoder& e) const
{
    if (!m_EnforceInstances) {
        return true;
    }
    const OnvifModelSourceConf* sc = nullptr;
    for (const OnvifModelSourceConf& c : m_SourceConfs) {
        sc = c.token == p.videoSource ? &c : sc;
    }
    if (!sc) {
        return true;
    }
    // The encoders in use on this source configuration once `p` takes `e`.
    std::map<std::string, std::string> inUse;  // token -> encoding
    for (const OnvifModelProfile& q : m_Profiles) {
        const std::string enc = q.token == p.token ? e.token : q.videoEncoder;
        if (enc.empty() || q.videoSource != sc->token) {
            continue;
        }
        for (const OnvifModelEncoder& x : m_Encoders) {
            if (x.token == enc) {
                inUse[enc] = x.token == e.token ? e.encoding : x.encoding;
            }
        }
    }
    if (sc->totalInstances >= 0 && static_cast<int>(inUse.size()) > sc->totalInstances) {
        return false;
    }
    auto limit = sc->codecInstances.find(e.encoding);
    if (limit == sc->codecInstances.end() || limit->second < 0) {
        return true;
    }
    const auto same = std::count_if(inUse.begin(), inUse.end(),
                                    [&](const std::pair<const std::string, std::string>& u) { return u.second == e.encoding; });
    return same <= limit->second;
}

// ---- Encoder sets, options and URIs shared by both services ----

FakeReply OnvifCameraModel::SetEncoder(const Request& r, const char* ns, const char* prefix, const EncoderReader& more)
{
    xmlNodePtr conf = r.Find("Configuration");
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        OnvifModelEncoder* cur = conf ? FindEncoder(Request::AttrOf(conf, "token")) : nullptr;
        if (!cur) {
            return ArgFault("ter:NoConfig");
        }
        OnvifModelEncoder e = *cur;
        // An element left out keeps its value; a number that does not read is refused.
        bool ok = true;
        auto num = [&](const char* name, int& out, xmlNodePtr from) {
            if (from && r.Has(name, from)) {
                ok = ToInt(r.Text(name, from), out) && ok;
            }
        };
        if (r.Has("Name", conf)) {
            e.name = r.Text("Name", conf);
        }
        if (r.Has("Encoding", conf)) {
            e.encoding = r.Text("Encoding", conf);
        }
        xmlNodePtr res = r.Find("Resolution", conf);
        num("Width", e.resolution.width, res);
        num("Height", e.resolution.height, res);
        num("Quality", e.quality, conf);
        xmlNodePtr rc = r.Find("RateControl", conf);
        num("FrameRateLimit", e.frameRate, rc);
        num("BitrateLimit", e.bitrate, rc);
        if (!ok || !more(conf, e)) {
            return ArgFault("ter:ConfigModify");
        }
        const std::string bad = CheckEncoder(e);
        if (!bad.empty()) {
            return ArgFault(bad);
        }
        for (const OnvifModelProfile& p : m_Profiles) {
            if (p.videoEncoder == e.token && !WithinInstances(p, e)) {
                return Fault("ter:Action", "ter:ConfigurationConflict", true);
            }
        }
        *cur = e;
    }
    return Reply(ns, prefix, std::string("<") + prefix + ":SetVideoEncoderConfigurationResponse/>");
}

const OnvifModelEncoder* OnvifCameraModel::OptionsEncoderLocked(const Request& r, FakeReply& fault)
{
    const OnvifModelEncoder* e = nullptr;
    if (r.Has("ConfigurationToken")) {
        e = FindEncoder(r.Text("ConfigurationToken"));
    } else if (r.Has("ProfileToken")) {
        const OnvifModelProfile* p = FindProfile(r.Text("ProfileToken"));
        if (!p) {
            fault = ArgFault("ter:NoProfile");
            return nullptr;
        }
        e = FindEncoder(p->videoEncoder);
    } else if (!m_Encoders.empty()) {
        e = &m_Encoders.front();
    }
    if (!e) {
        fault = ArgFault("ter:NoConfig");
    }
    return e;
}

FakeReply OnvifCameraModel::UriOf(const Request& r, bool stream, std::string& uri)
{
    std::string token;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const OnvifModelProfile* p = FindProfile(r.Text("ProfileToken"));
        if (!p) {
            return ArgFault("ter:NoProfile");
        }
        // A profile without an encoder has no stream.
        if (stream && p->videoEncoder.empty()) {
            return Fault("ter:Action", "ter:IncompleteConfiguration", true);
        }
        if (stream) {
            uri = StreamUriLocked(p->token);
            return FakeReply();
        }
        token = p->token;
    }
    uri = SnapshotUri(token);
    return FakeReply();
}

// ---- Profile changes shared by both services ----

FakeReply OnvifCameraModel::CreateProfileLocked(const std::string& name, const std::string& token,
                                                OnvifModelProfile*& made)
{
    made = nullptr;
    if (static_cast<int>(m_Profiles.size()) >= m_MaxProfiles) {
        return Fault("ter:Action", "ter:MaxNVTProfiles", true);
    }
    if (!token.empty() && FindProfile(token)) {
        return ArgFault("ter:ProfileExists");
    }
    OnvifModelProfile p;
    p.token = token.empty() ? NewProfileToken() : token;
    p.name = name;
    m_Profiles.push_back(p);
    made = &m_Profiles.back();
    return FakeReply();
}

FakeReply OnvifCameraModel::DeleteProfileLocked(const std::string& token)
{
    auto it = std::find_if(m_Profiles.begin(), m_Profiles.end(),
                           [&](const OnvifModelProfile& p) { return p.token == token; });
    if (it == m_Profiles.end()) {
        return ArgFault("ter:NoProfile");
    }
    if (it->fixed) {
        return Fault("ter:Action", "ter:DeletionOfFixedProfile", true);
    }
    m_Profiles.erase(it);
    return FakeReply();
}

// Type: the Media 2 configuration type ("VideoSource", "VideoEncoder", "PTZ", ...).
FakeReply OnvifCameraModel::AttachLocked(const std::string& type, const std::string& profTok, const std::string& confTok)
{
    OnvifModelProfile* p = FindProfile(profTok);
    if (!p) {
        return ArgFault("ter:NoProfile");
    }
    if (type == "VideoSource") {
        if (!FindSourceConf(confTok)) {
            return ArgFault("ter:NoConfig");
        }
        p->videoSource = confTok;
    } else if (type == "VideoEncoder") {
        const OnvifModelEncoder* e = FindEncoder(confTok);
        if (!e) {
            return ArgFault("ter:NoConfig");
        }
        if (!Compatible(*p, *e) || !WithinInstances(*p, *e)) {
            return Fault("ter:Action", "ter:ConfigurationConflict", true);
        }
        p->videoEncoder = confTok;
    } else if (type == "PTZ") {
        if (std::find(m_PtzConfs.begin(), m_PtzConfs.end(), confTok) == m_PtzConfs.end()) {
            return ArgFault("ter:NoConfig");
        }
        p->ptz = confTok;
    } else if (type == "AudioDecoder") {
        auto d = std::find_if(m_AudioDecoders.begin(), m_AudioDecoders.end(),
                              [&](const OnvifModelAudioDecoder& a) { return a.token == confTok; });
        if (d == m_AudioDecoders.end()) {
            return ArgFault("ter:NoConfig");
        }
        if (!d->compatible) {
            return Fault("ter:Action", "ter:ConfigurationConflict", true);
        }
        p->audioDecoder = confTok;
    } else {
        return ArgFault("ter:NoConfig");
    }
    return FakeReply();
}

FakeReply OnvifCameraModel::DetachLocked(const std::string& type, const std::string& profTok, const std::string& confTok)
{
    OnvifModelProfile* p = FindProfile(profTok);
    if (!p) {
        return ArgFault("ter:NoProfile");
    }
    std::string* slot = type == "VideoSource"    ? &p->videoSource
                        : type == "VideoEncoder" ? &p->videoEncoder
                        : type == "PTZ"          ? &p->ptz
                        : type == "AudioSource"  ? &p->audioSource
                        : type == "AudioEncoder" ? &p->audioEncoder
                        : type == "AudioDecoder" ? &p->audioDecoder
                                                 : nullptr;
    if (!slot || (!confTok.empty() && *slot != confTok)) {
        return ArgFault("ter:NoConfig");
    }
    if (type == "VideoSource") {
        // A profile keeps no encoder without a source.
        p->videoEncoder.clear();
    }
    slot->clear();
    return FakeReply();
}

}  // namespace owtest
