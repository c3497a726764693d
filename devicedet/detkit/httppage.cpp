#include "detkit/httppage.h"

#include "dphandlerbase.h"

namespace detkit {

int HttpPage(CamMediatorHandler& mediator, const char* page, std::string& path, int& port)
{
    path = page;
    port = mediator.GetHttpPort();
    return 0;
}

}  // namespace detkit
