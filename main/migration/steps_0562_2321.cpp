// Database steps of versions 562 to 2321: the packadvance steps, then the packrevert steps, each
// with its table in stored order.
#include "migration/steptables.h"

namespace PackAdvance {

const UPD_LIST kSteps0562To2321[] = {
    {0, nullptr},
};

}  // namespace PackAdvance

namespace PackRevert {

const UPD_LIST kSteps0562To2321[] = {
    {0, nullptr},
};

}  // namespace PackRevert
