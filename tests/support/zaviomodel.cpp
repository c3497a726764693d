#include "zaviomodel.h"

#include <cstdlib>
#include <map>
#include <utility>

namespace owtest {

namespace {

// "root.PTZ.PresetPos.P3.Label" -> 3; -1 for any other name.
int ZavioPresetSlotOf(const std::string& name)
{
    static const std::string kBase = "PTZ.PresetPos.P";
    static const std::string kEnd = ".Label";
    const size_t at = name.find(kBase);
    if (at == std::string::npos || name.size() < kEnd.size() ||
        name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) != 0) {
        return -1;
    }
    const std::string digits = name.substr(at + kBase.size(), name.size() - kEnd.size() - at - kBase.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return atoi(digits.c_str());
}

// The decoded query back in "name=value&name=value" form.
std::string ZavioDecodedQuery(const FakeRequest& req)
{
    std::string out;
    for (const auto& kv : req.queryList) {
        out += (out.empty() ? "" : "&") + kv.first + "=" + kv.second;
    }
    return out;
}

}  // namespace

ParamDialect ZavioModel::Dialect()
{
    ParamDialect d;
    d.paths = {"/cgi-bin/admin/param", "/cgi-bin/operator/param"};
    d.unknownGroup = [](const std::string& group) { return "# Error: Error -1 getting param in group '" + group + "'\n"; };
    d.unknownName = [](const std::string& name, const std::string& value) {
        return "# Error: Error setting '" + name + "' to '" + value + "'!\r\n";
    };
    d.templates["Motion"] = {"Motion.M",
                             {{"Name", ""}, {"Left", "0"}, {"Top", "0"}, {"Right", "0"}, {"Bottom", "0"},
                              {"Sensitivity", "50"}, {"Threshold", "50"}}};
    d.templates["PresetPos"] = {"PTZ.PresetPos.P", {{"Label", ""}}};
    d.addOk = [](const std::string& instance) { return instance + " OK\r\n"; };
    return d;
}

ZavioModel::ZavioModel(FakeDevice& dev) : ZavioModel(dev, Dialect()) {}

ZavioModel::ZavioModel(FakeDevice& dev, ParamDialect dialect) : ParamTreeModel(dev, std::move(dialect))
{
    MountOperatorPages();
}

void ZavioModel::MountOperatorPages()
{
    m_Dev.On("GET", "/cgi-bin/operator/ptzset").Handle([this](const FakeRequest& r) { return PtzSet(r); });
    m_Dev.On("GET", "/cgi-bin/operator/ptzconfig").Handle([this](const FakeRequest& r) { return PtzConfig(r); });
}

FakeReply ZavioModel::PtzSet(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_PtzMutex);
    m_PtzMoves.push_back(ZavioDecodedQuery(req));
    const std::string name = req.Query("gotoserverpresetname");
    if (!name.empty()) {
        m_Recalled.push_back(name);
    }
    return FakeReply::Ok(m_PtzBody, "text/plain");
}

std::vector<std::string> ZavioModel::PresetLabels() const
{
    std::map<int, std::string> bySlot;
    for (const std::string& name : Names("PTZ.PresetPos")) {
        const int slot = ZavioPresetSlotOf(name);
        if (slot >= 0) {
            bySlot[slot] = Param(name);
        }
    }
    std::vector<std::string> out;
    for (const auto& kv : bySlot) {
        out.resize(static_cast<size_t>(kv.first) + 1);
        out[static_cast<size_t>(kv.first)] = kv.second;
    }
    return out;
}

FakeReply ZavioModel::PtzConfig(const FakeRequest& req)
{
    std::vector<std::string> removed;
    std::string stored;
    for (const auto& kv : req.queryList) {
        if (kv.first == "removeserverpresetname") {
            removed.push_back(kv.second);
        } else if (kv.first == "setserverpresetname") {
            stored = kv.second;
        }
    }
    // Removing a name drops every slot that carries it.
    for (const std::string& label : removed) {
        for (const std::string& name : Names("PTZ.PresetPos")) {
            if (ZavioPresetSlotOf(name) >= 0 && Param(name) == label) {
                Remove(name);
            }
        }
    }
    bool refused = false;
    if (!stored.empty()) {
        // The newest empty slot (the one an add just made) takes the name.
        const std::vector<std::string> labels = PresetLabels();
        int slot = -1;
        for (size_t i = 0; i < labels.size(); ++i) {
            if (labels[i].empty() && Has("PTZ.PresetPos.P" + std::to_string(i) + ".Label")) {
                slot = static_cast<int>(i);
            }
        }
        if (slot < 0) {
            refused = true;
        } else {
            Set("PTZ.PresetPos.P" + std::to_string(slot) + ".Label", stored);
        }
    }
    std::lock_guard<std::mutex> lock(m_PtzMutex);
    m_Removed.insert(m_Removed.end(), removed.begin(), removed.end());
    if (!stored.empty() && !refused) {
        m_Stored.push_back(stored);
    }
    return FakeReply::Ok(refused ? "# Error: No free preset slot\r\n" : m_PtzBody, "text/plain");
}

std::vector<std::string> ZavioModel::PtzMoves() const
{
    std::lock_guard<std::mutex> lock(m_PtzMutex);
    return m_PtzMoves;
}

std::vector<std::string> ZavioModel::Recalled() const
{
    std::lock_guard<std::mutex> lock(m_PtzMutex);
    return m_Recalled;
}

std::vector<std::string> ZavioModel::Stored() const
{
    std::lock_guard<std::mutex> lock(m_PtzMutex);
    return m_Stored;
}

std::vector<std::string> ZavioModel::Removed() const
{
    std::lock_guard<std::mutex> lock(m_PtzMutex);
    return m_Removed;
}

void ZavioModel::PtzBody(const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_PtzMutex);
    m_PtzBody = body;
}

}  // namespace owtest
