// cbrscan: reports the models of the Dahua family driven by the "dahua" API, and their
// firmware variants, whose capability lacks the CBR_CAP_BY_TOOL flag.
#pragma once

int CbrScanMain(int argc, char** argv);
