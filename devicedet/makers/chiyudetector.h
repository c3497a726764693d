// CHIYU I/O modules: the inputs as the lent driver reads them, every two seconds.
#pragma once

#include <map>
#include <string>

#include "detkit/lentdriver.h"
#include "transport/cgiquerydetector.h"

class ChiyuDI : public CgiQueryDetector {
public:
    explicit ChiyuDI(const DetHandlerSet& set);
    ~ChiyuDI() override;

protected:
    int DetMain() override;
    int GetPathPort(std::string& path, int& port) override;
    bool IsTrig(int port, const char* text, int length, int& level) override;

private:
    detkit::LentDriver m_Driver;
    std::map<int, int> m_DIStates;
};
