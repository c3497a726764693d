#include "rtsppeer.h"

#include <unistd.h>

#include <regex>
#include <sstream>

#include "fixturesdir.h"

namespace owtest {

namespace {

const char* kPython = "/usr/bin/python3";
const char* kFfprobe = "/usr/bin/ffprobe";
const int kStartMs = 20000;

}  // namespace

RtspPeer::RtspPeer(std::vector<std::string> mounts) : m_Mounts(std::move(mounts)) {}

RtspPeer::~RtspPeer() { Stop(); }

bool RtspPeer::Start()
{
    const std::string script = SupportDir() + "/rtsppeer.py";
    if (access(kPython, X_OK) != 0) {
        m_Error = std::string(kPython) + " is missing: no RTSP peer";
        return false;
    }
    std::vector<std::string> argv = {kPython, script};
    argv.insert(argv.end(), m_Mounts.begin(), m_Mounts.end());
    if (!m_Child.Start(argv)) {
        m_Error = "cannot run " + script;
        return false;
    }
    // The first line is "PORT <n>"; anything else (a missing module) ends the output.
    m_Child.WaitForOutput("PORT ", kStartMs);
    m_Child.WaitForOutput("\n", kStartMs);
    std::smatch m;
    const std::string out = m_Child.Output();
    static const std::regex port("(^|\n)PORT ([0-9]+)\n");
    if (!std::regex_search(out, m, port)) {
        m_Error = "the RTSP peer did not start (python3-gi and gir1.2-gst-rtsp-server-1.0 needed): " + out;
        m_Child.Kill();
        return false;
    }
    m_Port = std::stoi(m[2].str());
    return true;
}

void RtspPeer::Stop()
{
    m_Child.Kill();
    m_Port = 0;
}

std::string RtspPeer::Url(const std::string& mount) const
{
    return "rtsp://127.0.0.1:" + std::to_string(m_Port) + mount;
}

std::string FfprobeOpens(const std::string& url, int timeoutMs)
{
    if (access(kFfprobe, X_OK) != 0) {
        return "";
    }
    ChildProcess probe;
    if (!probe.Start({kFfprobe, "-v", "error", "-rtsp_transport", "tcp", "-show_entries", "stream=codec_name", "-of",
                      "csv", url})) {
        return "";
    }
    if (probe.WaitExit(timeoutMs) != 0) {
        return "";
    }
    // Lines "stream,<codec>"; errors (were there any) go to the same output.
    std::istringstream lines(probe.Output());
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, 7, "stream,") == 0) {
            return line.substr(7);
        }
    }
    return "";
}

}  // namespace owtest
