// The kit's NIPCA camera model, DCS mode: the "NULLCAM.HTM" form, the pan/tilt page with its
// presets by number, the restart and the snapshot.
#include <fstream>
#include <sstream>

#include "dlinkmodel.h"
#include "fixturesdir.h"

namespace owtest {

namespace {

std::string DcsPairValue(const HeaderList& pairs, const std::string& name, bool& blHas)
{
    for (const auto& kv : pairs) {
        if (kv.first == name) {
            blHas = true;
            return kv.second;
        }
    }
    blHas = false;
    return "";
}

}  // namespace

FakeReply DLinkModel::ServeDcs(const FakeRequest& req, const HeaderList& pairs, bool& handled)
{
    handled = true;
    const std::string& path = req.path;
    bool blHas = false;
    if (path == "/NULLCAM.HTM") {
        if (req.method != "POST" || DcsPairValue(pairs, "ConfigVideo", blHas) != "Save") {
            return FakeReply::Status(400);
        }
        Apply("/image.cgi", pairs);
        // The camera answers the form with its page again (no key=value reply).
        return FakeReply::Ok("<html><body>Saved</body></html>", "text/html");
    }
    if (path == "/reset.cgi") {
        if (req.method != "POST" || DcsPairValue(pairs, "Reset", blHas) != "Yes") {
            return FakeReply::Status(400);
        }
        ++m_Restarts;
        return FakeReply::Ok("OK\r\n", "text/plain");
    }
    if (path == "/image.jpg") {
        std::ifstream in(FixturesDir() + "/dlink/frame.jpg", std::ios::binary);
        std::ostringstream jpeg;
        jpeg << in.rdbuf();
        return FakeReply::Ok(jpeg.str(), "image/jpeg");
    }
    if (path == "/image.cgi" && req.queryString == "VideoResolution") {
        return FakeReply::Ok("VideoResolution=" + [this] {
            for (const auto& kv : m_Pages["/image.cgi"]) {
                if (kv.first == "VideoResolution") {
                    return kv.second;
                }
            }
            return std::string();
        }() + "\r\n", "text/plain");
    }
    if (path != "/pantiltcontrol.cgi") {
        handled = false;
        return FakeReply();
    }
    if (req.method != "POST") {
        return FakeReply::Status(405);
    }
    m_Writes.push_back(path + " " + req.body);
    const std::string setName = DcsPairValue(pairs, "SetName", blHas);
    if (blHas) {
        std::string number = DcsPairValue(pairs, "SetPosition", blHas);
        if (!blHas) {
            number = DcsPairValue(pairs, "SetCurrentPosition", blHas);
        }
        if (!blHas || number.empty()) {
            return FakeReply::Status(400);
        }
        m_DcsPresets[std::stoi(number)] = setName;
        return FakeReply::Ok("OK\r\n", "text/plain");
    }
    const std::string go = DcsPairValue(pairs, "PanTiltPresetPositionMove", blHas);
    if (blHas) {
        if (m_DcsPresets.count(std::stoi(go)) == 0) {
            return FakeReply::Status(404);
        }
        m_LastRecall = go;
        return FakeReply::Ok("OK\r\n", "text/plain");
    }
    const std::string clear = DcsPairValue(pairs, "ClearPosition", blHas);
    if (blHas) {
        if (m_DcsPresets.erase(std::stoi(clear)) == 0) {
            return FakeReply::Status(404);
        }
        return FakeReply::Ok("OK\r\n", "text/plain");
    }
    return FakeReply::Ok("OK\r\n", "text/plain");
}

}  // namespace owtest
