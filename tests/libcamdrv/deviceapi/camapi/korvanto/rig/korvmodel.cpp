// The own-camera model.
#include "korvmodel.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "fixturesdir.h"
#include "korvmodelcrypto.h"

namespace owtest {

namespace {

const std::string kPrefix = "/korv-api/";

Json::Value ParseJson(const std::string& text, bool* ok = nullptr)
{
    Json::CharReaderBuilder builder;
    Json::Value value;
    std::string errors;
    std::istringstream in(text);
    const bool parsed = Json::parseFromStream(builder, in, &value, &errors);
    if (ok) {
        *ok = parsed;
    }
    return parsed ? value : Json::Value();
}

std::string Compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

}  // namespace

KorvModel::KorvModel(FakeDevice& dev, const std::string& fixture)
{
    if (!fixture.empty()) {
        std::ifstream in(FixturesDir() + "/" + fixture, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        bool ok = false;
        m_State = ParseJson(text.str(), &ok);
        if (!ok || !m_State.isObject()) {
            throw std::runtime_error("bad own-camera fixture " + fixture);
        }
    }
    dev.OnPrefix("GET", kPrefix).Handle([this](const FakeRequest& r) { return OnGet(r); });
    dev.OnPrefix("PUT", kPrefix).Handle([this](const FakeRequest& r) { return OnPut(r); });
}

std::string KorvModel::Resource(const FakeRequest& req, bool withQuery)
{
    std::string res = req.path.substr(kPrefix.size());
    if (withQuery && !req.queryString.empty()) {
        res += "?" + req.queryString;
    }
    return res;
}

Json::Value KorvModel::State(const std::string& resource) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_State.isMember(resource) ? m_State[resource] : Json::Value();
}

void KorvModel::SetState(const std::string& resource, const Json::Value& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_State[resource] = value;
}

void KorvModel::SetText(const std::string& resource, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Texts[resource] = text;
}

void KorvModel::SetPutReply(const std::string& resource, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PutReplies[resource] = text;
}

void KorvModel::SetStatus(const std::string& resource, int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Status[resource] = status;
}

void KorvModel::SetPutStatus(const std::string& resource, int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PutStatus[resource] = status;
}

std::vector<std::pair<std::string, std::string>> KorvModel::Puts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Puts;
}

void KorvModel::Merge(Json::Value& into, const Json::Value& from)
{
    if (!into.isObject() || !from.isObject()) {
        into = from;
        return;
    }
    for (const std::string& name : from.getMemberNames()) {
        Merge(into[name], from[name]);
    }
}

const std::vector<std::string>& KorvModel::FirmwareThresholds()
{
    static const std::vector<std::string> thresholds{"1.0.4-0173", "1.1.0-0220", "1.1.0-0305", "1.1.0-0334"};
    return thresholds;
}

KorvModel::FirmwareSides KorvModel::AroundThreshold(const std::string& threshold)
{
    const size_t dash = threshold.find('-');
    if (dash == std::string::npos) {
        throw std::runtime_error("not a firmware version: " + threshold);
    }
    const std::string build = threshold.substr(dash + 1);
    std::string below = std::to_string(std::stoi(build) - 1);
    below.insert(0, build.size() > below.size() ? build.size() - below.size() : 0, '0');
    return {threshold.substr(0, dash + 1) + below, threshold};
}

void KorvModel::SetActivation(bool activated, const std::string& lineEnd)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_HasActivation = true;
    m_Activated = activated;
    m_ActivateLineEnd = lineEnd;
}

bool KorvModel::Activated() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Activated;
}

Json::Value KorvModel::Decrypted(const std::string& resource) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = m_Decrypted.find(resource);
    return it == m_Decrypted.end() ? Json::Value() : it->second;
}

FakeReply KorvModel::OnGet(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    FakeReply sd;
    if (OnSdGet(Resource(req, false), sd)) {
        return sd;
    }
    if (m_HasActivation && Resource(req, false) == "activate") {
        return FakeReply::Ok((m_Activated ? "true" : "false") + m_ActivateLineEnd, "text/plain");
    }
    for (const std::string& res : {Resource(req, true), Resource(req, false)}) {
        auto st = m_Status.find(res);
        if (st != m_Status.end()) {
            return FakeReply::Status(st->second);
        }
        auto text = m_Texts.find(res);
        if (text != m_Texts.end()) {
            return FakeReply::Ok(text->second, "text/plain");
        }
        if (m_State.isMember(res)) {
            return FakeReply::Ok(Compact(m_State[res]), "application/json");
        }
    }
    return FakeReply::Status(404, "Not Found");
}

FakeReply KorvModel::OnPut(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string res = Resource(req, false);
    m_Puts.emplace_back(res, req.body);
    for (const auto* table : {&m_Status, &m_PutStatus}) {
        auto st = table->find(res);
        if (st != table->end()) {
            return FakeReply::Status(st->second);
        }
    }
    if (m_HasActivation && res == "activate") {
        m_Activated = m_Activated || req.body.rfind("true", 0) == 0;
    }
    bool ok = false;
    Json::Value body = ParseJson(req.body, &ok);
    if (ok && body.isObject() && body["_CIPHER"].isString() && !m_PrivateKeyPem.empty()) {
        Json::Value plain = ParseJson(DecryptCipher(m_PrivateKeyPem, body["_CIPHER"].asString()));
        m_Decrypted[res] = plain;
    }
    if (ok && body.isObject()) {
        Merge(m_State[res], body);
    }
    auto reply = m_PutReplies.find(res);
    FakeReply out = FakeReply::Ok(reply != m_PutReplies.end() ? reply->second : "OK", "text/plain");
    out.closeAfter = true;  // as the camera does: the raw-socket PUTs read to the end
    return out;
}

}  // namespace owtest
