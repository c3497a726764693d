// The Vivotek camera model: parameter CGIs, preset pages and recorded pages.
#include "vivomodel.h"

#include <cstdlib>

namespace owtest {

namespace {

ParamDialect VivoDialect()
{
    ParamDialect d;
    d.prefix = "";
    return d;
}

int VivoChannelOf(const FakeRequest& req)
{
    const auto it = req.query.find("channel");
    return it == req.query.end() ? 0 : std::atoi(it->second.c_str());
}

}  // namespace

VivoModel::VivoModel(FakeDevice& dev) : ParamTreeModel(dev, VivoDialect())
{
    m_Dev.On("GET", "/cgi-bin/admin/getparam.cgi").Handle([this](const FakeRequest& r) { return GetParamCgi(r); });
    m_Dev.On("GET", "/cgi-bin/admin/setparam.cgi").Handle([this](const FakeRequest& r) { return SetParamCgi(r); });
}

std::string VivoModel::ListLine(const std::string& name) const
{
    return name + "='" + m_Tree.at(name).value + "'\r\n";
}

FakeReply VivoModel::GetParamCgi(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Reads.push_back(req.queryString);
    std::string body;
    if (req.queryList.empty()) {
        for (const auto& p : m_Tree) {
            body += ListLine(p.first);
        }
        return FakeReply::Ok(body, "text/plain");
    }
    for (const auto& q : req.queryList) {
        const std::string& name = q.first;
        if (m_Tree.count(name) != 0) {
            body += ListLine(name);
            continue;
        }
        // A group name lists every parameter below it.
        for (const auto& p : m_Tree) {
            if (p.first.size() > name.size() && p.first.compare(0, name.size(), name) == 0 &&
                (p.first[name.size()] == '_' || p.first[name.size()] == '.')) {
                body += ListLine(p.first);
            }
        }
    }
    return FakeReply::Ok(body, "text/plain");
}

FakeReply VivoModel::SetParamCgi(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Writes.push_back(req.queryString);
    std::string body;
    std::vector<std::pair<std::string, std::string>> changed;
    std::vector<std::pair<std::string, std::string>> refused;
    for (const auto& q : req.queryList) {
        auto it = m_Tree.find(q.first);
        if (it == m_Tree.end()) {
            refused.push_back(q);
            continue;
        }
        it->second.value = q.second;
        changed.push_back(q);
        body += ListLine(q.first);
    }
    if (!changed.empty()) {
        m_Updates.push_back(changed);
    }
    if (!refused.empty()) {
        m_Refused.push_back(refused);
    }
    return FakeReply::Ok(body, "text/plain");
}

VivoModel::PresetPages VivoModel::PresetPages::Admin()
{
    PresetPages p;
    p.presetPath = "/cgi-bin/admin/preset.cgi";
    p.recallPath = "/cgi-bin/recall.cgi";
    p.nameKey = [](int, int position) { return "camctrl.presetname." + std::to_string(position); };
    return p;
}

VivoModel::PresetPages VivoModel::PresetPages::Operator()
{
    PresetPages p;
    p.presetPath = "/cgi-bin/operator/preset.cgi";
    p.recallPath = "/cgi-bin/viewer/recall.cgi";
    p.nameKey = [](int channel, int position) {
        return "camctrl_c" + std::to_string(channel) + "_preset_i" + std::to_string(position) + "_name";
    };
    return p;
}

void VivoModel::ServePresets(const PresetPages& pages, int count, int channels)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Pages = pages;
        m_PresetCount = count;
        m_Channels = channels;
        for (int c = 0; c < channels; ++c) {
            for (int i = 0; i < count; ++i) {
                TreeParam& p = m_Tree[pages.nameKey(c, i)];
                p.name = pages.nameKey(c, i);
                if (p.type.empty()) {
                    p.type = "string";
                }
            }
        }
    }
    for (const char* method : {"GET", "POST"}) {
        m_Dev.On(method, pages.presetPath).Handle([this](const FakeRequest& r) { return PresetCgi(r); });
        m_Dev.On(method, pages.recallPath).Handle([this](const FakeRequest& r) { return RecallCgi(r); });
    }
}

FakeReply VivoModel::PresetCgi(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls[m_Pages.presetPath].push_back(req.queryString);
    const int channel = VivoChannelOf(req);
    for (const auto& q : req.queryList) {
        if (q.first == "delpos") {
            for (int i = 0; i < m_PresetCount; ++i) {
                TreeParam& p = m_Tree[m_Pages.nameKey(channel, i)];
                if (!q.second.empty() && p.value == q.second) {
                    p.value.clear();
                }
            }
        } else if (q.first == "addpos" && !q.second.empty()) {
            int freeSlot = -1;
            bool held = false;
            for (int i = 0; i < m_PresetCount; ++i) {
                const std::string& v = m_Tree[m_Pages.nameKey(channel, i)].value;
                held = held || v == q.second;
                if (v.empty() && freeSlot < 0) {
                    freeSlot = i;
                }
            }
            if (!held && freeSlot >= 0) {
                m_Tree[m_Pages.nameKey(channel, freeSlot)].value = q.second;
            }
        }
    }
    return FakeReply::Ok("OK\r\n", "text/plain");
}

FakeReply VivoModel::RecallCgi(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = req.query.find("recall");
    m_Recalls.push_back(it == req.query.end() ? std::string() : it->second);
    return FakeReply::Ok("OK\r\n", "text/plain");
}

std::map<int, std::string> VivoModel::Presets(int channel) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::map<int, std::string> out;
    for (int i = 0; i < m_PresetCount; ++i) {
        const auto it = m_Tree.find(m_Pages.nameKey(channel, i));
        if (it != m_Tree.end() && !it->second.value.empty()) {
            out[i] = it->second.value;
        }
    }
    return out;
}

void VivoModel::SetPresetName(int channel, int position, const std::string& name)
{
    Set(m_Pages.nameKey(channel, position), name);
}

std::vector<std::string> VivoModel::Recalls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Recalls;
}

void VivoModel::RecordPage(const std::string& path, const std::string& body)
{
    for (const char* method : {"GET", "POST"}) {
        m_Dev.On(method, path).Handle([this, path, body](const FakeRequest& r) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Calls[path].push_back(r.queryString);
            return FakeReply::Ok(body, "text/plain");
        });
    }
}

std::vector<std::string> VivoModel::Calls(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Calls.find(path);
    return it == m_Calls.end() ? std::vector<std::string>() : it->second;
}

std::vector<std::string> VivoModel::Reads() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Reads;
}

std::vector<std::string> VivoModel::Writes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Writes;
}

}  // namespace owtest
