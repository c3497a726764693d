// Edge recording set-up: the camera's time zone, a recording, the media profile that feeds it
// (preferably the profile of the recorder's edge stream), one recording job tying the two and
// that job switched to Active. Jobs of other recordings belong to others (other systems, the
// camera's own schedule) and are never touched.
#include <algorithm>
#include <set>

#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitexts.h"
#include "utils/dputils.h"

int ONVIFAPI::SetEdgeStorage(std::map<std::string, std::string>&)
{
    int ret = SetCamTimeZone();
    if (ret != RET_CAMAPI_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to set camera time zone. [%d]\n", ret);
        return ret;
    }
    ret = SetEdgeRecordingConfig();
    if (ret != RET_CAMAPI_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to set edge recording configuration. [%d]\n", ret);
    }
    return ret;
}

int ONVIFAPI::SetEdgeRecordingConfig()
{
    std::vector<OVF_REC_ITEM> recordings;
    int ret = m_RecCtrlService.GetRecordings(recordings);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get edge recording list. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    if (recordings.empty()) {
        OVF_REC_SERV_CAP cap;
        ret = m_RecCtrlService.GetServiceCapabilities(cap);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to get service capabilities. [%d]\n", ret);
            return ConvOnvifRetCode(ret);
        }
        if (cap.DynamicRecordings != "true") {
            DRVLOG(LOG_LEVEL_INFO, "Dynamic recording is not supported.\n");
            return RET_CAMAPI_FAIL;
        }
        const OVF_REC_CONF conf = {"http://localhost/KorvSourceID", "KorvCameraName", "KorvLocationDescription",
                                   "KorvSourceDescription", "http://localhost/KorvAddress", "Recording from device",
                                   "PT0S"};
        std::string recToken;
        ret = m_RecCtrlService.CreateRecording(conf, recToken);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to create a recording job. [%d]\n", ret);
            return ConvOnvifRetCode(ret);
        }
        ret = m_RecCtrlService.GetRecordings(recordings);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to get edge recording list. [%d]\n", ret);
            return ConvOnvifRetCode(ret);
        }
        if (recordings.empty()) {
            DRVLOG(LOG_LEVEL_INFO, "There's no available recording on camera.\n");
            return RET_CAMAPI_FAIL;
        }
    }
    // The first recording that can be started wins; the job's own failure is kept for the
    // caller when no recording can be started because the camera refused the job.
    int result = RET_CAMAPI_FAIL;
    for (const OVF_REC_ITEM& rec : recordings) {
        DRVLOG(LOG_LEVEL_DEBUG, "Checking recording token -> [%s]\n", rec.RecordingToken.c_str());
        std::string profTok;
        if (GetEdgeRecordingProfile(rec.RecordingToken, profTok) != RET_CAMAPI_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to get a edge recording profile. RecordingToken=[%s]\n",
                   rec.RecordingToken.c_str());
            continue;
        }
        std::string jobTok;
        ret = GetEdgeRecJobToken(rec.RecordingToken, profTok, jobTok);
        if (ret != RET_CAMAPI_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to get a edge recording job token.\n");
            result = ret;
            continue;
        }
        if (StartEdgeRecordingJob(jobTok) == RET_CAMAPI_SUCCESS) {
            return RET_CAMAPI_SUCCESS;
        }
        DRVLOG(LOG_LEVEL_INFO, "Failed to start edge recording job.\n");
    }
    return result;
}

int ONVIFAPI::GetEdgeRecordingProfile(const std::string& recToken, std::string& profTok)
{
    OVF_REC_SERV_CAP cap;
    int ret = RET_CAMAPI_FAIL;
    if (m_RecCtrlService.GetServiceCapabilities(cap) != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get recording service capabilities.\n");
        ret = GetExistingRecJobProf(recToken, profTok);
    } else if (cap.Options == "true") {
        ret = GetRecJobProfFromCompSrc(recToken, profTok);
    } else {
        DRVLOG(LOG_LEVEL_INFO, "Recording Serivce doesn't support GetRecordingOptions command. Get a existing edge "
                               "recording profile\n");
        ret = GetExistingRecJobProf(recToken, profTok);
    }
    DRVLOG(LOG_LEVEL_DEBUG, "Profile List:\n%-10s= [%s]\n%-10s= [%s]\n%-10s= [%s]\n%-10s= [%s]\n\n", "Liveview",
           m_strLiveProfToken.c_str(), "Recording", m_strRecProfToken.c_str(), "Mobile", m_strMobileProfToken.c_str(),
           "Edge", profTok.c_str());
    return ret;
}

int ONVIFAPI::GetRecJobProfFromCompSrc(const std::string& recToken, std::string& profTok)
{
    const std::list<std::string> order = GetProfTokensForEdge();
    const std::string edgeTok = order.front();
    const std::set<std::string> others(std::next(order.begin()), order.end());
    profTok.clear();

    OVF_REC_OPTIONS options;
    int ret = m_RecCtrlService.GetRecordingOptions(recToken, options);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get recording options. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    DRVLOG(LOG_LEVEL_DEBUG, "Recording token: [%s], Compatible source: [%s]\n", recToken.c_str(),
           options.JobCompatibleSources.c_str());
    std::set<std::string> sources;
    for (const std::string& tok : String2StrList(options.JobCompatibleSources, " ")) {
        if (!tok.empty()) {
            sources.insert(tok);
        }
    }
    if (sources.count(edgeTok)) {
        DRVLOG(LOG_LEVEL_DEBUG, "Edge recording profile == OW edge profile\n");
        profTok = edgeTok;
        return RET_CAMAPI_SUCCESS;
    }
    DRVLOG(LOG_LEVEL_DEBUG, "OW edge profile is not in compatible sources set. Find another profile to do edge.\n");
    OVF_MED_PROFILE edgeProf;
    ret = m_MediaService.GetProfile(edgeTok, edgeProf);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get profile configuration.\n");
        return ConvOnvifRetCode(ret);
    }
    const std::string edgeEnc = edgeProf.VideoEncoderConfiguration.Token;

    // A profile that can take the edge profile's encoder.
    for (const std::string& p : sources) {
        if (others.count(p)) {
            continue;
        }
        std::list<OVF_MED_VDO_ENC_CONF> encs;
        ret = m_MediaService.GetCompatibleVideoEncoderConfigurations(p, encs);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to get profile [%s] compatible video encoder configurations. [%d]\n",
                   p.c_str(), ret);
            continue;
        }
        for (const OVF_MED_VDO_ENC_CONF& enc : encs) {
            DRVLOG(LOG_LEVEL_DEBUG, "Checking profile [%s]'s video encoder == edge ([%s] == [%s]?).\n", p.c_str(),
                   enc.Token.c_str(), edgeEnc.c_str());
            if (enc.Token == edgeEnc && SetOnvifProfByOWEdgeProf(edgeProf, p) == RET_CAMAPI_SUCCESS) {
                DRVLOG(LOG_LEVEL_DEBUG, "Profile [%s] can be used as edge recording profile\n", p.c_str());
                profTok = p;
                return RET_CAMAPI_SUCCESS;
            }
        }
    }

    // Last: a profile of the recorder's codec.
    for (const std::string& p : sources) {
        DRVLOG(LOG_LEVEL_DEBUG, "Checking profile [%s]'s codec as a final test....\n", p.c_str());
        OVF_MED_PROFILE prof;
        if (m_MediaService.GetProfile(p, prof) != RET_ONVIFSOAP_SUCCESS) {
            continue;
        }
        const std::string wanted = onvifapi::EncodingOfVdoType(m_VdoType, false);
        if (wanted.empty()) {
            DRVLOG(LOG_LEVEL_INFO, "Invalid codec type. [%d]\n", m_VdoType);
            continue;
        }
        if (prof.VideoEncoderConfiguration.Encoding != wanted) {
            continue;
        }
        profTok = p;
        DRVLOG(LOG_LEVEL_DEBUG, "Use camera appointed profile to support edge storage. Profile=[%s]\n", p.c_str());
        if (!others.count(p) && CopyProfVdoEncSetting(edgeProf, prof) != RET_CAMAPI_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to set recording profile video setting to edge profile.\n");
        }
        return RET_CAMAPI_SUCCESS;
    }
    return RET_CAMAPI_FAIL;
}

int ONVIFAPI::SetOnvifProfByOWEdgeProf(const OVF_MED_PROFILE& edgeProf, const std::string& targetTok)
{
    OVF_MED_PROFILE target;
    int ret = m_MediaService.GetProfile(targetTok, target);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get profile configuration.\n");
        return ConvOnvifRetCode(ret);
    }
    ret = AddVdoSrcConfIfNone(target);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to add video source to profile. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    if (target.VideoEncoderConfiguration.Token != edgeProf.VideoEncoderConfiguration.Token) {
        ret = m_MediaService.AddVideoEncoderConfiguration(targetTok, edgeProf.VideoEncoderConfiguration.Token);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to add video encoder to profile. [%d]\n", ret);
            return ConvOnvifRetCode(ret);
        }
    }
    if (!edgeProf.AudioSourceConfiguration.Token.empty()) {
        AddAudSrcConfIfNone(target);
    }
    if (!edgeProf.AudioEncoderConfiguration.Token.empty()) {
        m_MediaService.AddAudioEncoderConfiguration(edgeProf.AudioEncoderConfiguration.Token, targetTok);
    }
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::GetExistingRecJobProf(const std::string& recToken, std::string& profTok)
{
    std::vector<OVF_REC_JOB_ITEM> jobs;
    const int ret = m_RecCtrlService.GetRecordingJobs(jobs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get recording job. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    if (jobs.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to find a existing recording job.\n");
        return RET_CAMAPI_FAIL;
    }
    const OVF_REC_JOB_ITEM& job = jobs.front();
    if (job.RecordingToken == recToken && !job.SourceToken.empty()) {
        DRVLOG(LOG_LEVEL_DEBUG, "Recording Job: [%s] Recording Token: [%s] Job Source Token: [%s]\n",
               job.JobToken.c_str(), job.RecordingToken.c_str(), job.SourceToken.c_str());
        profTok = job.SourceToken;
        return RET_CAMAPI_SUCCESS;
    }
    DRVLOG(LOG_LEVEL_INFO, "[%s] != [%s] or \"\" == [%s]\n", recToken.c_str(), job.RecordingToken.c_str(),
           job.SourceToken.c_str());
    return RET_CAMAPI_FAIL;
}

int ONVIFAPI::GetEdgeRecJobToken(const std::string& recToken, const std::string& profTok, std::string& jobTok)
{
    jobTok.clear();
    std::vector<OVF_REC_JOB_ITEM> jobs;
    int ret = m_RecCtrlService.GetRecordingJobs(jobs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get recording job. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    const std::set<std::string> ours = {m_strRecProfToken, m_strLiveProfToken, m_strMobileProfToken};
    auto found = std::find_if(jobs.begin(), jobs.end(), [&](const OVF_REC_JOB_ITEM& j) {
        return j.RecordingToken == recToken && j.SourceToken == profTok;
    });
    // Only jobs of this recording are ours to remove; a job of another recording stays.
    std::list<std::string> leftAlone;
    for (const OVF_REC_JOB_ITEM& job : jobs) {
        if (job.RecordingToken != recToken) {
            leftAlone.push_back(job.JobToken);
            continue;
        }
        if (found != jobs.end() && (job.JobToken == found->JobToken || ours.count(job.SourceToken))) {
            continue;
        }
        ret = m_RecCtrlService.DeleteRecordingJob(job.JobToken);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to delete recording job. [%d]\n", ret);
            if (found == jobs.end()) {
                return ConvOnvifRetCode(ret);
            }
        }
    }
    if (found != jobs.end()) {
        jobTok = found->JobToken;
    } else {
        const OVF_REC_JOB_CONF conf = {recToken, "Idle", "1", profTok};
        ret = m_RecCtrlService.CreateRecordingJob(conf, jobTok);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to create recording job. [%d]\n", ret);
            if (!leftAlone.empty()) {
                DRVLOG(LOG_LEVEL_INFO, "Recording jobs of other recordings left alone: [%s]\n",
                       StrList2String(leftAlone, ",").c_str());
            }
            return ConvOnvifRetCode(ret);
        }
    }
    DRVLOG(LOG_LEVEL_DEBUG, "Selected recording job: [%s] and profile: [%s]\n", jobTok.c_str(), profTok.c_str());
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::StartEdgeRecordingJob(const std::string& jobTok)
{
    OVF_REC_JOB_MODE state;
    int ret = m_RecCtrlService.GetRecordingJobState(jobTok, state);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get recording job state. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    if (state.Mode == "Active") {
        ret = m_RecCtrlService.SetRecordingJobMode({jobTok, "Idle"});
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to set recording job state to 'Idle'. [%d]\n", ret);
        }
    }
    ret = m_RecCtrlService.SetRecordingJobMode({jobTok, "Active"});
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to set recording job state to 'Active'. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    return RET_CAMAPI_SUCCESS;
}
