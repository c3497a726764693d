// The kit's NIPCA camera model: a D-Link camera on the fake device, written from D-Link's
// public NIPCA and DCS page descriptions. Its pages are ordered key=value lists; a GET of a
// page answers its lines, a GET whose query names pairs (or a form POST of pairs) changes
// them; video, RTSP URL and audio pages are kept per profile id. Around the pages: presets by
// name (NIPCA "/config/ptz_preset.cgi", "/config/ptz_preset_list.cgi") and by number (DCS
// "/pantiltcontrol.cgi"), the fisheye page, the view-angle tags of "/cgi/ptdc.cgi", restarts
// counted, and the DCS mode: "/image.cgi", the "NULLCAM.HTM" form, "/pantiltcontrol.cgi"
// bodies and the "/mjpeg.cgi" stream as multipart JPEG.
//
//   owtest::DLinkModel cam(rig.dev);
//   cam.Load("/config/sensor.cgi", "mirror=off\nflip=off\nflicker=60");
//   rig.api.SetCamParam(profile);
//   EXPECT_EQ("on", cam.Get("/config/sensor.cgi", "mirror"));
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class DLinkModel {
public:
    // Mounts the NIPCA and DCS pages on the device.
    explicit DLinkModel(FakeDevice& dev);

    // Page contents by read path ("/config/motion.cgi", "/config/video.cgi?profileid=2",
    // "/image.cgi"): lines "key=value" in order.
    void Load(const std::string& page, const std::string& lines);
    // Pages of a fixture: "[page]" lines, each followed by its lines; "#" lines are comments.
    void LoadPages(const std::string& text);
    void Set(const std::string& page, const std::string& key, const std::string& value);
    void Remove(const std::string& page, const std::string& key);
    std::string Get(const std::string& page, const std::string& key) const;
    std::string Lines(const std::string& page) const;

    // Answers the requests of a path (any method, any query) with this reply instead, the
    // next `times` requests only when `times` is positive.
    void Answer(const std::string& path, const FakeReply& reply, int times = 0);
    void Unanswer(const std::string& path);
    // Answers the writes of a page (reads still answer) with this reply: after `skip` writes
    // taken, the next `count` ones (all when 0).
    void RefuseWrites(const std::string& page, const FakeReply& reply, int skip = 0, int count = 0);

    // The view angle that "/cgi/ptdc.cgi?command=get_view_angle" reports; a negative value
    // leaves its tags out.
    void SetViewAngle(int horizontal, int vertical);

    // Presets: NIPCA names in the camera's order; DCS numbers with their names.
    std::vector<std::string> PresetNames() const;
    void SetPresetNames(const std::vector<std::string>& names);
    std::map<int, std::string> DcsPresets() const;
    // The preset the last recall went to (name, or the DCS number as text); "" before any.
    std::string LastRecall() const;

    int Restarts() const;
    // Writes received, as "page key=value&key=value" in the order sent (decoded).
    std::vector<std::string> Writes() const;
    void ClearWrites();

private:
    using Lines_ = std::vector<std::pair<std::string, std::string>>;
    FakeReply Serve(const FakeRequest& req);
    FakeReply ServeNipcaCommand(const FakeRequest& req, const HeaderList& pairs, bool& handled);
    FakeReply ServeDcs(const FakeRequest& req, const HeaderList& pairs, bool& handled);
    void Apply(const std::string& page, const HeaderList& pairs);
    std::string Text(const std::string& page) const;

    FakeDevice& m_Dev;
    mutable std::mutex m_Mutex;
    std::map<std::string, Lines_> m_Pages;
    std::map<std::string, std::pair<FakeReply, int>> m_Answers;
    struct Refusal {
        FakeReply reply;
        int skip;
        int count;
    };
    std::map<std::string, Refusal> m_Refusals;
    int m_ViewH = 60;
    int m_ViewV = 34;
    std::vector<std::string> m_Presets;
    std::map<int, std::string> m_DcsPresets;
    std::string m_LastRecall;
    int m_Restarts = 0;
    std::vector<std::string> m_Writes;
};

// A multipart JPEG stream head and parts of a small JPEG (the DCS "/mjpeg.cgi").
std::vector<std::string> DLinkMjpegParts(int frames);
std::string DLinkMjpegHead();

}  // namespace owtest
