// A model of an ACTi camera or video server on the fake device: the URL commands under
// "/cgi-bin/cmd/<group>" (groups "system", "encoder", "mpeg4", any other group as well).
//
// A GET's query is read piece by piece, in order: "KEY" reads a key, "KEY=value" writes it
// (the value percent-decoded), "CHANNEL=<n>" (or "STREAM=<n>") addresses stream or video input
// n for the pieces after it. A read answers KEY='value' (a list key one line per entry); a
// write answers OK: KEY='value'. A key the model does not hold answers "ERROR: KEY" (no "=",
// so a reader finds it missing). Every line ends in the model's line end ("\n" by default).
//
// State: per group a map of key to value (channel 1 and requests without CHANNEL), and per
// group and channel n > 1 the keys that channel holds of its own; a read on channel n falls
// back to channel 1's key. "List" keys (OSD_FORMAT, MOTION_CONFIG, DIO_PORT_CONFIG) hold
// several entries, each named by its first comma field: a write replaces the entry of that
// name or appends one. "Raw" keys answer a text as it stands (SYSTEM_INFO, SNAPSHOT),
// written or read.
//
// Commands the model acts on: PTZ_PRESET_SET=<n>,1,...,<name> stores preset n (the fields
// between "1," and the name kept), <n>,0 clears it; PTZ_PRESET_GET answers
// PTZ_PRESET_GET='<n>,<fields>,<name>' per preset by number; SET_DO=<port>,<0|1> switches the
// output's bit of DIO_STATUS (bit 4 + (port-1)%4 of byte (port-1)/4, or the low bit with
// SetLowDoBits); SAVE_REBOOT counts a reboot; DATE answers DATE_MANUAL_DATE and
// DATE_MANUAL_TIME. USER=/PWD= pieces are credentials, checked against SetQueryLogin when
// given (a mismatch answers 200 "ERROR: bad account/password").
// "POST /cgi-bin/cmd/encoder?SEND_AUDIO" is taken over: the model reads the upload to its end
// (the bytes are the captured request's body) and answers nothing.
//
// The state starts from a fixture (tests/fixtures/acti/<name>.json):
//   { "system": {"KEY": "value", "LIST_KEY": ["1,...", "2,..."]}, "encoder": {...},
//     "encoder#2": {...}, "raw": {"SYSTEM_INFO": "Model Number=...\n"},
//     "presets": {"1": "korv0"} }
//
//   owtest::DriverRig<ACTiAPI_DE> rig;
//   owtest::ActiModel cam(rig.dev, "acti/decam.json");
//   EXPECT_EQ(0, rig.api.SetStmProfile(profile));
//   EXPECT_EQ("15", cam.Value("encoder", "VIDEO_FPS_NUM", 2));
#pragma once

#include <json/json.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "fakedevice.h"

namespace owtest {

class ActiModel {
public:
    // Routes the device's "/cgi-bin/cmd/" requests to the model; `fixture` below the fixtures
    // folder (empty: no keys).
    explicit ActiModel(FakeDevice& dev, const std::string& fixture = "");
    ActiModel(const ActiModel&) = delete;
    ActiModel& operator=(const ActiModel&) = delete;

    // One key of a group on a channel (1: also requests without CHANNEL); "" when absent. A
    // list key gives its entries joined by "\n".
    std::string Value(const std::string& group, const std::string& key, int channel = 1) const;
    bool Has(const std::string& group, const std::string& key, int channel = 1) const;
    void SetValue(const std::string& group, const std::string& key, const std::string& value, int channel = 1);
    void Erase(const std::string& group, const std::string& key, int channel = 1);
    // The entries of a list key, and setting them (making the key a list key).
    std::vector<std::string> List(const std::string& group, const std::string& key, int channel = 1) const;
    void SetList(const std::string& group, const std::string& key, const std::vector<std::string>& entries,
                 int channel = 1);
    // A key answered with `text` as it stands, whether read or written (any group).
    void SetRaw(const std::string& key, const std::string& text);

    // Presets by camera number (from 1) to name.
    std::map<int, std::string> Presets() const;
    void SetPreset(int number, const std::string& name);

    // Line end of the replies.
    void SetLineEnd(const std::string& lineEnd);
    // Every request naming `key` (read or written) is answered with `status` and no body.
    void SetStatus(const std::string& key, int status);
    // Only the writes of `key`.
    void SetWriteStatus(const std::string& key, int status);
    // Output bits in the low four bits of each DIO_STATUS byte instead of the high four.
    void SetLowDoBits(bool low);
    // The credentials an application query must carry in USER= and PWD=.
    void SetQueryLogin(const std::string& user, const std::string& password);
    // A camera that refuses wrong Basic credentials in a 200 body ("ERROR: bad
    // account/password") instead of a 401: every request whose Authorization differs.
    void SetBodyLogin(const std::string& user, const std::string& password);

    struct Write {
        std::string group;
        int channel = 1;
        std::string key;
        std::string value;
        bool operator==(const Write& o) const
        {
            return group == o.group && channel == o.channel && key == o.key && value == o.value;
        }
    };
    // The writes the model applied, in order (refused ones left out).
    std::vector<Write> Writes() const;
    void ClearWrites();
    int Reboots() const;

private:
    struct Entry {
        bool isList = false;
        std::string value;
        std::vector<std::string> entries;
    };
    using KeyMap = std::map<std::string, Entry>;

    FakeReply OnCommand(const FakeRequest& req);
    // With m_Mutex held.
    const Entry* Find(const std::string& group, const std::string& key, int channel) const;
    Entry& Slot(const std::string& group, const std::string& key, int channel);
    void Apply(const std::string& group, int channel, const std::string& key, const std::string& value,
               std::string& out);
    void Read(const std::string& group, int channel, const std::string& key, std::string& out) const;
    static std::string GroupName(const std::string& group, int channel);

    mutable std::mutex m_Mutex;
    std::map<std::string, KeyMap> m_Groups;  // "encoder", "encoder#2", ...
    std::map<std::string, std::string> m_Raw;
    std::map<int, std::pair<std::string, std::string>> m_Presets;  // number -> (fields, name)
    std::string m_LineEnd = "\n";
    std::map<std::string, int> m_Status;
    std::map<std::string, int> m_WriteStatus;
    bool m_LowDoBits = false;
    bool m_HasQueryLogin = false;
    std::string m_QueryUser;
    std::string m_QueryPassword;
    std::string m_BodyLoginAuth;
    std::vector<Write> m_Writes;
    int m_Reboots = 0;
};

}  // namespace owtest
