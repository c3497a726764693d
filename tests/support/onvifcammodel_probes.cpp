// What the camera model adds for the capability probes: their registration and paths, the
// input and output counts, the device I/O digital inputs, the failures after a carried-out
// call, and the snapshot of what a report may change.
#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

using namespace cammodel;

const char* const OnvifCameraModel::kEventPath = "/onvif/event_service";

bool OnvifCameraModel::ProbeState::operator==(const ProbeState& o) const
{
    auto sameProfiles = [](const std::vector<OnvifModelProfile>& a, const std::vector<OnvifModelProfile>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            const OnvifModelProfile& x = a[i];
            const OnvifModelProfile& y = b[i];
            if (x.token != y.token || x.name != y.name || x.fixed != y.fixed || x.videoSource != y.videoSource ||
                x.videoEncoder != y.videoEncoder || x.audioSource != y.audioSource || x.audioEncoder != y.audioEncoder ||
                x.ptz != y.ptz || x.audioDecoder != y.audioDecoder) {
                return false;
            }
        }
        return true;
    };
    auto sameEncoders = [](const std::vector<OnvifModelEncoder>& a, const std::vector<OnvifModelEncoder>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            const OnvifModelEncoder& x = a[i];
            const OnvifModelEncoder& y = b[i];
            if (x.token != y.token || x.name != y.name || x.encoding != y.encoding ||
                x.resolution.width != y.resolution.width || x.resolution.height != y.resolution.height ||
                x.quality != y.quality || x.frameRate != y.frameRate || x.bitrate != y.bitrate || x.gov != y.gov ||
                x.profile != y.profile) {
                return false;
            }
        }
        return true;
    };
    auto sameServers = [](const std::vector<NtpServer>& a, const std::vector<NtpServer>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].type != b[i].type || a[i].address != b[i].address) {
                return false;
            }
        }
        return true;
    };
    const bool sameNtp = clock.fromDhcp == o.clock.fromDhcp && sameServers(clock.dhcp, o.clock.dhcp) &&
                         (clock.fromDhcp || sameServers(clock.manual, o.clock.manual));
    auto sameRelays = [](const std::vector<Relay>& a, const std::vector<Relay>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].token != b[i].token || a[i].mode != b[i].mode || a[i].delay != b[i].delay ||
                a[i].idle != b[i].idle || a[i].state != b[i].state) {
                return false;
            }
        }
        return true;
    };
    return sameNtp && subscriptions == o.subscriptions && sameProfiles(profiles, o.profiles) &&
           sameEncoders(encoders, o.encoders) && sameRelays(relays, o.relays) && contactChanges == o.contactChanges;
}

OnvifCameraModel::ProbeState OnvifCameraModel::Snapshot() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ProbeState s;
    s.clock = m_Clock;
    s.relays = m_Relays;
    s.contactChanges = m_ContactChanges;
    s.subscriptions = m_Subscriptions;
    s.profiles = m_Profiles;
    s.encoders = m_Encoders;
    return s;
}

void OnvifCameraModel::RegisterProbes()
{
    Register(kDeviceIoNs, {{"GetDigitalInputs", &OnvifCameraModel::IoGetDigitalInputs}});
    Register(kEventNs, {{"GetEventProperties", &OnvifCameraModel::EvGetEventProperties},
                        {"CreatePullPointSubscription", &OnvifCameraModel::EvCreatePullPointSubscription}});
    Register(kWsntNs, {{"Unsubscribe", &OnvifCameraModel::EvUnsubscribe}});
}

void OnvifCameraModel::ServeProbes()
{
    // Served whether or not the camera lists its event service, so that a test may turn the
    // events on after Serve.
    m_Soap.Serve(kEventPath);
    for (int i = 1; i <= 16; ++i) {
        m_Soap.Serve("/onvif/pullpoint/" + std::to_string(i));
    }
}

std::string OnvifCameraModel::ProbeServicesXml() const
{
    if (!m_Events) {
        return "";
    }
    return "<tds:Service>" + El("tds:Namespace", kEventNs) + El("tds:XAddr", XAddr(kEventPath)) + "<tds:Version>" +
           El("tt:Major", m_Major) + El("tt:Minor", m_Minor) + "</tds:Version></tds:Service>";
}

std::string OnvifCameraModel::ProbeCapsXml() const
{
    return m_Events ? "<tt:Events>" + El("tt:XAddr", XAddr(kEventPath)) +
                          "<tt:WSSubscriptionPolicySupport>false</tt:WSSubscriptionPolicySupport>"
                          "<tt:WSPullPointSupport>true</tt:WSPullPointSupport></tt:Events>"
                    : "";
}

int OnvifCameraModel::ProbeRelayCount() const
{
    return m_RelayCount > 0 ? m_RelayCount : static_cast<int>(m_Relays.size());
}

std::string OnvifCameraModel::ProbeIoXml() const
{
    return "<tt:IO>" + El("tt:InputConnectors", m_Inputs) + El("tt:RelayOutputs", ProbeRelayCount()) + "</tt:IO>";
}

void OnvifCameraModel::SetIoCounts(int inputs, int relays, int audioOutputs)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Inputs = inputs;
    m_RelayCount = relays;
    m_AudioOutputs = audioOutputs;
}

void OnvifCameraModel::SetDigitalInputs(const std::vector<std::string>& tokens)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DigitalInputs = tokens;
}

FakeReply OnvifCameraModel::IoGetDigitalInputs(const Request&)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const std::string& token : m_DigitalInputs) {
            inner += "<tmd:DigitalInputs" + Attr("token", token) + " IdleState=\"open\"/>";
        }
    }
    return Reply(kDeviceIoNs, "tmd", "<tmd:GetDigitalInputsResponse>" + inner + "</tmd:GetDigitalInputsResponse>");
}

void OnvifCameraModel::FailAfter(const std::string& op, const FakeReply& reply, int nth, int times)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FailAfter[op] = NewFailure(reply, nth, times);
}

bool OnvifCameraModel::TakeFailAfter(const std::string& op, FakeReply& reply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto f = m_FailAfter.find(op);
    return f != m_FailAfter.end() && FailureDue(f->second, reply);
}

}  // namespace owtest
