// The IPUX camera of the driver tests: the kit's parameter-tree model in the IPUX dialect
// ("/cgi/admin/param.cgi", names without prefix, updates naming the keys of one group:
// "action=update&group=Time&SyncSource=ntp"), with the camera's single-purpose CGIs: the motion
// window ("/cgi/motion/md.cgi"), input triggers, the stream form, restarts, pan and tilt,
// zoom, and the 5-megapixel stream, rate-control and date CGIs. Every request that changes the
// camera is counted in Writes().
//
//   IpuxModel cam(rig.dev);
//   cam.Load(rig.Fixture("ipux/fw1.params"));
//   EXPECT_EQ(0, rig.api.SetStmProfile(profile));
//   EXPECT_EQ("5", cam.Param("Image.H264.Resolution"));
#pragma once

#include <map>
#include <string>
#include <vector>

#include "paramtree.h"

class IpuxModel : public owtest::ParamTreeModel {
public:
    explicit IpuxModel(owtest::FakeDevice& dev);

    // Motion window 0 ("enable", "sensitivity", "percentage", ...); none at first.
    bool HasWindow() const;
    std::map<std::string, std::string> Window() const;
    void SetWindow(const std::map<std::string, std::string>& window);
    int WindowsAdded() const;
    // Requests that changed (or would change) the camera: updates, adds, sets, forms, restarts.
    int Writes() const;
    // The last form of the trigger CGI and of the stream form CGI, as decoded pairs.
    std::map<std::string, std::string> TriggerForm() const;
    std::map<std::string, std::string> VideoForm() const;
    int Restarts() const;
    // The rate-control CGI names no codec: it sets the group of the last resolution set, or
    // this one. With high rates, 2048x1536 takes the frame-rate codes of those models.
    void SetRateGroup(const std::string& group);
    void SetHighRates(bool blOn);

private:
    owtest::FakeReply GroupUpdate(const owtest::FakeRequest& req);
    owtest::FakeReply MotionCgi(const owtest::FakeRequest& req);
    owtest::FakeReply ResolutionCgi(const owtest::FakeRequest& req);
    owtest::FakeReply RateControlCgi(const owtest::FakeRequest& req);
    owtest::FakeReply DateCgi(const owtest::FakeRequest& req);
    owtest::FakeReply Written(const owtest::FakeReply& reply);

    std::map<std::string, std::string> m_Window;
    bool m_blWindow = false;
    int m_WindowsAdded = 0;
    int m_Writes = 0;
    int m_Restarts = 0;
    std::string m_RateGroup = "Image.H264";
    bool m_blHighRates = false;
    std::map<std::string, std::string> m_TriggerForm;
    std::map<std::string, std::string> m_VideoForm;
};
