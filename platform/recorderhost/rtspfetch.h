// The recorder's RTSP fetch object of one camera, as detectors use it: the RTP header-extension
// data of received packets and the event bytes of the camera's data channel. This stand-in is
// fed by the caller; the recorder's receiver (RtspReceiver) takes its place later.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "libcamdrv/interface/dpobjectbase.h"
#include "owexport.h"

class OW_EXPORT RtspFetch : public DPObjectBase {
public:
    // Queues the header-extension data of one packet, or event bytes.
    void PushExtData(const std::vector<unsigned char>& data);
    void PushEventBytes(const std::string& bytes);
    bool Enabled() const;

    // The next packet's extension data into `buf` (grown with new[] / delete[] to the data's
    // length when `size` is smaller; `size` follows); `len` is its length. 0, or 1 when
    // delivery is off or no packet is queued.
    int FetchExtData(unsigned char*& buf, unsigned& size, unsigned& len);
    // Copies up to `size` queued event bytes into `buf`; their count (0 when off or none).
    unsigned ReadData(char* buf, unsigned size);
    // Switches delivery on or off (off drops nothing that is queued).
    void Enable(bool on);

private:
    mutable std::mutex m_Mutex;
    bool m_Enabled = false;
    std::deque<std::vector<unsigned char>> m_ExtData;
    std::string m_Bytes;
};
