// Etrovision and Pixord detectors. Etrovision motion, audio and inputs read the driver's
// notify stream (one stream per camera) and remember each key's last state between parts;
// Pixord reads a motion stream of its own and polls the input status page, the second
// generation with a loop of its own that also accepts a reply without a Content-Type.
#include <cstring>
#include <string>
#include <vector>

#include "detkit/camclient.h"
#include "detkit/pacedloop.h"
#include "detkit/rowentry.h"
#include "detkit/triggerrule.h"
#include "factory/detectorregistry.h"
#include "transport/replyreader.h"
#include "utils/dputils.h"

using detkit::ClassRow;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;
using detkit::Verdict;

namespace {

const char kGpioStatus[] = "/cgi-bin/admin/gpiostatus.cgi";
const int kPixordV2ReplyBytes = 1024;
const int kPixordV2TimeOutSec = 30;

// The state of one key of an Etrovision part: found, it becomes `last`; absent, `last` stays.
bool KeepState(const char* part, int length, const std::string& key, bool& last)
{
    std::string value;
    if (detkit::ValueOf(detkit::MessageText(part, length), key, "=", "\n", value)) {
        last = value == "on";
    }
    return last;
}

bool PixordInput(RowCamera&, int port, const std::string& t, int& level)
{
    return detkit::KeyIs(t, "Input.I0" + std::to_string(port) + ".Status", "=", "\n", {"low"}, 1, level);
}

const ClassRow kEtrovisionMD{nullptr, nullptr, PortFrom::DRIVER_STREAM, TypeHold::LEFT, 0, nullptr};
const ClassRow kEtrovisionAD{nullptr, nullptr, PortFrom::DRIVER_DET_PATH, TypeHold::LEFT, 0, nullptr};
const ClassRow kEtrovisionDI{nullptr, nullptr, PortFrom::DRIVER_STREAM, TypeHold::LEFT, 0, nullptr};
const ClassRow kPixordMD{nullptr, nullptr, PortFrom::DRIVER_STREAM, TypeHold::LEFT, 0,
                         [](RowCamera& cam, int, const std::string& t, int& level) {
                             std::string value;
                             if (!detkit::ValueOf(t, "level", "=", ";", value)) {
                                 return false;
                             }
                             level = detkit::LeadingInt(value);
                             return level > cam.Threshold();
                         }};
const ClassRow kPixordDI{kGpioStatus, nullptr, PortFrom::HTTP_PORT, TypeHold::DIRECT, 2, PixordInput};
const ClassRow kPixordV2MD{"/cgi-bin/admin/eventinfo", nullptr, PortFrom::HTTP_PORT, TypeHold::DIRECT, 1,
                           [](RowCamera&, int, const std::string& t, int& level) {
                               std::string value;
                               if (!detkit::ValueOf(t, "type", "=", ";", value) || value != "MOTION") {
                                   return false;
                               }
                               std::string percent;
                               level = detkit::ValueOf(t, "percent", "=", ";", percent) ? detkit::LeadingInt(percent) : 0;
                               return true;
                           }};
const ClassRow kPixordV2DI{kGpioStatus, nullptr, PortFrom::HTTP_PORT, TypeHold::DIRECT, 2, PixordInput};

}  // namespace

class EtrovisionMD final : public detkit::RowStream {
public:
    explicit EtrovisionMD(const DetHandlerSet& set) : RowStream(set, 10, 0, kEtrovisionMD), m_blLastTrig(false)
    {
        SetDetType(1);
    }
    ~EtrovisionMD() override
    {
        StopAndLeave();
    }

protected:
    bool IsTrig(const char* part, int length, int& level) override
    {
        return Verdict(KeepState(part, length, "md1", m_blLastTrig), 100, level);
    }

private:
    bool m_blLastTrig;
};

class EtrovisionAD final : public detkit::RowStream {
public:
    explicit EtrovisionAD(const DetHandlerSet& set) : RowStream(set, 10, 0, kEtrovisionAD), m_blLastTrig(false)
    {
        SetDetType(4);
    }
    ~EtrovisionAD() override
    {
        StopAndLeave();
    }

protected:
    bool IsTrig(const char* part, int length, int& level) override
    {
        return Verdict(KeepState(part, length, "audio_rise", m_blLastTrig), 100, level);
    }

private:
    bool m_blLastTrig;
};

class EtrovisionDI final : public detkit::RowStream {
public:
    explicit EtrovisionDI(const DetHandlerSet& set) : RowStream(set, 10, 0, kEtrovisionDI)
    {
        SetDetType(2);
        m_InputStates.assign(m_DICnt > 0 ? static_cast<size_t>(m_DICnt) : 0, false);
    }
    ~EtrovisionDI() override
    {
        StopAndLeave();
    }

protected:
    bool IsTrig(int port, const char* part, int length, int& level) override
    {
        level = 0;
        if (port < 0 || static_cast<size_t>(port) >= m_InputStates.size()) {
            return false;
        }
        bool state = m_InputStates[static_cast<size_t>(port)];
        KeepState(part, length, detkit::PortKey("input%d", port), state);
        m_InputStates[static_cast<size_t>(port)] = state;
        return Verdict(state, 1, level);
    }

private:
    std::vector<bool> m_InputStates;
};

// One status page a cycle for all inputs, fetched by a request of its own.
class PixordV2DI : public detkit::RowPoller {
public:
    explicit PixordV2DI(const DetHandlerSet& set) : RowPoller(set, detkit::Polled(1000), kPixordV2DI) {}
    ~PixordV2DI() override
    {
        StopAndLeave();
    }

    // One fetch of the status page into buf (at most size - 1 bytes, terminated). 0, or -1.
    virtual int FetchStatus(char* buf, int size)
    {
        if (buf == nullptr || size <= 1) {
            return -1;
        }
        if (m_HttpClient.SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", "application/xml; charset=UTF-8") != 0) {
            return -1;
        }
        int code = 0;
        if (m_HttpClient.CheckResponse(code) != 0) {
            return -1;
        }
        std::string contentType;
        const int typeResult = m_HttpClient.GetHttpContent(DPNet::HTTP_CONTENT_TYPE, contentType);
        if (typeResult == 0) {
            if (contentType.find_first_not_of(" :;=") == std::string::npos) {
                return -1;
            }
        } else if (typeResult != DPNet::OWH_NOT_FOUND) {
            return -1;
        }
        const int n = dettransport::ReadReplyBody(*m_HttpClient.m_pSocket,
                                                  dettransport::FramingOfResponse(m_HttpClient), buf, size - 1);
        if (n < 0) {
            return -1;
        }
        buf[n] = '\0';
        return 0;
    }

protected:
    int DetMain() override
    {
        std::string path;
        int port = 0;
        if (GetPathPort(path, port) != 0) {
            return 0;
        }
        detkit::InitCamClient(m_HttpClient, CamMediatorHdlObj, path, port,
                              {kPixordV2TimeOutSec, DPNet::HTTP_VER_DEF, m_blForceBasicAuth});
        std::vector<char> buf(kPixordV2ReplyBytes, 0);
        detkit::RunPaced(
            m_CycleMs, [this] { return IsRunning(); },
            [&] {
                memset(buf.data(), 0, buf.size());
                if (FetchStatus(buf.data(), kPixordV2ReplyBytes) != 0) {
                    return;
                }
                detkit::PollEachPort(
                    m_DICnt,
                    [&](int i, bool& trig, int& level) {
                        trig = IsTrig(i, buf.data(), kPixordV2ReplyBytes, level);
                        return true;
                    },
                    [this](int i, bool trig, int level) { EventBufMapHdlObj.SetStatus(i, trig, level); });
            });
        ResetDIStatus();
        return 0;
    }
};

OW_DETECTOR(EtrovisionMD, NewSetForm);
OW_DETECTOR(EtrovisionAD, NewSetForm);
OW_DETECTOR(EtrovisionDI, NewSetForm);
OW_ROW_STREAM(PixordMD, 60, 0, kPixordMD);
OW_ROW_POLLER(PixordDI, detkit::Polled(1000), kPixordDI);
OW_ROW_STREAM(PixordV2MD, 10, 0, kPixordV2MD);
OW_DETECTOR(PixordV2DI, NewSetForm);
