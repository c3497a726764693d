// The SparkLAN dialect of the parameter-tree model.
#include "sparklanmodel.h"

namespace owtest {

namespace {

ParamDialect SparkLANDialect()
{
    ParamDialect d;
    d.prefix = "";
    return d;
}

}  // namespace

SparkLANModel::SparkLANModel(FakeDevice& dev) : ParamTreeModel(dev, SparkLANDialect())
{
    dev.On("GET", "/image.cgi").Handle([this](const FakeRequest&) { return VideoPage(); });
    dev.On("POST", "/VIDEO.HTM").Handle([this](const FakeRequest& r) { return SaveVideo(r); });
    dev.On("POST", "/pantiltcontrol.cgi").Handle([this](const FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Moves.push_back(r.Query("PanTiltSingleMove"));
        return FakeReply::Ok();
    });
}

std::vector<std::string> SparkLANModel::Moves() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Moves;
}

FakeReply SparkLANModel::VideoPage() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string body;
    for (const auto& kv : m_Tree) {
        body += kv.first + "=" + kv.second.value + "\r\n";
    }
    return FakeReply::Ok(body, "text/plain");
}

FakeReply SparkLANModel::SaveVideo(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::pair<std::string, std::string>> accepted;
    std::vector<std::pair<std::string, std::string>> refused;
    for (const auto& kv : req.queryList) {
        if (kv.first == "ConfigVideo") {
            continue;
        }
        (m_Tree.count(kv.first) != 0 ? accepted : refused).push_back(kv);
    }
    if (!refused.empty() || req.Query("ConfigVideo") != "Save") {
        m_Refused.push_back(refused);
        return FakeReply::Status(400);
    }
    for (const auto& kv : accepted) {
        m_Tree[kv.first].value = kv.second;
    }
    m_Updates.push_back(accepted);
    return FakeReply::Ok("<html>Saved</html>", "text/html");
}

}  // namespace owtest
