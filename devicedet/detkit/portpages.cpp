#include "detkit/portpages.h"

#include <cstring>
#include <vector>

#include "detkit/camclient.h"
#include "dphandlerbase.h"
#include "owhttp.h"
#include "transport/cgiquerydetector.h"

namespace detkit {

void InitPageClient(DPNet::OWHttpClient& client, CamMediatorHandler& mediator, const std::string& path, int port,
                    int httpVersion)
{
    InitCamClient(client, mediator, path, port, {30, httpVersion, true});
}

void RunPortPages(int cycleMs, int count, const std::function<bool()>& running, const PortPages& pages)
{
    std::vector<char> buf(kPortPageBytes, 0);
    RunPaced(cycleMs, running, [&] {
        PollEachPort(
            count,
            [&](int port, bool& trig, int& level) {
                memset(buf.data(), 0, buf.size());
                if (!pages.fetch(pages.pathOf(port + 1), buf.data(), kPortPageBytes)) {
                    return false;
                }
                trig = pages.judge(port, buf.data(), kPortPageBytes, level);
                return true;
            },
            pages.report);
    });
}

void RunInputPages(const InputPageLoop& loop, const std::string& path, int port,
                   const std::function<std::string(int number)>& pathOf,
                   const std::function<bool(int port, const char* reply, int size, int& level)>& judge)
{
    InitPageClient(loop.client, loop.mediator, path, port);
    PortPages pages;
    pages.pathOf = pathOf;
    pages.fetch = [&loop](const std::string& page, char* buf, int size) {
        loop.client.SetPath(page);
        return loop.det.SendRequest(buf, size) == 0;
    };
    pages.judge = judge;
    pages.report = [&loop](int p, bool trig, int level) { loop.inputs.SetStatus(p, trig, level); };
    RunPortPages(loop.cycleMs, loop.count, [&loop] { return loop.det.IsRunning(); }, pages);
    loop.det.ResetDIStatus();
}

}  // namespace detkit
