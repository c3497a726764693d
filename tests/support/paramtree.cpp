// The parameter-tree model: the tree, its fixture form, and the list and update verbs.
#include "paramtree.h"

#include <algorithm>
#include <sstream>

namespace owtest {

namespace {

std::string PtLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return text;
}

std::vector<std::string> PtSplit(const std::string& text, char sep)
{
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) {
        out.push_back(part);
    }
    return out;
}

}  // namespace

ParamDialect ParamDialect::Axis()
{
    ParamDialect d;
    d.paths = {"/axis-cgi/admin/param.cgi", "/axis-cgi/param.cgi"};
    d.unknownGroup = [](const std::string& group) {
        return "# Error: Error -1 getting param in group '" + group + "'\n";
    };
    d.unknownName = [](const std::string& name, const std::string& value) {
        return "# Error: Error setting '" + name + "' to '" + value + "'!\r\n";
    };
    d.templates["motion"] = {"Motion.M",
                             {{"Name", ""}, {"ImageSource", "0"}, {"WindowType", "include"}, {"Left", "0"},
                              {"Right", "9999"}, {"Top", "0"}, {"Bottom", "9999"}, {"ObjectSize", "15"},
                              {"Sensitivity", "90"}, {"History", "90"}}};
    d.addOk = [](const std::string& instance) { return instance + " OK\r\n"; };
    return d;
}

ParamTreeModel::ParamTreeModel(FakeDevice& dev, ParamDialect dialect) : m_Dev(dev), m_Dialect(std::move(dialect))
{
    for (const std::string& path : m_Dialect.paths) {
        m_Dev.On("GET", path).Handle([this](const FakeRequest& r) { return ParamCgi(r); });
    }
}

void ParamTreeModel::Load(const std::string& fixture)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (std::string line : PtSplit(fixture, '\n')) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.rfind("def ", 0) == 0) {
            std::istringstream in(line.substr(4));
            std::string name;
            std::string type;
            in >> name >> type;
            TreeParam& p = m_Tree[name];
            p.name = name;
            p.type = type;
            if (type == "int") {
                in >> p.min >> p.max;
            } else if (type == "enum") {
                std::string rest;
                std::getline(in, rest);
                rest.erase(0, rest.find_first_not_of(' '));
                for (const std::string& e : PtSplit(rest, '|')) {
                    const size_t eq = e.find('=');
                    p.entries.emplace_back(e.substr(0, eq), eq == std::string::npos ? "" : e.substr(eq + 1));
                }
            }
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        TreeParam& p = m_Tree[line.substr(0, eq)];
        p.name = line.substr(0, eq);
        p.value = line.substr(eq + 1);
        if (p.type.empty()) {
            p.type = "string";
        }
    }
}

void ParamTreeModel::Set(const std::string& name, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string key = Canonical(name);
    if (key.empty()) {
        key = name;
    }
    TreeParam& p = m_Tree[key];
    p.name = key;
    p.value = value;
    if (p.type.empty()) {
        p.type = "string";
    }
}

void ParamTreeModel::Remove(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string key = Canonical(name);
    m_Tree.erase(key.empty() ? name : key);
}

std::string ParamTreeModel::Param(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Tree.find(Canonical(name));
    return it == m_Tree.end() ? "" : it->second.value;
}

bool ParamTreeModel::Has(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return !Canonical(name).empty();
}

std::string ParamTreeModel::Tree() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string out;
    for (const auto& kv : m_Tree) {
        out += kv.first + "=" + kv.second.value + "\n";
    }
    return out;
}

void ParamTreeModel::Verb(const std::string& action, FakeHandler handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Verbs[action] = std::move(handler);
}

std::vector<std::vector<std::pair<std::string, std::string>>> ParamTreeModel::Updates() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Updates;
}

std::vector<std::vector<std::pair<std::string, std::string>>> ParamTreeModel::Refused() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Refused;
}

std::vector<std::string> ParamTreeModel::Names(const std::string& group) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> out;
    for (const auto& kv : m_Tree) {
        if (InGroup(kv.first, group)) {
            out.push_back(kv.first);
        }
    }
    return out;
}

std::string ParamTreeModel::Prefixed(const std::string& name) const
{
    const std::string& p = m_Dialect.prefix;
    if (p.empty()) {
        return name;
    }
    const std::string lower = PtLower(name);
    const std::string bare = PtLower(p.substr(0, p.size() - 1));  // "root"
    return lower.rfind(PtLower(p), 0) == 0 || lower == bare ? name : p + name;
}

std::string ParamTreeModel::Unprefixed(const std::string& name) const
{
    const std::string& p = m_Dialect.prefix;
    return !p.empty() && PtLower(name).rfind(PtLower(p), 0) == 0 ? name.substr(p.size()) : name;
}

std::string ParamTreeModel::Canonical(const std::string& name) const
{
    const std::string wanted = PtLower(Prefixed(name));
    for (const auto& kv : m_Tree) {
        if (PtLower(Prefixed(kv.first)) == wanted) {
            return kv.first;
        }
    }
    return "";
}

bool ParamTreeModel::InGroup(const std::string& name, const std::string& group) const
{
    const std::string g = PtLower(Prefixed(group));
    const std::string n = PtLower(Prefixed(name));
    const std::string bare = m_Dialect.prefix.empty() ? "" : PtLower(m_Dialect.prefix.substr(0, m_Dialect.prefix.size() - 1));
    return g.empty() || g == bare || n == g || n.rfind(m_Dialect.groupByTextPrefix ? g : g + ".", 0) == 0;
}

FakeReply ParamTreeModel::ParamCgi(const FakeRequest& req)
{
    const std::string action = req.Query("action");
    FakeHandler extra;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it = m_Verbs.find(action);
        if (it != m_Verbs.end()) {
            extra = it->second;
        }
    }
    if (extra) {
        return extra(req);
    }
    if (action == m_Dialect.listVerb) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return Listing(req.Query("group"));
    }
    if (action == m_Dialect.updateVerb) {
        return Update(req);
    }
    if (action == m_Dialect.addVerb) {
        return AddGroup(req);
    }
    if (action == m_Dialect.removeVerb) {
        return RemoveGroup(req);
    }
    return FakeReply::Ok(m_Dialect.unknownAction, "text/plain");
}

FakeReply ParamTreeModel::Listing(const std::string& groups) const
{
    std::string out;
    std::vector<std::string> wanted = PtSplit(groups, ',');
    if (wanted.empty()) {
        wanted.push_back("");  // the whole tree
    }
    for (const std::string& group : wanted) {
        bool found = false;
        for (const auto& kv : m_Tree) {
            if (InGroup(kv.first, group)) {
                const std::string value = m_Dialect.quoteValues ? "\"" + kv.second.value + "\"" : kv.second.value;
                out += kv.first + "=" + value + m_Dialect.lineEnd;
                found = true;
            }
        }
        if (!found && m_Dialect.unknownGroup) {
            out += m_Dialect.unknownGroup(group);
        }
    }
    return FakeReply::Ok(out, "text/plain");
}

FakeReply ParamTreeModel::Update(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::pair<std::string, std::string>> sent;
    std::string errors;
    bool refused = false;
    for (const auto& kv : req.queryList) {
        if (m_Dialect.controlKeys.count(kv.first)) {
            continue;
        }
        sent.push_back(kv);
        std::string name = Canonical(kv.first);
        if (name.empty() && m_Dialect.updateAddsNames) {
            name = Prefixed(kv.first);
            m_Tree[name].name = name;
            m_Tree[name].type = "string";
        }
        if (name.empty()) {
            refused = true;
            if (m_Dialect.unknownName) {
                errors += m_Dialect.unknownName(kv.first, kv.second);
            }
            continue;
        }
        pairs.emplace_back(name, kv.second);
    }
    if (refused) {
        m_Refused.push_back(sent);
        return FakeReply::Ok(errors, "text/plain");  // nothing changes
    }
    for (const auto& p : pairs) {
        m_Tree[p.first].value = p.second;
    }
    m_Updates.push_back(pairs);
    return FakeReply::Ok(m_Dialect.updateOk, "text/plain");
}

}  // namespace owtest
