// The LevelOne cameras on the fake device: the parameter-tree model of the kit (paramtree.h)
// mounted in each group's dialect, with the single-purpose CGIs around it.
//
//   group 1 (LevelOneGr1Model): "/adm/get_group.cgi?group=G" lists the group's names without
//     the group ("resolution=3"), "/adm/set_group.cgi?group=G&k=v" changes them; the tree holds
//     "G.k". "/pt/ptctrl.cgi" records moves and stores ("preset=set,N") and recalls presets.
//   group 2 (LevelOneGr2Model): the "root." tree at "/cgi-bin/admin/param" (list, update);
//     "/cgi-bin/operator/ptzconfig" stores and removes named presets (the labels of
//     PTZ.PresetPos.P<i>.Label, "None" when free), "/cgi-bin/operator/ptzset" moves and recalls.
//   group 4 (LevelOneGr4Model): "/cgi-bin/admin/param.cgi" with names under "root." or, for the
//     cameras of the capability flag SET_WITHOUT_ROOT, without a prefix; a listing may name
//     several groups ("group=Motion&group=Event"); "/cgi-bin/com/ptzconfig.cgi" stores and
//     removes numbered presets (the labels of PTZ.PresetPos.P<n>.Label), "/cgi-bin/com/ptz.cgi"
//     moves and recalls them; output.cgi, restart.cgi, tvsystem.cgi, videoctrl.cgi, camctrl.cgi
//     and alarm_ptz.cgi are recorded and answer "OK".
//
//   owtest::DriverRig<LevelOneGr4API> rig(section);
//   owtest::LevelOneGr4Model cam(rig.dev);
//   cam.Load(rig.Fixture("levelone/gr4.params"));
//   EXPECT_EQ(0, rig.api.SetMotion(0));
//   EXPECT_EQ("yes", cam.Param("Motion.M0.Enabled"));
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakedevice.h"
#include "paramtree.h"

namespace owtest {

// Group 1: named groups over the tree ("VIDEO.resolution" answers get_group of VIDEO).
class LevelOneGr1Model : public ParamTreeModel {
public:
    explicit LevelOneGr1Model(FakeDevice& dev);
    // The camera's preset commands ("set,2", "move,103") and moves ("R,5,5"), in order.
    std::vector<std::string> PtCommands() const;

private:
    FakeReply GetGroup(const FakeRequest& req);
    FakeReply SetGroup(const FakeRequest& req);
    mutable std::mutex m_PtMutex;
    std::vector<std::string> m_Pt;
};

// Group 2: the "root." tree and named presets.
class LevelOneGr2Model : public ParamTreeModel {
public:
    // `presetCount` free preset slots PTZ.PresetPos.P0..P<count-1>.Label ("None").
    LevelOneGr2Model(FakeDevice& dev, int presetCount = 0);
    // The labels of the stored presets by slot.
    std::map<int, std::string> Presets() const;
    // ptzset commands ("move=right", "gotoserverpresetname=korv1"), in order.
    std::vector<std::string> PtzCommands() const;

private:
    FakeReply PtzConfig(const FakeRequest& req);
    int m_PresetCount;
    mutable std::mutex m_PtzMutex;
    std::vector<std::string> m_Ptz;
};

// Group 4: param.cgi with or without "root.", the presets and the single-purpose CGIs.
class LevelOneGr4Model : public ParamTreeModel {
public:
    // `withRoot` false: a camera of SET_WITHOUT_ROOT, listing its names without "root.".
    explicit LevelOneGr4Model(FakeDevice& dev, bool withRoot = true);
    // The labels of the stored presets by camera number (1-based).
    std::map<int, std::string> Presets() const;
    void SetPreset(int number, const std::string& label);
    // Recalls ("gotoserverpresetno") by camera number.
    std::vector<int> Recalls() const;
    // The decoded queries of the requests to one of the single-purpose CGIs ("/cgi-bin/com/ptz.cgi",
    // "/cgi-bin/io/output.cgi", ...), in order.
    std::vector<std::string> Calls(const std::string& path) const;
    // The states "/cgi-bin/io/output.cgi?checkactive=1" answers ("Output1=active").
    void SetOutputActive(int number, bool active);

private:
    FakeReply Ptz(const FakeRequest& req);
    FakeReply PtzConfig(const FakeRequest& req);
    FakeReply Output(const FakeRequest& req);
    void Record(const FakeRequest& req);
    mutable std::mutex m_CgiMutex;
    std::map<std::string, std::vector<std::string>> m_Calls;
    std::map<int, bool> m_Active;
    std::vector<int> m_Recalls;
};

}  // namespace owtest
