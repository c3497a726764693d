// A Hikvision ISAPI camera on the fake device: XML documents by path (a GET serves the
// document, a PUT replaces it after a parse check and answers a ResponseStatus), command paths
// that accept an empty PUT (reboot, one-push focus, application start and stop), path aliases
// (a camera's "/ISAPI/Streaming/channels/1" is its channel 101), refusals with ResponseStatus
// error replies, and Digest authentication of the whole device.
//
//   owtest::DriverRig<HIKVISIONV3API> rig;
//   owtest::IsapiModel cam(rig.dev, "isapi/plain.isapi");
//   EXPECT_EQ(0, rig.api.SetStmProfile(profile));
//   EXPECT_EQ("2000", cam.Value("/ISAPI/Streaming/channels/101", "StreamingChannel/Video/maxFrameRate"));
//
// Fixture files (tests/fixtures/isapi/<name>.isapi): "== <path>" starts a document (the lines
// up to the next "==" line); "== <path> -> <path>" makes the first path and its sub-paths an
// alias of the second; "== PUT <path>" a command path; lines starting with "#" before the first
// document are notes. A document that does not start with "<" is served as a JPEG picture.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class IsapiModel {
public:
    // Routes every request of the device to the model behind Digest with the account (an empty
    // user: no authentication); `fixture` below the fixtures folder (empty: no documents).
    explicit IsapiModel(FakeDevice& dev, const std::string& fixture = "", const std::string& user = "admin",
                        const std::string& password = "pass");
    IsapiModel(const IsapiModel&) = delete;
    IsapiModel& operator=(const IsapiModel&) = delete;

    void Load(const std::string& fixtureText);
    void SetDoc(const std::string& path, const std::string& text);
    // The document's current text ("" when absent).
    std::string Doc(const std::string& path) const;
    bool Has(const std::string& path) const;
    void Remove(const std::string& path);
    void Command(const std::string& path);
    // The text of the element at the absolute key (local names) of a document; "" when absent.
    std::string Value(const std::string& path, const std::string& key) const;
    // Sets an existing element's text (the test changes the camera behind the driver's back).
    void SetValue(const std::string& path, const std::string& key, const std::string& value);
    // Requests of `method` ("GET", "PUT" or "" for both) to the path answer `status` with a
    // ResponseStatus, after the first `after` of them were served; status 0 lifts it.
    void Refuse(const std::string& method, const std::string& path, int status, int after = 0);

    // Every request of `method` to the path gets this reply instead (a camera's odd answers).
    void Answer(const std::string& method, const std::string& path, const FakeReply& reply);

    // The paths of the PUTs the model accepted, in order (commands included).
    std::vector<std::string> Puts() const;
    int Restarts() const;

    // --- Detection set-ups (isapimodel_detect.cpp) ---
    // Adds the documents of a fixture below the fixtures folder (the same format).
    void LoadFixture(const std::string& fixture);
    // The number of elements at the key in the anywhere form (local names) whose text is
    // `text`: a trigger's "EventTriggerNotification/notificationMethod" = "center" once.
    int Count(const std::string& path, const std::string& key, const std::string& text) const;
    // Whether the document holds a schedule armed all week: seven days, each with a block from
    // midnight to midnight (24:00, or 00:00-24:00 in hours and minutes).
    bool ArmedAllWeek(const std::string& path) const;
    // --- end of the detection set-ups ---

    // A ResponseStatus reply document.
    static std::string ResponseStatus(const std::string& path, int code, const std::string& status,
                                      const std::string& subStatus);

private:
    FakeReply Handle(const FakeRequest& req);
    std::string Resolve(const std::string& path) const;  // with the lock held

    mutable std::mutex m_Mutex;
    std::map<std::string, std::string> m_Docs;
    std::map<std::string, std::string> m_Aliases;
    std::map<std::string, int> m_Commands;
    std::map<std::string, std::pair<int, int>> m_Refusals;  // "METHOD path" -> status, requests still served
    std::map<std::string, FakeReply> m_Answers;  // "METHOD path" -> reply
    std::vector<std::string> m_Puts;
    int m_Restarts = 0;

    // BEGIN operations of the camera (isapimodel_ops.cpp): output triggers change the output's
    // status document, door commands are kept per door, the time-zone request (a PUT of the
    // zone text to "/ISAPI/System/time/timeZone", or "/System/time/timeZone" of the PSIA-era
    // cameras) sets "Time/timeZone" of the time document beside it,
    // presets are stored by a PUT and must exist for their "/goto", the recording search answers
    // from a clip list.
public:
    // The last command ("open", "resume", ...) the camera took for the door; "" for none.
    std::string DoorCommand(int door) const;
    // The zone texts of the time-zone requests, in order.
    std::vector<std::string> ZoneRequests() const;
    // The format command ("/ISAPI/ContentMgmt/Storage/hdd/1/format") starts a format (the
    // status document's "formating" becomes "true"); with `blEmpty` the camera refuses it (400)
    // unless the request announces an empty body.
    void FormatWantsEmptyBody(bool blEmpty);
    // The recordings the search ("POST /ISAPI/ContentMgmt/search") finds: one per line, "track
    // start end playbackURI" (times "%FT%TZ"); a search answers those of its track that overlap
    // its window, in the order given. Without clips the search is not served (404).
    void SetClips(const std::string& lines);

private:
    // The model's answer when the request is one of these operations (`blHandled` set), with
    // the lock held.
    FakeReply HandleOps(const FakeRequest& req, bool& blHandled);
    std::map<int, std::string> m_DoorCommands;
    std::vector<std::string> m_ZoneRequests;
    bool m_blFormatEmpty = false;
    std::vector<std::vector<std::string>> m_Clips;
    // END operations of the camera
};

}  // namespace owtest
