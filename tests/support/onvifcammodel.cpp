// The camera model's core: defaults, serving, dispatch by namespace and operation, failures,
// the state accessors and the rules both media services share (profiles, attach and detach,
// encoder checks, instances).
#include "onvifcammodel.h"

#include <libxml/parser.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "onvifcammodelxml.h"

namespace owtest {

namespace cammodel {

const char* const kDeviceNs = "http://www.onvif.org/ver10/device/wsdl";
const char* const kMediaNs = "http://www.onvif.org/ver10/media/wsdl";
const char* const kMedia2Ns = "http://www.onvif.org/ver20/media/wsdl";
const char* const kSchemaNs = "http://www.onvif.org/ver10/schema";
const char* const kDeviceIoNs = "http://www.onvif.org/ver10/deviceIO/wsdl";
const char* const kPtzNs = "http://www.onvif.org/ver20/ptz/wsdl";

std::string Esc(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string El(const std::string& name, const std::string& text) { return "<" + name + ">" + Esc(text) + "</" + name + ">"; }

std::string El(const std::string& name, int value) { return El(name, std::to_string(value)); }

std::string Attr(const std::string& name, const std::string& value) { return " " + name + "=\"" + Esc(value) + "\""; }

std::string Bool(bool b) { return b ? "true" : "false"; }

bool ToInt(const std::string& text, int& out)
{
    char* end = nullptr;
    const long v = strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) {
        out = 0;
        return false;
    }
    // A decimal like "60.0" (a Media 2 Quality) counts by its integer part.
    out = static_cast<int>(v);
    return true;
}

}  // namespace cammodel

using namespace cammodel;

// ---- Request ----

namespace {

xmlNodePtr FindLocal(xmlNodePtr node, const char* name)
{
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name)) {
            return node;
        }
        if (xmlNodePtr hit = FindLocal(node->children, name)) {
            return hit;
        }
    }
    return nullptr;
}

// The document indented, one element a line (the text unchanged when it does not parse).
std::string Indent(const std::string& xml)
{
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        return xml;
    }
    xmlChar* out = nullptr;
    int len = 0;
    xmlDocDumpFormatMemoryEnc(doc, &out, &len, "UTF-8", 1);
    std::string text = out ? std::string(reinterpret_cast<const char*>(out), static_cast<size_t>(len)) : xml;
    xmlFree(out);
    xmlFreeDoc(doc);
    return text;
}

}  // namespace

OnvifCameraModel::Request::Request(const SoapCall& c) : call(c)
{
    doc = xmlReadMemory(c.body.data(), static_cast<int>(c.body.size()), nullptr, "UTF-8",
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    op = doc ? xmlDocGetRootElement(doc) : nullptr;
}

OnvifCameraModel::Request::~Request() { xmlFreeDoc(doc); }

xmlNodePtr OnvifCameraModel::Request::Find(const char* name, xmlNodePtr from) const
{
    from = from ? from : op;
    return from ? FindLocal(from->children, name) : nullptr;
}

std::string OnvifCameraModel::Request::Text(const char* name, xmlNodePtr from) const
{
    xmlNodePtr node = Find(name, from);
    if (!node) {
        return "";
    }
    xmlChar* c = xmlNodeGetContent(node);
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

std::string OnvifCameraModel::Request::AttrOf(xmlNodePtr node, const char* name)
{
    xmlChar* v = node ? xmlGetProp(node, BAD_CAST name) : nullptr;
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

// ---- Setting up ----

const char* const OnvifCameraModel::kDevicePath = "/onvif/device_service";
const char* const OnvifCameraModel::kMediaPath = "/onvif/media_service";
const char* const OnvifCameraModel::kMedia2Path = "/onvif/media2_service";
const char* const OnvifCameraModel::kDeviceIoPath = "/onvif/deviceio_service";
const char* const OnvifCameraModel::kPtzPath = "/onvif/ptz_service";

OnvifCameraModel::OnvifCameraModel(const std::string& user, const std::string& password) : m_Soap(user, password)
{
    Defaults();
    RegisterDevice();
    RegisterMedia1();
    RegisterMedia2();
}

OnvifCameraModel::~OnvifCameraModel()
{
    // The handlers use this object: no request may run once its members go.
    m_Soap.Device().Stop();
}

void OnvifCameraModel::Defaults()
{
    OnvifModelVideoSource src;
    src.token = "VideoSource_1";
    m_Sources = {src};

    OnvifModelSourceConf sc;
    sc.token = "VideoSourceConfig_1";
    sc.name = "VideoSourceConfig";
    sc.sourceToken = src.token;
    m_SourceConfs = {sc};

    OnvifModelCodecOptions h264;
    h264.encoding = "H264";
    h264.resolutions = {{1920, 1080}, {1280, 720}, {640, 360}};
    h264.frameRateMin = 1;
    h264.frameRateMax = 25;
    h264.govMin = 1;
    h264.govMax = 150;
    h264.bitrateMin = 64;
    h264.bitrateMax = 16384;
    h264.profiles = {"Baseline", "Main", "High"};
    OnvifModelCodecOptions jpeg;
    jpeg.encoding = "JPEG";
    jpeg.resolutions = {{1920, 1080}, {1280, 720}, {640, 360}};
    jpeg.frameRateMin = 1;
    jpeg.frameRateMax = 15;
    jpeg.bitrateMin = 64;
    jpeg.bitrateMax = 8192;

    auto encoder = [&](const char* token, const char* name, const char* encoding, int w, int h, int bitrate) {
        OnvifModelEncoder e;
        e.token = token;
        e.name = name;
        e.encoding = encoding;
        e.resolution = {w, h};
        e.frameRate = encoding == std::string("JPEG") ? 10 : 25;
        e.bitrate = bitrate;
        e.sourceConf = sc.token;
        e.options = {h264, jpeg};
        return e;
    };
    m_Encoders = {encoder("VideoEncoder_1", "MainEncoder", "H264", 1920, 1080, 4096),
                  encoder("VideoEncoder_2", "SubEncoder", "H264", 640, 360, 512),
                  encoder("VideoEncoder_3", "JpegEncoder", "JPEG", 640, 360, 1024)};

    OnvifModelProfile main;
    main.token = "Profile_1";
    main.name = "mainStream";
    main.fixed = true;
    main.videoSource = sc.token;
    main.videoEncoder = "VideoEncoder_1";
    OnvifModelProfile sub = main;
    sub.token = "Profile_2";
    sub.name = "subStream";
    sub.fixed = false;
    sub.videoEncoder = "VideoEncoder_2";
    m_Profiles = {main, sub};
    m_NextProfile = 3;
    m_PtzConfs = {"PTZConfig_1"};
}

void OnvifCameraModel::SetMediaForms(OnvifMediaForms forms)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Forms = forms;
}

OnvifMediaForms OnvifCameraModel::MediaForms() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Forms;
}

void OnvifCameraModel::Serve()
{
    OnvifMediaForms forms;
    bool ptz;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Serving) {
            return;
        }
        m_Serving = true;
        forms = m_Forms;
        ptz = !m_PtzConfs.empty();
    }
    m_Soap.Serve(kDevicePath);
    m_Soap.Serve(kDeviceIoPath);
    if (ptz) {
        m_Soap.Serve(kPtzPath);
    }
    if (forms != OnvifMediaForms::Media2) {
        m_Soap.Serve(kMediaPath);
    }
    if (forms != OnvifMediaForms::Media1) {
        m_Soap.Serve(kMedia2Path);
    }
}

void OnvifCameraModel::SetForm(SoapForm form)
{
    m_Soap.SetForm(form);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Form = form;
}

void OnvifCameraModel::Register(const char* ns, std::initializer_list<std::pair<const char*, OpHandler>> ops)
{
    for (const auto& op : ops) {
        m_Ops[ns][op.first] = op.second;
        m_Soap.Handle(op.first, [this](const SoapCall& call) { return Dispatch(call); });
    }
}

FakeReply OnvifCameraModel::Dispatch(const SoapCall& call)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto f = m_Failures.find(call.op);
        if (f != m_Failures.end()) {
            OnvifModelFailure& failure = f->second;
            ++failure.seen;
            if (failure.seen >= failure.nth && (failure.times == 0 || failure.seen < failure.nth + failure.times)) {
                return failure.reply;
            }
        }
    }
    // A service the camera does not offer does not know its operations.
    const OnvifMediaForms forms = MediaForms();
    const bool offered = call.ns == kDeviceNs || call.ns == kDeviceIoNs || call.ns == kPtzNs || (call.ns == kMediaNs && forms != OnvifMediaForms::Media2) ||
                         (call.ns == kMedia2Ns && forms != OnvifMediaForms::Media1);
    auto svc = m_Ops.find(call.ns);
    if (!offered || svc == m_Ops.end() || !svc->second.count(call.op)) {
        return Fault("ter:ActionNotSupported", "", true);
    }
    Request req(call);
    const FakeReply reply = req.op ? (this->*svc->second.at(call.op))(req) : Fault("ter:InvalidArgVal");
    if (reply.status >= 400) {
        // The innermost subcode names the fault.
        const std::string open = "<env:Value>";
        const size_t at = reply.body.rfind(open);
        const size_t end = at == std::string::npos ? at : reply.body.find('<', at + open.size());
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Faults.push_back(call.op + " " +
                           (end == std::string::npos ? "" : reply.body.substr(at + open.size(), end - at - open.size())));
    }
    return reply;
}

FakeReply OnvifCameraModel::Reply(const std::string& ns, const std::string& prefix, const std::string& inner) const
{
    const std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
                                        "xmlns:tt=\"") +
                            kSchemaNs + "\" xmlns:" + prefix + "=\"" + ns + "\"><env:Body>" + inner +
                            "</env:Body></env:Envelope>\n";
    SoapForm form;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        form = m_Form;
    }
    // The replies are written compact; Pretty indents them as the fixtures are.
    return FakeReply::Ok(form == SoapForm::Pretty ? Indent(xml) : ReformSoap(xml, form), SoapDevice::ContentType());
}

FakeReply OnvifCameraModel::Change(const std::string& ns, const std::string& prefix, const std::string& op,
                                   const std::function<FakeReply()>& change)
{
    FakeReply fault;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        fault = change();
    }
    // A change answers an empty reply when it succeeds.
    if (!fault.body.empty()) {
        return fault;
    }
    return Reply(ns, prefix, "<" + prefix + ":" + op + "Response/>");
}

FakeReply OnvifCameraModel::Fault(const std::string& subcode, const std::string& detail, bool receiver)
{
    std::string sub = "<env:Subcode><env:Value>" + Esc(subcode) + "</env:Value>";
    if (!detail.empty()) {
        sub += "<env:Subcode><env:Value>" + Esc(detail) + "</env:Value></env:Subcode>";
    }
    sub += "</env:Subcode>";
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
        "xmlns:ter=\"http://www.onvif.org/ver10/error\"><env:Body><env:Fault><env:Code><env:Value>" +
        std::string(receiver ? "env:Receiver" : "env:Sender") + "</env:Value>" + sub +
        "</env:Code><env:Reason><env:Text xml:lang=\"en\">" + Esc(detail.empty() ? subcode : detail) +
        "</env:Text></env:Reason></env:Fault></env:Body></env:Envelope>\n";
    FakeReply reply = FakeReply::Ok(xml, SoapDevice::ContentType());
    reply.status = receiver ? 500 : 400;
    return reply;
}

FakeReply OnvifCameraModel::ArgFault(const std::string& detail) { return Fault("ter:InvalidArgVal", detail); }

// ---- Failures and calls ----

void OnvifCameraModel::FailCall(const std::string& op, const FakeReply& reply, int nth, int times)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    OnvifModelFailure f;
    f.reply = reply;
    f.nth = std::max(1, nth);
    f.times = std::max(0, times);
    m_Failures[op] = f;
}

void OnvifCameraModel::ClearFailures()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Failures.clear();
}

void OnvifCameraModel::ClearCalls()
{
    m_Soap.ClearCalls();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Faults.clear();
}

std::vector<std::string> OnvifCameraModel::Faults() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Faults;
}

std::vector<std::string> OnvifCameraModel::Ops() const
{
    std::vector<std::string> ops;
    for (const SoapCall& c : m_Soap.Calls()) {
        if (c.answered) {
            ops.push_back(c.op);
        }
    }
    return ops;
}

// ---- State ----

#define OW_MODEL_GETSET(Type, Getter, Setter, member)          \
    std::vector<Type> OnvifCameraModel::Getter() const         \
    {                                                          \
        std::lock_guard<std::mutex> lock(m_Mutex);             \
        return member;                                         \
    }                                                          \
    void OnvifCameraModel::Setter(const std::vector<Type>& v)  \
    {                                                          \
        std::lock_guard<std::mutex> lock(m_Mutex);             \
        member = v;                                            \
    }

OW_MODEL_GETSET(OnvifModelProfile, Profiles, SetProfiles, m_Profiles)
OW_MODEL_GETSET(OnvifModelEncoder, Encoders, SetEncoders, m_Encoders)
OW_MODEL_GETSET(OnvifModelVideoSource, VideoSources, SetVideoSources, m_Sources)
OW_MODEL_GETSET(OnvifModelSourceConf, SourceConfs, SetSourceConfs, m_SourceConfs)
OW_MODEL_GETSET(std::string, PtzConfs, SetPtzConfs, m_PtzConfs)

#undef OW_MODEL_GETSET

OnvifModelProfile OnvifCameraModel::Profile(const std::string& token) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const OnvifModelProfile& p : m_Profiles) {
        if (p.token == token) {
            return p;
        }
    }
    return OnvifModelProfile();
}

OnvifModelEncoder OnvifCameraModel::Encoder(const std::string& token) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const OnvifModelEncoder& e : m_Encoders) {
        if (e.token == token) {
            return e;
        }
    }
    return OnvifModelEncoder();
}

void OnvifCameraModel::SetDeviceInfo(const OnvifModelDeviceInfo& info)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Info = info;
}

void OnvifCameraModel::SetMaxProfiles(int max, bool report)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_MaxProfiles = max;
    m_ReportMaxProfiles = report;
}

void OnvifCameraModel::SetVersion(int major, int minor)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Major = major;
    m_Minor = minor;
}

void OnvifCameraModel::EnforceInstances(bool enforce)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_EnforceInstances = enforce;
}

void OnvifCameraModel::SetCompatibleRule(CompatibleRule rule)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Compatible = std::move(rule);
}

// ---- URIs ----

void OnvifCameraModel::SetStreamHost(const std::string& host, uint16_t port)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_StreamHost = host;
    m_StreamPort = port;
}

void OnvifCameraModel::SetMount(const std::string& profileToken, const std::string& mount)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Mounts[profileToken] = mount;
}

void OnvifCameraModel::SetDefaultMount(const std::string& mount)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DefaultMount = mount;
}

void OnvifCameraModel::SetRtspPort(uint16_t port)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RtspPort = port;
}

std::string OnvifCameraModel::StreamUri(const std::string& profileToken) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return StreamUriLocked(profileToken);
}

std::string OnvifCameraModel::StreamUriLocked(const std::string& profileToken) const
{
    auto it = m_Mounts.find(profileToken);
    const std::string mount = it != m_Mounts.end()   ? it->second
                              : m_DefaultMount.empty() ? "/live/" + profileToken
                                                       : m_DefaultMount;
    return "rtsp://" + m_StreamHost + ":" + std::to_string(m_StreamPort ? m_StreamPort : m_RtspPort) + mount;
}

std::string OnvifCameraModel::SnapshotUri(const std::string& profileToken) const
{
    return "http://127.0.0.1:" + std::to_string(Port()) + "/snapshot/" + profileToken + ".jpg";
}

std::string OnvifCameraModel::XAddr(const char* path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Soap.Port()) + path;
}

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
