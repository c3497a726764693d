// Reolink event detectors: one status command of the camera's JSON interface
// (/cgi-bin/api.cgi) polled once a second with a login token in the query. The token is
// renewed (one Logout, one Login) whenever the camera refuses it. Each detector keeps a login
// of its own; the token is percent-encoded in every path and masked in every log line.
#pragma once

#include <string>
#include <vector>

#include "detkit/lentdriver.h"
#include "transport/cgiquerydetector.h"

class ReolinkDetector : public CgiQueryDetector {
public:
    explicit ReolinkDetector(const DetHandlerSet& set);
    ~ReolinkDetector() override;

    // 0 with a new token; else the POST's result, or 1 when the camera refused.
    int Login();
    // Ends the token's login; the token is emptied either way. 0, else the POST's result or 1.
    int Logout();

protected:
    // The status command's path with the newest token (the previous login ended first) and the
    // camera's HTTP port; -1 when the login fails.
    int GetPathPort(std::string& path, int& port) override;
    // Whether the reply refuses the token (a non-zero "code" in its first element).
    bool NeedUpdatePathPort(const char* reply) override;

    // `text` with the password and the token masked, for log lines.
    std::string Masked(const std::string& text) const;

    std::string m_Token;

private:
    void SetToken(const std::string& token);

    detkit::LentDriver m_Driver{pDeviceAPI};
};

class ReolinkMD : public ReolinkDetector {
public:
    explicit ReolinkMD(const DetHandlerSet& set);
    ~ReolinkMD() override;

protected:
    bool IsTrig(const char* reply, int length, int& level) override;
};

class ReolinkDoorbell : public ReolinkDetector {
public:
    explicit ReolinkDoorbell(const DetHandlerSet& set);
    ~ReolinkDoorbell() override;

protected:
    bool IsTrig(const char* reply, int length, int& level) override;
};

class ReolinkApp : public ReolinkDetector {
public:
    ReolinkApp(const DetHandlerSet& set, const std::vector<DetAppParam>& apps);
    ~ReolinkApp() override;

protected:
    void UpdateSts(const char* reply, int length) override;
};
