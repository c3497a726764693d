// The ONVIF driver against the stateful camera model: the model on loopback (Media 1, Media 2
// or both; WS-Security tokens or HTTP Digest), a fake clock, and the driver bound to the model
// through the capability's service entries.
//
//   OnvifRig rig(OnvifMediaForms::Both, Auth::Digest);
//   EXPECT_EQ(0, rig.api->TestConn());
//   EXPECT_EQ((Ops{"GetProfiles", "CreateProfile", "DeleteProfile"}), rig.cam.Ops());
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fakeclock.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvifcammodel.h"

using owtest::OnvifCameraModel;
using owtest::OnvifMediaForms;
using Ops = std::vector<std::string>;

// The driver with its protected state reachable from the tests.
class TestONVIFAPI : public ONVIFAPI {
public:
    using ONVIFAPI::ONVIFAPI;
    std::string& Rec() { return m_strRecProfToken; }
    std::string& Live() { return m_strLiveProfToken; }
    std::string& Mobile() { return m_strMobileProfToken; }
    std::string Channel() const { return m_Channel; }
    DeviceCap& Cap() { return m_DevCap; }
    OVF_DEV_INFO& DevInfo() { return m_DevInfo; }
    OnvifMediaService& Media1() { return m_MediaService; }
    OnvifMedia2Service& Media2() { return m_Media2Service; }
    OnvifDeviceService& Device() { return m_DeviceService; }
    int& RtspProtocol() { return m_RtspProtocol; }
    STM_SETTING& RecStm() { return m_RecStm; }
    int& KeyFrameInterval() { return m_KeyFrameInterval; }
    int ConnPort() const { return m_Port; }
};

enum class Auth { Token, Digest };

inline const char* AuthName(Auth a)
{
    return a == Auth::Token ? "ws_token" : "digest";
}

inline const char* FormsName(OnvifMediaForms f)
{
    return f == OnvifMediaForms::Media1 ? "media1" : f == OnvifMediaForms::Media2 ? "media2" : "both";
}

// The capability section of a camera with these media services, bound to the model's paths.
inline std::map<std::string, std::string> ModelCap(OnvifMediaForms forms)
{
    std::map<std::string, std::string> cap = {{"api", "onvif"},
                                              {"device_entry", OnvifCameraModel::kDevicePath},
                                              {"version_major", "2"},
                                              {"version_minor", "60"},
                                              {"quality_min", "1"},
                                              {"quality_max", "100"}};
    if (forms != OnvifMediaForms::Media2) {
        cap["media_entry"] = OnvifCameraModel::kMediaPath;
    }
    if (forms != OnvifMediaForms::Media1) {
        cap["media2_entry"] = OnvifCameraModel::kMedia2Path;
    }
    return cap;
}

struct OnvifRig {
    owtest::FakeClock clock;
    OnvifCameraModel cam;
    std::unique_ptr<TestONVIFAPI> api;

    // `extra` goes over the capability (an empty value removes the key; "auth_method_list"
    // empty: the driver's default order, ws_token then digest).
    explicit OnvifRig(OnvifMediaForms forms = OnvifMediaForms::Both, Auth auth = Auth::Token,
                      const std::map<std::string, std::string>& extra = {}, const std::string& channel = "1",
                      bool blInitProfToken = false)
    {
        cam.SetMediaForms(forms);
        cam.Soap().AcceptToken(auth == Auth::Token);
        cam.Soap().AcceptDigest(auth == Auth::Digest);
        cam.Serve();
        std::map<std::string, std::string> cap = ModelCap(forms);
        // The driver speaks the camera's method, as after a capability report.
        cap["auth_method_list"] = AuthName(auth);
        for (const auto& kv : extra) {
            if (kv.second.empty()) {
                cap.erase(kv.first);
            } else {
                cap[kv.first] = kv.second;
            }
        }
        DeviceCap devCap(cap);
        api.reset(new TestONVIFAPI("127.0.0.1", cam.Port(), "admin", "secret", channel, devCap, blInitProfToken,
                                   false));
    }

    // Puts one more profile on the camera (no configurations unless given).
    void AddProfile(const std::string& token, const std::string& name, const std::string& encoder = "")
    {
        auto profiles = cam.Profiles();
        owtest::OnvifModelProfile p;
        p.token = token;
        p.name = name;
        p.videoEncoder = encoder;
        if (!encoder.empty()) {
            p.videoSource = "VideoSourceConfig_1";
        }
        profiles.push_back(p);
        cam.SetProfiles(profiles);
    }
    // The profile tokens of the camera, in its order.
    std::vector<std::string> ProfileTokens() const
    {
        std::vector<std::string> out;
        for (const auto& p : cam.Profiles()) {
            out.push_back(p.token);
        }
        return out;
    }
    // Profiles of that name on the camera.
    size_t ProfilesNamed(const std::string& name) const
    {
        size_t n = 0;
        for (const auto& p : cam.Profiles()) {
            n += p.name == name ? 1 : 0;
        }
        return n;
    }
    // The single sleeps on the fake clock, in seconds.
    std::vector<int64_t> SleepSecs() const
    {
        std::vector<int64_t> out;
        for (int64_t us : clock.Sleeps()) {
            out.push_back(us / 1000000);
        }
        return out;
    }
};

// A SOAP 1.2 not-authorised fault as cameras send it.
inline owtest::FakeReply NotAuthorized()
{
    return OnvifCameraModel::Fault("ter:NotAuthorized");
}

// A Receiver fault (HTTP 500): the camera could not do it.
inline owtest::FakeReply ReceiverFault(const std::string& detail = "")
{
    return OnvifCameraModel::Fault("ter:Action", detail, true);
}
