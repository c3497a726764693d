#include "transport/jpegmarker.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "transport/partbuffer.h"

namespace dettransport {

namespace {

// An error manager whose fatal errors jump back to the reader instead of ending the process.
struct ErrorTrap {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void TrapExit(j_common_ptr cinfo) { longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->jump, 1); }

// Broken frames are expected from cameras: libjpeg's warnings and messages are not printed.
void Silent(j_common_ptr /*cinfo*/) {}

bool BeginsWith(const jpeg_marker_struct* marker, const int* prefix, unsigned count)
{
    if (marker->data_length < count) {
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        if (prefix[i] != static_cast<int>(marker->data[i])) {
            return false;
        }
    }
    return true;
}

// Runs under the error trap: libjpeg may jump out of any call here, so neither this frame nor
// the reader's holds an object with a destructor.
int ScanHeader(jpeg_decompress_struct* cinfo, const char* jpeg, unsigned size, int markerCode,
               const int* prefix, unsigned prefixCount, char*& out, unsigned& capacity,
               int& outLength)
{
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(jpeg), size);
    jpeg_save_markers(cinfo, markerCode, 0xffff);
    jpeg_read_header(cinfo, TRUE);

    const jpeg_marker_struct* marker = cinfo->marker_list;
    if (marker == nullptr || marker->marker != markerCode) {
        return -1;
    }
    if (prefixCount > 0) {
        while (marker != nullptr && !BeginsWith(marker, prefix, prefixCount)) {
            marker = marker->next;
        }
        if (marker == nullptr) {
            return -1;
        }
    }
    if (!FitBuffer(out, capacity, marker->data_length, marker->data_length)) {
        return -1;
    }
    if (marker->data_length > 0) {
        memcpy(out, marker->data, marker->data_length);
    }
    outLength = static_cast<int>(marker->data_length);
    return 0;
}

}  // namespace

int ReadJpegMarker(const char* jpeg, unsigned size, int markerCode, const int* prefix,
                   unsigned prefixCount, char*& out, unsigned& capacity, int& outLength)
{
    if (jpeg == nullptr || size == 0 || (prefixCount > 0 && prefix == nullptr)) {
        return -1;
    }
    jpeg_decompress_struct cinfo;
    ErrorTrap trap;
    memset(&cinfo, 0, sizeof(cinfo));
    cinfo.err = jpeg_std_error(&trap.mgr);
    trap.mgr.error_exit = TrapExit;
    trap.mgr.output_message = Silent;
    volatile int result = -1;
    if (setjmp(trap.jump) == 0) {
        result = ScanHeader(&cinfo, jpeg, size, markerCode, prefix, prefixCount, out, capacity,
                            outLength);
    }
    // Destroys an aborted decompressor too (and nothing when it was never created).
    jpeg_destroy_decompress(&cinfo);
    return result;
}

}  // namespace dettransport
