#include "makers/edimaxdetector.h"

#include <algorithm>

#include "detkit/bytereader.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"

OW_DETECTOR(EdimaxMD, NewSetForm);
OW_DETECTOR(EdimaxVPMD, NewSetForm);
OW_DETECTOR(EdimaxVPDI, NewSetForm);

namespace {

const size_t kFirstWindowByte = 24;
const size_t kWindows = 3;

}  // namespace

// ---- EdimaxMD ----

EdimaxMD::EdimaxMD(const DetHandlerSet& set) : MultipartDetector(set, 10, 0), m_Driver(pDeviceAPI)
{
    m_FetchOpt = FETCH_FRONT_OPT;
}

EdimaxMD::~EdimaxMD() { Stop(); }

int EdimaxMD::GetPathPort(std::string& path, int& port)
{
    return m_Driver.StreamPathPort(CamMediatorHdlObj, path, port) != 0 ? -1 : 0;
}

bool EdimaxMD::IsTrig(const char* text, int length, int& level)
{
    level = 0;
    std::string value;
    if (!detkit::FindValue(detkit::KeyVal("motion-event", ":", "\n"), detkit::MessageText(text, length), value)) {
        return false;
    }
    bool trig = value == "1";
    if (DetCamCapHdlObj.IsValid() && DetCamCapHdlObj.IsApiSpecified(std::string("MD_INTERVAL"))) {
        if (trig) {
            m_LastMotion.Raise();
        }
        // Held through the 10th whole second after the report.
        trig = m_LastMotion.HeldFor(kHoldSec + 1);
    }
    if (trig) {
        level = 100;
    }
    return trig;
}

// ---- EdimaxVPMD ----

EdimaxVPMD::EdimaxVPMD(const DetHandlerSet& set) : MultipartDetector(set, 10, 0), m_Driver(pDeviceAPI) {}

EdimaxVPMD::~EdimaxVPMD() { Stop(); }

int EdimaxVPMD::GetPathPort(std::string& path, int& port)
{
    return m_Driver.StreamPathPort(CamMediatorHdlObj, path, port) != 0 ? -1 : 0;
}

bool EdimaxVPMD::IsTrig(const char* data, int length, int& level)
{
    // The part's own bytes, not the zeroed rest of the buffer.
    const detkit::ByteReader part(data, data == nullptr ? 0 : static_cast<size_t>(std::max(0, std::min(length, PartLength()))));
    uint8_t b = 0;
    if (!part.ByteAt(kFirstWindowByte + kWindows - 1, b)) {
        return false;
    }
    int highest = 0;
    for (size_t i = 0; i < kWindows; ++i) {
        part.ByteAt(kFirstWindowByte + i, b);
        highest = std::max(highest, static_cast<int>(b));
    }
    level = highest;
    return highest > m_Percentage;
}

// ---- EdimaxVPDI ----

EdimaxVPDI::EdimaxVPDI(const DetHandlerSet& set) : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 1000)
{
    m_DetType = 2;
}

EdimaxVPDI::~EdimaxVPDI() { Stop(); }

int EdimaxVPDI::GetPathPort(std::string& path, int& port)
{
    path = "/cgi/admin/param.cgi?action=list&group=GPIO";
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool EdimaxVPDI::IsTrig(int port, const char* reply, int length, int& level)
{
    // Inputs are active low; the keys count from 0.
    const detkit::TriggerRule input{detkit::KeyVal(detkit::PortKey("TriggerInStatus%d", port, 0), "=", "\n"),
                                    detkit::Equals("low"), detkit::Fixed(100)};
    return detkit::Judge(input, detkit::MessageText(reply, length), level);
}
