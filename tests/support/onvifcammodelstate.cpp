// The camera model's state as tests see and change it, and its stream and snapshot URIs.
#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

// ---- State ----

#define OW_MODEL_GETSET(Type, Getter, Setter, member)          \
    std::vector<Type> OnvifCameraModel::Getter() const         \
    {                                                          \
        std::lock_guard<std::mutex> lock(m_Mutex);             \
        return member;                                         \
    }                                                          \
    void OnvifCameraModel::Setter(const std::vector<Type>& v)  \
    {                                                          \
        std::lock_guard<std::mutex> lock(m_Mutex);             \
        member = v;                                            \
    }

OW_MODEL_GETSET(OnvifModelProfile, Profiles, SetProfiles, m_Profiles)
OW_MODEL_GETSET(OnvifModelEncoder, Encoders, SetEncoders, m_Encoders)
OW_MODEL_GETSET(OnvifModelVideoSource, VideoSources, SetVideoSources, m_Sources)
OW_MODEL_GETSET(OnvifModelSourceConf, SourceConfs, SetSourceConfs, m_SourceConfs)
OW_MODEL_GETSET(std::string, PtzConfs, SetPtzConfs, m_PtzConfs)
OW_MODEL_GETSET(OnvifModelAudioDecoder, AudioDecoders, SetAudioDecoders, m_AudioDecoders)

#undef OW_MODEL_GETSET

OnvifModelProfile OnvifCameraModel::Profile(const std::string& token) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const OnvifModelProfile& p : m_Profiles) {
        if (p.token == token) {
            return p;
        }
    }
    return OnvifModelProfile();
}

OnvifModelEncoder OnvifCameraModel::Encoder(const std::string& token) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const OnvifModelEncoder& e : m_Encoders) {
        if (e.token == token) {
            return e;
        }
    }
    return OnvifModelEncoder();
}

void OnvifCameraModel::SetDeviceInfo(const OnvifModelDeviceInfo& info)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Info = info;
}

void OnvifCameraModel::SetMaxProfiles(int max, bool report)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_MaxProfiles = max;
    m_ReportMaxProfiles = report;
}

void OnvifCameraModel::SetVersion(int major, int minor)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Major = major;
    m_Minor = minor;
}

void OnvifCameraModel::EnforceInstances(bool enforce)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_EnforceInstances = enforce;
}

void OnvifCameraModel::SetCompatibleRule(CompatibleRule rule)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Compatible = std::move(rule);
}

// ---- URIs ----

void OnvifCameraModel::SetStreamHost(const std::string& host, uint16_t port)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_StreamHost = host;
    m_StreamPort = port;
}

void OnvifCameraModel::SetMount(const std::string& profileToken, const std::string& mount)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Mounts[profileToken] = mount;
}

void OnvifCameraModel::SetDefaultMount(const std::string& mount)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DefaultMount = mount;
}

void OnvifCameraModel::SetRtspPort(uint16_t port)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RtspPort = port;
}

std::string OnvifCameraModel::StreamUri(const std::string& profileToken) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return StreamUriLocked(profileToken);
}

std::string OnvifCameraModel::StreamUriLocked(const std::string& profileToken) const
{
    auto it = m_Mounts.find(profileToken);
    const std::string mount = it != m_Mounts.end()   ? it->second
                              : m_DefaultMount.empty() ? "/live/" + profileToken
                                                       : m_DefaultMount;
    return "rtsp://" + m_StreamHost + ":" + std::to_string(m_StreamPort ? m_StreamPort : m_RtspPort) + mount;
}

std::string OnvifCameraModel::SnapshotUri(const std::string& profileToken) const
{
    return "http://127.0.0.1:" + std::to_string(Port()) + "/snapshot/" + profileToken + ".jpg";
}

std::string OnvifCameraModel::XAddr(const char* path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Soap.Port()) + path;
}

}  // namespace owtest
