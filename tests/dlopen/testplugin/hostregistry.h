// The test plug-in's registry of detector classes: the built-in rows, with the test detectors'
// makers in the rows they stand in for.
#pragma once

#include <vector>

#include "factory/detectorregistry.h"

// Sets the maker of the row named `name`.
void SetHostMaker(std::vector<DetectorRow>& rows, const char* name, DetectorMaker make);
// The rows of the transport test detectors (hosttransportdetectors.cpp).
void FillTransportRows(std::vector<DetectorRow>& rows);
