// LevelOne detectors of firmware groups 1, 2, 4 and 5 (the group-4 ones also serve DynaColor
// cameras): polled input and motion pages, tampering and audio multipart streams, "$" lines of
// the group-4 event port, and the group-2 window levels read one line per connection.
#pragma once

#include <string>

#include "core/devicedetector.h"
#include "detkit/lentdriver.h"
#include "stream/binstreamdetector.h"
#include "transport/cgiquerydetector.h"
#include "transport/multipartdetector.h"

class LevelOneGr1DI : public CgiQueryDetector {
public:
    explicit LevelOneGr1DI(const DetHandlerSet& set);
    ~LevelOneGr1DI() override;
    bool IsTrig(int port, const char* reply, int size, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};

class LevelOneGr4TD : public MultipartDetector {
public:
    explicit LevelOneGr4TD(const DetHandlerSet& set);
    ~LevelOneGr4TD() override;
    bool IsTrig(const char* part, int size, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};

class LevelOneGr4AD : public MultipartDetector {
public:
    explicit LevelOneGr4AD(const DetHandlerSet& set);
    ~LevelOneGr4AD() override;
    bool IsTrig(const char* part, int size, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};

// Lines of the event port: the two hexadecimal digits before the last '$' are the level.
class LevelOneGr4MD : public BinStreamDetector {
public:
    explicit LevelOneGr4MD(const DetHandlerSet& set);
    ~LevelOneGr4MD() override;
    bool IsTrig(const char* line, int size, int& level) override;
};

// Lines of the event port: the input state of the camera (every port reports it).
class LevelOneGr4DI : public BinStreamDetector {
public:
    explicit LevelOneGr4DI(const DetHandlerSet& set);
    ~LevelOneGr4DI() override;
    bool IsTrig(int port, const char* line, int size, int& level) override;
};

class LevelOneGr4MDCgiQuery : public CgiQueryDetector {
public:
    explicit LevelOneGr4MDCgiQuery(const DetHandlerSet& set);
    ~LevelOneGr4MDCgiQuery() override;
    bool IsTrig(const char* reply, int size, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};

class LevelOneGr4DICgiQuery : public CgiQueryDetector {
public:
    explicit LevelOneGr4DICgiQuery(const DetHandlerSet& set);
    ~LevelOneGr4DICgiQuery() override;
    bool IsTrig(int port, const char* reply, int size, int& level) override;

protected:
    int GetPathPort(std::string& path, int& port) override;
};

// The camera has one input state, compared with the driver's trigger value: every port
// reports it.
class LevelOneGr5DI : public CgiQueryDetector {
public:
    explicit LevelOneGr5DI(const DetHandlerSet& set);
    ~LevelOneGr5DI() override;
    bool IsTrig(int port, const char* reply, int size, int& level) override;

protected:
    int GetDetTrigValue() override;
    int GetPathPort(std::string& path, int& port) override;

private:
    detkit::LentDriver m_Driver;
};

// Group-2 motion: the three motion windows read from the parameter page (again every cycle
// until the page answers), then every cycle one line of window levels from the event port.
class LevelOneGr2MD : public DeviceDetector {
public:
    // The camera's event port.
    static const int kEventPort = 19999;

    explicit LevelOneGr2MD(const DetHandlerSet& set);
    ~LevelOneGr2MD() override;

    // 0 when the windows were read, -1 when the request or its status failed.
    int GetMotionWin();
    // One line of the event port into `line`: 0, or -1.
    int ReadLine(char* line, int size);
    // 1 when a window's level passes its threshold, else 0; `level` 0 .. 100.
    int IsTrig(const char* line, int size, int* level);

    struct MotionWin {
        int enabled = 0;
        int sensitivity = 0;
        int threshold = 0;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    const MotionWin& Window(int i) const { return m_Win[i]; }

protected:
    int DetMain() override;

private:
    void ParseWindowLine(const std::string& line);
    MotionWin m_Win[3];
};
