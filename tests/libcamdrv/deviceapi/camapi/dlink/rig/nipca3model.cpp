// The NIPCA generation 3 camera model.
#include "nipca3model.h"

#include <sstream>

#include "fixturefile.h"
#include "utils/dputils.h"

namespace owtest {

namespace {

const char* const kNipca3Selectors[] = {"profileid", "sid", "ts", "action", "group"};

bool Nipca3IsSelector(const std::string& name)
{
    for (const char* s : kNipca3Selectors) {
        if (name == s) {
            return true;
        }
    }
    return false;
}

std::string Nipca3Upper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

std::string Nipca3ReadFixture(const std::string& name)
{
    return ReadFixture(name);
}

}  // namespace

Nipca3Model::Nipca3Model(FakeDevice& dev, const std::string& fixture)
{
    std::istringstream in(Nipca3ReadFixture(fixture));
    std::string line;
    std::string section;
    std::map<std::string, std::string> login;
    std::map<std::string, std::string> basic;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            if (section[0] != '@') {
                m_Pages[section];
            }
            continue;
        }
        const size_t eq = line.find('=');
        const std::string key = line.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        if (section == "@login") {
            login[key] = value;
        } else if (section == "@basic") {
            basic[key] = value;
        } else {
            m_Pages[section].push_back({key, value});
        }
    }
    if (!login.empty()) {
        m_blChallenge = true;
        m_User = login["user"];
        m_Password = login["password"];
        m_PublicKey = login["publickey"];
        m_Challenge = login["challenge"];
        m_Cookie = login["cookie"];
    }
    if (!basic.empty()) {
        dev.SetAuth(FakeAuth::Basic(basic["user"], basic["password"]));
    }
    dev.OnPrefix("GET", "/").Handle([this](const FakeRequest& req) { return Serve(req); });
}

std::string Nipca3Model::Hmac(const std::string& key, const std::string& data)
{
    return Nipca3Upper(GetHMacstr(key, data));
}

std::map<std::string, Nipca3Model::Page> Nipca3Model::Pages() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Pages;
}

std::string Nipca3Model::Value(const std::string& page, const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Pages.find(page);
    if (it != m_Pages.end()) {
        for (const auto& kv : it->second) {
            if (kv.first == key) {
                return kv.second;
            }
        }
    }
    return "";
}

void Nipca3Model::SetValue(const std::string& page, const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Page& p = m_Pages[page];
    for (auto& kv : p) {
        if (kv.first == key) {
            kv.second = value;
            return;
        }
    }
    p.push_back({key, value});
}

void Nipca3Model::RemovePage(const std::string& page)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Pages.erase(page);
}

void Nipca3Model::FailPage(const std::string& page, int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Failing[page] = status;
}

void Nipca3Model::KeepKey(const std::string& page, const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Kept[page].push_back(key);
}

void Nipca3Model::ExpireLogin()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_blLoggedIn = false;
}

void Nipca3Model::RefuseSigned(bool blOn)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_blRefuseSigned = blOn;
}

int Nipca3Model::Logins() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Logins;
}

int Nipca3Model::Refusals() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Refusals;
}

std::vector<std::string> Nipca3Model::Sets() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Sets;
}

std::vector<std::string> Nipca3Model::Calls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Calls;
}

std::string Nipca3Model::ExpectedSid(const std::string& ts, const std::string& path) const
{
    return Hmac(m_PrivateKey, ts + path);
}

FakeReply Nipca3Model::Login(const FakeRequest& req)
{
    if (!m_blChallenge) {
        return FakeReply::Status(404, "Not Found");
    }
    const std::string act = req.Query("act");
    if (act == "request" && req.Query("username") == m_User) {
        return FakeReply::Ok("LoginResult=OK\nChallenge=" + m_Challenge + "\nCookie=" + m_Cookie +
                             "\nPublicKey=" + m_PublicKey + "\n");
    }
    if (act == "login") {
        const std::string key = Hmac(m_PublicKey + m_Password, m_Challenge);
        if (req.Query("username") == m_User && req.Query("loginpassword") == Hmac(key, m_Challenge) &&
            req.Cookie("uid") == m_Cookie) {
            m_PrivateKey = key;
            m_blLoggedIn = true;
            ++m_Logins;
            return FakeReply::Ok("success\n");
        }
        return FakeReply::Ok("fail\n");
    }
    return FakeReply::Ok("LoginResult=FAIL\n");
}

bool Nipca3Model::SignatureHolds(const FakeRequest& req, const std::string& path)
{
    const std::string ts = req.Query("ts");
    return m_blLoggedIn && !m_blRefuseSigned && req.Cookie("uid") == m_Cookie && !ts.empty() &&
           req.Query("sid") == ExpectedSid(ts, path);
}

std::string Nipca3Model::PageText(const Page& page, const std::string& groups) const
{
    std::string text;
    for (const auto& kv : page) {
        bool blShown = groups.empty();
        size_t start = 0;
        while (!blShown && start <= groups.size()) {
            const size_t comma = groups.find(',', start);
            const std::string g = groups.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            blShown = !g.empty() && kv.first.compare(0, g.size(), g) == 0;
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
        if (blShown) {
            text += kv.first + "=" + kv.second + "\n";
        }
    }
    return text;
}

FakeReply Nipca3Model::Serve(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string path = req.path;
    while (path.size() > 1 && path[0] == '/' && path[1] == '/') {
        path.erase(0, 1);
    }
    if (path == "/common/authentication.cgi") {
        return Login(req);
    }
    if (path == "/image/jpeg.cgi" && (!m_blChallenge || SignatureHolds(req, path))) {
        return FakeReply::Ok(m_Snapshot, "image/jpeg");
    }
    if (m_blChallenge && !SignatureHolds(req, path)) {
        ++m_Refusals;
        return FakeReply::Ok("unauthorized\n");
    }
    std::string id = path;
    std::string call = path;
    std::vector<std::pair<std::string, std::string>> writes;
    std::string sep = "?";
    for (const auto& kv : req.queryList) {
        if (kv.first == "sid" || kv.first == "ts") {
            continue;
        }
        call += sep + kv.first + (kv.second.empty() && req.queryString.find(kv.first + "=") == std::string::npos
                                      ? ""
                                      : "=" + kv.second);
        sep = "&";
        if (kv.first == "profileid") {
            id += "?profileid=" + kv.second;
        } else if (!Nipca3IsSelector(kv.first) && req.queryString.find(kv.first + "=") != std::string::npos) {
            writes.push_back(kv);
        }
    }
    m_Calls.push_back(call);
    const auto failing = m_Failing.find(id);
    if (failing != m_Failing.end()) {
        return FakeReply::Status(failing->second);
    }
    auto page = m_Pages.find(id);
    if (page == m_Pages.end()) {
        return FakeReply::Status(404, "Not Found");
    }
    if (!writes.empty() || req.Query("action") == "update") {
        m_Sets.push_back(call);
        const std::vector<std::string>& kept = m_Kept[id];
        for (const auto& w : writes) {
            bool blKept = false;
            for (const std::string& k : kept) {
                blKept = blKept || k == w.first;
            }
            if (blKept) {
                continue;
            }
            bool blFound = false;
            for (auto& kv : page->second) {
                if (kv.first == w.first) {
                    kv.second = w.second;
                    blFound = true;
                }
            }
            if (!blFound) {
                page->second.push_back(w);
            }
        }
    }
    return FakeReply::Ok(PageText(page->second, req.Query("action") == "list" ? req.Query("group") : ""));
}

}  // namespace owtest
