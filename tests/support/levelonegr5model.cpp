#include "levelonegr5model.h"

#include <cstdlib>
#include <sstream>

namespace owtest {

namespace {

std::string Gr5JoinPairs(const HeaderList& pairs)
{
    std::string out;
    for (const auto& kv : pairs) {
        out += (out.empty() ? "" : "&") + kv.first + "=" + kv.second;
    }
    return out;
}

}  // namespace

LevelOneGr5Model::LevelOneGr5Model(FakeDevice& dev)
{
    dev.OnRegex("GET", "/cgi-bin/config_[a-z]+\\.cgi").Handle([this](const FakeRequest& r) { return Config(r); });
    dev.On("GET", "/cgi-bin/getaudvid.cgi").Handle([this](const FakeRequest&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::string body;
        for (const char* key : {"frequence", "irmode", "enableIr"}) {
            if (m_Script.count(key) != 0) {
                body += std::string(key) + "=\"" + m_Script[key] + "\";\n";
            }
        }
        return FakeReply::Ok(body, "text/plain");
    });
    dev.On("GET", "/cgi-bin/getstream.cgi").Handle([this](const FakeRequest&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return FakeReply::Ok(m_Script.count("snapshopEN") != 0 ? "snapshopEN=" + m_Script["snapshopEN"] + ";\n"
                                                                 : std::string());
    });
    dev.On("GET", "/cgi-bin/setaudvid.cgi").Handle([this](const FakeRequest& r) { return SetAudVid(r); });
    dev.On("GET", "/cgi-bin/setstream.cgi").Handle([this](const FakeRequest& r) { return SetStream(r); });
    dev.On("GET", "/cgi-bin/camctrl.cgi").Reply(FakeReply::Ok("OK\n"));
    dev.On("GET", "/cgi-bin/ccdctrl.cgi").Reply(FakeReply::Ok("OK\n"));
}

void LevelOneGr5Model::Load(const std::string& fixture)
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
        const std::string group = line.substr(0, dot);
        const std::string key = line.substr(dot + 1, eq - dot - 1);
        const std::string value = line.substr(eq + 1);
        if (group == "script") {
            SetScript(key, value);
        } else {
            Set(group, key, value);
        }
    }
}

void LevelOneGr5Model::Set(const std::string& group, const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Groups[group][key] = value;
}

void LevelOneGr5Model::Remove(const std::string& group, const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Groups[group].erase(key);
}

std::string LevelOneGr5Model::Get(const std::string& group, const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto g = m_Groups.find(group);
    if (g == m_Groups.end()) {
        return "";
    }
    auto k = g->second.find(key);
    return k == g->second.end() ? "" : k->second;
}

void LevelOneGr5Model::SetScript(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Script[key] = value;
}

std::string LevelOneGr5Model::Script(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto k = m_Script.find(key);
    return k == m_Script.end() ? "" : k->second;
}

std::vector<std::string> LevelOneGr5Model::Writes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Writes;
}

FakeReply LevelOneGr5Model::Config(const FakeRequest& req)
{
    const std::string name = req.path.substr(std::string("/cgi-bin/config_").size());
    const std::string group = name.substr(0, name.find('.'));
    const std::string act = req.Query("Act");
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (act == "1") {
        std::string body;
        for (const auto& kv : m_Groups[group]) {
            body += kv.first + "=" + kv.second + "\n";
        }
        return FakeReply::Ok(body, "text/plain");
    }
    if (act != "2") {
        return FakeReply::Status(400, "Bad Act\n");
    }
    HeaderList pairs = ParseQuery(req.queryString);
    HeaderList changes;
    for (const auto& kv : pairs) {
        if (kv.first == "Act") {
            continue;
        }
        changes.push_back(kv);
        auto& keys = m_Groups[group];
        if (group == "camera" && kv.first == "AddPreset") {
            // The camera files the preset under the number the name carries after "korv".
            const size_t mark = kv.second.find("korv");
            const int slot = mark == std::string::npos ? 0 : std::atoi(kv.second.c_str() + mark + 4) + 1;
            keys["P" + std::to_string(slot)] = "1&" + kv.second;
        } else if (group == "camera" && kv.first == "DelPreset") {
            keys["P" + kv.second] = "0/0&";
        } else {
            keys[kv.first] = kv.second;
        }
    }
    m_Writes.push_back(req.path + " " + Gr5JoinPairs(changes));
    return FakeReply::Ok("OK\n");
}

FakeReply LevelOneGr5Model::SetAudVid(const FakeRequest& req)
{
    HeaderList pairs = ParseQuery(req.queryString);
    std::lock_guard<std::mutex> lock(m_Mutex);
    HeaderList changes;
    for (const auto& kv : pairs) {
        if (kv.first == "class0") {
            continue;
        }
        changes.push_back(kv);
        if (kv.first == "ir-mode") {
            m_Script["irmode"] = kv.second;
        } else if (kv.first == "led-mode") {
            m_Script["enableIr"] = kv.second;
        } else if (kv.first == "frequence-mode") {
            m_Script["frequence"] = kv.second;
        }
    }
    m_Writes.push_back(req.path + " " + Gr5JoinPairs(changes));
    return FakeReply::Ok("OK\n");
}

FakeReply LevelOneGr5Model::SetStream(const FakeRequest& req)
{
    HeaderList pairs = ParseQuery(req.queryString);
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& kv : pairs) {
        if (kv.first == "snapshot-time") {
            m_Script["snapshopEN"] = kv.second == "true" ? "1" : "0";
        }
    }
    m_Writes.push_back(req.path + " " + Gr5JoinPairs(pairs));
    return FakeReply::Ok("OK\n");
}

}  // namespace owtest
