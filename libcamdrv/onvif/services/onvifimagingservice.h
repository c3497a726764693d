// OnvifImagingService: the client of a camera's ONVIF imaging service (ver20/imaging) for one
// video source: the day/night mode (the IR cut filter, or with the colour-mode flag the
// ColorMode of the settings extension), the auto-focus mode, the imaging and focus move
// options, and focus moves.
//
// Every operation returns the result of its SOAP exchange (0, 2, 3, 4, 5); reading the reply
// never changes it. A value missing from a reply is "@UNKNOWN@"; SetImagingSettings leaves out
// a field that is empty or "@UNKNOWN@", so a record read back is written back as it was.
// SetImagingSettings, Move and Stop change the camera and are sent once.
#pragma once

#include <string>

#include "onvif/soap/onvifservicebase.h"
#include "onvif/records/ovfrecordsimaging.h"
#include "owexport.h"

class OW_EXPORT OnvifImagingService : public OnvifServiceBase {
public:
    OnvifImagingService();
    ~OnvifImagingService() override;

    int GetImagingSettings(const std::string& srcToken, OVF_IMG_SETTINGS& settings, bool blColorMode);
    int SetImagingSettings(const std::string& srcToken, const OVF_IMG_SETTINGS& settings, bool blColorMode);
    int GetOptions(const std::string& srcToken, OVF_IMG_OPTIONS& options);
    int GetMoveOptions(const std::string& srcToken, OVF_IMG_MOVE_OPT& options);
    // Only the non-empty fields of `move` are sent.
    int Move(const std::string& srcToken, const OVF_IMG_MOVE& move);
    int Stop(const std::string& srcToken);
};
