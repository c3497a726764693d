// Loading capabilities from a generated description catalog of a few hundred model blocks:
// one model (found at the catalog's end, the longest scan) and every model of the catalog.
//
//   build/tests/bench/bench_caploading [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "capmodel/devicecap.h"
#include "tempdir.h"

namespace {

const char* const kCatalog = "/var/packages/Ostwatch/target/device_pack/camera_support/Bench.conf";

std::string ModelName(int i) { return "BM-" + std::to_string(1000 + i); }

// One model block: BasicSettings with the usual key families, three stream sections with
// bracketed per-codec keys, and a firmware variant.
std::string ModelBlock(int i)
{
    std::ostringstream b;
    b << "[Bench*" << ModelName(i) << "]\n"
      << "{BasicSettings}\n"
      << "\tapi = benchv" << (i % 3) << "\n"
      << "\tmjpeg = http\n\th264 = rtsp\n\th265 = rtsp\n"
      << "\tfirmware_list = 1.0,2.0\n"
      << "\tfield_of_view = wide,narrow\n\tchannel_list = 1,2\n\tvideo_mode_list = quad,single\n"
      << "\taudio_format = G711,AAC\n\taudio_output_format = PCMU/8000/8/1\n"
      << "\tresolutions[h264,h265] = 2560x1440,1920x1080,1280x720,640x480\n"
      << "\tfps[h264,h265]_[2560x1440,1920x1080] = 1-25\n"
      << "\tfps[h264,h265]_[1280x720,640x480] = 1-30\n"
      << "\tbitrate_control[h264,h265] = vbr,cbr\n"
      << "\tpan = continuous\n\ttilt = continuous\n\tzoom = yes\n\tpreset = 128\n"
      << "\talarm_input = " << (i % 4) << "\n\tdigital_output = 1\n"
      << "\tapi_specific = quirk_a quirk_b,quirk_c\n"
      << "\tedge_storage_trig_mode = motion,alarm\n\tdevice_entry = http://h/onvif/device_service\n";
    for (const char* stream : {"ntsc,stream_1,wide", "pal,stream_2,narrow", "stream_3,2,quad"}) {
        b << "{" << stream << "}\n"
          << "\tresolutions[h264,h265] = 1920x1080,1280x720,640x480\n"
          << "\tfps[h264,h265]_[1920x1080,1280x720,640x480] = 1-30\n"
          << "\tcbr_list[h264,h265]_reso[1920x1080]_fps[30] = 8192,4096,2048\n"
          << "\tsmart_bitrate_control_h264 = vbr,cbr\n"
          << "\tmount_type = wall,ceiling\n";
    }
    b << "{2.0::BasicSettings}\n\tpreset = 256\n"
      << "{2.0::ntsc,stream_1,wide}\n\tresolutions_h264 = 3840x2160\n";
    return b.str();
}

class CatalogFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State& state) override
    {
        m_Models = static_cast<int>(state.range(0));
        m_Dir = new owtest::TempDir();
        std::string catalog;
        for (int i = 0; i < m_Models; ++i) {
            catalog += ModelBlock(i);
        }
        m_Dir->WriteFile(kCatalog, catalog);
    }
    void TearDown(const benchmark::State&) override
    {
        delete m_Dir;
        m_Dir = nullptr;
    }

protected:
    int Load(int i, const char* firmware)
    {
        Json::Value options(Json::objectValue);
        options["vendor"] = "Bench";
        options["model"] = ModelName(i);
        options["firmware"] = firmware;
        DeviceCap cap;
        return cap.Load(DEVICE_TYPE_CAMERA, options, "");
    }

    int m_Models = 0;
    owtest::TempDir* m_Dir = nullptr;
};

BENCHMARK_DEFINE_F(CatalogFixture, LoadLastModel)(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(Load(m_Models - 1, "2.0"));
    }
}

BENCHMARK_DEFINE_F(CatalogFixture, LoadEveryModel)(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < m_Models; ++i) {
            benchmark::DoNotOptimize(Load(i, "1.0"));
        }
    }
    state.SetItemsProcessed(state.iterations() * m_Models);
}

BENCHMARK_REGISTER_F(CatalogFixture, LoadLastModel)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(CatalogFixture, LoadEveryModel)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
