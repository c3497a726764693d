// A third-generation Edimax camera on the fake device: one XML document per parameter group,
// listed by "/camera-cgi/admin/param.cgi?action=list&group=G" and changed by the update keys
// posted to the same CGI ("Video_H264_profile1_bitrate" sets <H264 id="profile1"><bitrate>).
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class Edimax3Model {
public:
    // `groups`: group name -> fixture text of its XML document.
    Edimax3Model(FakeDevice& dev, std::map<std::string, std::string> groups);

    // The text of the first element at the XPath in the group's document ("" when none).
    std::string At(const std::string& group, const std::string& xpath) const;
    void SetAt(const std::string& group, const std::string& xpath, const std::string& value);
    // The accepted updates, each as its decoded pairs without "action".
    std::vector<std::vector<std::pair<std::string, std::string>>> Updates() const;
    // Updates answered with this HTTP status from now on (0: accepted).
    void FailUpdates(int status);
    // Update keys that named no element.
    std::vector<std::string> Unknown() const;

private:
    FakeReply Serve(const FakeRequest& req);
    bool Apply(const std::string& key, const std::string& value);

    FakeDevice& m_Dev;
    mutable std::mutex m_Mutex;
    std::map<std::string, std::string> m_Groups;
    std::vector<std::vector<std::pair<std::string, std::string>>> m_Updates;
    std::vector<std::string> m_Unknown;
    int m_UpdateStatus = 0;
};

// The XPath an update key names in its group's document: "H264_profile1_bitrate" ->
// "//H264[@id='profile1']//bitrate", "cam0_MJPEG_profile0_FPS" ->
// "//Video[@dev='cam0']//MJPEG[@id='profile0']//FPS".
std::string Edimax3KeyXPath(const std::string& keyWithoutGroup);

}  // namespace owtest
