// OnvifReplayService: the client of a camera's ONVIF replay service (ver10/replay): the RTSP
// address from which one of the camera's recordings is played back. The result is that of the
// SOAP exchange (0, 2, 3, 4, 5); a reply without a URI leaves the URI empty.
#pragma once

#include <string>

#include "onvif/soap/onvifservicebase.h"
#include "onvif/records/ovfrecordsrecording.h"
#include "owexport.h"

class OW_EXPORT OnvifReplayService : public OnvifServiceBase {
public:
    OnvifReplayService();
    ~OnvifReplayService() override;

    int GetReplayUri(const OVF_REPLAY_REQ& req, std::string& uri);
};
