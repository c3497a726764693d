// The camera model's core: the default camera, serving, dispatch by namespace and operation,
// replies and faults, the failures a test asks for and the calls.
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
const char* const kEventNs = "http://www.onvif.org/ver10/events/wsdl";
const char* const kWsntNs = "http://docs.oasis-open.org/wsn/b-2";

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

OnvifModelFailure NewFailure(const FakeReply& reply, int nth, int times)
{
    OnvifModelFailure f;
    f.reply = reply;
    f.nth = std::max(1, nth);
    f.times = std::max(0, times);
    return f;
}

bool FailureDue(OnvifModelFailure& failure, FakeReply& reply)
{
    ++failure.seen;
    if (failure.seen >= failure.nth && (failure.times == 0 || failure.seen < failure.nth + failure.times)) {
        reply = failure.reply;
        return true;
    }
    return false;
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
    RegisterOps();
    RegisterProbes();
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
    m_AudioDecoders = {{"AudioDecoderConfig_1", "AudioDecoderConfig", true}};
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
    ServeProbes();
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
        FakeReply failed;
        if (f != m_Failures.end() && FailureDue(f->second, failed)) {
            return failed;
        }
    }
    // A service the camera does not offer does not know its operations.
    const OnvifMediaForms forms = MediaForms();
    const bool offered = (call.ns != kMediaNs || forms != OnvifMediaForms::Media2) &&
                         (call.ns != kMedia2Ns || forms != OnvifMediaForms::Media1);
    auto svc = m_Ops.find(call.ns);
    if (!offered || svc == m_Ops.end() || !svc->second.count(call.op)) {
        return Fault("ter:ActionNotSupported", "", true);
    }
    Request req(call);
    FakeReply reply = req.op ? (this->*svc->second.at(call.op))(req) : Fault("ter:InvalidArgVal");
    TakeFailAfter(call.op, reply);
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
    m_Failures[op] = NewFailure(reply, nth, times);
}

void OnvifCameraModel::ClearFailures()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Failures.clear();
    m_FailAfter.clear();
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

}  // namespace owtest
