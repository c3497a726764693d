// A CHIYU network I/O module's web pages on a fake device, behind Basic for the given account,
// from the captured pages of tests/fixtures/chiyu/ (2 inputs and 2 relays, or 8 and 8;
// firmware 1.17.20, whose port form also holds the relays' normal states, or 1.18.03, whose
// form does not): "iostatus.htm" with the states of the inputs and relays, "Status.htm" with the
// firmware, the port form "io_port.htm" and its submission to "man.cgi" (answered with the
// redirect to "io_port.htm"), and the relay pages "set_relay_N.php" and "clear_relay_N.php".
// Input and relay states read "SHORT" when closed, "OPEN" when not.
//
//   owtest::FakeDevice dev;
//   owtest::ChiyuModule module(dev, 2, "1.18.03", "admin", "pw");
//   module.SetInput(0, true);                       // input 1 shorted
//   EXPECT_EQ("1", module.InNormal(0));
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class ChiyuModule {
public:
    // `ports`: 2 or 8 (inputs and relays each); `firmware`: "1.17.20" or "1.18.03".
    ChiyuModule(FakeDevice& dev, int ports, const std::string& firmware, const std::string& user,
                const std::string& password);

    void SetInput(int index, bool shorted);
    bool Relay(int index) const;
    // Normal values of input `index` (0-based) as the form holds them; the relay's "" when the
    // firmware's form has none.
    std::string InNormal(int index) const;
    std::string OutNormal(int index) const;
    void SetInNormal(int index, const std::string& value);
    // The pages as the module serves them now.
    std::string StatusPage() const;
    std::string PortPage() const;
    // The form submissions the module took (query strings as sent).
    std::vector<std::string> Applies() const;

private:
    FakeReply OnApply(const FakeRequest& r);
    std::string StatusPageLocked() const;

    mutable std::mutex m_Mutex;
    int m_Ports;
    bool m_blOutNormal;
    std::string m_StatusTemplate;
    std::string m_PortPage;
    std::vector<bool> m_Inputs;
    std::vector<bool> m_Relays;
    std::vector<std::string> m_Applies;
};

}  // namespace owtest
