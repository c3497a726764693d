// The banner of the maker's platform library, printed on standard output by command-line
// programs before their usage text.
#pragma once

void VBASEPrintBanner(const char* program);
