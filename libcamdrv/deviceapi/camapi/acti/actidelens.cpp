// The DE driver's lens, PTZ and presets.
#include "deviceapi/camapi/acti/actideapi.h"
#include "deviceapi/camapi/acti/actidepage.h"

int ACTiAPI_DE::LensPTZ(int, int) { return RET_CAMAPI_NOT_SUPPORT; }
int ACTiAPI_DE::LensPTZStart(int, int) { return RET_CAMAPI_NOT_SUPPORT; }
int ACTiAPI_DE::LensPTZSpeedStart(int, int, int) { return RET_CAMAPI_NOT_SUPPORT; }
int ACTiAPI_DE::LensPTZStop(int, int) { return RET_CAMAPI_NOT_SUPPORT; }
int ACTiAPI_DE::LensPreset(int, std::string) { return RET_CAMAPI_NOT_SUPPORT; }
int ACTiAPI_DE::SetPreset(int, std::string) { return RET_CAMAPI_NOT_SUPPORT; }
int ACTiAPI_DE::DelPreset(int, std::string) { return RET_CAMAPI_NOT_SUPPORT; }
int ACTiAPI_DE::GetPresets(std::map<int, std::string>&) { return RET_CAMAPI_NOT_SUPPORT; }
int ACTiAPI_DE::SetManualFocus(int) { return RET_CAMAPI_NOT_SUPPORT; }
int ACTiAPI_DE::SetManualIris(int) { return RET_CAMAPI_NOT_SUPPORT; }
std::string ACTiAPI_DE::GetZoomSpeedText(int) { return ""; }
