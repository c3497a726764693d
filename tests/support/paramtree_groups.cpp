// The parameter-tree model: numbered groups added from a template and groups removed.
#include <cctype>
#include <cstdlib>

#include "paramtree.h"

namespace owtest {

namespace {

bool PtStartsNoCase(const std::string& text, const std::string& head)
{
    if (text.size() < head.size()) {
        return false;
    }
    for (size_t i = 0; i < head.size(); ++i) {
        if (tolower(static_cast<unsigned char>(text[i])) != tolower(static_cast<unsigned char>(head[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

FakeReply ParamTreeModel::AddGroup(const FakeRequest& req)
{
    const std::string group = Unprefixed(req.Query("group"));  // "Motion"
    const auto tmpl = m_Dialect.templates.find(req.Query("template"));
    const bool known = tmpl != m_Dialect.templates.end();
    if (group.empty() || (!known && !m_Dialect.addWithoutTemplate)) {
        return FakeReply::Ok(m_Dialect.addRefused, "text/plain");
    }
    // "Motion.M": the template's base, else the group and its first letter.
    const std::string base = Prefixed(known ? tmpl->second.base : group + "." + group.substr(0, 1));
    std::lock_guard<std::mutex> lock(m_Mutex);
    // An index the names carry ("Motion.M3.Name"), else the lowest free one.
    int index = -1;
    for (const auto& kv : req.queryList) {
        const std::string name = Prefixed(kv.first);
        if (!m_Dialect.controlKeys.count(kv.first) && PtStartsNoCase(name, base) && name.size() > base.size() &&
            isdigit(static_cast<unsigned char>(name[base.size()]))) {
            index = atoi(name.c_str() + base.size());
        }
    }
    if (index < 0) {
        index = 0;
        for (;;) {
            bool used = false;
            for (const auto& kv : m_Tree) {
                used = used || InGroup(kv.first, base + std::to_string(index));
            }
            if (!used) {
                break;
            }
            ++index;
        }
    }
    const std::string prefix = base + std::to_string(index);
    auto put = [this](const std::string& name, const std::string& value) {
        std::string key = Canonical(name);
        if (key.empty()) {
            key = name;
        }
        TreeParam& param = m_Tree[key];
        param.name = key;
        param.value = value;
        if (param.type.empty()) {
            param.type = "string";
        }
    };
    if (known) {
        for (const auto& p : tmpl->second.params) {
            put(prefix + "." + p.first, p.second);
        }
    }
    for (const auto& kv : req.queryList) {
        const std::string name = Prefixed(kv.first);
        if (m_Dialect.controlKeys.count(kv.first) || !PtStartsNoCase(name, base)) {
            continue;
        }
        const size_t dot = name.find('.', base.size());
        if (dot == std::string::npos) {
            continue;
        }
        put(prefix + name.substr(dot), kv.second);
    }
    m_Updates.push_back({{"add", prefix}});
    const std::string instance = prefix.substr(prefix.rfind('.') + 1);  // "M3"
    return FakeReply::Ok(m_Dialect.addOk ? m_Dialect.addOk(instance) : m_Dialect.updateOk, "text/plain");
}

FakeReply ParamTreeModel::RemoveGroup(const FakeRequest& req)
{
    const std::string group = Prefixed(Unprefixed(req.Query("group")));
    std::lock_guard<std::mutex> lock(m_Mutex);
    bool found = false;
    for (auto it = m_Tree.begin(); it != m_Tree.end();) {
        if (!group.empty() && InGroup(it->first, group)) {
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
    return FakeReply::Ok(m_Dialect.updateOk, "text/plain");
}

}  // namespace owtest
