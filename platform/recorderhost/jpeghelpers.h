// The recorder's JPEG helpers over the installed libjpeg (libjpeg62-turbo: the library version
// is the one its headers give, JPEG_LIB_VERSION).
//
// A libjpeg error calls the error manager's exit routine, which must not return. SetJpegExit
// installs one that jumps back (longjmp) to the guarded call that was running. The jump only
// ever crosses libjpeg's own C frames: each guarded call below sets its jump point in its own
// frame, holds no C++ object, and returns false (or -1) when libjpeg failed. Callers therefore
// never call setjmp themselves, and no C++ destructor is skipped.
//
//   jpeg_decompress_struct cinfo;
//   JpegErrorMgr err;
//   SetJpegExit(&cinfo, &err);
//   if (JpegCreateDecompress(&cinfo)) {
//       if (SetJpegSrcInfo(&cinfo, data, size) && JpegSaveMarkers(&cinfo, JPEG_COM, 0xffff) &&
//           JpegReadHeader(&cinfo, true) == JPEG_HEADER_OK) { ... cinfo.marker_list ... }
//       JpegDestroyDecompress(&cinfo);
//   }
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include "owexport.h"

// The error manager record: libjpeg's standard one, the jump point of the running guarded
// call and the last message (kept, never printed).
struct JpegErrorMgr {
    jpeg_error_mgr pub;
    jmp_buf jump;
    bool armed;
    char message[JMSG_LENGTH_MAX];
};

// Installs `err` as the decompressor's error manager (standard routines, messages kept in
// err->message rather than printed, errors returning to the guarded call).
OW_EXPORT void SetJpegExit(jpeg_decompress_struct* cinfo, JpegErrorMgr* err);
// Gives the decompressor a memory source over `size` bytes at `data` (not copied: they must
// outlive the reading). False when libjpeg refused (empty input).
OW_EXPORT bool SetJpegSrcInfo(jpeg_decompress_struct* cinfo, const unsigned char* data,
                              unsigned long size);

// Guarded libjpeg calls (the error manager must be SetJpegExit's).
OW_EXPORT bool JpegCreateDecompress(jpeg_decompress_struct* cinfo);
OW_EXPORT bool JpegSaveMarkers(jpeg_decompress_struct* cinfo, int markerCode, unsigned lengthLimit);
// jpeg_read_header's result, or -1 when libjpeg failed (a truncated or corrupt header).
OW_EXPORT int JpegReadHeader(jpeg_decompress_struct* cinfo, bool requireImage);
// jpeg_abort_decompress and jpeg_destroy_decompress (neither raises an error).
OW_EXPORT void JpegAbortDecompress(jpeg_decompress_struct* cinfo);
OW_EXPORT void JpegDestroyDecompress(jpeg_decompress_struct* cinfo);
