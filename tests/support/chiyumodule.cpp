#include "chiyumodule.h"

#include <regex>

#include "fixturefile.h"

namespace owtest {

namespace {

std::string ChiyuFieldPattern(const std::string& field, bool quoted)
{
    return "(document\\.FORM_IOPORT\\." + std::regex_replace(field, std::regex("[\\[\\]]"), "\\$&") +
           "\\.value = " + (quoted ? "\"" : "") + ")([^\";]*)";
}

// The value of a form field on the page; "" when the page has no such line.
std::string ChiyuField(const std::string& page, const std::string& field, bool quoted)
{
    std::smatch m;
    return std::regex_search(page, m, std::regex(ChiyuFieldPattern(field, quoted))) ? m[2].str() : "";
}

void ChiyuSetField(std::string& page, const std::string& field, bool quoted, const std::string& value)
{
    std::smatch m;
    if (std::regex_search(page, m, std::regex(ChiyuFieldPattern(field, quoted)))) {
        page.replace(static_cast<size_t>(m.position(2)), static_cast<size_t>(m.length(2)), value);
    }
}

}  // namespace

ChiyuModule::ChiyuModule(FakeDevice& dev, int ports, const std::string& firmware, const std::string& user,
                         const std::string& password)
    : m_Ports(ports),
      m_blOutNormal(firmware == "1.17.20"),
      m_StatusTemplate(ReadFixture("chiyu/iostatus_" + std::to_string(ports) + "x" + std::to_string(ports) + ".htm")),
      m_PortPage(ReadFixture("chiyu/io_port_" + std::to_string(ports) + "_fw" + firmware + ".htm")),
      m_Inputs(static_cast<size_t>(ports), false),
      m_Relays(static_cast<size_t>(ports), false)
{
    const FakeAuth auth = FakeAuth::Basic(user, password);
    const std::string status = ReadFixture("chiyu/Status_fw" + firmware + ".htm");
    dev.On("GET", "/Status.htm").Auth(auth).Reply(FakeReply::Ok(status, "text/html"));
    dev.On("GET", "/iostatus.htm").Auth(auth).Handle([this](const FakeRequest&) {
        return FakeReply::Ok(StatusPage(), "text/html");
    });
    dev.On("GET", "/io_port.htm").Auth(auth).Handle([this](const FakeRequest&) {
        return FakeReply::Ok(PortPage(), "text/html");
    });
    dev.On("GET", "/man.cgi").Auth(auth).Handle([this](const FakeRequest& r) { return OnApply(r); });
    dev.OnRegex("GET", "/(set|clear)_relay_[0-9]+\\.php").Auth(auth).Handle([this](const FakeRequest& r) {
        std::smatch m;
        std::regex_match(r.path, m, std::regex("/(set|clear)_relay_([0-9]+)\\.php"));
        const int n = std::stoi(m[2].str());
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (n < 1 || n > m_Ports) {
            return FakeReply::Status(404);
        }
        m_Relays[static_cast<size_t>(n - 1)] = m[1].str() == "set";
        return FakeReply::Ok("<html><body>OK</body></html>", "text/html");
    });
}

FakeReply ChiyuModule::OnApply(const FakeRequest& r)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Applies.push_back(r.queryString);
    if (r.Query("type") != "ioport_apply" || r.Query("B_apply") != "APPLY") {
        return FakeReply::Status(302).Header("Location", "/fail.htm");
    }
    // The unnumbered fields come once per input, in port order.
    std::vector<std::string> latchIn, dout, latch1;
    for (const auto& kv : r.queryList) {
        if (kv.first == "latch_in") {
            latchIn.push_back(kv.second);
        } else if (kv.first == "dout") {
            dout.push_back(kv.second);
        } else if (kv.first == "latch1") {
            latch1.push_back(kv.second);
        }
    }
    for (int i = 0; i < m_Ports; ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string idx = "[" + std::to_string(i) + "]";
        if (r.query.count("in" + n + "_normal")) {
            ChiyuSetField(m_PortPage, "in" + n + "_normal", true, r.Query("in" + n + "_normal"));
        }
        if (m_blOutNormal && r.query.count("out" + n + "_normal")) {
            ChiyuSetField(m_PortPage, "out" + n + "_normal", true, r.Query("out" + n + "_normal"));
        }
        const size_t at = static_cast<size_t>(i);
        if (at < latchIn.size()) {
            ChiyuSetField(m_PortPage, "latch_in" + idx, false, latchIn[at]);
        }
        if (at < dout.size()) {
            ChiyuSetField(m_PortPage, "dout" + idx, false, dout[at]);
        }
        if (at < latch1.size()) {
            ChiyuSetField(m_PortPage, "latch1" + idx, false, latch1[at]);
        }
    }
    return FakeReply::Status(302).Header("Location", "/io_port.htm");
}

std::string ChiyuModule::StatusPageLocked() const
{
    std::string page = m_StatusTemplate;
    for (int i = 0; i < m_Ports; ++i) {
        const std::string n = std::to_string(i + 1);
        const char* in = m_Inputs[static_cast<size_t>(i)] ? "SHORT" : "OPEN";
        const char* out = m_Relays[static_cast<size_t>(i)] ? "SHORT" : "OPEN";
        page = std::regex_replace(page, std::regex("(IN " + n + " :)[A-Z]+<"), std::string("$1") + in + "<");
        page = std::regex_replace(page, std::regex("(OUT " + n + " :<[^>]*>)[A-Z]+<"), std::string("$1") + out + "<");
    }
    return page;
}

void ChiyuModule::SetInput(int index, bool shorted)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Inputs.at(static_cast<size_t>(index)) = shorted;
}

bool ChiyuModule::Relay(int index) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Relays.at(static_cast<size_t>(index));
}

std::string ChiyuModule::InNormal(int index) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return ChiyuField(m_PortPage, "in" + std::to_string(index + 1) + "_normal", true);
}

std::string ChiyuModule::OutNormal(int index) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return ChiyuField(m_PortPage, "out" + std::to_string(index + 1) + "_normal", true);
}

void ChiyuModule::SetInNormal(int index, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ChiyuSetField(m_PortPage, "in" + std::to_string(index + 1) + "_normal", true, value);
}

std::string ChiyuModule::StatusPage() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return StatusPageLocked();
}

std::string ChiyuModule::PortPage() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PortPage;
}

std::vector<std::string> ChiyuModule::Applies() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Applies;
}

}  // namespace owtest
