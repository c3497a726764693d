// The camera model's device service (tds): service list, capabilities, device information and
// network protocols; and what it answers of the device I/O service (tmd: the video sources) and
// the PTZ service (tptz: the configurations). Every address is the model's own on 127.0.0.1.
#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

using namespace cammodel;

void OnvifCameraModel::RegisterDevice()
{
    Register(kDeviceNs, {
                            {"GetServices", &OnvifCameraModel::GetServices},
                            {"GetCapabilities", &OnvifCameraModel::GetCapabilities},
                            {"GetDeviceInformation", &OnvifCameraModel::GetDeviceInformation},
                            {"GetNetworkProtocols", &OnvifCameraModel::GetNetworkProtocols},
                        });
    Register(kDeviceIoNs, {{"GetVideoSources", &OnvifCameraModel::IoGetVideoSources}});
    Register(kPtzNs, {{"GetConfigurations", &OnvifCameraModel::PtzGetConfigurations}});
}

FakeReply OnvifCameraModel::GetServices(const Request&)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto service = [&](const char* ns, const char* path) {
            inner += "<tds:Service>" + El("tds:Namespace", ns) + El("tds:XAddr", XAddr(path)) + "<tds:Version>" +
                     El("tt:Major", m_Major) + El("tt:Minor", m_Minor) + "</tds:Version></tds:Service>";
        };
        service(kDeviceNs, kDevicePath);
        service(kDeviceIoNs, kDeviceIoPath);
        if (!m_PtzConfs.empty()) {
            service(kPtzNs, kPtzPath);
        }
        if (m_Forms != OnvifMediaForms::Media2) {
            service(kMediaNs, kMediaPath);
        }
        if (m_Forms != OnvifMediaForms::Media1) {
            service(kMedia2Ns, kMedia2Path);
        }
        inner += ProbeServicesXml();
    }
    return Reply(kDeviceNs, "tds", "<tds:GetServicesResponse>" + inner + "</tds:GetServicesResponse>");
}

FakeReply OnvifCameraModel::GetCapabilities(const Request&)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        inner = "<tt:Device>" + El("tt:XAddr", XAddr(kDevicePath)) +
                "<tt:System><tt:DiscoveryResolve>true</tt:DiscoveryResolve><tt:DiscoveryBye>true</tt:DiscoveryBye>"
                "<tt:RemoteDiscovery>false</tt:RemoteDiscovery><tt:SystemBackup>false</tt:SystemBackup>"
                "<tt:SystemLogging>false</tt:SystemLogging><tt:FirmwareUpgrade>true</tt:FirmwareUpgrade>"
                "<tt:SupportedVersions>" +
                El("tt:Major", m_Major) + El("tt:Minor", m_Minor) + "</tt:SupportedVersions></tt:System>" + ProbeIoXml() +
                "</tt:Device>";
        // Media 2 is not a capability: it is found through the service list only.
        if (m_Forms != OnvifMediaForms::Media2) {
            inner += "<tt:Media>" + El("tt:XAddr", XAddr(kMediaPath)) +
                     "<tt:StreamingCapabilities><tt:RTPMulticast>false</tt:RTPMulticast><tt:RTP_TCP>true</tt:RTP_TCP>"
                     "<tt:RTP_RTSP_TCP>true</tt:RTP_RTSP_TCP></tt:StreamingCapabilities>";
            if (m_ReportMaxProfiles) {
                inner += "<tt:Extension><tt:ProfileCapabilities>" + El("tt:MaximumNumberOfProfiles", m_MaxProfiles) +
                         "</tt:ProfileCapabilities></tt:Extension>";
            }
            inner += "</tt:Media>";
        }
        if (!m_PtzConfs.empty()) {
            inner += "<tt:PTZ>" + El("tt:XAddr", XAddr(kPtzPath)) + "</tt:PTZ>";
        }
        inner += ProbeCapsXml();
        inner += "<tt:Extension><tt:DeviceIO>" + El("tt:XAddr", XAddr(kDeviceIoPath)) +
                 El("tt:VideoSources", static_cast<int>(m_Sources.size())) +
                 "<tt:VideoOutputs>0</tt:VideoOutputs><tt:AudioSources>0</tt:AudioSources>" +
                 El("tt:AudioOutputs", m_AudioOutputs) + El("tt:RelayOutputs", ProbeRelayCount()) + "</tt:DeviceIO></tt:Extension>";
    }
    return Reply(kDeviceNs, "tds",
                 "<tds:GetCapabilitiesResponse><tds:Capabilities>" + inner + "</tds:Capabilities></tds:GetCapabilitiesResponse>");
}

FakeReply OnvifCameraModel::GetDeviceInformation(const Request&)
{
    OnvifModelDeviceInfo info;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        info = m_Info;
    }
    return Reply(kDeviceNs, "tds",
                 "<tds:GetDeviceInformationResponse>" + El("tds:Manufacturer", info.manufacturer) +
                     El("tds:Model", info.model) + El("tds:FirmwareVersion", info.firmware) +
                     El("tds:SerialNumber", info.serial) + El("tds:HardwareId", info.hardwareId) +
                     "</tds:GetDeviceInformationResponse>");
}

FakeReply OnvifCameraModel::GetNetworkProtocols(const Request&)
{
    uint16_t rtsp;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        rtsp = m_RtspPort;
    }
    auto protocol = [](const char* name, bool enabled, int port) {
        return "<tds:NetworkProtocols>" + El("tt:Name", name) + El("tt:Enabled", Bool(enabled)) + El("tt:Port", port) +
               "</tds:NetworkProtocols>";
    };
    return Reply(kDeviceNs, "tds",
                 "<tds:GetNetworkProtocolsResponse>" + protocol("HTTP", true, Port()) + protocol("HTTPS", false, 443) +
                     protocol("RTSP", true, rtsp) + "</tds:GetNetworkProtocolsResponse>");
}

FakeReply OnvifCameraModel::IoGetVideoSources(const Request&)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const OnvifModelVideoSource& s : m_Sources) {
            inner += El("tmd:Token", s.token);
        }
    }
    return Reply(kDeviceIoNs, "tmd", "<tmd:GetVideoSourcesResponse>" + inner + "</tmd:GetVideoSourcesResponse>");
}

FakeReply OnvifCameraModel::PtzGetConfigurations(const Request&)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const std::string& token : m_PtzConfs) {
            inner += "<tptz:PTZConfiguration" + Attr("token", token) + ">" + El("tt:Name", token) +
                     El("tt:UseCount", UseCount(&OnvifModelProfile::ptz, token)) + El("tt:NodeToken", "PTZNode_1") +
                     "</tptz:PTZConfiguration>";
        }
    }
    return Reply(kPtzNs, "tptz", "<tptz:GetConfigurationsResponse>" + inner + "</tptz:GetConfigurationsResponse>");
}

}  // namespace owtest
