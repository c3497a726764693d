// A Vivotek camera or video server on the fake device: the parameter tree of the kit
// (paramtree.h) without a name prefix behind "/cgi-bin/admin/getparam.cgi" (names or group
// names joined by "&", answered name='value' per line; no query lists everything; unknown names
// are left out) and "/cgi-bin/admin/setparam.cgi" (known names changed and echoed name='value',
// unknown ones refused and kept in Refused()), the preset pages (names kept by position in the
// tree: "addpos=" stores a name at the lowest free position or keeps the one it holds,
// "delpos=" removes each named preset, "recall=" is recorded), and the pages whose calls are
// only recorded (camera control, setmd, setdo).
//
//   owtest::VivoModel cam(rig.dev);
//   cam.Load(rig.Fixture("vivotek/7v2.params"));
//   cam.ServePresets(owtest::VivoModel::PresetPages::Operator(), 4);
//   ... driver calls ...
//   EXPECT_EQ("30", cam.Param("videoin_c0_s0_h264_maxframe"));
//
// Fixture lines: "name=value" adds a parameter, "#" starts a note (paramtree.h).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fakedevice.h"
#include "paramtree.h"

namespace owtest {

class VivoModel : public ParamTreeModel {
public:
    explicit VivoModel(FakeDevice& dev);

    // Where the presets live: the page that stores and deletes, the recall page, and the
    // tree name of the preset at a position on a channel (the "channel=" query, 0 without).
    struct PresetPages {
        std::string presetPath;
        std::string recallPath;
        std::function<std::string(int channel, int position)> nameKey;
        // "camctrl.presetname.<n>" behind the admin page and "/cgi-bin/recall.cgi".
        static PresetPages Admin();
        // "camctrl_c<c>_preset_i<n>_name" behind the operator and viewer pages.
        static PresetPages Operator();
    };
    // Serves the preset pages (GET and POST, query in the target) for `count` positions per
    // channel and `channels` channels.
    void ServePresets(const PresetPages& pages, int count, int channels = 1);
    // The preset names by position of a channel (free positions left out).
    std::map<int, std::string> Presets(int channel = 0) const;
    void SetPresetName(int channel, int position, const std::string& name);
    // The names the recall page was asked for, in order.
    std::vector<std::string> Recalls() const;

    // Records the calls of a page (GET or POST) and answers them with `body`.
    void RecordPage(const std::string& path, const std::string& body = "OK\r\n");
    // The undecoded query strings of the calls a page received, in order.
    std::vector<std::string> Calls(const std::string& path) const;

    // The getparam and setparam requests (undecoded query strings), in order.
    std::vector<std::string> Reads() const;
    std::vector<std::string> Writes() const;

private:
    FakeReply GetParamCgi(const FakeRequest& req);
    FakeReply SetParamCgi(const FakeRequest& req);
    FakeReply PresetCgi(const FakeRequest& req);
    FakeReply RecallCgi(const FakeRequest& req);
    std::string ListLine(const std::string& name) const;

    PresetPages m_Pages;
    int m_PresetCount = 0;
    int m_Channels = 1;
    std::vector<std::string> m_Recalls;
    std::map<std::string, std::vector<std::string>> m_Calls;
    std::vector<std::string> m_Reads;
    std::vector<std::string> m_Writes;
};

}  // namespace owtest
