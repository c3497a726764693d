#include "streamprobe.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "devicetool/probelog.h"
#include "devicetool/streamtest.h"
#include "tools/toolargs.h"

namespace {

void Usage()
{
    printf("Usage:\n");
    const char* const rows[][2] = {
        {"-h", "Help."},
        {"IP", "Camera IP address."},
        {"Port", "Camera connection port."},
        {"-b brand", "Camera Brand name."},
        {"-m model", "Camera model name."},
        {"-i test conf file", "stream test conf filepath."},
        {"-o output path", "Output file path (default: /tmp/DeviceStmTest.conf)."},
        {"-s stop when failed", "when testcase is failed, program will stop immediately."},
        {"-u username:password",
         "camera username and password (default: use model conf value). Shows in the process list: "
         "without -u they come from the test conf file or the model's defaults."},
    };
    for (const auto& row : rows) {
        printf("\t%-30s%s\n", row[0], row[1]);
    }
}

void DeviceStmTest(const DeviceTestConfig& config)
{
    StreamTest test(config);
    test.RunTest();
}

}  // namespace

int StreamProbeMain(int argc, char** argv)
{
    DeviceTestConfig config;
    int opt;
    while ((opt = getopt(argc, argv, "hb:m:i:o:u:s")) != -1) {
        switch (opt) {
        case 'b': config.strBrand = optarg; break;
        case 'm': config.strModel = optarg; break;
        case 'i': config.strStmConfFilePath = optarg; break;
        case 'o': config.strOutFilePath = optarg; break;
        case 'u':
            GetUsrPassword(optarg, config);
            ScrubArg(optarg);
            break;
        case 's': config.blForceStop = true; break;
        default: break;
        }
    }
    TakeAddressPort(argc, argv, optind, config, "streamprobe");
    if (config.strIP.empty() || config.strPort.empty()) {
        Usage();
        return 0;
    }
    DeviceStmTest(config);
    return 0;
}
