// Bosch detectors: flag reads of the camera's RCP protocol over HTTP. Motion is one flag;
// each input is a request of its own, its number ending the query.
#include <algorithm>
#include <cctype>
#include <string>

#include "detkit/rowentry.h"
#include "factory/detectorregistry.h"

using detkit::ClassRow;
using detkit::PortFrom;
using detkit::RowCamera;
using detkit::TypeHold;

namespace {

const int kInputReplyBytes = 2048;

// The flag of a reply: the "dec" element read from "<result>" on, blanks removed, is "1".
bool FlagSet(const std::string& t)
{
    const size_t result = t.find("<result>");
    std::string value;
    if (!detkit::ElementText(result == std::string::npos ? t : t.substr(result), "dec", value)) {
        return false;
    }
    value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }),
                value.end());
    return value == "1";
}

const ClassRow kBoschMD{"/rcp.xml?command=0x01c3&type=F_FLAG&direction=READ&num=1", nullptr, PortFrom::HTTP_PORT,
                        TypeHold::LEFT, 0, [](RowCamera&, int, const std::string& t, int& level) {
                            return detkit::Verdict(FlagSet(t), 100, level);
                        }};
const ClassRow kBoschDI{"/rcp.xml?command=0x01c0&type=F_FLAG&direction=READ&num=", nullptr, PortFrom::HTTP_PORT,
                        TypeHold::DIRECT, 2, [](RowCamera&, int, const std::string& t, int& level) {
                            return detkit::Verdict(FlagSet(t), 100, level);
                        }};

}  // namespace

class BoschDI final : public detkit::RowPortPoller {
public:
    explicit BoschDI(const DetHandlerSet& set)
        : RowPortPoller(set, detkit::Polled(500), kBoschDI, kInputReplyBytes, true)
    {
    }
};

OW_ROW_POLLER(BoschMD, detkit::Polled(500), kBoschMD);
OW_DETECTOR(BoschDI, NewSetForm);
