// The model catalogs: the supported models of each device kind, read from the section headers
// of the description files, and the catalog's own writing of a model name.
#pragma once

#include <list>
#include <set>
#include <string>

#include "owexport.h"

// One listed model. Order and equality look at vendor and model only.
struct DeviceModel {
    std::string strVendor;
    std::string strModel;
    // The header is in the file of an auto-generic vendor and only headers come before it.
    bool blAutoGeneric = false;

    bool operator<(const DeviceModel& other) const
    {
        return strVendor != other.strVendor ? strVendor < other.strVendor
                                            : strModel < other.strModel;
    }
    bool operator==(const DeviceModel& other) const
    {
        return strVendor == other.strVendor && strModel == other.strModel;
    }
};

// Empties the set and fills it with the models of the support folder of the device type
// (1 camera, 16 I/O module, 512 speaker), only of the listed vendors when the list is not
// empty; for cameras the integration-supported models are added as well. 0 or -1.
OW_EXPORT int EnumDeviceModels(int devType, std::set<DeviceModel>& models,
                               const std::list<std::string>& vendors);

// Adds the integration-supported camera models. 0, or -1 when their folder cannot be read.
OW_EXPORT int EnumInteSupportCamera(std::set<DeviceModel>& models);

// Adds the models of every description file of `strFolder` (the support folder of the device
// type when empty). 0, or -1 when the folder cannot be opened.
int EnumSupportedModels(int devType, std::set<DeviceModel>& models, const std::string& strFolder,
                        const std::list<std::string>& vendors);

// The model text of the header of the vendor's description file that names this vendor and
// model, compared without blanks, "-" and "/"; the empty text when there is none.
std::string GetDeviceNameInConf(int devType, std::string strVendor, std::string strModel);

// True when the text equals one of the list's entries, ignoring case.
bool IsVendorInList(const std::string& strVendor, const std::list<std::string>& vendors);
