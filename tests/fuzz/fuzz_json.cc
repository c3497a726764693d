// The JSON helpers over a device's JSON reply: parsing with and without the "success" check,
// dotted paths with array indexes (read, create, check), the option check and writing back.
// Input: a path, an options text, then the reply.
#include <cstdlib>

#include "fuzzkit.h"
#include "utils/dputils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    owfuzz::Init();
    return 0;
}

namespace {

// Paths come from the drivers, not from the device: creating along one lengthens an array up to
// its index, so the creating calls only get paths with indexes a driver would write.
bool SmallIndexes(const std::string& path)
{
    for (size_t pos = path.find('['); pos != std::string::npos; pos = path.find('[', pos + 1)) {
        if (strtol(path.c_str() + pos + 1, nullptr, 10) > 64) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    owfuzz::Input in(data, size);
    const std::string path = in.Piece();
    std::string optionsText = in.Piece();
    std::string text = in.Rest();

    Json::Value root;
    if (JsonParse(text, root, false, false) != 0) {
        return 0;
    }
    Json::Value checked;
    JsonParse(text, checked, true, true);
    bool missing = false;
    GetJsonValueByPath(root, path, missing, false);
    std::string out;
    GetJsonValueByPath(root, path, out, false);
    CheckJsonValueByPath(root, path);
    Json::Value options;
    if (JsonParse(optionsText, options, false, false) != 0) {
        options = Json::Value(optionsText);
    }
    if (SmallIndexes(path)) {
        Json::Value copy = root;
        FillJsonValueByOptions(copy, path, options, Json::Value("def"));
        GetJsonValueByPath(root, path, missing, true);
    }
    ArrayFormatData(root);
    JsonWrite(root);
    return 0;
}
