// A page of the camera's own web server as a detector's channel: the page's path and the
// camera's HTTP port (camera mediator 7), the GetPathPort of every class that names one fixed page.
//
//   int AcmeMD::GetPathPort(std::string& path, int& port)
//   {
//       return detkit::HttpPage(CamMediatorHdlObj, "cgi-bin/status.cgi", path, port);
//   }
#pragma once

#include <string>

class CamMediatorHandler;

namespace detkit {

// Sets `path` to `page` and `port` to the camera's HTTP port; 0.
int HttpPage(CamMediatorHandler& mediator, const char* page, std::string& path, int& port);

}  // namespace detkit
