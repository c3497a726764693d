// The key=value readers over vendor replies ("key=value" lines, "key: value" headers, the
// last-separator form, whole key sets) and the list and number splitters their values go
// through. Input: key, separator set, line separator, flags byte, then the reply text.
#include <map>

#include "fuzzkit.h"
#include "owutilcore.h"
#include "utils/dputils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    owfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    owfuzz::Input in(data, size);
    const std::string key = in.Piece();
    const std::string kvSeps = in.Piece();
    const std::string lineSep = in.Piece();
    const uint8_t flags = in.Byte();
    const std::string text = in.Rest();
    const bool exact = (flags & 1) != 0;

    std::string value;
    if (FindKeyVal(text, key, value, kvSeps.c_str(), lineSep.c_str(), exact) == 0) {
        String2StrList(value, ",");
        String2IntVector(value, ",; ");
        ParseStrNumber(value);
        String2StrPair(value, "x");
        GetFpsFullList(value);
        std::map<std::string, std::string> fps;
        AddResoFpsPairToMap(key, value, fps, (flags & 4) != 0);
        StringHex2Decimal(value.c_str(), static_cast<int>(value.size()));
        TextReso2Reso(value);
        ResoCmp(value, key);
    }
    FindKeyValByLastSep(text, key, value, kvSeps.c_str(), lineSep.c_str(), exact);
    FindKeyVal(text, key, value, ": ", "\r\n", exact);
    std::map<std::string, std::string> keys{{key, ""}, {"model", ""}, {"firmware", ""}};
    FillKeyVal(text, keys, lineSep.c_str());
    OWUtilCore::FindKeyVal(text, key, value, kvSeps.c_str(), "", exact, (flags & 2) != 0);
    return 0;
}
