// Each guarded call sets its jump point in its own frame and holds no C++ object: a libjpeg
// error jumps back over libjpeg's C frames only.
#include "recorderhost/jpeghelpers.h"

#include <cstdlib>
#include <cstring>

namespace {

extern "C" void JpegErrorExit(j_common_ptr cinfo)
{
    JpegErrorMgr* err = reinterpret_cast<JpegErrorMgr*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    if (err->armed) {
        err->armed = false;
        longjmp(err->jump, 1);
    }
    // An error outside a guarded call has nowhere to return to; libjpeg must not go on.
    abort();
}

extern "C" void JpegOutputMessage(j_common_ptr cinfo)
{
    JpegErrorMgr* err = reinterpret_cast<JpegErrorMgr*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
}

JpegErrorMgr* ErrorOf(jpeg_decompress_struct* cinfo)
{
    return reinterpret_cast<JpegErrorMgr*>(cinfo->err);
}

}  // namespace

void SetJpegExit(jpeg_decompress_struct* cinfo, JpegErrorMgr* err)
{
    memset(err, 0, sizeof(*err));
    cinfo->err = jpeg_std_error(&err->pub);
    err->pub.error_exit = JpegErrorExit;
    err->pub.output_message = JpegOutputMessage;
}

bool SetJpegSrcInfo(jpeg_decompress_struct* cinfo, const unsigned char* data, unsigned long size)
{
    JpegErrorMgr* err = ErrorOf(cinfo);
    if (setjmp(err->jump) != 0) {
        return false;
    }
    err->armed = true;
    jpeg_mem_src(cinfo, const_cast<unsigned char*>(data), size);
    err->armed = false;
    return true;
}

bool JpegCreateDecompress(jpeg_decompress_struct* cinfo)
{
    // jpeg_CreateDecompress clears the record but keeps the error manager.
    JpegErrorMgr* err = ErrorOf(cinfo);
    if (setjmp(err->jump) != 0) {
        return false;
    }
    err->armed = true;
    jpeg_CreateDecompress(cinfo, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    err->armed = false;
    return true;
}

bool JpegSaveMarkers(jpeg_decompress_struct* cinfo, int markerCode, unsigned lengthLimit)
{
    JpegErrorMgr* err = ErrorOf(cinfo);
    if (setjmp(err->jump) != 0) {
        return false;
    }
    err->armed = true;
    jpeg_save_markers(cinfo, markerCode, lengthLimit);
    err->armed = false;
    return true;
}

int JpegReadHeader(jpeg_decompress_struct* cinfo, bool requireImage)
{
    JpegErrorMgr* err = ErrorOf(cinfo);
    if (setjmp(err->jump) != 0) {
        return -1;
    }
    err->armed = true;
    const int ret = jpeg_read_header(cinfo, requireImage ? TRUE : FALSE);
    err->armed = false;
    return ret;
}

void JpegAbortDecompress(jpeg_decompress_struct* cinfo) { jpeg_abort_decompress(cinfo); }

void JpegDestroyDecompress(jpeg_decompress_struct* cinfo) { jpeg_destroy_decompress(cinfo); }
