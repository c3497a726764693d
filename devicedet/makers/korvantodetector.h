// The maker's own cameras: events carried in the RTP header extension of the stream the
// recorder already receives (read through the recorder's RTSP fetch). One message holds an
// event mask, a table of block lengths and the blocks in the order of their mask bits: the
// motion grid, the audio level, the digital I/O records and the QR texts. Every offset and
// length of a message is checked against its size; a block that does not fit counts as absent.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "detkit/holdlatch.h"
#include "stream/rtphdrdetector.h"

// Motion: each grid message scored against the recorder's motion region (percent of the
// enabled cells that saw motion).
class KorvantoMD : public RtpHdrDetector {
public:
    explicit KorvantoMD(const DetHandlerSet& set);
    ~KorvantoMD() override;

    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* data, int length, int& level) override;

    int ValidGridCount() const { return m_ValidCnt; }

private:
    int GetMDTrigLevel(const char* grid, short width, short height);

    int m_Width;
    int m_Height;
    int m_ValidCnt;
    std::vector<unsigned char> m_Region;
};

// Tampering: the mask bit, held 2 s after the last message that carried it.
class KorvantoTD : public RtpHdrDetector {
public:
    explicit KorvantoTD(const DetHandlerSet& set);
    ~KorvantoTD() override;

    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* data, int length, int& level) override;

private:
    detkit::HoldLatch m_Latch;
};

// Audio: the camera's alarm state and level, held 2 s after the last audio message.
class KorvantoAD : public RtpHdrDetector {
public:
    explicit KorvantoAD(const DetHandlerSet& set);
    ~KorvantoAD() override;

    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* data, int length, int& level) override;

private:
    detkit::HoldLatch m_Latch;
    int m_LastLevel;
};

// Digital inputs: the I/O records of each message, per input port; a port not named keeps its
// state until 2 s after its last message.
class KorvantoDIO : public RtpHdrDetector {
public:
    explicit KorvantoDIO(const DetHandlerSet& set);
    ~KorvantoDIO() override;

    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* data, int length, int& level) override;
    void DoUpdateTrigger(const char* data, int length, int result) override;
    // Also every input: the detection type 10 is not one the base resets by port.
    void ResetDetStatus() override;

private:
    bool ParseDIOData(int port, const char* block, int blockLen);

    // One latch per input port: its state and the time of its last message.
    std::vector<detkit::HoldLatch> m_Latch;
};

// QR codes: the trigger, and the decoded texts for the recorder (GetInfoList), which stay
// until 2 s without a QR message have passed.
class KorvantoQR : public RtpHdrDetector {
public:
    explicit KorvantoQR(const DetHandlerSet& set);
    ~KorvantoQR() override;

    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(const char* data, int length, int& level) override;
    void DoUpdateTrigger(const char* data, int length, int result) override;
    // A copy taken under the list's lock (the detector thread writes it).
    std::vector<std::string> GetInfoList() override;

private:
    std::vector<std::string> ParseQRCodeData(const char* block, int blockLen);
    void SetInfoList(std::vector<std::string> texts);

    detkit::HoldLatch m_Latch;
    // Guards m_InfoList; taken last, nothing else is locked while it is held.
    std::mutex m_InfoMutex;
};
