// A model of a Dahua camera on the fake device. Its configuration tables (as the RPC2
// interface shows them: one JSON value per table name) are served both ways:
// - CGI: GET /cgi-bin/configManager.cgi?action=getConfig&name=<T> answers the table as
//   "table.<T>...=value" lines (arrays as [i], members as .name); action=setConfig decodes
//   the query's key=value pairs into the tables and answers "OK", or "Error" (status 400)
//   when a key names nothing the table has;
//   name=<T>[i] answers entry i of an array table alone, under "table.<T>[i]";
// - RPC2 (EnableRpc): the challenge login of a JsonRpcPeer, then configManager.getConfig and
//   configManager.setConfig over the same tables.
// The state starts from a fixture (tests/fixtures/dahua/<name>.json: one object whose
// members are the tables).
//
//   owtest::DriverRig<DAHUAAPI> rig;
//   owtest::DahuaModel cam(rig.dev, "dahua/single.json");
//   EXPECT_EQ(25, cam.Table("Encode")[0]["MainFormat"][0]["Video"]["FPS"].asInt());
#pragma once

#include <json/json.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "fakedevice.h"
#include "jsonrpcpeer.h"

namespace owtest {

class DahuaModel {
public:
    explicit DahuaModel(FakeDevice& dev, const std::string& fixture = "");
    DahuaModel(const DahuaModel&) = delete;
    DahuaModel& operator=(const DahuaModel&) = delete;

    Json::Value Table(const std::string& name) const;
    void SetTable(const std::string& name, const Json::Value& table);
    // The CGI text of a table, as getConfig answers it.
    std::string CgiText(const std::string& name) const;
    // Line end of the CGI replies (the camera's is "\r\n").
    void SetLineEnd(const std::string& lineEnd) { m_LineEnd = lineEnd; }
    // A status for every CGI request naming the table (getConfig and setConfig).
    void SetStatus(const std::string& name, int status);
    // Answers the CGI writes of a table (and only those) with the HTTP status.
    void SetWriteStatus(const std::string& table, int status);

    // Turns the RPC2 interface on; `answer` is the test's own computation of the login answer.
    JsonRpcPeer& EnableRpc(JsonRpcPeer::Options options);
    JsonRpcPeer& Rpc() { return *m_Rpc; }

    // The setConfig queries the model applied, decoded, in order.
    std::vector<std::map<std::string, std::string>> CgiWrites() const;

    // ---- Encode capabilities (dahuamodel_encode.cpp) ----
    // The table "EncodeCaps" (one entry per channel; list values as JSON arrays) served at
    // GET /cgi-bin/encode.cgi?action=getConfigCaps as "caps[<ch>]....=value" lines (lists
    // joined by ","), or, not indexed, as "caps...." lines of the asked channel (0 without one).
    // With the table "EncodeFpsMax" ({"ExtraFormat[0]": {"704x480": 25, ...}}) a listed
    // format's Video.FPSMax follows the resolution asked about: the query's
    // Encode[<ch>].<format>.Video.Width and Height, else the Encode table's.
    // The "channel" parameter: taken, required or refused (400 "Error").
    enum class CapsChannel { Taken, Required, Refused };
    void ServeEncodeCaps(CapsChannel channel = CapsChannel::Taken, bool blIndexed = true);
    // RPC2 encode.getConfigCaps (after EnableRpc): {"caps": EncodeCaps}, or "result" false
    // with `blRefuse`. The requests' params are in Rpc().Bodies().
    void ServeEncodeCapsRpc(bool blRefuse = false);
    // The text of a scalar as the CGI replies write it.
    static std::string CgiScalar(const Json::Value& v);
    // ---- end of encode capabilities ----

    // ---- camera-parameter tables (dahuamodel_camparam.cpp) ----
    // "NTP", and of two channels "SmartEncode" (switch "off"), "VideoWidget" (no title blended)
    // and "VideoImageControl", with "VideoInOptions" in its three groups: a camera whose clock
    // takes no server yet, mirrors nothing and has no quarter turn.
    void AddCamParamTables();
    // ---- end of camera-parameter tables ----

private:
    FakeReply OnConfig(const FakeRequest& req);
    // Sets a value at a CGI key ("Encode[0].MainFormat[0].Video.FPS"); false when the key names
    // nothing the tables have.
    bool SetByKey(const std::string& key, const std::string& value);

    FakeDevice& m_Dev;
    mutable std::mutex m_Mutex;
    Json::Value m_Tables{Json::objectValue};
    std::map<std::string, int> m_Status;
    std::map<std::string, int> m_WriteStatus;
    std::string m_LineEnd = "\r\n";
    std::vector<std::map<std::string, std::string>> m_Writes;
    std::unique_ptr<JsonRpcPeer> m_Rpc;

    // Device CGIs (dahuamodel_image.cpp), served once asked for (a test may route them itself):
    // GET /cgi-bin/<script>?action=<a>[&...] of magicBox, alarm, ptz, devVideoInput and
    // devAudioOutput answers from the table "_cgi", member "<script>?action=<a>": an object as
    // its "key=value" lines, a text as it stands, a number as that status with "Error"; a
    // missing member is status 400.
public:
    static constexpr const char* kCgiTable = "_cgi";
    void ServeDeviceCgi();

private:
    FakeReply OnDeviceCgi(const FakeRequest& req);

    // Event detection and I/O (dahuamodel_events.cpp).
public:
    // The names of the tables written over RPC2 (configManager.setConfig), in order.
    std::vector<std::string> RpcWrites() const;

    // PTZ, lens, presets and audio upload (dahuamodel_ptz.cpp). RPC2 ones are served after EnableRpc: the factory
    // methods "ptz.factory.instance" and "devVideoInput.factory.instance" answer an instance
    // number, and every other call of the service must carry it as "object" (else false).
    // "ptz.start"/"ptz.stop" append their params to the table "_ptzMoves"; presets live in the
    // table "_presets" ([{"Index": n, "Name": text}]); "devVideoInput.getFocusStatus" answers
    // the table "_focus" ({"Focus": f, "Zoom": z}), "adjustFocus" sets it, "autoFocus" sets its
    // "Auto" to true.
public:
    static constexpr int kPtzObject = 30001;
    static constexpr int kVideoInObject = 30002;
    void ServePtz();
    // The audio upload CGI (POST /cgi-bin/audio.cgi) behind Digest (`blDigest`) or Basic
    // credentials: the connection is taken over after the head and drained.
    void ServeAudioOut(const std::string& user, const std::string& password, bool blDigest);

    // SD-camera image tables (dahuamodel_imagesd.cpp).
public:
    // "VideoInMode", "VideoInExposure", "VideoInDayNight" (three configuration profiles per
    // input), "VideoImageControl" and "VideoInRotate" (three profiles) for `inputs` video
    // inputs; input i starts with AntiFlicker i, Mode "Color" and "Flip" false.
    void AddSdCamTables(int inputs);
    // configManager.setConfig of the table over RPC2 answers false and changes nothing.
    void RefuseRpcWrite(const std::string& table);

private:
    std::set<std::string> m_RpcRefused;
    // ---- end of SD-camera image tables ----

    // multi-lens and single-channel fixtures (dahuamodel_fixtures2.cpp)
    // Fixtures "dahua/multilens.json" (two lenses, one Encode and capability entry each) and
    // "dahua/singlechannel.json" (one entry, a second extra stream) are cameras that give their
    // encode capabilities over RPC2 too (EnableRpc, ServeEncodeCapsRpc).
public:
    // Every table, "_cgi" included.
    Json::Value Tables() const;
    // Cuts a run short: the n-th CGI request from now on (1-based; configManager, encode and the
    // device CGIs), and the `count` - 1 after it, are answered with `status` and "Error"; n = 0
    // cuts nothing. CgiCount() counts the CGI requests the model answered.
    void FailCgiRequest(int n, int status, int count = 1);
    int CgiCount() const;

private:
    // The failure of the request being answered, when it is the one to fail.
    bool CutShort(FakeReply& reply);
    int m_CgiCount = 0;
    int m_FailAt = 0;
    int m_FailCount = 0;
    int m_FailStatus = 0;
    // end of multi-lens and single-channel fixtures
};

}  // namespace owtest
