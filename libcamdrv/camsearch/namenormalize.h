// Vendor and model name normalisation: turns the names that devices report (search replies,
// UPnP descriptions, driver model queries) into the names under which the description catalog
// lists the device.
#pragma once

#include <string>

#include "owexport.h"

// Rewrites the vendor and model in place by the vendor and model rules, then replaces the model
// by the catalog's own writing of it. True when the description catalog of the device type
// (1 camera, 16 I/O module, 512 speaker) lists the rewritten vendor and model.
OW_EXPORT bool GetRealVendorDeviceName(std::string& strVendor, std::string& strModel,
                                       int devType);

// True when the model begins with one of the Amcrest model prefixes (case-sensitive).
OW_EXPORT bool IsAmcrestDevice(const std::string& strModel);

// The rule half of GetRealVendorDeviceName: rewrites vendor and model by the first vendor rule
// that holds. False when the pair must not be looked up in the catalog at all (a Panasonic
// model of at most two characters, left unchanged).
bool NormalizeVendorModel(std::string& strVendor, std::string& strModel);
