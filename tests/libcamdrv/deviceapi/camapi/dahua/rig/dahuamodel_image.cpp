// The Dahua camera model: the device CGIs beside configManager (device information, alarm
// slots, PTZ and lens status, image and audio-output capabilities).
#include "dahuamodel.h"

namespace owtest {

void DahuaModel::ServeDeviceCgi()
{
    for (const char* script : {"magicBox", "alarm", "ptz", "devVideoInput", "devAudioOutput"}) {
        m_Dev.On("GET", std::string("/cgi-bin/") + script + ".cgi").Handle([this](const FakeRequest& req) {
            return OnDeviceCgi(req);
        });
    }
}

FakeReply DahuaModel::OnDeviceCgi(const FakeRequest& req)
{
    FakeReply cut;
    if (CutShort(cut)) {
        return cut;
    }
    const std::string name = req.path.substr(req.path.rfind('/') + 1) + "?action=" + req.Query("action");
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Read only: a camera without device CGIs keeps its tables as they are.
    const Json::Value& tables = m_Tables;
    const Json::Value& cgi = tables[kCgiTable];
    if (!cgi.isObject() || !cgi.isMember(name)) {
        return FakeReply::Status(400, "Error" + m_LineEnd + "Bad Request!" + m_LineEnd);
    }
    const Json::Value& answer = cgi[name];
    if (answer.isIntegral()) {
        return FakeReply::Status(answer.asInt(), "Error" + m_LineEnd);
    }
    if (answer.isString()) {
        return FakeReply::Ok(answer.asString() + m_LineEnd, "text/plain");
    }
    std::string out;
    for (const std::string& key : answer.getMemberNames()) {
        out += key + "=" + answer[key].asString() + m_LineEnd;
    }
    return FakeReply::Ok(out, "text/plain");
}

}  // namespace owtest
