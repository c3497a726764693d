// The camera model's relay outputs, answered at the device I/O path (its own
// SetRelayOutputSettings; GetRelayOutputs and SetRelayOutputState in the device namespace, as
// cameras take them there) and at the device path; and the reboot. Every change of an idle or
// logical state moves the contact and is counted.
#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

using namespace cammodel;

std::vector<OnvifCameraModel::Relay> OnvifCameraModel::Relays() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Relays;
}

void OnvifCameraModel::SetRelays(const std::vector<Relay>& relays)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Relays = relays;
}

void OnvifCameraModel::SetRelayServices(bool deviceIo, bool device)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RelayOnIo = deviceIo;
    m_RelayOnDevice = device;
}

int OnvifCameraModel::ContactChanges() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ContactChanges;
}

namespace {

// The relay service of the request's path does not exist, or a failure was asked for there.
bool RelayRefused(bool onIo, bool onDevice, const std::string& path)
{
    return path == OnvifCameraModel::kDeviceIoPath ? !onIo : !onDevice;
}

}  // namespace

FakeReply OnvifCameraModel::RelayGet(const Request& r)
{
    FakeReply failed;
    if (PathFailure(r, failed)) {
        return failed;
    }
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (RelayRefused(m_RelayOnIo, m_RelayOnDevice, r.call.path)) {
            return Fault("ter:ActionNotSupported", "", true);
        }
        for (const Relay& relay : m_Relays) {
            inner += "<tds:RelayOutputs" + Attr("token", relay.token) + "><tt:Properties>" + El("tt:Mode", relay.mode) +
                     El("tt:DelayTime", relay.delay) + El("tt:IdleState", relay.idle) +
                     "</tt:Properties></tds:RelayOutputs>";
        }
    }
    return Reply(kDeviceNs, "tds", "<tds:GetRelayOutputsResponse>" + inner + "</tds:GetRelayOutputsResponse>");
}

FakeReply OnvifCameraModel::RelaySetSettings(const Request& r)
{
    FakeReply failed;
    if (PathFailure(r, failed)) {
        return failed;
    }
    const bool io = r.call.ns == kDeviceIoNs;
    // Device I/O: RelayOutput token="..." with Properties; device: RelayOutputToken and Properties.
    xmlNodePtr out = io ? r.Find("RelayOutput") : nullptr;
    const std::string token = io ? Request::AttrOf(out, "token") : r.Text("RelayOutputToken");
    xmlNodePtr props = r.Find("Properties");
    const std::string mode = r.Text("Mode", props);
    const std::string delay = r.Text("DelayTime", props);
    const std::string idle = r.Text("IdleState", props);
    return Change(r.call.ns, io ? "tmd" : "tds", "SetRelayOutputSettings", [&]() -> FakeReply {
        if (RelayRefused(m_RelayOnIo, m_RelayOnDevice, r.call.path)) {
            return Fault("ter:ActionNotSupported", "", true);
        }
        for (Relay& relay : m_Relays) {
            if (relay.token != token) {
                continue;
            }
            if ((mode != "Monostable" && mode != "Bistable") || (idle != "open" && idle != "closed")) {
                return ArgFault("ter:RelayToken");
            }
            m_ContactChanges += relay.idle != idle ? 1 : 0;
            relay.mode = mode;
            relay.delay = delay;
            relay.idle = idle;
            return FakeReply();
        }
        return ArgFault("ter:RelayToken");
    });
}

FakeReply OnvifCameraModel::RelaySetState(const Request& r)
{
    FakeReply failed;
    if (PathFailure(r, failed)) {
        return failed;
    }
    const std::string token = r.Text("RelayOutputToken");
    const std::string state = r.Text("LogicalState");
    return Change(r.call.ns, "tds", "SetRelayOutputState", [&]() -> FakeReply {
        if (RelayRefused(m_RelayOnIo, m_RelayOnDevice, r.call.path)) {
            return Fault("ter:ActionNotSupported", "", true);
        }
        for (Relay& relay : m_Relays) {
            if (relay.token == token) {
                if (state != "active" && state != "inactive") {
                    return ArgFault("ter:InvalidArgVal");
                }
                m_ContactChanges += relay.state != state ? 1 : 0;
                relay.state = state;
                return FakeReply();
            }
        }
        return ArgFault("ter:RelayToken");
    });
}

FakeReply OnvifCameraModel::SystemReboot(const Request& r)
{
    FakeReply failed;
    if (PathFailure(r, failed)) {
        return failed;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Clock.reboots;
    }
    return OpsReply(r, "tds", El("tds:Message", "Rebooting"));
}

}  // namespace owtest
