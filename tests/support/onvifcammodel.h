// A small stateful ONVIF camera over the SOAP mode of the fake device (soapdevice.h): the
// device service and Media 1 and/or Media 2 with media profiles, video sources and their
// configurations, video encoder configurations with their options, encoder instance counts,
// the service list, network protocols, device information and stream and snapshot URIs.
// Requests change the state as a camera would; unknown tokens and settings outside the
// options get the faults cameras send ("ter:InvalidArgVal" with "ter:NoProfile",
// "ter:NoConfig", "ter:ConfigModify", ...). Authentication (UsernameToken and HTTP Digest) is
// the SOAP device's; what the model does not answer falls back to its fixtures.
//
//   owtest::OnvifCameraModel cam;              // admin/secret, the default camera below
//   cam.SetMediaForms(owtest::OnvifMediaForms::Both);
//   cam.Serve();                               // device, media and media2 services
//   ... a driver bound to "127.0.0.1", cam.Port() ...
//   EXPECT_EQ(cam.Profiles().size(), 2u);
//   EXPECT_EQ(cam.Encoder("VideoEncoder_2").resolution.width, 1280);
//   cam.FailCall("GetProfiles", owtest::OnvifCameraModel::ArgFault("ter:NoProfile"), 2);
//
// The default camera: video source "VideoSource_1" (1920x1080, 25 fps) with configuration
// "VideoSourceConfig_1" (3 guaranteed instances: 2 H264, 1 JPEG); encoders "VideoEncoder_1"
// (H264 1920x1080), "VideoEncoder_2" (H264 640x360) and "VideoEncoder_3" (JPEG 640x360), each
// offering H264 and JPEG; profiles "Profile_1" ("mainStream", fixed, encoder 1) and
// "Profile_2" ("subStream", encoder 2), both on the source configuration; at most 8 profiles;
// PTZ configuration "PTZConfig_1"; audio decoder configuration "AudioDecoderConfig_1" (any
// profile takes it); RTSP on port 554 of 127.0.0.1.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakereply.h"
#include "soapdevice.h"

namespace owtest {

// Which media services the camera offers.
enum class OnvifMediaForms { Media1, Media2, Both };

struct OnvifModelResolution {
    int width = 0;
    int height = 0;
};

// What an encoder configuration can do in one encoding (Media 1 and Media 2 options).
struct OnvifModelCodecOptions {
    std::string encoding;                          // "JPEG", "MPEG4", "H264", "H265"
    std::vector<OnvifModelResolution> resolutions; // in the camera's order
    int frameRateMin = 1;
    int frameRateMax = 30;
    std::vector<int> frameRates;  // Media 2 FrameRatesSupported; empty: max, then halving down to min
    int qualityMin = 1;
    int qualityMax = 100;
    int govMin = 1;  // H264, H265, MPEG4 only
    int govMax = 150;
    int bitrateMin = 32;  // kbit/s; 0 and 0: no range given
    int bitrateMax = 16384;
    std::vector<std::string> profiles;  // H264/H265/MPEG4 profiles ("Main", "High", ...)
    bool constantBitRate = false;       // Media 2 ConstantBitRateSupported
};

struct OnvifModelEncoder {
    std::string token;
    std::string name;
    std::string encoding = "H264";
    OnvifModelResolution resolution{1920, 1080};
    int quality = 60;
    int frameRate = 25;
    int encodingInterval = 1;
    int bitrate = 4096;
    int gov = 50;
    std::string profile = "Main";  // H264/H265/MPEG4 profile
    bool constantBitRate = false;
    // The video source configuration the encoder works on ("": any); a profile on another
    // source configuration does not list it as compatible.
    std::string sourceConf;
    std::vector<OnvifModelCodecOptions> options;
};

// A Media 2 video source mode.
struct OnvifModelSourceMode {
    std::string token;
    int maxFrameRate = 25;
    OnvifModelResolution maxResolution{1920, 1080};
    std::string encodings = "H264 JPEG";
    bool reboot = false;  // setting it restarts the camera
};

struct OnvifModelVideoSource {
    std::string token;
    OnvifModelResolution resolution{1920, 1080};
    int frameRate = 25;
    std::vector<OnvifModelSourceMode> modes;
    std::string mode;  // token of the enabled mode
};

struct OnvifModelSourceConf {
    std::string token;
    std::string name;
    std::string sourceToken;
    int x = 0;
    int y = 0;
    OnvifModelResolution bounds{1920, 1080};
    // Guaranteed encoder instances: the total and per encoding; a negative number is not told.
    int totalInstances = 3;
    std::map<std::string, int> codecInstances{{"H264", 2}, {"JPEG", 1}};
};

// An audio decoder configuration (two-way audio): profiles take it when `compatible`.
struct OnvifModelAudioDecoder {
    std::string token;
    std::string name;
    bool compatible = true;
};

// A media profile: the tokens of its configurations ("" when it has none).
struct OnvifModelProfile {
    std::string token;
    std::string name;
    bool fixed = false;
    std::string videoSource;   // video source configuration
    std::string videoEncoder;
    std::string audioSource;
    std::string audioEncoder;
    std::string ptz;
    std::string audioDecoder;
};

struct OnvifModelDeviceInfo {
    std::string manufacturer = "Example Optics";
    std::string model = "EX-2140";
    std::string firmware = "V5.7.3 build 240131";
    std::string serial = "EX2140-0001";
    std::string hardwareId = "88";
};

// A problem a test asks for: the reply of the `nth` call of an operation from now on (1: the
// next one), for `times` calls in a row (0: for ever).
struct OnvifModelFailure {
    FakeReply reply;
    int nth = 1;
    int times = 1;
    int seen = 0;
};

class OnvifCameraModel {
public:
    OnvifCameraModel(const std::string& user = "admin", const std::string& password = "secret");
    ~OnvifCameraModel();
    OnvifCameraModel(const OnvifCameraModel&) = delete;
    OnvifCameraModel& operator=(const OnvifCameraModel&) = delete;

    // Service paths.
    static const char* const kDevicePath;  // "/onvif/device_service"
    static const char* const kMediaPath;   // "/onvif/media_service"
    static const char* const kMedia2Path;  // "/onvif/media2_service"
    static const char* const kDeviceIoPath;  // "/onvif/deviceio_service" (its video sources)
    static const char* const kPtzPath;     // "/onvif/ptz_service" (its configurations), with PTZ

    // ---- Setting up (before Serve) ----
    void SetMediaForms(OnvifMediaForms forms);
    OnvifMediaForms MediaForms() const;
    // Starts serving the device and device I/O services, the media services of the forms and
    // PTZ when the camera has PTZ configurations.
    void Serve();

    SoapDevice& Soap() { return m_Soap; }
    uint16_t Port() const { return m_Soap.Port(); }
    // Reply form (pretty-printed, compact or other prefixes), for the model's replies too.
    void SetForm(SoapForm form);

    // ---- State (the test's view; lock-free copies) ----
    std::vector<OnvifModelProfile> Profiles() const;
    // The profile of a token; one with an empty token when there is none.
    OnvifModelProfile Profile(const std::string& token) const;
    std::vector<OnvifModelEncoder> Encoders() const;
    OnvifModelEncoder Encoder(const std::string& token) const;
    std::vector<OnvifModelVideoSource> VideoSources() const;
    std::vector<OnvifModelSourceConf> SourceConfs() const;
    std::vector<std::string> PtzConfs() const;
    std::vector<OnvifModelAudioDecoder> AudioDecoders() const;

    // ---- Changing the camera (any time) ----
    void SetProfiles(const std::vector<OnvifModelProfile>& profiles);
    void SetEncoders(const std::vector<OnvifModelEncoder>& encoders);
    void SetVideoSources(const std::vector<OnvifModelVideoSource>& sources);
    void SetSourceConfs(const std::vector<OnvifModelSourceConf>& confs);
    void SetPtzConfs(const std::vector<std::string>& tokens);
    void SetAudioDecoders(const std::vector<OnvifModelAudioDecoder>& decoders);
    void SetDeviceInfo(const OnvifModelDeviceInfo& info);
    // Most profiles the camera holds (CreateProfile beyond: "ter:MaxNVTProfiles"); reported
    // as MaximumNumberOfProfiles unless `report` is false.
    void SetMaxProfiles(int max, bool report = true);
    // ONVIF version of every service (GetServices, GetCapabilities).
    void SetVersion(int major, int minor);
    // With `enforce`, adding an encoder to a profile or changing its encoding beyond the
    // guaranteed instances of the profile's source configuration (per encoding and in total,
    // counting the encoders that profiles use) gets "ter:ConfigurationConflict".
    void EnforceInstances(bool enforce);
    // Which encoders a profile can take (GetCompatibleVideoEncoderConfigurations, Media 2
    // GetVideoEncoderConfigurations by profile). By default: the encoders of any source
    // configuration, else those of the profile's.
    using CompatibleRule = std::function<bool(const OnvifModelProfile&, const OnvifModelEncoder&)>;
    void SetCompatibleRule(CompatibleRule rule);

    // ---- URIs ----
    // Stream URIs are "rtsp://<host>:<port><mount>"; the mount of a profile is the one given
    // here, else "/live/<profile token>". The port defaults to the RTSP port (554).
    void SetStreamHost(const std::string& host, uint16_t port);
    void SetMount(const std::string& profileToken, const std::string& mount);
    // Every profile without a mount of its own streams from this one ("" undoes it).
    void SetDefaultMount(const std::string& mount);
    void SetRtspPort(uint16_t port);
    std::string StreamUri(const std::string& profileToken) const;
    // "http://127.0.0.1:<port>/snapshot/<profile token>.jpg"
    std::string SnapshotUri(const std::string& profileToken) const;

    // ---- Calls and failures ----
    std::vector<SoapCall> Calls() const { return m_Soap.Calls(); }
    std::vector<SoapCall> Answered(const std::string& op) const { return m_Soap.Answered(op); }
    // Operation names of the answered calls, in order ("GetProfiles", ...).
    std::vector<std::string> Ops() const;
    void ClearCalls();
    // The faults the model answered, in order: "<op> <innermost subcode>" ("SetVideoEncoderConfiguration
    // ter:ConfigModify"); failures asked for with FailCall are not among them.
    std::vector<std::string> Faults() const;
    // The `nth` call of `op` from now on (1: the next) gets `reply`, `times` calls in a row
    // (0: every call from then on). Replaces an earlier failure of the operation. For the
    // operations the model answers; the others answer from fixtures (Soap().Answer).
    void FailCall(const std::string& op, const FakeReply& reply, int nth = 1, int times = 1);
    void ClearFailures();
    // A SOAP 1.2 fault as cameras send it: Sender (HTTP 400) with the subcode
    // ("ter:InvalidArgVal", "ter:ActionNotSupported", ...) and, when given, a second-level
    // subcode ("ter:NoProfile"); `receiver` makes it a Receiver fault (HTTP 500).
    static FakeReply Fault(const std::string& subcode, const std::string& detail = "", bool receiver = false);
    // A fault of InvalidArgVal with the given second-level subcode ("ter:NoConfig", ...).
    static FakeReply ArgFault(const std::string& detail);
    // The connection closed without a reply.
    static FakeReply Cut() { return FakeReply::Abrupt(); }

    // ---- Internals shared by the service sources ----
    struct Request;
    using OpHandler = FakeReply (OnvifCameraModel::*)(const Request&);

private:
    // The operations of one service namespace, each answered by its handler.
    void Register(const char* ns, std::initializer_list<std::pair<const char*, OpHandler>> ops);
    FakeReply Dispatch(const SoapCall& call);
    FakeReply Reply(const std::string& ns, const std::string& prefix, const std::string& inner) const;
    // Runs `change` under the lock: its fault, or the empty response "<prefix>:<op>Response".
    FakeReply Change(const std::string& ns, const std::string& prefix, const std::string& op,
                     const std::function<FakeReply()>& change);
    void RegisterDevice();
    void RegisterMedia1();
    void RegisterMedia2();
    void Defaults();

    // Lookups under the lock.
    OnvifModelProfile* FindProfile(const std::string& token);
    OnvifModelEncoder* FindEncoder(const std::string& token);
    OnvifModelSourceConf* FindSourceConf(const std::string& token);
    OnvifModelVideoSource* FindSource(const std::string& token);
    int UseCount(std::string OnvifModelProfile::*field, const std::string& token) const;
    std::string NewProfileToken();
    bool Compatible(const OnvifModelProfile& p, const OnvifModelEncoder& e) const;
    // Empty when the encoder settings fit its options, else the fault detail.
    std::string CheckEncoder(const OnvifModelEncoder& enc) const;
    // Empty when profile `p` taking encoder `e` (with e's encoding) stays within the instances.
    bool WithinInstances(const OnvifModelProfile& p, const OnvifModelEncoder& e) const;
    std::string XAddr(const char* path) const;
    std::string StreamUriLocked(const std::string& profileToken) const;

    // Shared writers (Media 1 forms in onvifcammodelmedia1.cpp, Media 2 in ...media2.cpp).
    std::string SourceConfXml(const char* el, const OnvifModelSourceConf& c) const;
    std::string EncoderXml1(const char* el, const OnvifModelEncoder& e) const;
    std::string ProfileXml1(const char* el, const OnvifModelProfile& p) const;
    std::string AudioDecoderXml(const char* el, const OnvifModelAudioDecoder& d) const;
    std::string EncoderXml2(const char* el, const OnvifModelEncoder& e) const;
    std::string ProfileXml2(const OnvifModelProfile& p, const std::string& type) const;

    // Device service.
    FakeReply GetServices(const Request& r);
    FakeReply GetCapabilities(const Request& r);
    FakeReply GetDeviceInformation(const Request& r);
    FakeReply GetNetworkProtocols(const Request& r);
    FakeReply IoGetVideoSources(const Request& r);
    FakeReply PtzGetConfigurations(const Request& r);

    // Media 1.
    FakeReply M1GetServiceCapabilities(const Request& r);
    FakeReply M1GetProfiles(const Request& r);
    FakeReply M1GetProfile(const Request& r);
    FakeReply M1CreateProfile(const Request& r);
    FakeReply M1DeleteProfile(const Request& r);
    FakeReply M1AddVideoSourceConfiguration(const Request& r);
    FakeReply M1AddVideoEncoderConfiguration(const Request& r);
    FakeReply M1RemoveVideoEncoderConfiguration(const Request& r);
    FakeReply M1AddPTZConfiguration(const Request& r);
    FakeReply M1RemoveVideoSourceConfiguration(const Request& r);
    FakeReply M1RemovePTZConfiguration(const Request& r);
    FakeReply M1GetVideoSources(const Request& r);
    FakeReply M1GetVideoSourceConfigurations(const Request& r);
    FakeReply M1GetVideoSourceConfiguration(const Request& r);
    FakeReply M1GetVideoEncoderConfigurations(const Request& r);
    FakeReply M1GetVideoEncoderConfiguration(const Request& r);
    FakeReply M1GetCompatibleVideoEncoderConfigurations(const Request& r);
    FakeReply M1SetVideoEncoderConfiguration(const Request& r);
    FakeReply M1GetVideoEncoderConfigurationOptions(const Request& r);
    FakeReply M1GetGuaranteedNumberOfVideoEncoderInstances(const Request& r);
    FakeReply M1GetAudioDecoderConfigurations(const Request& r);
    FakeReply M1GetCompatibleAudioDecoderConfigurations(const Request& r);
    FakeReply M1AddAudioDecoderConfiguration(const Request& r);
    FakeReply M1RemoveAudioDecoderConfiguration(const Request& r);
    FakeReply M1GetStreamUri(const Request& r);
    FakeReply M1GetSnapshotUri(const Request& r);
    FakeReply MediaUri(const Request& r, bool stream);

    // Media 2.
    // The filters of a Media 2 configuration list: the ProfileToken's profile (null when not
    // given) and the ConfigurationToken (`confKnown`: the camera has it), or the fault.
    FakeReply ListFilterLocked(const Request& r, bool confKnown, const OnvifModelProfile*& profile,
                               std::string& confTok);
    FakeReply M2GetServiceCapabilities(const Request& r);
    FakeReply M2GetProfiles(const Request& r);
    FakeReply M2CreateProfile(const Request& r);
    FakeReply M2DeleteProfile(const Request& r);
    FakeReply M2AddConfiguration(const Request& r);
    FakeReply M2RemoveConfiguration(const Request& r);
    FakeReply M2GetVideoSourceConfigurations(const Request& r);
    FakeReply M2GetVideoEncoderConfigurations(const Request& r);
    FakeReply M2SetVideoEncoderConfiguration(const Request& r);
    FakeReply M2GetVideoEncoderConfigurationOptions(const Request& r);
    FakeReply M2GetVideoEncoderInstances(const Request& r);
    FakeReply M2GetVideoSourceModes(const Request& r);
    FakeReply M2SetVideoSourceMode(const Request& r);
    FakeReply M2GetAudioDecoderConfigurations(const Request& r);
    FakeReply M2GetStreamUri(const Request& r);
    FakeReply M2GetSnapshotUri(const Request& r);

    // What both services' encoder sets share: the configuration of the Configuration's token,
    // its Name, Encoding, Resolution, Quality, FrameRateLimit and BitrateLimit read over it,
    // then `more` (the service's own elements; false: not readable), the checks and the change.
    using EncoderReader = std::function<bool(xmlNodePtr conf, OnvifModelEncoder& e)>;
    FakeReply SetEncoder(const Request& r, const char* ns, const char* prefix, const EncoderReader& more);
    // The encoder whose options are asked for: of the ConfigurationToken, else of the
    // ProfileToken's profile, else the first; null with `fault` set when there is none.
    const OnvifModelEncoder* OptionsEncoderLocked(const Request& r, FakeReply& fault);
    // The stream (else snapshot) URI of the request's ProfileToken, or the fault.
    FakeReply UriOf(const Request& r, bool stream, std::string& uri);

    // Profile changes both services share (a fault reply, or an empty reply on success).
    FakeReply CreateProfileLocked(const std::string& name, const std::string& token, OnvifModelProfile*& made);
    FakeReply DeleteProfileLocked(const std::string& token);
    FakeReply AttachLocked(const std::string& type, const std::string& profTok, const std::string& confTok);
    FakeReply DetachLocked(const std::string& type, const std::string& profTok, const std::string& confTok);

    SoapDevice m_Soap;
    mutable std::mutex m_Mutex;  // the state below; never held while calling m_Soap
    OnvifMediaForms m_Forms = OnvifMediaForms::Both;
    SoapForm m_Form = SoapForm::Pretty;
    bool m_Serving = false;
    std::map<std::string, std::map<std::string, OpHandler>> m_Ops;  // namespace -> op -> handler
    std::map<std::string, OnvifModelFailure> m_Failures;
    std::vector<std::string> m_Faults;
    std::vector<OnvifModelProfile> m_Profiles;
    std::vector<OnvifModelEncoder> m_Encoders;
    std::vector<OnvifModelVideoSource> m_Sources;
    std::vector<OnvifModelSourceConf> m_SourceConfs;
    std::vector<std::string> m_PtzConfs;
    std::vector<OnvifModelAudioDecoder> m_AudioDecoders;
    OnvifModelDeviceInfo m_Info;
    int m_MaxProfiles = 8;
    bool m_ReportMaxProfiles = true;
    int m_Major = 2;
    int m_Minor = 60;
    bool m_EnforceInstances = false;
    CompatibleRule m_Compatible;
    std::string m_StreamHost = "127.0.0.1";
    uint16_t m_StreamPort = 0;  // 0: the RTSP port
    uint16_t m_RtspPort = 554;
    std::map<std::string, std::string> m_Mounts;
    std::string m_DefaultMount;
    int m_NextProfile = 1;
    // ==== Operations area (onvifcammodel_ptz.cpp, _imaging.cpp, _time.cpp, _relay.cpp, _osd.cpp,
    // _recording.cpp): PTZ and presets, imaging (focus, day/night), NTP and date/time, relay
    // outputs on the device I/O and the device service, OSDs (Media 2), recordings and jobs,
    // paged event searches and replay URIs. Served from construction on; a driver reaches a
    // service only when its capability names the path. ====
public:
    static const char* const kImagingPath;    // "/onvif/imaging_service"
    static const char* const kRecordingPath;  // "/onvif/recording_service"
    static const char* const kSearchPath;     // "/onvif/search_service"
    static const char* const kReplayPath;     // "/onvif/replay_service"

    struct Preset {
        std::string token;
        std::string name;
    };
    struct PtzState {
        std::vector<Preset> presets;
        double pan = 0, tilt = 0, zoom = 0;  // moved by RelativeMove, reset by GotoHomePosition
        bool moving = false;                 // a ContinuousMove runs until Stop or a zero move
        int homes = 0;                       // GotoHomePosition calls
        std::string gone;                    // token of the last GotoPreset
        int nextPreset = 1;
    };
    struct ImagingState {                    // of one video source
        std::string irCutFilter = "AUTO";
        std::string colorMode = "Auto";      // "" leaves the extension out
        std::string focusMode = "AUTO";
        std::string relMin = "-10", relMax = "10", contMin = "-1", contMax = "1";  // "" : not told
        bool focusMoving = false;
        std::string lastMove;                // "Relative <distance>" or "Continuous <speed>"
    };
    struct NtpServer {
        std::string type;                    // "IPv4", "IPv6", "DNS"
        std::string address;                 // the address or name of the type
    };
    struct ClockState {
        bool fromDhcp = false;
        std::vector<NtpServer> manual;
        std::vector<NtpServer> dhcp;
        std::string type = "Manual";         // "NTP" or "Manual"
        bool daylight = false;
        std::string tz = "UTC0";
        int year = 2024, month = 1, day = 31, hour = 23, minute = 59, second = 58;
        int reboots = 0;
    };
    struct Relay {
        std::string token;
        std::string mode = "Monostable";
        std::string delay = "PT1S";
        std::string idle = "open";
        std::string state = "inactive";      // logical state
        bool operator==(const Relay& o) const
        {
            return token == o.token && mode == o.mode && delay == o.delay && idle == o.idle && state == o.state;
        }
    };
    struct Osd {
        std::string token;
        std::string conf = "VideoSourceConfig_1";
        std::string textType = "DateAndTime";  // "Plain" for a user's text
        std::string dateFormat;              // "" : element left out
        std::string timeFormat;
        std::string plainText;
        std::string posType = "UpperLeft";
        std::string x, y;                    // "" : no Pos element
    };
    struct OsdOptions {
        int total = 4;
        int dateAndTime = -1;                // MaximumNumberOfOSDs DateAndTime; -1: not told
        std::vector<std::string> dateFormats{"yyyy-MM-dd", "MM/dd/yyyy"};
        std::vector<std::string> timeFormats{"HH:mm:ss", "hh:mm:ss tt"};
    };
    struct Recording {
        std::string token;
        std::vector<std::pair<std::string, std::string>> tracks;  // (token, "Video"/"Audio"/"Metadata")
        std::string compatibleSources;      // GetRecordingOptions: space-separated profile tokens
    };
    struct Job {
        std::string token;
        std::string recording;
        std::string mode = "Idle";
        std::string priority = "1";
        std::string source;                  // profile token
    };
    struct RecordingCaps {
        bool dynamicRecordings = true;
        bool options = true;                 // GetRecordingOptions offered
    };
    // One recording-history event: data present (or not) on a track from `time` on.
    struct RecEvent {
        std::string recording;
        std::string track;
        std::string time;                    // xs:dateTime as sent
        std::string present;                 // IsDataPresent value ("true", "false", "1", ...)
    };
    struct SearchState {
        std::vector<RecEvent> events;
        int pageSize = 2;                    // results per GetEventSearchResults
        int searchingCalls = 0;              // calls answered "Searching" with no result first
        std::string dataFrom = "2024-01-01T00:00:00Z";
        std::string dataUntil = "2024-12-31T00:00:00Z";
        int replayPort = 554;                // 0: the replay URI has no port
        int finds = 0;                       // FindEvents calls
    };

    PtzState Ptz() const;
    void SetPtz(const PtzState& ptz);
    std::map<std::string, ImagingState> Imaging() const;   // by video source token
    void SetImaging(const std::string& sourceToken, const ImagingState& state);
    ClockState Clock() const;
    void SetClock(const ClockState& clock);
    // Which time zones SetSystemDateAndTime takes (all when unset).
    void SetTzRule(std::function<bool(const std::string& tz)> accept);
    std::vector<Relay> Relays() const;
    void SetRelays(const std::vector<Relay>& relays);
    // Which services answer the relay operations (both by default).
    void SetRelayServices(bool deviceIo, bool device);
    // Changes of a relay's contact so far: idle state or logical state set to a new value.
    int ContactChanges() const;
    std::vector<Osd> Osds() const;
    void SetOsds(const std::vector<Osd>& osds);
    void SetOsdOptions(const OsdOptions& options);
    std::vector<Recording> Recordings() const;
    void SetRecordings(const std::vector<Recording>& recordings);
    std::vector<Job> Jobs() const;
    void SetJobs(const std::vector<Job>& jobs);
    void SetRecordingCaps(const RecordingCaps& caps);
    SearchState Search() const;
    void SetSearch(const SearchState& search);
    // The `nth` call from now on of `op` at `path` only gets `reply` (`times` in a row, 0: for
    // ever); for the operations of this area.
    void FailCallAt(const std::string& path, const std::string& op, const FakeReply& reply, int nth = 1,
                    int times = 1);

private:
    void RegisterOps();
    // The failure asked for at the request's path, if any (consumes one call).
    bool PathFailure(const Request& r, FakeReply& reply);
    FakeReply OpsReply(const Request& r, const std::string& prefix, const std::string& inner) const;
    FakeReply OpsChange(const Request& r, const std::string& prefix, const std::function<FakeReply()>& change);

    FakeReply PtzMove(const Request& r);
    FakeReply PtzStop(const Request& r);
    FakeReply PtzGotoHome(const Request& r);
    FakeReply PtzGetPresets(const Request& r);
    FakeReply PtzSetPreset(const Request& r);
    FakeReply PtzRemovePreset(const Request& r);
    FakeReply PtzGotoPreset(const Request& r);
    FakeReply ImgGetImagingSettings(const Request& r);
    FakeReply ImgSetImagingSettings(const Request& r);
    FakeReply ImgGetMoveOptions(const Request& r);
    FakeReply ImgMove(const Request& r);
    FakeReply ImgStop(const Request& r);
    FakeReply GetNTP(const Request& r);
    FakeReply SetNTP(const Request& r);
    FakeReply GetSystemDateAndTime(const Request& r);
    FakeReply SetSystemDateAndTime(const Request& r);
    FakeReply SystemReboot(const Request& r);
    FakeReply RelayGet(const Request& r);
    FakeReply RelaySetSettings(const Request& r);
    FakeReply RelaySetState(const Request& r);
    FakeReply M2GetOSDOptions(const Request& r);
    FakeReply M2GetOSDs(const Request& r);
    FakeReply M2CreateOSD(const Request& r);
    FakeReply M2SetOSD(const Request& r);
    FakeReply M2DeleteOSD(const Request& r);
    FakeReply RecGetServiceCapabilities(const Request& r);
    FakeReply RecGetRecordings(const Request& r);
    FakeReply RecCreateRecording(const Request& r);
    FakeReply RecGetRecordingOptions(const Request& r);
    FakeReply RecGetRecordingJobs(const Request& r);
    FakeReply RecCreateRecordingJob(const Request& r);
    FakeReply RecDeleteRecordingJob(const Request& r);
    FakeReply RecGetRecordingJobState(const Request& r);
    FakeReply RecSetRecordingJobMode(const Request& r);
    FakeReply SearchFindEvents(const Request& r);
    FakeReply SearchGetEventSearchResults(const Request& r);
    FakeReply SearchGetRecordingSummary(const Request& r);
    FakeReply ReplayGetReplayUri(const Request& r);
    // A Media 2 OSD element (tr2:OSDs or tr2:OSD).
    std::string OsdXml(const char* el, const Osd& o) const;
    void ReadOsd(const Request& r, xmlNodePtr node, Osd& o) const;

    PtzState m_Ptz;
    std::map<std::string, ImagingState> m_Imaging{{"VideoSource_1", ImagingState()}};
    ClockState m_Clock;
    std::function<bool(const std::string&)> m_TzRule;
    std::vector<Relay> m_Relays;
    bool m_RelayOnIo = true;
    bool m_RelayOnDevice = true;
    int m_ContactChanges = 0;
    std::vector<Osd> m_Osds;
    OsdOptions m_OsdOptions;
    int m_NextOsd = 1;
    std::vector<Recording> m_Recordings;
    std::vector<Job> m_Jobs;
    RecordingCaps m_RecCaps;
    int m_NextJob = 1;
    int m_NextRecording = 1;
    SearchState m_Search;
    int m_SearchCalls = 0;                   // GetEventSearchResults since the last FindEvents
    size_t m_SearchSent = 0;                 // results handed out since the last FindEvents
    std::map<std::string, OnvifModelFailure> m_PathFailures;  // "path op"
    // ==== end of the operations area ====

    // ==== Capability probes area (onvifcammodel_events.cpp, onvifcammodel_probes.cpp): events
    // and trial subscriptions, input and output counts, digital inputs, failures after a
    // carried-out call, the snapshot of what a report may change. ====
public:
    static const char* const kEventPath;  // "/onvif/event_service", when events are on
    // A topic of GetEventProperties: levels as the camera writes them ("tns1:RuleEngine",
    // "tt:CellMotionDetector", "Motion"), source and data items (name, type).
    struct Topic {
        std::vector<std::string> levels;
        std::vector<std::pair<std::string, std::string>> source;
        std::vector<std::pair<std::string, std::string>> data;
    };
    // What a report may change, for comparing before and after.
    struct ProbeState {
        ClockState clock;  // its NTP setting counts (the manual servers while DHCP is off)
        std::vector<std::string> subscriptions;  // pull point paths alive
        std::vector<OnvifModelProfile> profiles;
        std::vector<OnvifModelEncoder> encoders;
        std::vector<Relay> relays;
        int contactChanges = 0;
        bool operator==(const ProbeState& o) const;
    };
    ProbeState Snapshot() const;

    // The event service: its topics and the namespaces of their prefixes (but "tns1" and "tt");
    // listed by GetServices and GetCapabilities once set (off by default).
    void SetEvents(const std::vector<Topic>& topics, const std::map<std::string, std::string>& ns);
    // Which subscription filters the camera takes (default: any; "" is no filter).
    void SetFilterRule(std::function<bool(const std::string& filter)> accepts);
    // The filters of the CreatePullPointSubscription calls, in order.
    std::vector<std::string> Filters() const;
    std::vector<std::string> Subscriptions() const;
    // Counts of GetCapabilities (default 0; relays: the relays set when 0) and the device I/O
    // digital inputs.
    void SetIoCounts(int inputs, int relays, int audioOutputs);
    void SetDigitalInputs(const std::vector<std::string>& tokens);
    // The `nth` call of `op` from now on is carried out as usual and then answered with
    // `reply` instead (a camera that applies a change and drops the connection or garbles the
    // answer), `times` calls in a row (0: for ever).
    void FailAfter(const std::string& op, const FakeReply& reply, int nth = 1, int times = 1);

private:
    void RegisterProbes();
    void ServeProbes();
    // The answer that replaces a carried-out call's reply (FailAfter); false when none.
    bool TakeFailAfter(const std::string& op, FakeReply& reply);
    std::string ProbeServicesXml() const;  // GetServices entries (under the lock)
    std::string ProbeCapsXml() const;      // GetCapabilities Events element (under the lock)
    std::string ProbeIoXml() const;        // GetCapabilities Device IO element (under the lock)
    int ProbeRelayCount() const;           // the count set, else the relays (under the lock)
    FakeReply EvGetEventProperties(const Request& r);
    FakeReply EvCreatePullPointSubscription(const Request& r);
    FakeReply EvUnsubscribe(const Request& r);
    FakeReply IoGetDigitalInputs(const Request& r);

    bool m_Events = false;
    std::vector<Topic> m_Topics;
    std::map<std::string, std::string> m_TopicNs;
    std::function<bool(const std::string&)> m_FilterRule;
    std::vector<std::string> m_Filters;
    std::vector<std::string> m_Subscriptions;
    int m_NextSubscription = 0;
    int m_Inputs = 0;
    int m_RelayCount = 0;
    int m_AudioOutputs = 0;
    std::vector<std::string> m_DigitalInputs;
    std::map<std::string, OnvifModelFailure> m_FailAfter;
    // ==== end of the capability probes area ====
};

}  // namespace owtest
