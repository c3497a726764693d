// Model tables of the UPnP search: they turn what some makers announce in their UPnP
// descriptions into the model text under which the description catalog lists the device.
// Every function is pure; comparisons are exact and case-sensitive, and a text that no row
// matches passes unchanged.
#pragma once

#include <string>

// True when the text is one of the DynaColor model codes (also announced by Siqura devices or
// by devices without a manufacturer).
bool IsDynaColorModel(const std::string& strModel);

// Nexcom cameras announce a numeric model number; returns the model name of that number, or a
// copy of the number when it is unknown.
std::string GetNexcomModelName(const std::string& strModelNumber);

// LILIN: a short model text (the announced model name cut before its first "-") to the
// catalog model.
std::string GetLilinModelName(const std::string& strShortModel);

// AVTECH: the announced model number to the catalog model (prefix cut, then the table).
std::string GetAvtechModelName(const std::string& strModelNumber);

// D-Link: board or announced names to the catalog model; the model name is the source when it
// holds "DCS-F", else the model number.
std::string GetDlinkModelName(const std::string& strModelName, const std::string& strModelNumber);

// Dahua: drops the suffixes that the catalog leaves out of a model name.
std::string GetDahuaModelName(const std::string& strModel);
