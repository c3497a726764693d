// The camera model's Media 2 service (tr2).
#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

void OnvifCameraModel::RegisterMedia2() {}

}  // namespace owtest
