// The VAPIX camera model: parameter tree, parameter CGI, JSON and SOAP routes.
#include "vapixmodel.h"

#include <algorithm>
#include <sstream>

namespace owtest {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return text;
}

std::string WithRoot(const std::string& name)
{
    return Lower(name).rfind("root.", 0) == 0 || Lower(name) == "root" ? name : "root." + name;
}

std::vector<std::string> SplitAt(const std::string& text, char sep)
{
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) {
        out.push_back(part);
    }
    return out;
}

// The local name of the first element of the SOAP body.
std::string SoapOperation(const std::string& body)
{
    size_t pos = body.find(":Body");
    if (pos == std::string::npos) {
        return "";
    }
    pos = body.find('<', body.find('>', pos));
    if (pos == std::string::npos) {
        return "";
    }
    const size_t end = body.find_first_of(" />", pos);
    std::string name = body.substr(pos + 1, end - pos - 1);
    const size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

}  // namespace

VapixModel::VapixModel(FakeDevice& dev) : m_Dev(dev)
{
    for (const char* path : {"/axis-cgi/admin/param.cgi", "/axis-cgi/param.cgi"}) {
        m_Dev.On("GET", path).Handle([this](const FakeRequest& r) { return ParamCgi(r); });
    }
    m_Dev.On("GET", "/axis-cgi/restart.cgi").Handle([this](const FakeRequest&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Restarts;
        return FakeReply::Ok("OK\r\n", "text/plain");
    });
    m_Dev.On("POST", "/vapix/services").Handle([this](const FakeRequest& r) {
        const std::string op = SoapOperation(r.body);
        std::string stored;
        if (SoapStore(op, r.body, stored)) {
            const std::string env = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
                                    "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\"><SOAP-ENV:Body>" +
                                    stored + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
            return FakeReply::Status(stored.find(":Fault>") == std::string::npos ? 200 : 500, env)
                .Type("application/soap+xml");
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it = m_Soap.find(op);
        const std::string head =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
            "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\"><SOAP-ENV:Body>";
        if (it == m_Soap.end()) {
            return FakeReply::Status(500, head + "<SOAP-ENV:Fault><SOAP-ENV:Code><SOAP-ENV:Value>SOAP-ENV:Receiver"
                                              "</SOAP-ENV:Value></SOAP-ENV:Code></SOAP-ENV:Fault></SOAP-ENV:Body>"
                                              "</SOAP-ENV:Envelope>")
                .Type("application/soap+xml");
        }
        return FakeReply::Ok(head + it->second + "</SOAP-ENV:Body></SOAP-ENV:Envelope>", "application/soap+xml");
    });
}

void VapixModel::Load(const std::string& fixture)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (std::string line : SplitAt(fixture, '\n')) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.rfind("def ", 0) == 0) {
            std::istringstream in(line.substr(4));
            std::string name;
            std::string type;
            in >> name >> type;
            VapixParam& p = m_Tree[name];
            p.name = name;
            p.type = type;
            if (type == "int") {
                in >> p.min >> p.max;
            } else if (type == "enum") {
                std::string rest;
                std::getline(in, rest);
                rest.erase(0, rest.find_first_not_of(' '));
                for (const std::string& e : SplitAt(rest, '|')) {
                    const size_t eq = e.find('=');
                    p.entries.emplace_back(e.substr(0, eq), eq == std::string::npos ? "" : e.substr(eq + 1));
                }
            }
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        VapixParam& p = m_Tree[line.substr(0, eq)];
        p.name = line.substr(0, eq);
        p.value = line.substr(eq + 1);
        if (p.type.empty()) {
            p.type = "string";
        }
    }
}

void VapixModel::Set(const std::string& name, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    VapixParam& p = m_Tree[name];
    p.name = name;
    p.value = value;
    if (p.type.empty()) {
        p.type = "string";
    }
}

void VapixModel::Remove(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Tree.erase(name);
}

std::string VapixModel::Param(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Tree.find(Canonical(name));
    return it == m_Tree.end() ? "" : it->second.value;
}

bool VapixModel::Has(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return !Canonical(name).empty();
}

std::string VapixModel::Tree() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string out;
    for (const auto& kv : m_Tree) {
        out += kv.first + "=" + kv.second.value + "\n";
    }
    return out;
}

void VapixModel::Json(const std::string& path, const std::string& method, const ::Json::Value& reply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const bool first = m_Json.find(path) == m_Json.end();
    m_Json[path][method] = reply;
    if (!first) {
        return;
    }
    m_Dev.On("POST", path).Handle([this, path](const FakeRequest& r) {
        ::Json::Value req;
        ::Json::Reader reader;
        std::lock_guard<std::mutex> inner(m_Mutex);
        if (!reader.parse(r.body, req) || !req.isObject()) {
            return FakeReply::Ok("{\"error\":{\"code\":4000,\"message\":\"Invalid JSON\"}}", "application/json");
        }
        const auto& methods = m_Json[path];
        const auto it = methods.find(req.get("method", "").asString());
        if (it == methods.end()) {
            return FakeReply::Ok("{\"error\":{\"code\":4002,\"message\":\"Method not supported\"}}",
                                 "application/json");
        }
        ::Json::FastWriter writer;
        return FakeReply::Ok(writer.write(it->second), "application/json");
    });
}

void VapixModel::Page(const std::string& path, const std::string& body, const std::string& type)
{
    m_Dev.On("GET", path).Reply(FakeReply::Ok(body, type));
}

void VapixModel::Soap(const std::string& operation, const std::string& responseBody)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Soap[operation] = responseBody;
}

int VapixModel::Restarts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Restarts;
}

std::vector<std::vector<std::pair<std::string, std::string>>> VapixModel::Updates() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Updates;
}

std::string VapixModel::Canonical(const std::string& name) const
{
    const std::string wanted = Lower(WithRoot(name));
    for (const auto& kv : m_Tree) {
        if (Lower(kv.first) == wanted) {
            return kv.first;
        }
    }
    return "";
}

bool VapixModel::InGroup(const std::string& name, const std::string& group) const
{
    const std::string g = Lower(WithRoot(group));
    const std::string n = Lower(name);
    return n == g || n.rfind(g + ".", 0) == 0;
}

FakeReply VapixModel::ParamCgi(const FakeRequest& req)
{
    const std::string action = req.Query("action");
    if (action == "list") {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return Listing(req.Query("group"));
    }
    if (action == "update") {
        return Update(req);
    }
    if (action == "add") {
        return AddGroup(req);
    }
    if (action == "remove") {
        return RemoveGroup(req);
    }
    if (action == "listdefinitions") {
        return FakeReply::Ok(Definitions(req.Query("group")), "text/xml");
    }
    return FakeReply::Ok("# Error: Unknown action\r\n", "text/plain");
}

FakeReply VapixModel::Listing(const std::string& groups) const
{
    std::string out;
    bool any = false;
    for (const std::string& group : SplitAt(groups.empty() ? "root" : groups, ',')) {
        bool found = false;
        for (const auto& kv : m_Tree) {
            if (InGroup(kv.first, group)) {
                out += kv.first + "=" + kv.second.value + "\n";
                found = true;
            }
        }
        if (!found) {
            out += "# Error: Error -1 getting param in group '" + group + "'\n";
        }
        any = any || found;
    }
    return FakeReply::Ok(out, "text/plain");
}

FakeReply VapixModel::Update(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string errors;
    for (const auto& kv : req.queryList) {
        if (kv.first == "action" || kv.first == "group" || kv.first == "template") {
            continue;
        }
        const std::string name = Canonical(kv.first);
        if (name.empty()) {
            errors += "# Error: Error setting '" + kv.first + "' to '" + kv.second + "'!\r\n";
            continue;
        }
        pairs.emplace_back(name, kv.second);
    }
    if (!errors.empty()) {
        return FakeReply::Ok(errors, "text/plain");  // nothing changes
    }
    for (const auto& p : pairs) {
        m_Tree[p.first].value = p.second;
    }
    m_Updates.push_back(pairs);
    return FakeReply::Ok("OK\r\n", "text/plain");
}

}  // namespace owtest
