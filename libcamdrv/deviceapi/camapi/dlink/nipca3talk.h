// The D-Link talk channel of two-way audio: one long POST of "audio/ACAS" to
// /dev2/dgtalkie.cgi carrying little-endian frames: 32-byte control frames (heart beat, occupy,
// talk, end talk, release, end session) and audio frames (a 40-byte header, then at most 1024
// bytes of audio), written at the audio's playing rate.
#pragma once

#include <cstdint>
#include <string>

#include "deviceapi/kit/longupload.h"

class DLinkTalkSession {
public:
    enum CtrlCode : uint32_t {
        kTalkHeartBeat = 1,
        kTalkOccupy = 2,
        kTalkRelease = 3,
        kTalkStart = 4,
        kTalkEnd = 5,
        kTalkEndSession = 6,
    };

    explicit DLinkTalkSession(int bytesPerSec) : m_nBytesPerSec(bytesPerSec) {}

    // Opens the channel: RET_CAMAPI (4 when the camera does not take the request).
    int BuildConnection(const kit::UploadTarget& target);
    // Heart beat, occupy, talk: 0 or 4.
    int StartSession();
    // One control frame, then a 20 ms pause: 0 or -1.
    int SendAudioCtrlCode(uint32_t code);
    // Audio header and chunk; the offset moves on by the chunk: 0 or -1.
    int SendAudioPackage(const char* data, int length, int& offset);
    // Every chunk of the block, a heart beat when one is due, then the block's playing time:
    // 0, or 4 with `length` set to -1.
    int SendAudioData(const char* data, int& length);
    // End talk, release, end session: 0 or 4.
    int EndSession();
    // The camera's status line after the end: HTTP/1.x with code 200.
    bool IsEndSuccess();
    bool IsConnected() const { return m_Upload.IsOpen(); }
    uint32_t NextSeqNo() const { return m_nSeqNo; }

    // The 32-byte control frame and the 40-byte audio header.
    static std::string CtrlFrame(uint32_t seq, int64_t nowUs, uint32_t code);
    static std::string AudioHeader(uint32_t seq, int64_t nowUs, uint32_t length);

private:
    int SendAudioHeader(int length);

    kit::LongUpload m_Upload;
    uint32_t m_nSeqNo = 0;
    int m_nBytesPerSec;
    // The last heart beat sent while sending audio: each session keeps its own, so every
    // camera's channel gets its beats.
    bool m_blBeatSet = false;
    int64_t m_LastBeatSec = 0;
};
