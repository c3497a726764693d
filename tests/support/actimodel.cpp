// The ACTi camera model.
#include "actimodel.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "fakeauth.h"
#include "fixturesdir.h"

namespace owtest {

namespace {

const std::string kActiCmdPrefix = "/cgi-bin/cmd/";

bool ActiIsListKey(const std::string& key)
{
    return key == "OSD_FORMAT" || key == "MOTION_CONFIG" || key == "DIO_PORT_CONFIG";
}

std::string ActiFirstField(const std::string& value)
{
    return value.substr(0, value.find(','));
}

Json::Value ActiReadFixture(const std::string& fixture)
{
    std::ifstream in(FixturesDir() + "/" + fixture, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json::CharReaderBuilder builder;
    Json::Value value;
    std::string errors;
    std::istringstream json(text.str());
    if (!in.good() && text.str().empty()) {
        throw std::runtime_error("missing ACTi fixture " + fixture);
    }
    if (!Json::parseFromStream(builder, json, &value, &errors) || !value.isObject()) {
        throw std::runtime_error("bad ACTi fixture " + fixture + ": " + errors);
    }
    return value;
}

}  // namespace

ActiModel::ActiModel(FakeDevice& dev, const std::string& fixture)
{
    if (!fixture.empty()) {
        const Json::Value state = ActiReadFixture(fixture);
        for (const std::string& member : state.getMemberNames()) {
            const Json::Value& v = state[member];
            if (member == "raw") {
                for (const std::string& k : v.getMemberNames()) {
                    m_Raw[k] = v[k].asString();
                }
            } else if (member == "presets") {
                for (const std::string& k : v.getMemberNames()) {
                    m_Presets[std::atoi(k.c_str())] = {"0,0,65535,3,3,5,10", v[k].asString()};
                }
            } else {
                KeyMap& keys = m_Groups[member];
                for (const std::string& k : v.getMemberNames()) {
                    Entry e;
                    if (v[k].isArray()) {
                        e.isList = true;
                        for (const Json::Value& item : v[k]) {
                            e.entries.push_back(item.asString());
                        }
                    } else {
                        e.value = v[k].asString();
                    }
                    keys[k] = e;
                }
            }
        }
    }
    dev.On("POST", "/cgi-bin/cmd/encoder").WithQueryString("SEND_AUDIO").Reply(FakeReply::Raw("")).TakeOver(
        FakeSession::Drain);
    dev.OnPrefix("GET", kActiCmdPrefix).Handle([this](const FakeRequest& r) { return OnCommand(r); });
}

std::string ActiModel::GroupName(const std::string& group, int channel)
{
    return channel <= 1 ? group : group + "#" + std::to_string(channel);
}

const ActiModel::Entry* ActiModel::Find(const std::string& group, const std::string& key, int channel) const
{
    for (const std::string& name : {GroupName(group, channel), group}) {
        auto g = m_Groups.find(name);
        if (g != m_Groups.end()) {
            auto k = g->second.find(key);
            if (k != g->second.end()) {
                return &k->second;
            }
        }
    }
    return nullptr;
}

ActiModel::Entry& ActiModel::Slot(const std::string& group, const std::string& key, int channel)
{
    KeyMap& keys = m_Groups[GroupName(group, channel)];
    auto it = keys.find(key);
    if (it == keys.end()) {
        Entry e;
        const Entry* inherited = Find(group, key, channel);
        if (inherited) {
            e = *inherited;
        } else {
            e.isList = ActiIsListKey(key);
        }
        it = keys.emplace(key, e).first;
    }
    return it->second;
}

std::string ActiModel::Value(const std::string& group, const std::string& key, int channel) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const Entry* e = Find(group, key, channel);
    if (!e) {
        return "";
    }
    if (!e->isList) {
        return e->value;
    }
    std::string out;
    for (const std::string& item : e->entries) {
        out += (out.empty() ? "" : "\n") + item;
    }
    return out;
}

bool ActiModel::Has(const std::string& group, const std::string& key, int channel) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return Find(group, key, channel) != nullptr;
}

void ActiModel::SetValue(const std::string& group, const std::string& key, const std::string& value, int channel)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Entry e;
    e.value = value;
    m_Groups[GroupName(group, channel)][key] = e;
}

void ActiModel::Erase(const std::string& group, const std::string& key, int channel)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Groups[GroupName(group, channel)].erase(key);
}

std::vector<std::string> ActiModel::List(const std::string& group, const std::string& key, int channel) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const Entry* e = Find(group, key, channel);
    return e ? e->entries : std::vector<std::string>();
}

void ActiModel::SetList(const std::string& group, const std::string& key, const std::vector<std::string>& entries,
                        int channel)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Entry e;
    e.isList = true;
    e.entries = entries;
    m_Groups[GroupName(group, channel)][key] = e;
}

void ActiModel::SetRaw(const std::string& key, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Raw[key] = text;
}

std::map<int, std::string> ActiModel::Presets() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::map<int, std::string> out;
    for (const auto& p : m_Presets) {
        out[p.first] = p.second.second;
    }
    return out;
}

void ActiModel::SetPreset(int number, const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Presets[number] = {"0,0,65535,3,3,5,10", name};
}

void ActiModel::SetLineEnd(const std::string& lineEnd)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LineEnd = lineEnd;
}

void ActiModel::SetStatus(const std::string& key, int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Status[key] = status;
}

void ActiModel::SetWriteStatus(const std::string& key, int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_WriteStatus[key] = status;
}

void ActiModel::SetLowDoBits(bool low)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LowDoBits = low;
}

void ActiModel::SetQueryLogin(const std::string& user, const std::string& password)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_HasQueryLogin = true;
    m_QueryUser = user;
    m_QueryPassword = password;
}

void ActiModel::SetBodyLogin(const std::string& user, const std::string& password)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_BodyLoginAuth = "Basic " + Base64Encode(user + ":" + password);
}

std::vector<ActiModel::Write> ActiModel::Writes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Writes;
}

void ActiModel::ClearWrites()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Writes.clear();
}

int ActiModel::Reboots() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Reboots;
}

void ActiModel::Read(const std::string& group, int channel, const std::string& key, std::string& out) const
{
    if (key == "PTZ_PRESET_GET") {
        for (const auto& p : m_Presets) {
            out += "PTZ_PRESET_GET='" + std::to_string(p.first) + "," +
                   (p.second.first.empty() ? "" : p.second.first + ",") + p.second.second + "'" + m_LineEnd;
        }
        return;
    }
    if (key == "DATE") {
        // The manual date and time together.
        for (const char* part : {"DATE_MANUAL_DATE", "DATE_MANUAL_TIME"}) {
            const Entry* e = Find(group, part, channel);
            if (e) {
                out += std::string(part) + "='" + e->value + "'" + m_LineEnd;
            }
        }
        return;
    }
    const Entry* e = Find(group, key, channel);
    if (!e) {
        out += "ERROR: " + key + m_LineEnd;
    } else if (e->isList) {
        for (const std::string& item : e->entries) {
            out += key + "='" + item + "'" + m_LineEnd;
        }
    } else {
        out += key + "='" + e->value + "'" + m_LineEnd;
    }
}

void ActiModel::Apply(const std::string& group, int channel, const std::string& key, const std::string& value,
                      std::string& out)
{
    m_Writes.push_back({group, channel, key, value});
    out += "OK: " + key + "='" + value + "'" + m_LineEnd;
    if (key == "SAVE_REBOOT") {
        ++m_Reboots;
        return;
    }
    if (key == "PTZ_PRESET_SET") {
        const int number = std::atoi(ActiFirstField(value).c_str());
        const size_t first = value.find(',');
        const std::string rest = first == std::string::npos ? "" : value.substr(first + 1);
        if (rest == "0" || rest.empty()) {
            m_Presets.erase(number);
        } else {
            const size_t last = rest.rfind(',');
            const std::string name = last == std::string::npos ? "" : rest.substr(last + 1);
            std::string fields = last == std::string::npos ? "" : rest.substr(0, last);
            if (fields.compare(0, 2, "1,") == 0) {
                fields = fields.substr(2);
            } else if (fields == "1") {
                fields.clear();
            }
            m_Presets[number] = {fields, name};
        }
        return;
    }
    if (key == "SET_DO") {
        const int port = std::atoi(ActiFirstField(value).c_str());
        const bool on = value.size() > 1 && value.back() == '1';
        if (port >= 1 && port <= 16) {
            const int bit = 8 * ((port - 1) / 4) + (port - 1) % 4 + (m_LowDoBits ? 0 : 4);
            for (auto& g : m_Groups) {
                auto it = g.second.find("DIO_STATUS");
                if (it == g.second.end() || it->second.isList) {
                    continue;
                }
                uint32_t bits = static_cast<uint32_t>(std::strtoul(it->second.value.c_str(), nullptr, 16));
                bits = on ? (bits | (1u << bit)) : (bits & ~(1u << bit));
                char text[16];
                std::snprintf(text, sizeof(text), "0x%02X", static_cast<unsigned>(bits));
                it->second.value = text;
            }
        }
        return;
    }
    Entry& e = Slot(group, key, channel);
    if (e.isList) {
        const std::string name = ActiFirstField(value);
        for (std::string& item : e.entries) {
            if (ActiFirstField(item) == name) {
                item = value;
                return;
            }
        }
        e.entries.push_back(value);
    } else {
        e.value = value;
    }
}

FakeReply ActiModel::OnCommand(const FakeRequest& req)
{
    const std::string group = req.path.substr(kActiCmdPrefix.size());
    struct Piece {
        std::string key;
        std::string value;
        bool write = false;
    };
    std::vector<Piece> pieces;
    size_t pos = 0;
    const std::string& q = req.queryString;
    while (pos <= q.size() && !q.empty()) {
        size_t amp = q.find('&', pos);
        if (amp == std::string::npos) {
            amp = q.size();
        }
        const std::string raw = q.substr(pos, amp - pos);
        if (!raw.empty()) {
            Piece p;
            const size_t eq = raw.find('=');
            p.write = eq != std::string::npos;
            p.key = PercentDecode(p.write ? raw.substr(0, eq) : raw);
            p.value = p.write ? PercentDecode(raw.substr(eq + 1)) : "";
            pieces.push_back(p);
        }
        pos = amp + 1;
    }

    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string refusal = "ERROR: bad account/password" + m_LineEnd;
    if (!m_BodyLoginAuth.empty() && req.Header("authorization") != m_BodyLoginAuth) {
        return FakeReply::Ok(refusal, "text/plain");
    }
    for (const Piece& p : pieces) {
        auto st = m_Status.find(p.key);
        if (st != m_Status.end()) {
            return FakeReply::Status(st->second, "");
        }
        auto wst = m_WriteStatus.find(p.key);
        if (p.write && wst != m_WriteStatus.end()) {
            return FakeReply::Status(wst->second, "");
        }
        if (m_HasQueryLogin && ((p.key == "USER" && p.value != m_QueryUser) ||
                                (p.key == "PWD" && p.value != m_QueryPassword))) {
            return FakeReply::Ok(refusal, "text/plain");
        }
    }
    std::string out;
    std::string type = "text/plain";
    int channel = 1;
    for (const Piece& p : pieces) {
        if (p.key == "CHANNEL" || p.key == "STREAM") {
            channel = std::atoi(p.value.c_str());
            continue;
        }
        if (p.key == "USER" || p.key == "PWD") {
            continue;
        }
        auto raw = m_Raw.find(p.key);
        if (raw != m_Raw.end()) {
            out += raw->second;
            if (p.key == "SNAPSHOT") {
                type = "image/jpeg";
            }
            continue;
        }
        if (p.key == "SAVE_REBOOT" && !p.write) {
            ++m_Reboots;
            out += "OK: SAVE_REBOOT" + m_LineEnd;
        } else if (p.write) {
            Apply(group, channel, p.key, p.value, out);
        } else {
            Read(group, channel, p.key, out);
        }
    }
    return FakeReply::Ok(out, type);
}

}  // namespace owtest
