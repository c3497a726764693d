// A model of the maker's own camera on the fake device: JSON resources under "/korv-api/"
// (a GET answers the resource, a PUT merges its JSON body into it and answers "OK"), text
// resources (firmware version, reports), scripted PUT replies, and the requests as the fake
// device records them. The state starts from a fixture (tests/fixtures/korvanto/<name>.json:
// one object whose members are the resources).
//
//   owtest::DriverRig<KorvantoAPI> rig;
//   owtest::KorvModel cam(rig.dev, "korvanto/wired.json");
//   EXPECT_EQ(0, rig.api.SetStmProfile(profile));
//   EXPECT_EQ(25, cam.State("streaming/video")["0"]["fps"].asInt());
#pragma once

#include <json/json.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakedevice.h"
#include "jsontext.h"

namespace owtest {

class KorvModel {
public:
    // Routes the device's "/korv-api/" requests to the model; `fixture` below the fixtures
    // folder (empty: no resources).
    explicit KorvModel(FakeDevice& dev, const std::string& fixture = "");
    KorvModel(const KorvModel&) = delete;
    KorvModel& operator=(const KorvModel&) = delete;

    // The JSON state of a resource (null when absent), and setting it.
    Json::Value State(const std::string& resource) const;
    void SetState(const std::string& resource, const Json::Value& value);
    // A resource answered with a text as it stands ("maintenance/firmware/version").
    void SetText(const std::string& resource, const std::string& text);
    void SetFirmware(const std::string& version) { SetText("maintenance/firmware/version", "\"" + version + "\"\n"); }
    // The firmware thresholds the driver gates on, and the firmware on each side of one: the
    // build just below it, written as the camera writes builds, and the threshold itself.
    static const std::vector<std::string>& FirmwareThresholds();
    struct FirmwareSides {
        std::string below;
        std::string at;
    };
    static FirmwareSides AroundThreshold(const std::string& threshold);
    // The reply text of PUTs to a resource (default "OK"), and a status for every request to it.
    void SetPutReply(const std::string& resource, const std::string& text);
    void SetStatus(const std::string& resource, int status);
    void SetPutStatus(const std::string& resource, int status);
    // The bodies of the PUTs the model received, in order, with their resources.
    std::vector<std::pair<std::string, std::string>> Puts() const;

    // Activation: "activate" answers "true" or "false" followed by `lineEnd`; a PUT of true
    // activates.
    void SetActivation(bool activated, const std::string& lineEnd = "");
    bool Activated() const;
    // An RSA key pair made here: the public key is served as "security/encryption_key" (a
    // JSON string, its PEM line ends left out as the camera sends it); "_CIPHER" members of
    // PUT bodies are decrypted with the private key into Decrypted(resource).
    void MakeKeyPair();
    Json::Value Decrypted(const std::string& resource) const;

    static void Merge(Json::Value& into, const Json::Value& from);

    // ---- The SD card and its recordings (korvmodel_sd.cpp) ----
    // A clip on the card, in UTC seconds. The camera names it by its local start, form A
    // "YYYYMMDD_HHMMSS.mp4" or form B "YYYYMMDD_HHMMSSmmm_<offset>.mp4", and states its local
    // stop as "%c" of the C locale (form B: ".mmm" after the seconds).
    struct Clip {
        int64_t startUtc = 0;
        int64_t stopUtc = 0;
        bool formB = false;
        int startMs = 0;
        int stopMs = 0;
        bool dropFrame = false;  // on the drop-frame list instead of the main list
    };
    // The card's state ("READY", "WRITING", ...), answered as text by "recording/sd_card/status"
    // and as "status" of "recording/sd_card", and the camera's offset from UTC, answered by
    // "date_time/time_zone_offset" (local = UTC + offset). Both end in "\r\n".
    void SetCard(const std::string& status, int offsetSec);
    void AddClip(const Clip& clip);
    // A card that records clips of `seconds` back to back from `fromUtc` while its state is
    // "WRITING": a clip is listed once its stop has passed on the pack's clock.
    void WriteClips(int64_t fromUtc, int seconds);
    // A record text put at the end of the lists of a local day ("YYYYMMDD").
    void AddRawRecord(const std::string& localDay, const std::string& record);
    // Lists answered for "recording/retrieve/<UTC second>" (and "drop_frame_retrieve"): four
    // header fields, then "name|stop|size" of the clips that start on the local day of that
    // second, by start; the names the model gives its clips.
    std::string ClipName(const Clip& clip) const;

private:
    bool OnSdGet(const std::string& resource, FakeReply& reply);  // with m_Mutex held
    std::string DayList(int64_t cursorUtc, bool dropFrame);
    FakeReply OnGet(const FakeRequest& req);
    FakeReply OnPut(const FakeRequest& req);
    static std::string Resource(const FakeRequest& req, bool withQuery);

    mutable std::mutex m_Mutex;
    Json::Value m_State{Json::objectValue};
    std::map<std::string, std::string> m_Texts;
    std::map<std::string, std::string> m_PutReplies;
    std::map<std::string, int> m_Status;
    std::map<std::string, int> m_PutStatus;
    std::vector<std::pair<std::string, std::string>> m_Puts;
    bool m_HasActivation = false;
    bool m_Activated = false;
    std::string m_ActivateLineEnd;
    std::string m_PrivateKeyPem;
    std::map<std::string, Json::Value> m_Decrypted;
    bool m_HasCard = false;
    std::string m_CardStatus;
    int m_Offset = 0;
    std::vector<Clip> m_Clips;
    int64_t m_WriteFrom = 0;
    int m_WriteSeconds = 0;
    std::map<std::string, std::vector<std::string>> m_RawRecords;
};

}  // namespace owtest
