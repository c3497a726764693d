// The LevelOne parameter dialects on the fake device.
#include "levelonemodel.h"

#include <cstdlib>
#include <utility>

namespace owtest {

namespace {

const char kGr4IoStatus[] = "Image.I0.TriggerData.IOStatus";

// "a=1&b=2" of a request's decoded pairs, without the names to leave out.
std::string LevelOneRigQuery(const FakeRequest& req, const std::string& skip = "")
{
    std::string out;
    for (const auto& kv : req.queryList) {
        if (kv.first == skip) {
            continue;
        }
        out += (out.empty() ? "" : "&") + kv.first + "=" + kv.second;
    }
    return out;
}

ParamDialect LevelOneGr1Dialect()
{
    ParamDialect d;
    d.prefix = "";
    return d;
}

ParamDialect LevelOneGr2Dialect()
{
    ParamDialect d;
    d.paths = {"/cgi-bin/admin/param"};
    d.unknownName = [](const std::string& name, const std::string&) { return "Error: " + name + "\r\n"; };
    return d;
}

ParamDialect LevelOneGr4Dialect(bool withRoot)
{
    ParamDialect d;
    d.paths = {"/cgi-bin/admin/param.cgi"};
    d.prefix = withRoot ? "root." : "";
    d.unknownName = [](const std::string& name, const std::string&) { return "Error: " + name + "\r\n"; };
    return d;
}

}  // namespace

// ---- group 1 ----

LevelOneGr1Model::LevelOneGr1Model(FakeDevice& dev) : ParamTreeModel(dev, LevelOneGr1Dialect())
{
    dev.On("GET", "/adm/get_group.cgi").Handle([this](const FakeRequest& r) { return GetGroup(r); });
    dev.On("GET", "/adm/set_group.cgi").Handle([this](const FakeRequest& r) { return SetGroup(r); });
    dev.On("GET", "/pt/ptctrl.cgi").Handle([this](const FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m_PtMutex);
        m_Pt.push_back(LevelOneRigQuery(r));
        return FakeReply::Ok("OK\r\n", "text/plain");
    });
}

FakeReply LevelOneGr1Model::GetGroup(const FakeRequest& req)
{
    const std::string group = req.Query("group");
    std::string out;
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& kv : m_Tree) {
        if (InGroup(kv.first, group)) {
            out += kv.first.substr(group.size() + 1) + "=" + kv.second.value + "\n";
        }
    }
    return FakeReply::Ok(out, "text/plain");
}

FakeReply LevelOneGr1Model::SetGroup(const FakeRequest& req)
{
    const std::string group = req.Query("group");
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& kv : req.queryList) {
        if (kv.first == "group") {
            continue;
        }
        const std::string name = Canonical(group + "." + kv.first);
        if (name.empty()) {
            m_Refused.push_back(req.queryList);
            return FakeReply::Ok("ERROR\r\n", "text/plain");
        }
        pairs.emplace_back(name, kv.second);
    }
    for (const auto& p : pairs) {
        m_Tree[p.first].value = p.second;
    }
    m_Updates.push_back(pairs);
    return FakeReply::Ok("OK\r\n", "text/plain");
}

std::vector<std::string> LevelOneGr1Model::PtCommands() const
{
    std::lock_guard<std::mutex> lock(m_PtMutex);
    return m_Pt;
}

// ---- group 2 ----

LevelOneGr2Model::LevelOneGr2Model(FakeDevice& dev, int presetCount)
    : ParamTreeModel(dev, LevelOneGr2Dialect()), m_PresetCount(presetCount)
{
    for (int i = 0; i < presetCount; ++i) {
        Set("root.PTZ.PresetPos.P" + std::to_string(i) + ".Label", "None");
    }
    dev.On("GET", "/cgi-bin/operator/ptzconfig").Handle([this](const FakeRequest& r) { return PtzConfig(r); });
    dev.On("GET", "/cgi-bin/operator/ptzset").Handle([this](const FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m_PtzMutex);
        m_Ptz.push_back(LevelOneRigQuery(r));
        return FakeReply::Ok("OK\r\n", "text/plain");
    });
}

FakeReply LevelOneGr2Model::PtzConfig(const FakeRequest& req)
{
    const std::map<int, std::string> stored = Presets();
    if (req.query.count("removeserverpresetname")) {
        for (const auto& kv : stored) {
            if (kv.second == req.Query("removeserverpresetname")) {
                Set("root.PTZ.PresetPos.P" + std::to_string(kv.first) + ".Label", "None");
            }
        }
        return FakeReply::Ok("OK\r\n", "text/plain");
    }
    if (req.query.count("setserverpresetname")) {
        for (int i = 0; i < m_PresetCount; ++i) {
            if (!stored.count(i)) {
                Set("root.PTZ.PresetPos.P" + std::to_string(i) + ".Label", req.Query("setserverpresetname"));
                return FakeReply::Ok("OK\r\n", "text/plain");
            }
        }
        return FakeReply::Ok("Error: no free preset\r\n", "text/plain");
    }
    return FakeReply::Status(400);
}

std::map<int, std::string> LevelOneGr2Model::Presets() const
{
    std::map<int, std::string> out;
    for (int i = 0; i < m_PresetCount; ++i) {
        const std::string label = Param("root.PTZ.PresetPos.P" + std::to_string(i) + ".Label");
        if (label != "None") {
            out[i] = label;
        }
    }
    return out;
}

std::vector<std::string> LevelOneGr2Model::PtzCommands() const
{
    std::lock_guard<std::mutex> lock(m_PtzMutex);
    return m_Ptz;
}

// ---- group 4 ----

LevelOneGr4Model::LevelOneGr4Model(FakeDevice& dev, bool withRoot) : ParamTreeModel(dev, LevelOneGr4Dialect(withRoot))
{
    Set(Prefixed(kGr4IoStatus), "0");
    // A listing names its groups one "group=" each.
    Verb("list", [this](const FakeRequest& r) {
        std::string groups;
        for (const auto& kv : r.queryList) {
            if (kv.first == "group") {
                groups += (groups.empty() ? "" : ",") + kv.second;
            }
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        return Listing(groups);
    });
    dev.On("GET", "/cgi-bin/com/ptz.cgi").Handle([this](const FakeRequest& r) { return Ptz(r); });
    dev.On("GET", "/cgi-bin/com/ptzconfig.cgi").Handle([this](const FakeRequest& r) { return PtzConfig(r); });
    dev.On("GET", "/cgi-bin/io/output.cgi").Handle([this](const FakeRequest& r) { return Output(r); });
    for (const char* path : {"/cgi-bin/admin/restart.cgi", "/cgi-bin/tvsystem.cgi", "/cgi-bin/videoctrl.cgi",
                             "/cgi-bin/camctrl.cgi", "/cgi-bin/alarm_ptz.cgi"}) {
        dev.On("GET", path).Handle([this](const FakeRequest& r) {
            Record(r);
            return FakeReply::Ok("OK\r\n", "text/plain");
        });
    }
}

void LevelOneGr4Model::Record(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_CgiMutex);
    m_Calls[req.path].push_back(LevelOneRigQuery(req));
}

FakeReply LevelOneGr4Model::Ptz(const FakeRequest& req)
{
    Record(req);
    if (req.query.count("gotoserverpresetno")) {
        const int number = atoi(req.Query("gotoserverpresetno").c_str());
        if (Presets().count(number) == 0) {
            return FakeReply::Status(500, "no such preset");
        }
        std::lock_guard<std::mutex> lock(m_CgiMutex);
        m_Recalls.push_back(number);
    }
    return FakeReply::Ok("OK\r\n", "text/plain");
}

FakeReply LevelOneGr4Model::PtzConfig(const FakeRequest& req)
{
    Record(req);
    if (req.query.count("setserverpresetname")) {
        const std::string value = req.Query("setserverpresetname");
        const size_t comma = value.find(',');
        if (comma == std::string::npos) {
            return FakeReply::Status(400);
        }
        SetPreset(atoi(value.substr(0, comma).c_str()), value.substr(comma + 1));
        return FakeReply::Ok("OK\r\n", "text/plain");
    }
    if (req.query.count("removeserverpresetno")) {
        SetPreset(atoi(req.Query("removeserverpresetno").c_str()), "");
        return FakeReply::Ok("OK\r\n", "text/plain");
    }
    return FakeReply::Status(400);
}

void LevelOneGr4Model::SetPreset(int number, const std::string& label)
{
    Set(Prefixed("PTZ.PresetPos.P" + std::to_string(number) + ".Label"), label);
}

std::map<int, std::string> LevelOneGr4Model::Presets() const
{
    std::map<int, std::string> out;
    for (const std::string& name : Names("PTZ.PresetPos")) {
        const std::string label = Param(name);
        const size_t p = name.find("PresetPos.P");
        if (!label.empty() && p != std::string::npos) {
            out[atoi(name.c_str() + p + 11)] = label;
        }
    }
    return out;
}

std::vector<int> LevelOneGr4Model::Recalls() const
{
    std::lock_guard<std::mutex> lock(m_CgiMutex);
    return m_Recalls;
}

std::vector<std::string> LevelOneGr4Model::Calls(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_CgiMutex);
    const auto it = m_Calls.find(path);
    return it == m_Calls.end() ? std::vector<std::string>() : it->second;
}

void LevelOneGr4Model::SetOutputActive(int number, bool active)
{
    std::lock_guard<std::mutex> lock(m_CgiMutex);
    m_Active[number] = active;
}

FakeReply LevelOneGr4Model::Output(const FakeRequest& req)
{
    Record(req);
    std::lock_guard<std::mutex> lock(m_CgiMutex);
    if (req.Query("checkactive") == "1") {
        std::string out;
        for (const auto& kv : m_Active) {
            out += "Output" + std::to_string(kv.first) + "=" + (kv.second ? "active" : "inactive") + "\n";
        }
        return FakeReply::Ok(out, "text/plain");
    }
    return FakeReply::Ok("OK\r\n", "text/plain");
}

}  // namespace owtest
