// Capability and description files: the block reader with its checksum, the expansion of a
// loaded block, and the capability model read from the sections (firmware variants, streams,
// the capability table). The input is the file; the block read is the first "[...]" name in it.
#include <fstream>

#include "capfile/capfile.h"
#include "capmodel/devicecap.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    owfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string fixedPath = "/tmp/cap.conf";
    {
        std::ofstream out(owfuzz::Root() + fixedPath, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string block = "Fuzz*Cam";
    const size_t open = text.find('[');
    const size_t close = open == std::string::npos ? open : text.find(']', open);
    if (close != std::string::npos) {
        block = text.substr(open + 1, close - open - 1);
    }
    std::list<KeyValueMap> list;
    int checksum = 0;
    if (LoadConfDesc(block, fixedPath, list, checksum, (size & 1) != 0) != 0) {
        return 0;
    }
    DeviceCap cap;
    std::list<KeyValueMap> copy = list;
    ParseCapSectionList(cap, copy);
    AdjustByFirmware(cap, list);
    GenCamCapTable(cap);
    return 0;
}
