// Stream paths from a table: one row per video type and stream type a camera serves, and one
// function that answers a path-and-port operation from the rows.
//
//   const kit::StreamPathRow kPaths[] = {
//       {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "/video%d.mjpg"},
//       {VDO_TYPE_H264, STM_TYPE_RTSP, "/live%d.sdp", 554},
//   };
//   int AcmeAPI::GetPathPort(std::string& path, int& port)
//   {
//       return kit::PathPortFromTable(*this, kPaths, CAM_PROFILE_REC, path, port);
//   }
//
// Cameras that name their RTSP port on a settings page mark the rows kit::kPortOnPage and
// say where the port is:
//
//   const kit::StreamPathRow kPaths[] = {{0, 0, "/cam/realmonitor?channel=%c&subtype=%d", kit::kPortOnPage, -1}};
//   int AcmeAPI::GetLivePathPort(std::string& path, int& port)
//   {
//       kit::PortOnPage rtsp(kit::KeyValPage(kConfig, kConfig), "table.RTSP.Port");
//       return kit::PathPortFromTable(*this, kPaths, CAM_PROFILE_LIVE, rtsp, path, port);
//   }
//
// Answer GetPathPort, GetLivePathPort and GetMobilePathPort with it and leave
// GetPathPortByProfile to the base, which applies the capability's customised RTSP port.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "deviceapi/deviceapitypes.h"
#include "deviceapi/kit/parampage.h"

class DeviceAPI;

namespace kit {

// A row's port: the RTSP port read from the camera's settings page (kit::PortOnPage).
const int kPortOnPage = -1;

struct StreamPathRow {
    int vdoType;        // VDO_TYPE_*; 0 for any
    int stmType;        // STM_TYPE_*; 0 for any
    const char* path;   // "%d": the stream number of the asked profile (plus numberAdd);
                        // "%c": the driver's channel
    int port = 0;       // 0: the driver's connection port; kPortOnPage: read from the page
    int numberAdd = 0;  // added to the stream number: -1 for a camera that counts streams from 0
};

// Where a camera names its RTSP port: a key of one of its settings pages (any kit page), read
// as a whole number; 0 when the page lacks the key or holds no number there.
class PortOnPage {
public:
    template <typename Page, typename = std::enable_if_t<std::is_base_of<ParamPage, Page>::value>>
    PortOnPage(Page page, std::string key)
        : m_Page(std::unique_ptr<ParamPage>(new Page(std::move(page)))), m_Key(std::move(key))
    {
    }

    // Reads the page: 0 with the port set, else the read's RET_CAMAPI code, port untouched.
    int Read(DeviceAPI& api, int& port);

private:
    std::unique_ptr<ParamPage> m_Page;
    std::string m_Key;
};

// The first row of the saved video type whose stream type is the saved one (any row of the
// video type when none is saved): 0 with path and port set; 7 (RET_CAMAPI_NO_CAPABILITY),
// outputs untouched, when no row fits. A kPortOnPage row answers the connection port here.
int PathPortFromTable(const DeviceAPI& api, const StreamPathRow* rows, size_t count, CAM_PROFILE_TYPE type,
                      std::string& path, int& port);

// The same, a kPortOnPage row's port read from the page: the path is set first, and a failed
// read returns its code with the port untouched.
int PathPortFromTable(DeviceAPI& api, const StreamPathRow* rows, size_t count, CAM_PROFILE_TYPE type,
                      PortOnPage& portOnPage, std::string& path, int& port);

// The path of one row for a stream number ("%d" and "%c" filled in).
std::string StreamPathOf(const DeviceAPI& api, const StreamPathRow& row, int stmNo);

template <size_t N>
int PathPortFromTable(const DeviceAPI& api, const StreamPathRow (&rows)[N], CAM_PROFILE_TYPE type, std::string& path,
                      int& port)
{
    return PathPortFromTable(api, rows, N, type, path, port);
}

template <size_t N>
int PathPortFromTable(DeviceAPI& api, const StreamPathRow (&rows)[N], CAM_PROFILE_TYPE type, PortOnPage& portOnPage,
                      std::string& path, int& port)
{
    return PathPortFromTable(api, rows, N, type, portOnPage, path, port);
}

}  // namespace kit
