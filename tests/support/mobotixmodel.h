// The MOBOTIX camera model of the fake device: named sections of "/control/control" ("read"
// and "list" answer the whole section as key=value lines, "set" changes keys), the store
// requests ("/admin/rcontrol?action=storeconfig", "/admin/saveconfig?store=1") counted, the
// "/admin/" pages (index, reboot, time, audio, mounting angle), the click interface, and the
// JSON configuration under "/api/json/config/camera/" served by path and replaced by POST.
//
//   owtest::MobotixModel cam(rig.dev);
//   cam.Load(rig.Fixture("mobotix/m16.sections"));
//   ... driver calls ...
//   EXPECT_EQ("1280x960", cam.Param("imagecontrol", "size"));
//   EXPECT_EQ(1, cam.Stores());
#pragma once

#include <json/json.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class MobotixModel {
public:
    explicit MobotixModel(FakeDevice& dev);

    // Fixture lines "section.key=value" ("#" starts a note); a motion area list is written with
    // "%0A" between areas, as the camera lists it.
    void Load(const std::string& fixture);
    // The JSON configuration below "/api/json/config/camera/" ({"rtpserver": {...}, ...}).
    void LoadJson(const std::string& text);
    void Set(const std::string& section, const std::string& key, const std::string& value);
    void Remove(const std::string& section, const std::string& key);
    std::string Param(const std::string& section, const std::string& key) const;
    Json::Value Json(const std::string& path) const;
    void SetMountingAngle(const std::string& angle);
    std::string MountingAngle() const;

    // "set" requests that reached the camera, each as "section: k=v&k=v" (decoded).
    std::vector<std::string> Sets() const;
    int Stores() const;     // storeconfig requests (GET or POST)
    int Saves() const;      // saveconfig requests
    int JsonPosts() const;  // JSON replacements
    int Reboots() const;
    // The other admin and click requests, as their targets.
    std::vector<std::string> Admin() const;

private:
    FakeReply Control(const FakeRequest& req);
    FakeReply JsonGet(const FakeRequest& req);
    FakeReply JsonPost(const FakeRequest& req);
    Json::Value* JsonAt(const std::string& path, bool create);

    mutable std::mutex m_Mutex;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_Sections;
    Json::Value m_Json;
    std::string m_Angle = "0 0 0";
    std::vector<std::string> m_Sets;
    std::vector<std::string> m_Admin;
    int m_Stores = 0;
    int m_Saves = 0;
    int m_JsonPosts = 0;
    int m_Reboots = 0;
};

}  // namespace owtest
