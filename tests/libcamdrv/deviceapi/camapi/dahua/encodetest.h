// What the tests of the Dahua stream settings share: the driver with its encode state
// reachable, on a rig with the camera model of "dahua/encode.json" and, when asked, RPC2.
#pragma once

#include <map>
#include <string>

#include "../../rig/drivertest.h"
#include "dahuatest.h"

class EncodeUnderTest : public DahuaUnderTest {
public:
    using DahuaUnderTest::DahuaUnderTest;
    bool& CapsWithCh() { return m_EncodeCapsWithCh; }
    bool& CapsIndexed() { return m_EncodeCapsIndexed; }
    std::vector<std::string>& AudioCodecs() { return m_AudioCodecs; }
    std::vector<std::string>& VideoCodecs() { return m_VideoCodecs; }
    std::vector<std::string>& ApiSpecific() { return m_ApiSpecific; }
    int& KeyFrameInterval() { return m_KeyFrameInterval; }
    std::map<std::string, std::map<std::string, std::string>>& Sections() { return m_CapSections; }
    int& Stm1MaxFps() { return m_Stm1MaxFps; }
    int& Stm2MaxFps() { return m_Stm2MaxFps; }
    std::string& Stm1MaxReso() { return m_Stm1MaxReso; }
    std::string& Stm2MaxReso() { return m_Stm2MaxReso; }
    std::string& Stm3MinReso() { return m_Stm3MinReso; }
    bool& MultiLens() { return m_MultiLens; }
    std::string& Channel() { return m_Channel; }
};

using CapSection = std::map<std::string, std::string>;

struct EncodeRig {
    explicit EncodeRig(const std::map<std::string, std::string>& cap = {}, bool blRpc = false)
        : rig(cap), cam(rig.dev, "dahua/encode.json")
    {
        if (blRpc) {
            cam.EnableRpc(DahuaRpcOptions("pass"));
            cam.ServeEncodeCapsRpc();
        }
    }
    // The driver's logout goes while the model's RPC2 peer is still there.
    // (A logout leaves the session's state as it was: reset it, or the destructor logs out again.)
    ~EncodeRig()
    {
        api.LogoutSession();
        api.ResetLoginInfo();
    }

    owtest::DriverRig<EncodeUnderTest> rig;
    owtest::DahuaModel cam;
    owtest::RiggedDriver<EncodeUnderTest>& api = rig.api;
};

// The sleeps of the fake clock in whole seconds.
inline std::vector<int64_t> SleptSeconds(const owtest::FakeClock& clock)
{
    std::vector<int64_t> out;
    for (int64_t us : clock.Sleeps()) {
        out.push_back(us / 1000000);
    }
    return out;
}

// The Encode values of channel 0 at "MainFormat[0].Video.FPS" and the like.
inline Json::Value EncodeAt(const owtest::DahuaModel& cam, const std::string& format, int idx, const std::string& key)
{
    return cam.Table("Encode")[0][format][idx]["Video"][key];
}
