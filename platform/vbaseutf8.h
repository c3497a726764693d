// Stand-in for the platform's UTF-8 check.
#pragma once

// True when the zero-terminated text is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF). A null text is not valid.
bool VBASEUnicodeIsUTF8(const char* text);
