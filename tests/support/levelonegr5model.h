// The LevelOne group-5 camera model of the fake device: settings groups behind
// "/cgi-bin/config_<group>.cgi" (Act=1 lists the group's key=value lines, Act=2 changes the
// named keys; "AddPreset"/"DelPreset" of the camera group add and clear preset slots), image
// settings in script form behind getaudvid/getstream (changed through setaudvid/setstream), and
// the lens CGIs camctrl/ccdctrl, which only record.
//
//   owtest::LevelOneGr5Model cam(rig.dev);
//   cam.Load(rig.Fixture("levelone/gr5_config.txt"));
//   ... driver calls ...
//   EXPECT_EQ("3", cam.Get("stream", "S1Size"));
//   EXPECT_EQ(1u, cam.Writes().size());
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class LevelOneGr5Model {
public:
    explicit LevelOneGr5Model(FakeDevice& dev);

    // Fixture lines "group.key=value" ("stream.S1Size=3"); "script.key=value" sets a script
    // value ("script.irmode=auto" is listed as irmode="auto";), "#" starts a note.
    void Load(const std::string& fixture);
    void Set(const std::string& group, const std::string& key, const std::string& value);
    void Remove(const std::string& group, const std::string& key);
    std::string Get(const std::string& group, const std::string& key) const;
    void SetScript(const std::string& key, const std::string& value);
    std::string Script(const std::string& key) const;

    // Every accepted write, as "<cgi> k=v&k=v" with the decoded pairs in request order.
    std::vector<std::string> Writes() const;

private:
    FakeReply Config(const FakeRequest& req);
    FakeReply SetAudVid(const FakeRequest& req);
    FakeReply SetStream(const FakeRequest& req);

    mutable std::mutex m_Mutex;
    std::map<std::string, std::map<std::string, std::string>> m_Groups;
    std::map<std::string, std::string> m_Script;
    std::vector<std::string> m_Writes;
};

}  // namespace owtest
