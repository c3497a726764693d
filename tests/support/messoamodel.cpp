// The Messoa mount of the parameter tree: ini listings by group, aliased writes, the model text.
#include "messoamodel.h"

#include <algorithm>
#include <sstream>

namespace owtest {

namespace {

std::string MsLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return text;
}

ParamDialect MessoaDialect()
{
    ParamDialect d;
    d.paths = {};
    d.prefix = "";
    return d;
}

}  // namespace

MessoaModel::MessoaModel(FakeDevice& dev) : ParamTreeModel(dev, MessoaDialect())
{
    m_Dev.On("GET", "/cgi-bin/admin/param.cgi").Handle([this](const FakeRequest& r) { return MessoaParamCgi(r); });
    m_Dev.On("GET", "/cgi-bin/admin/getModel.cgi").Handle([this](const FakeRequest&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return FakeReply::Ok(m_MsModel, "text/plain");
    });
}

void MessoaModel::Load(const std::string& fixture)
{
    std::string rest;
    std::istringstream in(fixture);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind("alias ", 0) == 0) {
            const size_t sp = line.find(' ', 6);
            if (sp != std::string::npos) {
                Alias(line.substr(6, sp - 6), line.substr(sp + 1));
            }
            continue;
        }
        if (line.rfind("model ", 0) == 0) {
            SetModel(line.substr(6));
            continue;
        }
        const size_t eq = line.find('=');
        if (!line.empty() && line[0] != '#' && line.rfind("def ", 0) != 0 && eq != std::string::npos) {
            const std::string name = line.substr(0, eq);
            const size_t d1 = name.find('.');
            const size_t d2 = d1 == std::string::npos ? std::string::npos : name.find('.', d1 + 1);
            if (d2 != std::string::npos) {
                std::lock_guard<std::mutex> lock(m_Mutex);
                std::vector<std::string>& secs = m_MsSections[name.substr(0, d1)];
                const std::string sec = name.substr(d1 + 1, d2 - d1 - 1);
                if (std::find(secs.begin(), secs.end(), sec) == secs.end()) {
                    secs.push_back(sec);
                }
            }
        }
        rest += line + "\n";
    }
    ParamTreeModel::Load(rest);
}

void MessoaModel::Alias(const std::string& writeName, const std::string& treeName)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_MsAliases[MsLower(writeName)] = treeName;
}

void MessoaModel::SetModel(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_MsModel = text;
}

std::string MessoaModel::Group(const std::string& group) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string out;
    const auto secs = m_MsSections.find(group);
    if (secs == m_MsSections.end()) {
        return out;
    }
    for (const std::string& sec : secs->second) {
        out += "[" + sec + "]\r\n";
        const std::string head = group + "." + sec + ".";
        for (const auto& kv : m_Tree) {
            if (kv.first.rfind(head, 0) == 0) {
                out += kv.first.substr(head.size()) + "=" + kv.second.value + "\r\n";
            }
        }
    }
    return out;
}

FakeReply MessoaModel::MessoaParamCgi(const FakeRequest& req)
{
    const HeaderList pairs = ParseQuery(req.queryString);
    const std::string type = req.Query("type");
    if (type == "Get") {
        return FakeReply::Ok(Group(req.Query("group")), "text/plain");
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::pair<std::string, std::string>> changes;
    bool refused = false;
    for (const auto& kv : pairs) {
        if (kv.first == "type") {
            continue;
        }
        auto alias = m_MsAliases.find(MsLower(kv.first + "@" + type));
        if (alias == m_MsAliases.end()) {
            alias = m_MsAliases.find(MsLower(kv.first));
        }
        if (alias == m_MsAliases.end() || m_Tree.find(alias->second) == m_Tree.end()) {
            refused = true;
        } else {
            changes.emplace_back(alias->second, kv.second);
        }
    }
    std::vector<std::pair<std::string, std::string>> record(pairs.begin(), pairs.end());
    std::stable_partition(record.begin(), record.end(), [](const std::pair<std::string, std::string>& p) {
        return p.first == "type";
    });
    if (refused) {
        m_Refused.push_back(record);
        return FakeReply::Ok("ERROR\r\n", "text/plain");
    }
    for (const auto& c : changes) {
        m_Tree[c.first].value = c.second;
    }
    m_Updates.push_back(record);
    return FakeReply::Ok("OK\r\n", "text/plain");
}

}  // namespace owtest
