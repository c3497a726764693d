#include "transport/jpegmarker.h"

#include <cstring>

#include "recorderhost/jpeghelpers.h"
#include "transport/partbuffer.h"

namespace dettransport {

namespace {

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

// The kept segment of a header read to its end, or null.
const jpeg_marker_struct* KeptMarker(const jpeg_decompress_struct& cinfo, int markerCode,
                                     const int* prefix, unsigned prefixCount)
{
    const jpeg_marker_struct* marker = cinfo.marker_list;
    if (marker == nullptr || marker->marker != markerCode) {
        return nullptr;
    }
    while (prefixCount > 0 && marker != nullptr && !BeginsWith(marker, prefix, prefixCount)) {
        marker = marker->next;
    }
    return marker;
}

}  // namespace

int ReadJpegMarker(const char* jpeg, unsigned size, int markerCode, const int* prefix,
                   unsigned prefixCount, char*& out, unsigned& capacity, int& outLength)
{
    if (jpeg == nullptr || size == 0 || (prefixCount > 0 && prefix == nullptr)) {
        return -1;
    }
    // libjpeg's errors return through the host's guarded calls: nothing here is jumped over.
    jpeg_decompress_struct cinfo;
    JpegErrorMgr err;
    SetJpegExit(&cinfo, &err);
    if (!JpegCreateDecompress(&cinfo)) {
        return -1;
    }
    int result = -1;
    if (SetJpegSrcInfo(&cinfo, reinterpret_cast<const unsigned char*>(jpeg), size) &&
        JpegSaveMarkers(&cinfo, markerCode, 0xffff) && JpegReadHeader(&cinfo, true) == JPEG_HEADER_OK) {
        const jpeg_marker_struct* marker = KeptMarker(cinfo, markerCode, prefix, prefixCount);
        if (marker != nullptr &&
            FitBuffer(out, capacity, marker->data_length, marker->data_length)) {
            if (marker->data_length > 0) {
                memcpy(out, marker->data, marker->data_length);
            }
            outLength = static_cast<int>(marker->data_length);
            result = 0;
        }
    }
    if (result != 0) {
        JpegAbortDecompress(&cinfo);
    }
    JpegDestroyDecompress(&cinfo);
    return result;
}

}  // namespace dettransport
