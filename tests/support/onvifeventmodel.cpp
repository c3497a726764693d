#include "onvifeventmodel.h"

#include <ctime>

#include "owclock.h"
#include "soapfixture.h"

namespace owtest {

namespace {

const char* kEnvOpen =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
    "xmlns:wsa5=\"http://www.w3.org/2005/08/addressing\" xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\" "
    "xmlns:tev=\"http://www.onvif.org/ver10/events/wsdl\" xmlns:tt=\"http://www.onvif.org/ver10/schema\" "
    "xmlns:tns1=\"http://www.onvif.org/ver10/topics\">\n<env:Body>\n";
const char* kEnvClose = "</env:Body>\n</env:Envelope>\n";

std::string Between(const std::string& text, const std::string& open, const std::string& close)
{
    const size_t a = text.find(open);
    if (a == std::string::npos) {
        return "";
    }
    const size_t start = text.find('>', a) + 1;
    const size_t end = text.find(close, start);
    return end == std::string::npos ? "" : text.substr(start, end - start);
}

std::string ItemsXml(const OnvifEventModel::Items& items)
{
    std::string out;
    for (const auto& item : items) {
        out += "<tt:SimpleItem Name=\"" + item.first + "\" Value=\"" + item.second + "\"/>";
    }
    return out;
}

}  // namespace

OnvifEventModel::OnvifEventModel(SoapDevice& cam, const std::string& eventPath, const std::string& pullPath)
    : m_Cam(cam), m_PullPath(pullPath)
{
    m_Cam.Serve(eventPath);
    m_Cam.Serve(pullPath);
    m_Cam.Handle("CreatePullPointSubscription", [this](const SoapCall& call) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const int64_t now = OWClock::NowSec();
        m_AskedTerm.push_back(Between(call.body, "InitialTerminationTime", "</"));
        ++m_Created;
        ++m_SubId;
        m_ExpireSec = now + m_TermSec;
        std::string ref;
        if (!m_Addressless) {
            ref = "<wsa5:Address>http://127.0.0.1:" + std::to_string(m_Cam.Port()) + m_PullPath + "?sub=" +
                  std::to_string(m_SubId) + "</wsa5:Address>";
        }
        return Reply("<tev:CreatePullPointSubscriptionResponse><tev:SubscriptionReference>" + ref +
                     "</tev:SubscriptionReference><wsnt:CurrentTime>" + TimeText(now) +
                     "</wsnt:CurrentTime><wsnt:TerminationTime>" + TimeText(m_ExpireSec) +
                     "</wsnt:TerminationTime></tev:CreatePullPointSubscriptionResponse>");
    });
    m_Cam.Handle("PullMessages", [this](const SoapCall&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Pulls;
        if (m_Refuse > 0 || !Live()) {
            m_Refuse = m_Refuse > 0 ? m_Refuse - 1 : 0;
            ++m_Refused;
            return Fault();
        }
        ++m_Served;
        std::string notes;
        if (m_Next < m_Batches.size()) {
            for (const std::string& n : m_Batches[m_Next]) {
                notes += n;
            }
            ++m_Next;
        }
        const int64_t now = OWClock::NowSec();
        return Reply("<tev:PullMessagesResponse><tev:CurrentTime>" + TimeText(now) +
                     "</tev:CurrentTime><tev:TerminationTime>" + TimeText(m_ExpireSec) + "</tev:TerminationTime>" +
                     notes + "</tev:PullMessagesResponse>");
    });
    m_Cam.Handle("Renew", [this](const SoapCall&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!Live() || m_RefuseRenew) {
            return Fault();
        }
        ++m_Renewed;
        const int64_t now = OWClock::NowSec();
        m_ExpireSec = now + m_TermSec;
        return Reply("<wsnt:RenewResponse><wsnt:TerminationTime>" + TimeText(m_ExpireSec) +
                     "</wsnt:TerminationTime><wsnt:CurrentTime>" + TimeText(now) +
                     "</wsnt:CurrentTime></wsnt:RenewResponse>");
    });
    m_Cam.Handle("Unsubscribe", [this](const SoapCall&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Unsubscribed;
        m_ExpireSec = -1;
        return Reply("<wsnt:UnsubscribeResponse/>");
    });
}

bool OnvifEventModel::Live() const { return m_ExpireSec >= 0 && OWClock::NowSec() < m_ExpireSec; }

FakeReply OnvifEventModel::Reply(const std::string& bodyInner, int status) const
{
    FakeReply reply = FakeReply::Ok(ReformSoap(kEnvOpen + bodyInner + "\n" + kEnvClose, m_Form), SoapDevice::ContentType());
    reply.status = status;
    return reply;
}

FakeReply OnvifEventModel::Fault() const
{
    FakeReply reply = FakeReply::Ok(LoadOnvifFixture("fault-InvalidArgVal.xml", m_Form), SoapDevice::ContentType());
    reply.status = 400;
    return reply;
}

void OnvifEventModel::SetTermSec(int sec)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_TermSec = sec;
}

void OnvifEventModel::SetAddressless(bool addressless)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Addressless = addressless;
}

void OnvifEventModel::SetForm(SoapForm form)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Form = form;
}

void OnvifEventModel::Script(const std::vector<std::vector<std::string>>& batches)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Batches = batches;
    m_Next = 0;
}

void OnvifEventModel::RefusePulls(int n)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Refuse = n;
}

void OnvifEventModel::RefuseRenewals(bool refuse)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RefuseRenew = refuse;
}

int OnvifEventModel::Created() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Created;
}

int OnvifEventModel::Renewed() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Renewed;
}

int OnvifEventModel::Unsubscribed() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Unsubscribed;
}

int OnvifEventModel::Pulls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Pulls;
}

int OnvifEventModel::RefusedPulls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Refused;
}

int OnvifEventModel::Served() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Served;
}

std::vector<std::string> OnvifEventModel::AskedTermTimes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_AskedTerm;
}

std::string OnvifEventModel::Notification(const std::string& topic, const std::string& operation,
                                          const Items& source, const Items& data)
{
    return "<wsnt:NotificationMessage><wsnt:Topic Dialect=\"http://www.onvif.org/ver10/tev/topicExpression/"
           "ConcreteSet\">" +
           topic + "</wsnt:Topic><wsnt:Message><tt:Message UtcTime=\"2026-12-17T06:00:01Z\"" +
           (operation.empty() ? std::string() : " PropertyOperation=\"" + operation + "\"") + "><tt:Source>" +
           ItemsXml(source) + "</tt:Source><tt:Data>" + ItemsXml(data) +
           "</tt:Data></tt:Message></wsnt:Message></wsnt:NotificationMessage>";
}

std::string OnvifEventModel::TimeText(int64_t sec)
{
    const time_t t = static_cast<time_t>(sec);
    struct tm tmv;
    gmtime_r(&t, &tmv);
    char text[32];
    strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &tmv);
    return text;
}

}  // namespace owtest
