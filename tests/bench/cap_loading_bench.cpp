// Loading capabilities from a generated description catalog of 100 to 1000 model blocks: one
// model (the catalog's last, the longest scan) and every model of the catalog, against the floor
// of reading the catalog file and splitting its lines; the fisheye settings query against a copy
// of its result. The catalog is dated a minute back, as a shipped one is.
//
//   build/tests/bench/bench_caploading [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "benchratio.h"
#include "capmodel/devicecap.h"
#include "owpaths.h"
#include "tempdir.h"

namespace {

// Dates a written file a minute back: a file that has just been written is read whole on every
// use until it has settled.
void BackDate(const char* szFixedPath)
{
    timespec times[2] = {};
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 60;
    times[1] = times[0];
    utimensat(AT_FDCWD, OWPaths::Resolve(szFixedPath).c_str(), times, 0);
}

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
        BackDate(kCatalog);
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
    // Seconds per model: flat from 100 to 1000 models when loading is linear.
    state.counters["per_model"] = benchmark::Counter(
        static_cast<double>(state.iterations() * m_Models),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The floor: read the whole catalog file (size known in advance) and split it into lines.
BENCHMARK_DEFINE_F(CatalogFixture, ReadAndSplit)(benchmark::State& state)
{
    const std::string path = OWPaths::Resolve(kCatalog);
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::string text(static_cast<size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(&text[0], static_cast<std::streamsize>(text.size()));
        size_t lines = 0;
        for (const char* p = text.data(); p < text.data() + text.size(); ++lines) {
            const void* nl = memchr(p, '\n', static_cast<size_t>(text.data() + text.size() - p));
            p = nl ? static_cast<const char*>(nl) + 1 : text.data() + text.size();
        }
        benchmark::DoNotOptimize(lines);
    }
}

BENCHMARK_REGISTER_F(CatalogFixture, LoadLastModel)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(CatalogFixture, LoadEveryModel)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(CatalogFixture, ReadAndSplit)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The fisheye settings of a stream's fisheye family, from a fisheye list of 100 families.
class FisheyeFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override
    {
        m_Dir = new owtest::TempDir();
        std::string list;
        for (int i = 0; i < 100; ++i) {
            list += "[family-" + std::to_string(i) + "]\n{4:3}\n\tcenter = 0.5,0.5\n\tradius = 0.48\n"
                    "{16:9}\n\tcenter = 0.5,0.5\n\tradius = 0.41\n{BasicSettings}\n\tradius = 0.45\n";
        }
        m_Dir->WriteFile(kFisheyeList, list);
        BackDate(kFisheyeList);
        m_Cap = new DeviceCap(KeyValueMap{{"fisheye", "family-99"}});
    }
    void TearDown(const benchmark::State&) override
    {
        delete m_Cap;
        delete m_Dir;
    }

protected:
    static constexpr const char* kFisheyeList =
        "/var/packages/Ostwatch/target/device_pack/camera_support/fisheye.conf";
    owtest::TempDir* m_Dir = nullptr;
    DeviceCap* m_Cap = nullptr;
};

BENCHMARK_F(FisheyeFixture, GetFisheyeConf)(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(m_Cap->GetFisheyeConf("1920x1080"));
    }
}

// The floor: a copy of the answer.
BENCHMARK_F(FisheyeFixture, CopyOfAnswer)(benchmark::State& state)
{
    const std::map<std::string, std::string> answer = m_Cap->GetFisheyeConf("1920x1080");
    for (auto _ : state) {
        std::map<std::string, std::string> copy = answer;
        benchmark::DoNotOptimize(copy);
    }
}

}  // namespace

OW_BENCH_RATIO_MAIN({
    {"CatalogFixture/LoadLastModel/1000", "CatalogFixture/ReadAndSplit/1000"},
    {"CatalogFixture/LoadLastModel/100", "CatalogFixture/LoadLastModel/1000"},
    {"CatalogFixture/LoadEveryModel/1000", "CatalogFixture/LoadEveryModel/100"},
    {"FisheyeFixture/GetFisheyeConf", "FisheyeFixture/CopyOfAnswer"},
})
