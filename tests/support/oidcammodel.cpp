// The IQEYE camera model of the fake device kit.
#include "oidcammodel.h"

#include <cctype>
#include <sstream>

#include "fakedevice.h"

namespace owtest {

namespace {

std::string OidModelDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The parts of a query between "&", each split at its first "=".
std::vector<std::pair<std::string, std::string>> OidModelParts(const std::string& query)
{
    std::vector<std::pair<std::string, std::string>> parts;
    std::istringstream in(query);
    std::string part;
    while (std::getline(in, part, '&')) {
        const size_t eq = part.find('=');
        if (eq == std::string::npos) {
            parts.emplace_back(OidModelDecoded(part), "");
        } else {
            parts.emplace_back(OidModelDecoded(part.substr(0, eq)), OidModelDecoded(part.substr(eq + 1)));
        }
    }
    return parts;
}

}  // namespace

OidCamModel::OidCamModel(const std::string& table)
{
    std::istringstream in(table);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) {
            continue;
        }
        m_Oids[line.substr(0, eq)] = line.substr(eq + 1);
    }
}

void OidCamModel::Mount(FakeDevice& dev)
{
    dev.On("GET", "/get.oid").Handle([this](const FakeRequest& r) { return FakeReply::Ok(Answer(r.queryString)); });
    dev.On("GET", "/set.oid").Handle([this](const FakeRequest& r) {
        Apply(r.queryString);
        int status = 200;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            status = m_SetStatus;
        }
        return status == 200 ? FakeReply::Ok("<html><body>OK</body></html>\r\n", "text/html")
                             : FakeReply::Status(status, "");
    });
    dev.On("GET", "/accessset.html").Reply(FakeReply::Ok("<html></html>", "text/html"));
    dev.On("GET", "/now.jpg").Reply(FakeReply::Ok(std::string("\xff\xd8\xff\xd9", 4), "image/jpeg"));
}

std::string OidCamModel::Value(const std::string& oid) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Oids.find(oid);
    return it == m_Oids.end() ? "" : it->second;
}

bool OidCamModel::Has(const std::string& oid) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Oids.count(oid) != 0;
}

void OidCamModel::Set(const std::string& oid, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Oids[oid] = value;
}

void OidCamModel::Remove(const std::string& oid)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Oids.erase(oid);
}

int OidCamModel::Sets() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Sets;
}

void OidCamModel::SetReplyStatus(int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SetStatus = status;
}

int OidCamModel::Changes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Changes;
}

std::string OidCamModel::Answer(const std::string& query) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string out;
    for (const auto& part : OidModelParts(query)) {
        const auto it = m_Oids.find(part.first);
        if (it != m_Oids.end()) {
            out += it->first + "=" + it->second + "\r\n";
        }
    }
    return out;
}

void OidCamModel::Apply(const std::string& query)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Sets;
    for (const auto& part : OidModelParts(query)) {
        for (const char* prefix : {"OidTR", "OidSB"}) {
            if (part.first.compare(0, 5, prefix) == 0) {
                std::string& value = m_Oids[part.first.substr(5)];
                m_Changes += value != part.second ? 1 : 0;
                value = part.second;
            }
        }
    }
}

}  // namespace owtest
