#include "ycamformmodel.h"

#include <sstream>

namespace owtest {

namespace {
// The form a request names: the page without "get"/"set" and the selector of its query.
std::string YcamFormOf(const std::string& page, const HeaderList& query)
{
    std::string form = page.substr(3);
    const std::string selector = form == "Stream" ? "TYPE" : (form == "Motion" ? "WINDOW" : "");
    for (const auto& kv : query) {
        if (!selector.empty() && kv.first == selector) {
            form += "?" + kv.first + "=" + kv.second;
        }
    }
    return form;
}
}  // namespace

YcamFormModel::YcamFormModel(FakeDevice& dev, const std::string& fixture)
{
    std::istringstream in(fixture);
    std::string line;
    std::string form;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '[') {
            form = line.substr(1, line.find(']') - 1);
            m_Forms[form];
            continue;
        }
        const size_t eq = line.find('=');
        m_Forms[form].emplace_back(line.substr(0, eq), eq == std::string::npos ? "" : line.substr(eq + 1));
    }
    dev.OnPrefix("GET", "/form/").Handle([this](const FakeRequest& req) { return Serve(req); });
}

FakeReply YcamFormModel::Serve(const FakeRequest& req)
{
    const std::string page = req.path.substr(6);
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (page.rfind("get", 0) == 0) {
        const auto it = m_Forms.find(YcamFormOf(page, req.queryList));
        if (it == m_Forms.end()) {
            return FakeReply::Status(404);
        }
        std::string out;
        for (const auto& kv : it->second) {
            out += kv.first + "=" + kv.second + "\r\n";
        }
        return FakeReply::Ok(out, "text/plain");
    }
    if (page == "streamApply") {
        // One request for every stream: each name carries its stream number at its end.
        for (const auto& kv : req.queryList) {
            const std::string name = kv.first.substr(0, kv.first.size() - 1);
            auto& values = m_Forms["Stream?TYPE=" + kv.first.substr(kv.first.size() - 1)];
            for (auto& v : values) {
                if (v.first == name) {
                    v.second = kv.second;
                }
            }
        }
        m_Sets.emplace_back("streamApply", req.queryList);
        return FakeReply::Ok("OK\r\n", "text/plain");
    }
    if (page.rfind("set", 0) != 0) {
        return FakeReply::Status(404);
    }
    const std::string form = YcamFormOf(page, req.queryList);
    auto& values = m_Forms[form];
    for (auto kv : req.queryList) {
        if (form == "VideoFlip") {
            // The camera lists its flips as "on"/"off" whatever form it was given.
            kv.second = kv.second == "1" ? "on" : "off";
        }
        bool found = false;
        for (auto& v : values) {
            if (v.first == kv.first) {
                v.second = kv.second;
                found = true;
            }
        }
        if (!found) {
            values.push_back(kv);
        }
    }
    m_Sets.emplace_back(form, req.queryList);
    return FakeReply::Ok("OK\r\n", "text/plain");
}

std::string YcamFormModel::Value(const std::string& form, const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Forms.find(form);
    if (it != m_Forms.end()) {
        for (const auto& kv : it->second) {
            if (kv.first == name) {
                return kv.second;
            }
        }
    }
    return "";
}

void YcamFormModel::Set(const std::string& form, const std::string& name, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (auto& kv : m_Forms[form]) {
        if (kv.first == name) {
            kv.second = value;
            return;
        }
    }
    m_Forms[form].emplace_back(name, value);
}

std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> YcamFormModel::Sets() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Sets;
}

}  // namespace owtest
