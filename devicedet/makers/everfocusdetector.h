// EverFocus cameras: an HTTP reply that never ends, made of fixed-size 308-byte event records.
// Only two bytes of a record are read: the input state at 48 and the motion state at 56 (1
// active). The camera's detectors share one stream: the first reads it and hands each record to
// the others.
#pragma once

#include "stream/binstreamdetector.h"

// One state byte of each record.
class EverFocusDetector : public BinStreamDetector {
public:
    EverFocusDetector(const DetHandlerSet& set, int detType, int offset);
    ~EverFocusDetector() override;

protected:
    // Byte m_Offset of a whole record equal to 1: triggered, level 100.
    bool RecordFlag(const char* record, int length, int& level) const;

private:
    int m_Offset;
};

// Motion: byte 56 of each record.
class EverFocusMD : public EverFocusDetector {
public:
    explicit EverFocusMD(const DetHandlerSet& set);
    ~EverFocusMD() override;

    bool IsTrig(const char* data, int length, int& level) override;
};

// Digital input: byte 48 of each record, every input the same state.
class EverFocusDI : public EverFocusDetector {
public:
    explicit EverFocusDI(const DetHandlerSet& set);
    ~EverFocusDI() override;

    bool IsTrig(int port, const char* data, int length, int& level) override;
};
