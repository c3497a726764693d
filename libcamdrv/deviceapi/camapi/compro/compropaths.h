// The Compro CGI paths the driver's files share.
#pragma once

namespace compro {

const char* const kListGroup = "/cgi-bin/view/list_param.cgi?Action=List&Group=";
const char* const kUpdateGroup = "/cgi-bin/admin/param.cgi?Action=Update&Group=";
const char* const kCamMove = "/cgi-bin/view/cammove.cgi";
const char* const kFifo = "/cgi-bin/fifo.cgi";

}  // namespace compro
