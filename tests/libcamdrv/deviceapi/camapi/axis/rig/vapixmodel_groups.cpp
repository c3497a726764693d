// The VAPIX model: parameter groups added from a template and removed.
#include <cstdlib>

#include "vapixmodel.h"

namespace owtest {

namespace {

// Parameters a new group of the template gets before the request's values.
const std::map<std::string, std::vector<std::pair<std::string, std::string>>>& Templates()
{
    static const std::map<std::string, std::vector<std::pair<std::string, std::string>>> kTemplates = {
        {"motion",
         {{"Name", ""}, {"ImageSource", "0"}, {"WindowType", "include"}, {"Left", "0"}, {"Right", "9999"},
          {"Top", "0"}, {"Bottom", "9999"}, {"ObjectSize", "15"}, {"Sensitivity", "90"}, {"History", "90"}}},
    };
    return kTemplates;
}

std::string WithoutRoot(const std::string& name)
{
    return name.rfind("root.", 0) == 0 ? name.substr(5) : name;
}

}  // namespace

FakeReply VapixModel::AddGroup(const FakeRequest& req)
{
    const std::string group = WithoutRoot(req.Query("group"));      // "Motion"
    const auto tmpl = Templates().find(req.Query("template"));
    if (group.empty() || tmpl == Templates().end()) {
        return FakeReply::Ok("# Error: Unknown group or template\r\n", "text/plain");
    }
    const std::string letter = group.substr(0, 1);                  // "M"
    const std::string base = "root." + group + "." + letter;        // "root.Motion.M"
    std::lock_guard<std::mutex> lock(m_Mutex);
    // An index the names carry ("Motion.M3.Name"), else the lowest free one.
    int index = -1;
    for (const auto& kv : req.queryList) {
        const std::string name = "root." + WithoutRoot(kv.first);
        if (name.rfind(base, 0) == 0 && name.size() > base.size() && isdigit(static_cast<unsigned char>(name[base.size()]))) {
            index = atoi(name.c_str() + base.size());
        }
    }
    if (index < 0) {
        index = 0;
        while (!Canonical(base + std::to_string(index) + ".Name").empty()) {
            ++index;
        }
    }
    const std::string prefix = base + std::to_string(index);
    for (const auto& p : tmpl->second) {
        VapixParam& param = m_Tree[prefix + "." + p.first];
        param.name = prefix + "." + p.first;
        param.value = p.second;
        param.type = "string";
    }
    for (const auto& kv : req.queryList) {
        const std::string name = "root." + WithoutRoot(kv.first);
        if (name.rfind(base, 0) != 0) {
            continue;
        }
        const size_t dot = name.find('.', base.size());
        if (dot == std::string::npos) {
            continue;
        }
        m_Tree[prefix + name.substr(dot)].name = prefix + name.substr(dot);
        m_Tree[prefix + name.substr(dot)].value = kv.second;
        m_Tree[prefix + name.substr(dot)].type = "string";
    }
    m_Updates.push_back({{"add", prefix}});
    return FakeReply::Ok(letter + std::to_string(index) + " OK\r\n", "text/plain");
}

FakeReply VapixModel::RemoveGroup(const FakeRequest& req)
{
    const std::string group = "root." + WithoutRoot(req.Query("group"));
    std::lock_guard<std::mutex> lock(m_Mutex);
    bool found = false;
    for (auto it = m_Tree.begin(); it != m_Tree.end();) {
        if (InGroup(it->first, group)) {
            it = m_Tree.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    if (!found) {
        return FakeReply::Ok("# Error: Group not found\r\n", "text/plain");
    }
    m_Updates.push_back({{"remove", group}});
    return FakeReply::Ok("OK\r\n", "text/plain");
}

}  // namespace owtest
