#include "mjpegprune.h"

#include <getopt.h>

#include <cstdio>
#include <fstream>
#include <list>

#include "capfile/capfile.h"
#include "capfile/capwrite.h"
#include "capmodel/devicecap.h"
#include "commonutils.h"
#include "tools/toollog.h"

namespace {

#define PRUNE_LOG(...) TOOL_NOTICE_LOG("mjpegprune", __VA_ARGS__)

void Usage()
{
    std::printf("Usage:\n");
    std::printf("\t%-30s%s\n", "-h", "Help");
    std::printf("\t%-30s%s\n", "-i input file", "Input generic conf file");
    std::printf("\t%-30s%s\n", "-o output file", "Output generic conf file without mjpeg");
}

int GetVendorModelByFile(const std::string& strFilePath, std::string& strVendor, std::string& strModel)
{
    std::ifstream in(strFilePath, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        if (DPCommonUtils::GetVendorModel(line, strVendor, strModel) == 0) {
            return 0;
        }
    }
    return -1;
}

}  // namespace

void RemoveConfMjpeg(const std::string& strInputFilePath, const std::string& strOutputFilePath)
{
    std::string strVendor;
    std::string strModel;
    if (GetVendorModelByFile(strInputFilePath, strVendor, strModel) != 0) {
        PRUNE_LOG("Failed to get vendor and model from file path:%s\n\n", strInputFilePath.c_str());
        return;
    }
    std::list<KeyValueMap> list;
    int checksum = 0;
    if (LoadDeviceDesc(DEVICE_TYPE_CAMERA, strVendor, strModel, list, checksum, strInputFilePath, false) != 0) {
        PRUNE_LOG("Failed to load conf vendor:%s model:%s\n\n", strVendor.c_str(), strModel.c_str());
        return;
    }
    RemoveMjpegFromCapList(list);
    CreateRemoteCamCapFileWithData(list, strVendor, strModel, strOutputFilePath);
}

int MjpegPruneMain(int argc, char** argv)
{
    std::string strInput;
    std::string strOutput;
    bool blHelp = false;
    int opt;
    while ((opt = getopt(argc, argv, "hi:o:")) != -1) {
        switch (opt) {
        case 'h': blHelp = true; break;
        case 'i': strInput = optarg; break;
        case 'o': strOutput = optarg; break;
        default: break;
        }
    }
    if (strInput.empty()) {
        std::printf("Input file path is empty\n");
        if (strOutput.empty()) {
            std::printf("Output file path is empty\n");
        }
        Usage();
    } else if (strOutput.empty()) {
        std::printf("Output file path is empty\n");
        Usage();
    } else if (blHelp) {
        Usage();
    } else {
        RemoveConfMjpeg(strInput, strOutput);
    }
    std::fflush(stdout);
    return 0;
}
