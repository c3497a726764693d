// Arecont cameras of the plain parameter interface: stream paths carrying the stream settings.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <list>

#include "deviceapi/camapi/arecont/arecontapi.h"
#include "platform/owclock.h"
#include "utils/textint.h"

namespace {

const std::map<std::string, std::string> kArecontMjpegQuality{
    {"1", "3"}, {"2", "9"}, {"3", "12"}, {"4", "15"}, {"5", "18"}};
const std::map<std::string, std::string> kArecontH264Qp{
    {"1", "36"}, {"2", "30"}, {"3", "25"}, {"4", "20"}, {"5", "16"}};

std::string ArecontStreamLookup(const std::map<std::string, std::string>& table, const std::string& key)
{
    auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

// The session number the camera uses to tell stream requests apart.
std::string ArecontSessionNo()
{
    unsigned int seed = static_cast<unsigned int>(getpid()) *
                        static_cast<unsigned int>(OWClock::RealtimeUs() % 1000000);
    return std::to_string(rand_r(&seed) % 0xFFFF);
}

}  // namespace

std::list<std::string> ARECONTAPI::ResoList() const
{
    std::list<std::string> resos = m_DevCap.GetResoList(m_VdoType);
    if (resos.empty()) {
        const StreamCap* stm = m_DevCap.GetStmCap(0, "", 0, "", 0, "");
        if (stm != nullptr) {
            resos = stm->GetResoList(m_VdoType);
        }
    }
    return resos;
}

int ARECONTAPI::GetStmPathPort(const STM_SETTING& stm, std::string& path, int& port)
{
    const bool blMjpeg = m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP;
    const bool blH264 = m_VdoType == VDO_TYPE_H264 && m_StmType == STM_TYPE_RTSP;
    if (!blMjpeg && !blH264) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string suffix = SensorSuffix();
    int outPort = m_Port;
    if (blH264) {
        if (m_DevCap.IsApiSpecified("FIXED_RTSP_PORT")) {
            outPort = 554;
        } else {
            std::string value;
            const int ret = ReadOne("rtspport", value);
            if (ret != 0) {
                return ret;
            }
            outPort = TextToInt(value);
        }
    }
    const std::list<std::string> resos = ResoList();
    const std::string largest = resos.empty() ? std::string() : resos.back();
    const size_t x = largest.find('x');
    const std::string width = x == std::string::npos ? std::string() : largest.substr(0, x);
    const std::string height = x == std::string::npos ? std::string() : largest.substr(x + 1);
    std::string scale;
    if (!resos.empty() && stm.Reso == resos.front()) {
        scale = "half";
    } else if (resos.size() > 1 && stm.Reso == *std::next(resos.begin())) {
        scale = "full";
    }

    std::string out = (blMjpeg ? "/mjpeg" : "/h264.sdp") + suffix + "?x0=0&y0=0&";
    if (!width.empty()) {
        out += "x1=" + width + "&";
    }
    if (!height.empty()) {
        out += "y1=" + height + "&";
    }
    if (!stm.Reso.empty()) {
        out += "res=" + scale + "&";
    }
    if (blMjpeg) {
        if (!stm.Quality.empty()) {
            out += "quality=" + ArecontStreamLookup(kArecontMjpegQuality, stm.Quality) + "&";
        }
        if (!stm.Fps.empty()) {
            out += "fps=" + stm.Fps + "&";
        }
        out += "doublescan=0";
    } else {
        if (stm.BitrateCtrl == 1) {
            if (!stm.Quality.empty()) {
                out += "qp=" + ArecontStreamLookup(kArecontH264Qp, stm.Quality) + "&";
            }
        } else {
            out += "bitrate=" + std::to_string(stm.Cbr) + "&";
        }
        if (!stm.Fps.empty()) {
            out += "fps=" + stm.Fps;
        }
    }
    path = out + "&ssn=" + ArecontSessionNo();
    port = outPort;
    return 0;
}

int ARECONTAPI::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(m_RecStm, path, port);
}

int ARECONTAPI::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(m_LiveStm, path, port);
}

int ARECONTAPI::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(m_MobileStm, path, port);
}
