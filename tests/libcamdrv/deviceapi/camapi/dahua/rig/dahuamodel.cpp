// The Dahua camera model: configuration tables over CGI and RPC2.
#include "dahuamodel.h"

#include <sstream>

#include "fixturefile.h"
#include "jsontext.h"

namespace owtest {

namespace {

void Flatten(const Json::Value& v, const std::string& prefix, const std::string& lineEnd, std::string& out)
{
    if (v.isObject()) {
        for (const std::string& name : v.getMemberNames()) {
            Flatten(v[name], prefix + "." + name, lineEnd, out);
        }
    } else if (v.isArray()) {
        for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
            Flatten(v[i], prefix + "[" + std::to_string(i) + "]", lineEnd, out);
        }
    } else {
        out += prefix + "=" + DahuaModel::CgiScalar(v) + lineEnd;
    }
}

// The value a text becomes where the table holds `old`.
Json::Value Typed(const Json::Value& old, const std::string& text)
{
    try {
        if (old.isBool()) {
            return Json::Value(text == "true");
        }
        if (old.isIntegral()) {
            return Json::Value(static_cast<Json::Int64>(std::stoll(text)));
        }
        if (old.isDouble()) {
            return Json::Value(std::stod(text));
        }
    } catch (const std::exception&) {
    }
    return Json::Value(text);
}

}  // namespace

std::string DahuaModel::CgiScalar(const Json::Value& v)
{
    if (v.isBool()) {
        return v.asBool() ? "true" : "false";
    }
    if (v.isIntegral()) {
        return std::to_string(v.asLargestInt());
    }
    if (v.isDouble()) {
        std::ostringstream out;
        out << v.asDouble();
        return out.str();
    }
    return v.isString() ? v.asString() : "";
}

DahuaModel::DahuaModel(FakeDevice& dev, const std::string& fixture) : m_Dev(dev)
{
    if (!fixture.empty()) {
        m_Tables = JsonOfText(ReadFixture(fixture));
    }
    dev.On("GET", "/cgi-bin/configManager.cgi").Handle([this](const FakeRequest& req) { return OnConfig(req); });
}

Json::Value DahuaModel::Table(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Tables.isMember(name) ? m_Tables[name] : Json::Value();
}

void DahuaModel::SetTable(const std::string& name, const Json::Value& table)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Tables[name] = table;
}

std::string DahuaModel::CgiText(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string out;
    if (m_Tables.isMember(name)) {
        Flatten(m_Tables[name], "table." + name, m_LineEnd, out);
    }
    return out;
}

void DahuaModel::SetStatus(const std::string& name, int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Status[name] = status;
}

void DahuaModel::SetWriteStatus(const std::string& table, int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_WriteStatus[table] = status;
}

std::vector<std::map<std::string, std::string>> DahuaModel::CgiWrites() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Writes;
}

bool DahuaModel::SetByKey(const std::string& key, const std::string& value)
{
    // "Name[i].member[j].leaf": walk existing nodes only.
    Json::Value* node = &m_Tables;
    size_t pos = 0;
    bool first = true;
    while (pos < key.size()) {
        if (key[pos] == '[') {
            const size_t close = key.find(']', pos);
            if (close == std::string::npos || !node->isArray()) {
                return false;
            }
            const Json::ArrayIndex i = static_cast<Json::ArrayIndex>(std::stoul(key.substr(pos + 1, close - pos - 1)));
            if (i >= node->size()) {
                return false;
            }
            node = &(*node)[i];
            pos = close + 1;
            continue;
        }
        if (!first) {
            if (key[pos] != '.') {
                return false;
            }
            ++pos;
        }
        first = false;
        const size_t end = key.find_first_of(".[", pos);
        const std::string member = key.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (!node->isObject() || !node->isMember(member)) {
            return false;
        }
        node = &(*node)[member];
        pos = end == std::string::npos ? key.size() : end;
    }
    if (node->isObject() || node->isArray()) {
        return false;
    }
    *node = Typed(*node, value);
    return true;
}

FakeReply DahuaModel::OnConfig(const FakeRequest& req)
{
    FakeReply cut;
    if (CutShort(cut)) {
        return cut;
    }
    const std::string action = req.Query("action");
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (action == "getConfig") {
        // A part of a table ("SmartEncode[0].Enable") is answered with the whole table; an entry
        // ("Encode[1]") with that entry.
        const std::string full = req.Query("name");
        const std::string name =
            full.find('.') != std::string::npos ? full.substr(0, full.find_first_of(".[")) : full;
        // "Encode[1]": one entry of a table; a table's status answers its entries too.
        const size_t open = name.find('[');
        const std::string table = name.substr(0, open);
        auto st = m_Status.find(name);
        if (st == m_Status.end()) {
            st = m_Status.find(table);
        }
        if (st != m_Status.end()) {
            return FakeReply::Status(st->second, "Error" + m_LineEnd);
        }
        Json::Value node = m_Tables.isMember(table) ? m_Tables[table] : Json::Value();
        if (open != std::string::npos && node.isArray() && name.back() == ']') {
            const std::string index = name.substr(open + 1, name.size() - open - 2);
            const bool digits = !index.empty() && index.find_first_not_of("0123456789") == std::string::npos;
            node = digits && std::stoul(index) < node.size() ? node[static_cast<Json::ArrayIndex>(std::stoul(index))]
                                                             : Json::Value();
        } else if (open != std::string::npos) {
            node = Json::Value();
        }
        if (node.isNull()) {
            return FakeReply::Status(400, "Error" + m_LineEnd + "Bad Request!" + m_LineEnd);
        }
        std::string out;
        Flatten(node, "table." + name, m_LineEnd, out);
        return FakeReply::Ok(out, "text/plain");
    }
    if (action == "setConfig") {
        std::map<std::string, std::string> pairs;
        for (const auto& kv : ParseQuery(req.queryString)) {
            if (kv.first != "action") {
                pairs[kv.first] = kv.second;
            }
        }
        for (const auto& kv : pairs) {
            const std::string table = kv.first.substr(0, kv.first.find_first_of(".["));
            int status = 0;
            if (m_WriteStatus.count(table) != 0) {
                status = m_WriteStatus.at(table);
            } else if (m_Status.count(table) != 0) {
                status = m_Status.at(table);
            }
            if (status != 0) {
                return FakeReply::Status(status, "Error" + m_LineEnd);
            }
        }
        // The camera applies a write whole or not at all.
        Json::Value before = m_Tables;
        for (const auto& kv : pairs) {
            if (!SetByKey(kv.first, kv.second)) {
                m_Tables = before;
                return FakeReply::Status(400, "Error" + m_LineEnd);
            }
        }
        m_Writes.push_back(pairs);
        return FakeReply::Ok("OK" + m_LineEnd, "text/plain");
    }
    return FakeReply::Status(400, "Error" + m_LineEnd);
}

JsonRpcPeer& DahuaModel::EnableRpc(JsonRpcPeer::Options options)
{
    m_Rpc = std::make_unique<JsonRpcPeer>(m_Dev, std::move(options));
    m_Rpc->Method("configManager.getConfig", [this](const Json::Value& params, Json::Value& out) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const std::string name = params["name"].asString();
        if (!m_Tables.isMember(name)) {
            return false;
        }
        out["table"] = m_Tables[name];
        return true;
    });
    m_Rpc->Method("configManager.setConfig", [this](const Json::Value& params, Json::Value& out) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const std::string name = params["name"].asString();
        if (!m_Tables.isMember(name) || !params.isMember("table") || m_RpcRefused.count(name) != 0) {
            return false;
        }
        m_Tables[name] = params["table"];
        out = Json::Value::null;
        return true;
    });
    return *m_Rpc;
}

}  // namespace owtest
