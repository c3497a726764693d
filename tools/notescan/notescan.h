// notescan: checks the device-limitation notes of model descriptions against expected entries
// (a notes file of "vendor,model=key,key..." lines, or one built-in entry in test mode) and
// prints every difference. Exit status 0.
#pragma once

#include <list>
#include <map>
#include <string>

int NoteScanMain(int argc, char** argv);

// One expected entry: vendor, model and the comma-separated note keys.
class DeviceNotes {
public:
    DeviceNotes() = default;
    DeviceNotes(const char* szVendor, const char* szModel, const char* szNotes);
    DeviceNotes(const DeviceNotes&) = default;
    DeviceNotes& operator=(const DeviceNotes&) = default;
    ~DeviceNotes() = default;

    std::string strVendor;
    std::string strModel;
    std::string strNotes;
};

// Checks every entry of the map against its model's description; prints the differences.
void CheckNotes(const std::map<std::string, std::list<DeviceNotes>>& NotesMap);
