// Named server presets over a parameter tree.
#include "serverpresets.h"

namespace owtest {

ServerPresets::ServerPresets(FakeDevice& dev, ParamTreeModel& tree, int slots) : m_Tree(tree), m_Slots(slots)
{
    for (int i = 0; i < m_Slots; ++i) {
        if (!m_Tree.Has(SlotKey(i))) {
            m_Tree.Set(SlotKey(i), "");
        }
    }
    dev.On("GET", "/com/ptzconfig.cgi").Handle([this](const FakeRequest& r) { return Config(r); });
    dev.On("GET", "/com/ptz.cgi").Handle([this](const FakeRequest& r) {
        const std::string name = r.Query("gotoserverpresetname");
        for (int i = 0; i < m_Slots; ++i) {
            if (!name.empty() && Name(i) == name) {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Recalls.push_back(name);
                return FakeReply::Ok("", "text/plain");
            }
        }
        return FakeReply::Status(404, "no such preset");
    });
}

std::string ServerPresets::SlotKey(int slot) const
{
    return m_Tree.Dialect().prefix + "PTZ.PresetPos.P" + std::to_string(slot) + ".Pos";
}

std::string ServerPresets::Name(int slot) const
{
    const std::string value = m_Tree.Param(SlotKey(slot));
    const size_t tilde = value.rfind('~');
    return tilde == std::string::npos ? value : value.substr(0, tilde);
}

std::vector<std::string> ServerPresets::Recalls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Recalls;
}

FakeReply ServerPresets::Config(const FakeRequest& req)
{
    const std::string stored = req.Query("setserverpresetname");
    const std::string removed = req.Query("removeserverpresetname");
    if (!stored.empty()) {
        int free = -1;
        for (int i = 0; i < m_Slots; ++i) {
            if (Name(i) == stored) {
                return FakeReply::Ok("", "text/plain");  // the position is taken again
            }
            if (free < 0 && Name(i).empty()) {
                free = i;
            }
        }
        if (free < 0) {
            return FakeReply::Status(500, "no free preset");
        }
        m_Tree.Set(SlotKey(free), stored + "~0,0,0:false");
        return FakeReply::Ok("", "text/plain");
    }
    if (!removed.empty()) {
        for (int i = 0; i < m_Slots; ++i) {
            if (Name(i) == removed) {
                m_Tree.Set(SlotKey(i), "");
                return FakeReply::Ok("", "text/plain");
            }
        }
        return FakeReply::Status(404, "no such preset");
    }
    return FakeReply::Status(400, "bad request");
}

}  // namespace owtest
