// Instar detectors: the camera's data channel ("/livestream/11?action=play&media=data") carries
// short alarm texts and keep-alives in '$' frames. One detector of the camera reads the channel
// and hands every text to the others; a routine tick (an empty text) reaches them all twice a
// second. A text holding a detector's key triggers it; only a keep-alive holds a trigger, for
// 2 s after it was raised.
#pragma once

#include <pthread.h>

#include <string>
#include <vector>

#include "detkit/holdlatch.h"
#include "stream/binstreamdetector.h"

class InstarDetector : public BinStreamDetector {
public:
    InstarDetector(const DetHandlerSet& set, int detType);
    ~InstarDetector() override;

    // The trigger of one message text on one latch (the flag and its last trigger time): a
    // keep-alive keeps the flag for 2 s after the trigger; a text holding `key` raises it (when
    // key and separator are the same text, only when a piece between separators begins with
    // '1' to '4'); anything else is not triggered and lets an expired flag go.
    bool IsDetTrig(const std::string& msg, detkit::HoldLatch& trig, const std::string& key, const std::string& sep);

protected:
    // Whether the camera's capability names the key.
    bool HasCapKey(const char* key);
    // IsDetTrig of a bounded message under the state lock; level 100 when triggered, else 0.
    // A null message is logged and not triggered.
    bool JudgeMessage(const char* data, int length, detkit::HoldLatch& trig, const std::string& key,
                      const std::string& sep, int& level);

    // Guards the latches of the detector between the channel's thread and the routine thread.
    pthread_mutex_t m_StateMutex;
};

class InstarMD : public InstarDetector {
public:
    explicit InstarMD(const DetHandlerSet& set);
    ~InstarMD() override;
    bool IsTrig(const char* data, int length, int& level) override;

private:
    detkit::HoldLatch m_Trig;
};

class InstarAD : public InstarDetector {
public:
    explicit InstarAD(const DetHandlerSet& set);
    ~InstarAD() override;
    bool IsTrig(const char* data, int length, int& level) override;

private:
    detkit::HoldLatch m_Trig;
};

class InstarPD : public InstarDetector {
public:
    explicit InstarPD(const DetHandlerSet& set);
    ~InstarPD() override;
    bool IsTrig(const char* data, int length, int& level) override;

private:
    detkit::HoldLatch m_Trig;
};

// One latch per digital input of the camera ("alarmin:<input number>").
class InstarDI : public InstarDetector {
public:
    explicit InstarDI(const DetHandlerSet& set);
    ~InstarDI() override;
    bool IsTrig(int port, const char* data, int length, int& level) override;

private:
    std::vector<detkit::HoldLatch> m_Trigs;
};

// The analytics words ("person", "car", "animal" for app indexes 0, 1, 2): an app stays
// reported on for 2 s after the last text naming its word.
class InstarApp : public InstarDetector {
public:
    InstarApp(const DetHandlerSet& set, const std::vector<DetAppParam>& apps);
    ~InstarApp() override;
    void UpdateSts(const char* data, int length) override;

private:
    std::vector<detkit::HoldLatch> m_Trigs;
};
