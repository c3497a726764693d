// The event service of an ONVIF camera on the SOAP device (soapdevice.h): pull-point
// subscriptions that end at their termination time on the clock seam (a lapsed one refuses
// pulls and renewals with a fault, as cameras do), renewal, unsubscription, and a script of
// notification batches, one batch per successful pull (then empty pulls). Subscriptions are
// answered with or without a pull-point address, and replies in any prefix form.
//
//   owtest::SoapDevice cam("admin", "secret");
//   owtest::OnvifEventModel events(cam);          // serves /onvif/event_service, /onvif/pullpoint
//   events.SetTermSec(30);
//   events.Script({{owtest::OnvifEventModel::Notification("tns1:RuleEngine/CellMotionDetector/Motion",
//                        "Changed", {{"Rule", "R1"}}, {{"IsMotion", "true"}})}, {}});
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "soapdevice.h"

namespace owtest {

class OnvifEventModel {
public:
    using Items = std::vector<std::pair<std::string, std::string>>;

    explicit OnvifEventModel(SoapDevice& cam, const std::string& eventPath = "/onvif/event_service",
                             const std::string& pullPath = "/onvif/pullpoint");

    // Seconds a subscription lives after its creation or renewal (60 by default).
    void SetTermSec(int sec);
    // Subscriptions answered without a pull-point address.
    void SetAddressless(bool addressless);
    void SetForm(SoapForm form);
    // Batches of notification elements, one batch per successful pull, in order.
    void Script(const std::vector<std::vector<std::string>>& batches);
    // Refuses the next `n` pulls with a fault.
    void RefusePulls(int n);
    // Refuses every renewal with a fault.
    void RefuseRenewals(bool refuse);

    int Created() const;
    int Renewed() const;
    int Unsubscribed() const;
    int Pulls() const;
    int RefusedPulls() const;
    // Successful pulls so far (each consumed one batch, or none when the script was used up).
    int Served() const;
    // The termination times asked for at creation, in order ("" when none).
    std::vector<std::string> AskedTermTimes() const;

    // One wsnt:NotificationMessage element (an empty operation: none).
    static std::string Notification(const std::string& topic, const std::string& operation, const Items& source,
                                    const Items& data);
    // The camera's time text of a clock-seam second.
    static std::string TimeText(int64_t sec);

private:
    FakeReply Reply(const std::string& bodyInner, int status = 200) const;
    FakeReply Fault() const;
    bool Live() const;  // with m_Mutex held

    SoapDevice& m_Cam;
    std::string m_PullPath;
    mutable std::mutex m_Mutex;
    int m_TermSec = 60;
    bool m_Addressless = false;
    SoapForm m_Form = SoapForm::Pretty;
    std::vector<std::vector<std::string>> m_Batches;
    size_t m_Next = 0;
    int m_Refuse = 0;
    bool m_RefuseRenew = false;
    int64_t m_ExpireSec = -1;  // -1: no subscription
    int m_SubId = 0;
    int m_Created = 0;
    int m_Renewed = 0;
    int m_Unsubscribed = 0;
    int m_Pulls = 0;
    int m_Refused = 0;
    int m_Served = 0;
    std::vector<std::string> m_AskedTerm;
};

}  // namespace owtest
