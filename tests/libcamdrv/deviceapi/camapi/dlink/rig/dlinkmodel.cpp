// The kit's NIPCA camera model: pages, writes, the NIPCA command pages.
#include "dlinkmodel.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "eventstreams.h"
#include "fixturesdir.h"

namespace owtest {

namespace {

// The pairs a request names (query or form body): "a=1&b" gives (a,1), (b,"").
HeaderList DLinkPairsOf(const std::string& text)
{
    HeaderList pairs;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t amp = text.find('&', pos);
        if (amp == std::string::npos) {
            amp = text.size();
        }
        const std::string part = text.substr(pos, amp - pos);
        if (!part.empty()) {
            const size_t eq = part.find('=');
            if (eq == std::string::npos) {
                pairs.emplace_back(PercentDecode(part), "");
            } else {
                pairs.emplace_back(PercentDecode(part.substr(0, eq)), PercentDecode(part.substr(eq + 1)));
            }
        }
        pos = amp + 1;
    }
    return pairs;
}

bool DLinkHasWrite(const std::string& text)
{
    return text.find('=') != std::string::npos;
}

std::string DLinkPairValue(const HeaderList& pairs, const std::string& name)
{
    for (const auto& kv : pairs) {
        if (kv.first == name) {
            return kv.second;
        }
    }
    return "";
}

bool DLinkIsProfilePage(const std::string& path)
{
    return path == "/config/video.cgi" || path == "/config/rtspurl.cgi" || path == "/config/audio.cgi";
}

}  // namespace

DLinkModel::DLinkModel(FakeDevice& dev) : m_Dev(dev)
{
    m_Pages["/common/info.cgi"] = {{"model", "DCS-942L"}, {"brand", "D-Link"}};
    m_Pages["/config/stream_info.cgi"] = {{"videos", "MJPEG,H.264"}};
    for (const char* prefix : {"/config/", "/common/", "/cgi/", "/cgi-bin/", "/eng/"}) {
        for (const char* method : {"GET", "POST"}) {
            dev.OnPrefix(method, prefix).Handle([this](const FakeRequest& req) { return Serve(req); });
        }
    }
    for (const char* path : {"/image.cgi", "/NULLCAM.HTM", "/pantiltcontrol.cgi", "/motion.cgi", "/datetime.cgi",
                             "/system.cgi", "/daynight.cgi", "/reset.cgi", "/image.jpg"}) {
        for (const char* method : {"GET", "POST"}) {
            dev.On(method, path).Handle([this](const FakeRequest& req) { return Serve(req); });
        }
    }
    for (const char* path : {"/mjpeg.cgi", "/video/mjpg.cgi"}) {
        dev.On("GET", path).Reply(FakeReply::Raw("")).TakeOver(StreamSession(DLinkMjpegHead(), DLinkMjpegParts(25), true));
    }
}

void DLinkModel::Load(const std::string& page, const std::string& lines)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Lines_& out = m_Pages[page];
    out.clear();
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t eq = line.find('=');
        if (eq != std::string::npos) {
            out.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        }
    }
}

void DLinkModel::LoadPages(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    std::string page;
    std::string lines;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') {
            continue;
        }
        if (!line.empty() && line[0] == '[' && line.back() == ']') {
            if (!page.empty()) {
                Load(page, lines);
            }
            page = line.substr(1, line.size() - 2);
            lines.clear();
        } else {
            lines += line + "\n";
        }
    }
    if (!page.empty()) {
        Load(page, lines);
    }
}

void DLinkModel::Set(const std::string& page, const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Lines_& lines = m_Pages[page];
    for (auto& kv : lines) {
        if (kv.first == key) {
            kv.second = value;
            return;
        }
    }
    lines.emplace_back(key, value);
}

void DLinkModel::Remove(const std::string& page, const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Lines_& lines = m_Pages[page];
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (it->first == key) {
            lines.erase(it);
            return;
        }
    }
}

std::string DLinkModel::Get(const std::string& page, const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = m_Pages.find(page);
    if (it != m_Pages.end()) {
        for (const auto& kv : it->second) {
            if (kv.first == key) {
                return kv.second;
            }
        }
    }
    return "";
}

std::string DLinkModel::Text(const std::string& page) const
{
    std::string text;
    auto it = m_Pages.find(page);
    if (it != m_Pages.end()) {
        for (const auto& kv : it->second) {
            text += kv.first + "=" + kv.second + "\r\n";
        }
    }
    return text;
}

std::string DLinkModel::Lines(const std::string& page) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return Text(page);
}

void DLinkModel::Answer(const std::string& path, const FakeReply& reply, int times)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answers[path] = {reply, times};
}

void DLinkModel::Unanswer(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answers.erase(path);
}

void DLinkModel::RefuseWrites(const std::string& page, const FakeReply& reply, int skip, int count)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Refusals[page] = Refusal{reply, skip, count};
}

void DLinkModel::SetViewAngle(int horizontal, int vertical)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ViewH = horizontal;
    m_ViewV = vertical;
}

std::vector<std::string> DLinkModel::PresetNames() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Presets;
}

void DLinkModel::SetPresetNames(const std::vector<std::string>& names)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Presets = names;
}

std::map<int, std::string> DLinkModel::DcsPresets() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_DcsPresets;
}

std::string DLinkModel::LastRecall() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastRecall;
}

int DLinkModel::Restarts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Restarts;
}

std::vector<std::string> DLinkModel::Writes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Writes;
}

void DLinkModel::ClearWrites()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Writes.clear();
}

void DLinkModel::Apply(const std::string& page, const HeaderList& pairs)
{
    std::string note = page + " ";
    Lines_& lines = m_Pages[page];
    for (const auto& kv : pairs) {
        note += (note.back() == ' ' ? "" : "&") + kv.first + "=" + kv.second;
        if (kv.first == "ConfigReboot" || kv.first == "ConfigVideo" ||
            (kv.first.size() > 3 && kv.first.compare(kv.first.size() - 3, 3, "Sel") == 0)) {
            continue;  // form controls, not settings
        }
        bool blFound = false;
        for (auto& line : lines) {
            if (line.first == kv.first) {
                line.second = kv.second;
                blFound = true;
            }
        }
        if (!blFound) {
            lines.emplace_back(kv.first, kv.second);
        }
    }
    m_Writes.push_back(note);
}

FakeReply DLinkModel::Serve(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto answer = m_Answers.find(req.path);
    if (answer != m_Answers.end()) {
        const FakeReply reply = answer->second.first;
        if (answer->second.second > 0 && --answer->second.second == 0) {
            m_Answers.erase(answer);
        }
        return reply;
    }
    const std::string text = req.method == "POST" ? req.body : req.queryString;
    const HeaderList pairs = DLinkPairsOf(text);
    bool handled = false;
    FakeReply reply = ServeNipcaCommand(req, pairs, handled);
    if (!handled) {
        reply = ServeDcs(req, pairs, handled);
    }
    if (handled) {
        return reply;
    }
    std::string page = req.path;
    const std::string profile = DLinkPairValue(pairs, "profileid");
    if (DLinkIsProfilePage(req.path) && !profile.empty()) {
        page += "?profileid=" + profile;
    }
    const bool blWrite = req.method == "POST" ? !text.empty() : DLinkHasWrite(text) && text.rfind("profileid=", 0) != 0;
    if (blWrite || (DLinkHasWrite(text) && pairs.size() > 1)) {
        auto refusal = m_Refusals.find(page);
        if (refusal != m_Refusals.end()) {
            Refusal& r = refusal->second;
            if (r.skip > 0) {
                --r.skip;
            } else {
                const FakeReply reply = r.reply;
                if (r.count > 0 && --r.count == 0) {
                    m_Refusals.erase(refusal);
                }
                return reply;
            }
        }
        Apply(page, pairs);
        return FakeReply::Ok(Text(page), "text/plain");
    }
    if (m_Pages.count(page) == 0) {
        return FakeReply::Status(404);
    }
    return FakeReply::Ok(Text(page), "text/plain");
}

FakeReply DLinkModel::ServeNipcaCommand(const FakeRequest& req, const HeaderList& pairs, bool& handled)
{
    handled = true;
    const std::string& path = req.path;
    if (path == "/config/system_reboot.cgi" || path == "/eng/admin/reboot.cgi") {
        ++m_Restarts;
        return FakeReply::Ok("OK\r\n", "text/plain");
    }
    if (path == "/config/ptz_preset.cgi") {
        const std::string act = DLinkPairValue(pairs, "act") + DLinkPairValue(pairs, "Act");
        const std::string name = DLinkPairValue(pairs, "name") + DLinkPairValue(pairs, "Name");
        auto it = std::find(m_Presets.begin(), m_Presets.end(), name);
        if (act == "add") {
            if (it == m_Presets.end()) {
                m_Presets.push_back(name);
            }
        } else if (act == "del") {
            if (it == m_Presets.end()) {
                return FakeReply::Status(404);
            }
            m_Presets.erase(it);
        } else if (act == "go") {
            if (it == m_Presets.end()) {
                return FakeReply::Status(404);
            }
            m_LastRecall = name;
        } else {
            return FakeReply::Status(400);
        }
        return FakeReply::Ok("OK\r\n", "text/plain");
    }
    if (path == "/config/ptz_preset_list.cgi") {
        std::string list;
        for (const std::string& name : m_Presets) {
            list += (list.empty() ? "" : ",") + name;
        }
        return FakeReply::Ok("presets=" + list + "\r\n", "text/plain");
    }
    if (path == "/cgi/ptdc.cgi" && DLinkPairValue(pairs, "command") == "get_view_angle") {
        std::string body = "<ptdc>";
        if (m_ViewH >= 0) {
            body += "<viewAngleHorizontal>" + std::to_string(m_ViewH) + "</viewAngleHorizontal>";
        }
        if (m_ViewV >= 0) {
            body += "<viewAngleVertical>" + std::to_string(m_ViewV) + "</viewAngleVertical>";
        }
        return FakeReply::Ok(body + "</ptdc>", "text/xml");
    }
    if (path == "/cgi/ptdc.cgi" || path == "/config/ptz_move_rel.cgi" || path == "/config/ptz_home.cgi") {
        m_Writes.push_back(path + " " + req.queryString);
        return FakeReply::Ok("OK\r\n", "text/plain");
    }
    if (path == "/cgi-bin/fisheye.cgi" && DLinkPairValue(pairs, "action") + DLinkPairValue(pairs, "direction") +
                                                  DLinkPairValue(pairs, "getzoom") != "") {
        m_Writes.push_back(path + " " + req.queryString);
        return FakeReply::Ok("zoom=1\r\n", "text/plain");
    }
    handled = false;
    return FakeReply();
}

std::vector<std::string> DLinkMjpegParts(int frames)
{
    std::ifstream in(FixturesDir() + "/dlink/frame.jpg", std::ios::binary);
    std::ostringstream jpeg;
    jpeg << in.rdbuf();
    std::vector<std::string> parts;
    for (int i = 0; i < frames; ++i) {
        parts.push_back("--dlinkframe\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                        std::to_string(jpeg.str().size()) + "\r\n\r\n" + jpeg.str() + "\r\n");
    }
    return parts;
}

std::string DLinkMjpegHead()
{
    return StreamHead("multipart/x-mixed-replace; boundary=dlinkframe");
}

}  // namespace owtest
