// The Sony dialect of the parameter-tree model.
#include "sonymodel.h"

namespace owtest {

namespace {

ParamDialect SonyDialect()
{
    ParamDialect d;
    d.prefix = "";
    return d;
}

}  // namespace

SonyModel::SonyModel(FakeDevice& dev) : ParamTreeModel(dev, SonyDialect())
{
    dev.On("GET", "/command/inquiry.cgi").Handle([this](const FakeRequest& r) { return Inquiry(r); });
    dev.On("GET", "/command/capability-video").Handle([this](const FakeRequest& r) { return Capability(r); });
    dev.OnPrefix("GET", "/command/").Handle([this](const FakeRequest& r) { return Command(r); });
    // Some pages take their query on a POST (body "?").
    dev.OnPrefix("POST", "/command/").Handle([this](const FakeRequest& r) { return Command(r); });
}

void SonyModel::Range(const std::string& target, const std::string& range)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Ranges[target] = range;
}

std::vector<std::string> SonyModel::Commands() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Commands;
}

FakeReply SonyModel::Inquiry(const FakeRequest& req)
{
    const std::string group = req.Query("inq") + ".";
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string body;
    for (const auto& kv : m_Tree) {
        if (kv.first.compare(0, group.size(), group) == 0) {
            body += (body.empty() ? "" : "&") + kv.first.substr(group.size()) + "=" + kv.second.value;
        }
    }
    return body.empty() ? FakeReply::Status(404) : FakeReply::Ok(body + "\r\n", "text/plain");
}

FakeReply SonyModel::Command(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Commands.push_back(req.target);
    std::vector<std::pair<std::string, std::string>> accepted;
    std::vector<std::pair<std::string, std::string>> refused;
    std::vector<std::pair<TreeParam*, std::string>> changes;
    for (const auto& kv : req.queryList) {
        bool found = false;
        const std::string tail = "." + kv.first;
        for (auto& node : m_Tree) {
            const std::string& name = node.first;
            if (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0) {
                changes.emplace_back(&node.second, kv.second);
                found = true;
            }
        }
        (found ? accepted : refused).push_back(kv);
    }
    if (!refused.empty()) {
        m_Refused.push_back(refused);
        return FakeReply::Status(400);
    }
    for (auto& change : changes) {
        change.first->value = change.second;
    }
    if (!accepted.empty()) {
        m_Updates.push_back(accepted);
    }
    return FakeReply::Ok();
}

FakeReply SonyModel::Capability(const FakeRequest& req)
{
    const std::string target = req.Query("Target");
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Ranges.find(target);
    if (it == m_Ranges.end()) {
        return FakeReply::Ok("\r\n", "text/plain");
    }
    return FakeReply::Ok("Capable" + target + "=" + it->second + "\r\n", "text/plain");
}

}  // namespace owtest
