#include "mobotixmodel.h"

#include <sstream>

#include "eventstreams.h"

namespace owtest {

namespace {

const char* const kMxJsonRoot = "/api/json/config/camera/";

std::string MxModelJoin(const HeaderList& pairs)
{
    std::string out;
    for (const auto& kv : pairs) {
        out += (out.empty() ? "" : "&") + kv.first + "=" + kv.second;
    }
    return out;
}

// A listed value: line breaks as the camera lists them.
std::string MxModelListed(const std::string& value)
{
    std::string out;
    for (char ch : value) {
        out += ch == '\n' ? std::string("%0A") : std::string(1, ch);
    }
    return out;
}

}  // namespace

MobotixModel::MobotixModel(FakeDevice& dev)
{
    dev.On("GET", "/control/control").Handle([this](const FakeRequest& r) { return Control(r); });
    auto store = [this](const FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const std::string action = r.Query("action");
        if (action == "storeconfig") {
            ++m_Stores;
        } else if (action == "reboot") {
            ++m_Reboots;
        } else {
            return FakeReply::Status(400, "unknown action\n");
        }
        return FakeReply::Ok("OK\n");
    };
    dev.On("GET", "/admin/rcontrol").Handle(store);
    dev.On("POST", "/admin/rcontrol").Handle([store](const FakeRequest& r) {
        FakeRequest asGet = r;
        asGet.queryString = r.queryString.empty() ? r.body : r.queryString;
        return store(asGet);
    });
    dev.On("GET", "/admin/saveconfig").Handle([this](const FakeRequest&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Saves;
        return FakeReply::Ok("OK\n");
    });
    dev.On("GET", "/admin/index.html").Reply(FakeReply::Ok("<html>MOBOTIX</html>"));
    dev.On("POST", "/admin/reboot").Handle([this](const FakeRequest&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Reboots;
        return FakeReply::Ok("rebooting\n");
    });
    dev.On("GET", "/admin/mountingangle").Handle([this](const FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (r.queryString.compare(0, 3, "set") == 0) {
            m_Angle = r.Query("R_Angle_Y_P_R");
            m_Admin.push_back(r.target);
            return FakeReply::Ok("OK\n");
        }
        return FakeReply::Ok("R_Angle_Y_P_R=" + m_Angle + "\n");
    });
    auto record = [this](const FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Admin.push_back(r.method + " " + r.target + (r.body.empty() ? "" : " " + r.body));
        return FakeReply::Ok("OK\n");
    };
    dev.On("GET", "/admin/time").Handle(record);
    dev.On("POST", "/admin/audio").Handle(record);
    dev.On("POST", "/admin/control").Handle(record);
    dev.On("GET", "/control/click.cgi").Handle(record);
    dev.On("GET", "/control/events").Handle(record);
    // The fast streams: MJPEG as a multipart stream of JPEG frames, MxPEG as its raw frames
    // (each a JPEG with the "MXF" comment of the stream's header frames).
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\x00\x02\xFF\xD9", 8);
    std::vector<std::string> parts;
    for (int i = 0; i < 2; ++i) {
        parts.push_back("--mxbnd\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(jpeg.size()) +
                        "\r\n\r\n" + jpeg + "\r\n");
    }
    dev.On("GET", "/control/faststream.jpg")
        .WithQuery("stream", "full")
        .TakeOver(StreamSession(StreamHead("multipart/x-mixed-replace;boundary=--mxbnd"), parts));
    const std::string mxf = std::string("\xFF\xD8\xFF\xFE\x00\x05MXF\xFF\xD9", 10);
    dev.On("GET", "/control/faststream.jpg")
        .WithQuery("stream", "MxPEG")
        .TakeOver(StreamSession(StreamHead("image/x-mxpeg"), {mxf, mxf}));
    dev.OnPrefix("GET", kMxJsonRoot).Handle([this](const FakeRequest& r) { return JsonGet(r); });
    dev.OnPrefix("POST", kMxJsonRoot).Handle([this](const FakeRequest& r) { return JsonPost(r); });
}

void MobotixModel::Load(const std::string& fixture)
{
    std::istringstream in(fixture);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const size_t dot = line.find('.');
        const size_t eq = line.find('=');
        if (dot == std::string::npos || eq == std::string::npos || eq < dot) {
            continue;
        }
        std::string value = line.substr(eq + 1);
        for (size_t at = value.find("%0A"); at != std::string::npos; at = value.find("%0A", at + 1)) {
            value.replace(at, 3, "\n");
        }
        Set(line.substr(0, dot), line.substr(dot + 1, eq - dot - 1), value);
    }
}

void MobotixModel::LoadJson(const std::string& text)
{
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    std::lock_guard<std::mutex> lock(m_Mutex);
    Json::parseFromStream(builder, in, &m_Json, &errors);
}

void MobotixModel::Set(const std::string& section, const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto& keys = m_Sections[section];
    for (auto& kv : keys) {
        if (kv.first == key) {
            kv.second = value;
            return;
        }
    }
    keys.emplace_back(key, value);
}

void MobotixModel::Remove(const std::string& section, const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto& keys = m_Sections[section];
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (it->first == key) {
            keys.erase(it);
            return;
        }
    }
}

std::string MobotixModel::Param(const std::string& section, const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto s = m_Sections.find(section);
    if (s != m_Sections.end()) {
        for (const auto& kv : s->second) {
            if (kv.first == key) {
                return kv.second;
            }
        }
    }
    return "";
}

Json::Value MobotixModel::Json(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const Json::Value* node = &m_Json;
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty()) {
            continue;
        }
        if (!node->isObject() || !node->isMember(part)) {
            return Json::Value();
        }
        node = &(*node)[part];
    }
    return *node;
}

void MobotixModel::SetMountingAngle(const std::string& angle)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Angle = angle;
}

std::string MobotixModel::MountingAngle() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Angle;
}

std::vector<std::string> MobotixModel::Sets() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Sets;
}

int MobotixModel::Stores() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Stores;
}

int MobotixModel::Saves() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Saves;
}

int MobotixModel::JsonPosts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_JsonPosts;
}

int MobotixModel::Reboots() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Reboots;
}

std::vector<std::string> MobotixModel::Admin() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Admin;
}

FakeReply MobotixModel::Control(const FakeRequest& req)
{
    const std::string verb = req.queryString.substr(0, req.queryString.find('&'));
    const std::string section = req.Query("section");
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (verb == "read" || verb == "list") {
        std::string body;
        for (const auto& kv : m_Sections[section]) {
            body += kv.first + "=" + MxModelListed(kv.second) + "\n";
        }
        return FakeReply::Ok(body);
    }
    if (verb != "set") {
        return FakeReply::Status(400, "unknown verb\n");
    }
    HeaderList changes;
    for (const auto& kv : ParseQuery(req.queryString)) {
        if (kv.first == "set" || kv.first == "section") {
            continue;
        }
        changes.push_back(kv);
        bool blFound = false;
        for (auto& cur : m_Sections[section]) {
            if (cur.first == kv.first) {
                cur.second = kv.second;
                blFound = true;
            }
        }
        if (!blFound) {
            m_Sections[section].emplace_back(kv.first, kv.second);
        }
    }
    m_Sets.push_back(section + ": " + MxModelJoin(changes));
    return FakeReply::Ok("OK\n");
}

Json::Value* MobotixModel::JsonAt(const std::string& path, bool create)
{
    Json::Value* node = &m_Json;
    std::istringstream parts(path.substr(std::string(kMxJsonRoot).size()));
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty()) {
            continue;
        }
        if (!create && (!node->isObject() || !node->isMember(part))) {
            return nullptr;
        }
        node = &(*node)[part];
    }
    return node;
}

FakeReply MobotixModel::JsonGet(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const Json::Value* node = JsonAt(req.path, false);
    if (node == nullptr) {
        return FakeReply::Status(404, "{\"error\":\"no such path\"}");
    }
    if (!node->isObject() && !node->isArray()) {
        return FakeReply::Ok(node->asString(), "text/plain");
    }
    Json::StreamWriterBuilder w;
    return FakeReply::Ok(Json::writeString(w, *node), "application/json");
}

FakeReply MobotixModel::JsonPost(const FakeRequest& req)
{
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(req.body);
    Json::Value doc;
    if (!Json::parseFromStream(builder, in, &doc, &errors)) {
        return FakeReply::Status(400, "{\"error\":\"bad json\"}");
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    *JsonAt(req.path, true) = doc;
    ++m_JsonPosts;
    return FakeReply::Ok("{\"result\":\"ok\"}", "application/json");
}

}  // namespace owtest
