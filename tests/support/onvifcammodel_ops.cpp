// The camera model's operations area: the paths and registration of the PTZ, imaging, time,
// relay, OSD and recording operations, the failures asked for at one path, and the test's view
// of that state.
#include <algorithm>

#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

using namespace cammodel;

const char* const OnvifCameraModel::kImagingPath = "/onvif/imaging_service";
const char* const OnvifCameraModel::kRecordingPath = "/onvif/recording_service";
const char* const OnvifCameraModel::kSearchPath = "/onvif/search_service";
const char* const OnvifCameraModel::kReplayPath = "/onvif/replay_service";

namespace {

const char* const kPtz10Ns = "http://www.onvif.org/ver10/ptz/wsdl";
const char* const kImagingNs = "http://www.onvif.org/ver20/imaging/wsdl";
const char* const kRecordingNs = "http://www.onvif.org/ver10/recording/wsdl";
const char* const kSearchNs = "http://www.onvif.org/ver10/search/wsdl";
const char* const kReplayNs = "http://www.onvif.org/ver10/replay/wsdl";

}  // namespace

void OnvifCameraModel::RegisterOps()
{
    Register(kDeviceNs, {
                            {"GetRelayOutputs", &OnvifCameraModel::RelayGet},
                            {"SetRelayOutputSettings", &OnvifCameraModel::RelaySetSettings},
                            {"SetRelayOutputState", &OnvifCameraModel::RelaySetState},
                            {"SystemReboot", &OnvifCameraModel::SystemReboot},
                        });
    Register(kDeviceIoNs, {{"SetRelayOutputSettings", &OnvifCameraModel::RelaySetSettings}});
    for (const char* ns : {kPtzNs, kPtz10Ns}) {
        Register(ns, {
                         {"RelativeMove", &OnvifCameraModel::PtzMove},
                         {"ContinuousMove", &OnvifCameraModel::PtzMove},
                         {"Stop", &OnvifCameraModel::PtzStop},
                         {"GotoHomePosition", &OnvifCameraModel::PtzGotoHome},
                         {"GetPresets", &OnvifCameraModel::PtzGetPresets},
                         {"SetPreset", &OnvifCameraModel::PtzSetPreset},
                         {"RemovePreset", &OnvifCameraModel::PtzRemovePreset},
                         {"GotoPreset", &OnvifCameraModel::PtzGotoPreset},
                     });
    }
    Register(kImagingNs, {
                             {"GetImagingSettings", &OnvifCameraModel::ImgGetImagingSettings},
                             {"SetImagingSettings", &OnvifCameraModel::ImgSetImagingSettings},
                             {"GetMoveOptions", &OnvifCameraModel::ImgGetMoveOptions},
                             {"Move", &OnvifCameraModel::ImgMove},
                             {"Stop", &OnvifCameraModel::ImgStop},
                         });
    Register(kDeviceNs, {
                            {"GetNTP", &OnvifCameraModel::GetNTP},
                            {"SetNTP", &OnvifCameraModel::SetNTP},
                            {"GetSystemDateAndTime", &OnvifCameraModel::GetSystemDateAndTime},
                            {"SetSystemDateAndTime", &OnvifCameraModel::SetSystemDateAndTime},
                        });
    Register(kMedia2Ns, {
                            {"GetOSDOptions", &OnvifCameraModel::M2GetOSDOptions},
                            {"GetOSDs", &OnvifCameraModel::M2GetOSDs},
                            {"CreateOSD", &OnvifCameraModel::M2CreateOSD},
                            {"SetOSD", &OnvifCameraModel::M2SetOSD},
                            {"DeleteOSD", &OnvifCameraModel::M2DeleteOSD},
                        });
    Register(kRecordingNs, {
                               {"GetServiceCapabilities", &OnvifCameraModel::RecGetServiceCapabilities},
                               {"GetRecordings", &OnvifCameraModel::RecGetRecordings},
                               {"CreateRecording", &OnvifCameraModel::RecCreateRecording},
                               {"GetRecordingOptions", &OnvifCameraModel::RecGetRecordingOptions},
                               {"GetRecordingJobs", &OnvifCameraModel::RecGetRecordingJobs},
                               {"CreateRecordingJob", &OnvifCameraModel::RecCreateRecordingJob},
                               {"DeleteRecordingJob", &OnvifCameraModel::RecDeleteRecordingJob},
                               {"GetRecordingJobState", &OnvifCameraModel::RecGetRecordingJobState},
                               {"SetRecordingJobMode", &OnvifCameraModel::RecSetRecordingJobMode},
                           });
    Register(kSearchNs, {
                            {"FindEvents", &OnvifCameraModel::SearchFindEvents},
                            {"GetEventSearchResults", &OnvifCameraModel::SearchGetEventSearchResults},
                            {"GetRecordingSummary", &OnvifCameraModel::SearchGetRecordingSummary},
                        });
    Register(kReplayNs, {{"GetReplayUri", &OnvifCameraModel::ReplayGetReplayUri}});
    for (const char* path : {kImagingPath, kRecordingPath, kSearchPath, kReplayPath}) {
        m_Soap.Serve(path);
    }
}

void OnvifCameraModel::FailCallAt(const std::string& path, const std::string& op, const FakeReply& reply, int nth,
                                  int times)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PathFailures[path + " " + op] = NewFailure(reply, nth, times);
}

bool OnvifCameraModel::PathFailure(const Request& r, FakeReply& reply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto f = m_PathFailures.find(r.call.path + " " + r.call.op);
    return f != m_PathFailures.end() && FailureDue(f->second, reply);
}

FakeReply OnvifCameraModel::OpsReply(const Request& r, const std::string& prefix, const std::string& inner) const
{
    return Reply(r.call.ns, prefix, "<" + prefix + ":" + r.call.op + "Response>" + inner + "</" + prefix + ":" +
                                        r.call.op + "Response>");
}

FakeReply OnvifCameraModel::OpsChange(const Request& r, const std::string& prefix,
                                      const std::function<FakeReply()>& change)
{
    return Change(r.call.ns, prefix, r.call.op, change);
}

}  // namespace owtest
