// The one reader of a leading decimal number in the pack's texts: capability values
// (CapStr2Int, caplist.h) and the numbers of camera search replies (CamSearchText::
// ParseDecimalInt) both read through it.
#pragma once

#include <string>

// What a leading number beyond the int range reads as.
enum class LeadingIntOverflow {
    Clamp,  // INT32_MIN or INT32_MAX (capability values)
    Zero,   // 0, as when there is no number (ports and sizes from the network)
};

// The number at the start of the text as strtol reads it in base 10 (leading white space and a
// sign accepted, the text ending at an embedded NUL); 0 when there is none.
int ParseLeadingInt(const std::string& strText, LeadingIntOverflow overflow);
