// UTC calendar arithmetic of the ONVIF driver: the kit's 64-bit calendar (deviceapi/kit/utccalendar.h).
#pragma once

#include "deviceapi/kit/utccalendar.h"

namespace onvifapi {

using kit::DaysFromCivil;
using kit::Iso8601Utc;
using kit::UtcFields;
using kit::UtcFromSeconds;

}  // namespace onvifapi
