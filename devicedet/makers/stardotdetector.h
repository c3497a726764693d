// StarDot cameras: motion flags inside the camera's own video frames. Near its end a frame
// carries a block marked "SDM0" whose next 32 bytes flag motion; the detector reads the frames
// the recorder already receives from the camera's stream FIFO, one per cycle. The inputs come
// from the camera's polled I/O page (`StarDotDI`, a row detector of the source file).
#pragma once

#include "core/devicedetector.h"

class StarDotStmFifoMD : public DeviceDetector {
public:
    explicit StarDotStmFifoMD(const DetHandlerSet& set);
    ~StarDotStmFifoMD() override;

    // Whether the frame's "SDM0" block flags motion (level 100, else 0).
    virtual bool IsTrig(const unsigned char* frame, unsigned long size, int& level);

protected:
    int DetMain() override;
};
