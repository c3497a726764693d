// The IPUX camera of the driver tests.
#include "ipuxmodel.h"

#include <algorithm>

namespace {

using owtest::FakeReply;
using owtest::FakeRequest;

owtest::ParamDialect IpuxDialect()
{
    owtest::ParamDialect d;
    d.paths = {"/cgi/admin/param.cgi"};
    d.prefix = "";
    d.updateOk = "OK\r\n";
    return d;
}

std::map<std::string, std::string> IpuxQuery(const FakeRequest& req)
{
    std::map<std::string, std::string> out;
    for (const auto& kv : req.queryList) {
        out[kv.first] = kv.second;
    }
    return out;
}

// The "Resolution" a 5-megapixel camera reads back for a code of its resolution CGI, and the
// frame rate of a frame-rate code.
const std::map<std::string, std::string> kIpuxResoBack = {{"8", "13"}, {"7", "1"},  {"6", "0"},  {"5", "3"},
                                                          {"4", "5"},  {"3", "16"}, {"2", "20"}, {"1", "17"},
                                                          {"0", "19"}, {"10", "22"}};
const std::map<std::string, std::string> kIpuxFpsBack = {{"9", "1"},  {"8", "2"},  {"7", "3"},  {"6", "5"},
                                                         {"5", "8"},  {"4", "10"}, {"3", "15"}, {"2", "20"},
                                                         {"1", "25"}, {"0", "30"}};
const std::map<std::string, std::string> kIpuxHighFpsBack = {{"8", "1"}, {"7", "2"},  {"6", "3"},
                                                             {"5", "5"}, {"4", "8"},  {"3", "10"},
                                                             {"2", "15"}, {"1", "20"}, {"0", "25"}};
const std::map<std::string, std::string> kIpuxCodecGroup = {
    {"mpeg4", "Image.MPEG4"}, {"h264", "Image.H264"}, {"mjpeg", "Image.MJPEG"}};

std::string IpuxLookup(const std::map<std::string, std::string>& table, const std::string& key)
{
    const auto it = table.find(key);
    return it == table.end() ? "" : it->second;
}

}  // namespace

IpuxModel::IpuxModel(owtest::FakeDevice& dev) : ParamTreeModel(dev, IpuxDialect())
{
    Verb("update", [this](const FakeRequest& r) { return GroupUpdate(r); });
    dev.On("GET", "/cgi/motion/md.cgi").Handle([this](const FakeRequest& r) { return MotionCgi(r); });
    dev.On("GET", "/admin/gpiotrig.cgi").Handle([this](const FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_TriggerForm = IpuxQuery(r);
        return Written(FakeReply::Ok("OK"));
    });
    dev.On("POST", "/admin/video.cgi").Handle([this](const FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_VideoForm.clear();
        size_t from = 0;
        while (from < r.body.size()) {
            const size_t end = std::min(r.body.find('&', from), r.body.size());
            const std::string pair = r.body.substr(from, end - from);
            const size_t eq = pair.find('=');
            m_VideoForm[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
            from = end + 1;
        }
        return Written(FakeReply::Ok("OK"));
    });
    for (const char* restart : {"/admin/reboot.cgi", "/cgi/admin/restart.cgi"}) {
        dev.On("GET", restart).Handle([this](const FakeRequest&) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            ++m_Restarts;
            return Written(FakeReply::Ok("OK"));
        });
    }
    for (const char* step : {"/cgi/admin/ptctrl.cgi", "/cgi/admin/remotefocus.cgi"}) {
        dev.On("GET", step).Reply(FakeReply::Ok("OK"));
    }
    dev.On("GET", "/cgi/admin/resolution.cgi").Handle([this](const FakeRequest& r) { return ResolutionCgi(r); });
    dev.On("GET", "/cgi/admin/ratecontrol.cgi").Handle([this](const FakeRequest& r) { return RateControlCgi(r); });
    dev.On("GET", "/cgi/admin/date.cgi").Handle([this](const FakeRequest& r) { return DateCgi(r); });
    dev.On("GET", "/cgi/jpg/image.cgi").Reply(FakeReply::Ok(std::string("\xff\xd8\xff\xd9", 4), "image/jpeg"));
}

FakeReply IpuxModel::Written(const FakeReply& reply)
{
    ++m_Writes;
    return reply;
}

FakeReply IpuxModel::GroupUpdate(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string group = req.Query("group");
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::pair<std::string, std::string>> sent;
    bool refused = false;
    for (const auto& kv : req.queryList) {
        if (kv.first == "action" || kv.first == "group") {
            continue;
        }
        sent.push_back(kv);
        const std::string name = Canonical(group + "." + kv.first);
        if (name.empty()) {
            refused = true;
        } else {
            pairs.emplace_back(name, kv.second);
        }
    }
    if (refused) {
        m_Refused.push_back(sent);
        return FakeReply::Ok("ERROR: unknown parameter\r\n");
    }
    for (const auto& p : pairs) {
        m_Tree[p.first].value = p.second;
    }
    m_Updates.push_back(pairs);
    return Written(FakeReply::Ok("OK\r\n"));
}

FakeReply IpuxModel::MotionCgi(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string action = req.Query("action");
    if (action == "list") {
        std::string out;
        if (m_blWindow) {
            for (const auto& kv : m_Window) {
                out += kv.first + "=" + kv.second + "\n";
            }
        }
        return FakeReply::Ok(out);
    }
    if (action == "add" || action == "update") {
        if (action == "add") {
            m_blWindow = true;
            ++m_WindowsAdded;
        }
        for (const auto& kv : req.queryList) {
            if (kv.first != "action" && kv.first != "id") {
                m_Window[kv.first] = kv.second;
            }
        }
        return Written(FakeReply::Ok("OK"));
    }
    return FakeReply::Status(400, "");
}

FakeReply IpuxModel::ResolutionCgi(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string group = IpuxLookup(kIpuxCodecGroup, req.Query("mode"));
    m_RateGroup = group;
    m_Tree[group + ".Resolution"].value = IpuxLookup(kIpuxResoBack, req.Query("resolution"));
    const bool blHigh = m_blHighRates && req.Query("resolution") == "0";
    m_Tree[group + ".Framerate"].value = IpuxLookup(blHigh ? kIpuxHighFpsBack : kIpuxFpsBack, req.Query("framerate"));
    m_Updates.push_back({{"resolution.cgi", req.queryString}});
    return Written(FakeReply::Ok("OK"));
}

FakeReply IpuxModel::RateControlCgi(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The rate-control CGI names no codec: it sets the stream of the last resolution set.
    const std::string mode = req.Query("mode");
    m_Tree[m_RateGroup + ".Ratecontrol"].value = mode;
    if (mode == "vbr") {
        m_Tree[m_RateGroup + ".Quality"].value = std::to_string(4 - std::stoi(req.Query("quality")));
    } else {
        m_Tree[m_RateGroup + ".Bitrate"].value = req.Query("bitrate");
    }
    m_Updates.push_back({{"ratecontrol.cgi", req.queryString}});
    return Written(FakeReply::Ok("OK"));
}

FakeReply IpuxModel::DateCgi(const FakeRequest& req)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Tree["Time.SyncSource"].value = req.Query("mode");
    if (req.Query("mode") == "ntp") {
        m_Tree["Time.NTP.Server"].value = req.Query("ntpserver");
    }
    return Written(FakeReply::Ok("OK"));
}

void IpuxModel::SetRateGroup(const std::string& group)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RateGroup = group;
}

void IpuxModel::SetHighRates(bool blOn)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_blHighRates = blOn;
}

bool IpuxModel::HasWindow() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_blWindow;
}

std::map<std::string, std::string> IpuxModel::Window() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Window;
}

void IpuxModel::SetWindow(const std::map<std::string, std::string>& window)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Window = window;
    m_blWindow = true;
}

int IpuxModel::WindowsAdded() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_WindowsAdded;
}

int IpuxModel::Writes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Writes;
}

int IpuxModel::Restarts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Restarts;
}

std::map<std::string, std::string> IpuxModel::TriggerForm() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_TriggerForm;
}

std::map<std::string, std::string> IpuxModel::VideoForm() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_VideoForm;
}
