// OnvifRecCtrlService: the client of a camera's ONVIF recording control service
// (ver10/recording): recordings and recording jobs on the camera's own storage.
//
// Every operation returns the result of its SOAP exchange (0, 2, 3, 4, 5); reading the reply
// never changes it, and a value the reply lacks is logged and left empty. CreateRecording,
// CreateRecordingJob, DeleteRecordingJob and SetRecordingJobMode change the camera's storage:
// each is sent once, and its result is what the camera answered to that one request (see
// OnvifServiceBase). Replies are read by local name, whatever prefixes the camera uses.
#pragma once

#include <libxml/tree.h>

#include <string>
#include <vector>

#include "onvif/soap/onvifservicebase.h"
#include "onvif/records/ovfrecordsrecording.h"
#include "owexport.h"

class OW_EXPORT OnvifRecCtrlService : public OnvifServiceBase {
public:
    OnvifRecCtrlService();
    ~OnvifRecCtrlService() override;

    int CreateRecording(const OVF_REC_CONF& conf, std::string& recToken);
    int CreateRecordingJob(const OVF_REC_JOB_CONF& conf, std::string& jobToken);
    int DeleteRecordingJob(const std::string& jobToken);
    // Fills Mode with the job's state and JobToken with `jobToken`.
    int GetRecordingJobState(const std::string& jobToken, OVF_REC_JOB_MODE& state);
    int SetRecordingJobMode(const OVF_REC_JOB_MODE& mode);
    int GetRecordingOptions(const std::string& recToken, OVF_REC_OPTIONS& options);
    int GetServiceCapabilities(OVF_REC_SERV_CAP& cap);
    int GetRecordingJobs(std::vector<OVF_REC_JOB_ITEM>& jobs);
    int GetRecordings(std::vector<OVF_REC_ITEM>& recordings);

    // One JobItem element; 0, or 5 when it is null or lacks a required element.
    int ParseJobItem(xmlNodePtr node, OVF_REC_JOB_ITEM& item);

private:
    // Sends the body and, on success, reads the content at the local-name path `names`.
    int SendAndRead(const std::string& body, const char* failMsg, const char* func, const char* names,
                    std::string& out, const char* readFailMsg, SOAP_SEND_KIND kind);
    void ParseRecordingItem(xmlNodePtr node, OVF_REC_ITEM& item);
};
