// A VAPIX camera on the fake device: the parameter tree of the kit (paramtree.h) in its AXIS
// dialect behind the parameter CGI (names with "root.", listed by group without regard to case,
// changed by updates, unknown names refused, groups added from the "motion" template),
// the XML parameter definitions served from the same tree, JSON routes and XML pages by path,
// the restart CGI, and the SOAP web services at "/vapix/services" answered by operation.
//
//   owtest::DriverRig<AXISAPI_V5> rig(...);
//   owtest::VapixModel cam(rig.dev);
//   cam.Load(rig.Fixture("axis/singlelens.params"));
//   ... driver calls ...
//   EXPECT_EQ("30", cam.Param("root.Image.I0.MPEG.ZStrength"));
//
// Fixture lines: "root.A.B=value" adds a parameter; "def root.A.B int MIN MAX" gives it an
// integer definition; "def root.A.B enum V1=Nice 1|V2=Nice 2" an enumeration (nice value
// optional); "#" starts a note. A parameter without definition is a string.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakedevice.h"
#include "paramtree.h"

namespace owtest {

using VapixParam = TreeParam;

class VapixModel : public ParamTreeModel {
public:
    explicit VapixModel(FakeDevice& dev);

    // A JSON route: `reply` for requests whose "method" is `method` (any other gets an error).
    void Json(const std::string& path, const std::string& method, const ::Json::Value& reply);
    // A GET page of the camera (XML lists of the zipstream and application CGIs).
    void Page(const std::string& path, const std::string& body, const std::string& type = "text/xml");
    // A SOAP operation of "/vapix/services" answered with this body element text.
    void Soap(const std::string& operation, const std::string& responseBody);

    int Restarts() const;

    // The definition document of a group, as the camera serves it.
    std::string Definitions(const std::string& group) const;

    // ---- Stateful parts of the camera, one file each (vapixmodel_*.cpp) ----
    // PTZ presets (vapixmodel_presets.cpp): ptzconfig.cgi (its pairs in the body or in the
    // path's query) stores a preset by name at the lowest free number (or renames the one of
    // that name), removes by number and with "home=yes" makes the stored one the home
    // ("root.PTZ.Preset.P0.HomePosition"); ptz.cgi lists them ("presetposno<n>=<name>") and
    // records recalls.
    void ServePresets();
    void SetPreset(int number, const std::string& name);
    std::map<int, std::string> Presets() const;
    std::vector<int> Recalls() const;

    // Disks, jobs and recordings (vapixmodel_disks.cpp): the SD card "SD_DISK" with list, mount,
    // unmount and format jobs whose progress moves with the clock of the time seam (100 after
    // `jobSec` seconds), and the recording list.
    void ServeDisks(int64_t totalKb, int64_t freeKb, int jobSec);
    void RefuseFormat(bool blRefuse);
    int Formats() const;
    bool Mounted() const;
    void AddRecording(const std::string& xmlElement);

    // Applications and analytics configuration (vapixmodel_apps.cpp).
    void ServeApplications();
    void SetApplication(const std::string& name, const std::string& status);
    std::string ApplicationStatus(const std::string& name) const;
    void VaConfig(const std::string& name, const std::string& xml);

    // The action and event web services as a store (vapixmodel_soapstore.cpp): adds return new
    // ids, removals delete (an unknown id is a fault), lists answer what the store holds.
    struct SoapItem {
        std::string id;
        std::string name;
        std::map<std::string, std::string> fields;  // element texts (Enabled, PrimaryAction, ...)
        std::string xml;                            // the item's inner XML as listed
    };
    void ServeEdgeStore();
    std::string SeedRule(const std::string& name, const std::string& confId);
    std::string SeedConfiguration(const std::string& name);
    std::string SeedEvent(const std::string& name, const std::string& schedule);
    std::vector<SoapItem> Rules() const;
    std::vector<SoapItem> Configurations() const;
    std::vector<SoapItem> Events() const;
    int SoapAdds() const;
    int SoapRemovals() const;
    void AddRepliesWithoutId(bool blOn);

    // I/O ports and outputs (vapixmodel_io.cpp): output.cgi switches and checks outputs.
    void ServeOutputs(int count);
    std::map<int, int> OutputStates() const;

    // The port CGI of I/O modules (vapixmodel_io.cpp): "check" answers "port<n>=<text>" from
    // `check`, "checkactive" from `active`, for the listed ports it knows (others get no line).
    void ServePorts(const std::map<int, std::string>& check, const std::map<int, std::string>& active);

    // The audio relay of speakers (vapixmodel_audiorelay.cpp): "/vapix/audiorelay" answers
    // "action=axar:GetAudioPeers" with `peers` and records each posted document; with
    // RefuseAudioRelay(true) a post is answered 500.
    void ServeAudioRelay(const ::Json::Value& peers);
    void RefuseAudioRelay(bool blRefuse);
    std::vector<::Json::Value> AudioRelayPosts() const;

    // Two-way audio (vapixmodel_io.cpp): transmit.cgi behind Digest; the upload's connection is
    // taken over and its body read to the end.
    void ServeAudioOut(const std::string& user, const std::string& password);

private:
    bool SoapStore(const std::string& op, const std::string& body, std::string& reply);
    std::string NextId();
    std::map<int, std::string> m_Presets;
    std::vector<int> m_Recalls;
    int64_t m_TotalKb = 0;
    int64_t m_FreeKb = 0;
    int m_JobSec = 0;
    bool m_Mounted = true;
    bool m_RefuseFormat = false;
    int m_Formats = 0;
    std::map<std::string, int64_t> m_JobStartUs;
    std::vector<std::string> m_Recordings;
    std::map<std::string, std::string> m_Apps;
    bool m_StoreOn = false;
    bool m_NoIdOnAdd = false;
    int m_NextId = 100;
    int m_SoapAdds = 0;
    int m_SoapRemovals = 0;
    std::vector<SoapItem> m_Rules;
    std::vector<SoapItem> m_Confs;
    std::vector<SoapItem> m_Events;
    std::map<int, int> m_Outputs;
    std::vector<::Json::Value> m_RelayPosts;
    bool m_RefuseRelay = false;

private:
    std::map<std::string, std::string> m_Soap;
    std::map<std::string, std::map<std::string, ::Json::Value>> m_Json;
    int m_Restarts = 0;
};

}  // namespace owtest
