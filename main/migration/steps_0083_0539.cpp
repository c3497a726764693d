// Database steps of versions 83 to 539: the packadvance steps, then the packrevert steps, each
// with its table in stored order.
#include "migration/steptables.h"

namespace PackAdvance {

const UPD_LIST kSteps0083To0539[] = {
    {0, nullptr},
};

}  // namespace PackAdvance

namespace PackRevert {

const UPD_LIST kSteps0083To0539[] = {
    {0, nullptr},
};

}  // namespace PackRevert
