// The VAPIX model: the audio relay interface of network speakers (audio peers).
#include "vapixmodel.h"

namespace owtest {

void VapixModel::ServeAudioRelay(const ::Json::Value& peers)
{
    m_Dev.On("GET", "/vapix/audiorelay").Handle([peers](const FakeRequest& r) {
        if (r.Query("action") != "axar:GetAudioPeers") {
            return FakeReply::Status(400, "{\"error\":\"unknown action\"}");
        }
        ::Json::FastWriter writer;
        return FakeReply::Ok(writer.write(peers), "application/json");
    });
    m_Dev.On("POST", "/vapix/audiorelay").Handle([this](const FakeRequest& r) {
        ::Json::Value doc;
        ::Json::Reader reader;
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!reader.parse(r.body, doc) || !doc.isObject()) {
            return FakeReply::Status(400, "{\"error\":\"not JSON\"}");
        }
        m_RelayPosts.push_back(doc);
        if (m_RefuseRelay) {
            return FakeReply::Status(500, "{\"error\":\"refused\"}");
        }
        return FakeReply::Ok("{}", "application/json");
    });
}

void VapixModel::RefuseAudioRelay(bool blRefuse)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RefuseRelay = blRefuse;
}

std::vector<::Json::Value> VapixModel::AudioRelayPosts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_RelayPosts;
}

}  // namespace owtest
