#include "jpegframes.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace dettest {

std::string MakeJpeg(const std::vector<std::pair<int, std::string>>& markers)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    cinfo.write_JFIF_header = FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    for (const auto& m : markers) {
        jpeg_write_marker(&cinfo, m.first, reinterpret_cast<const JOCTET*>(m.second.data()),
                          static_cast<unsigned>(m.second.size()));
    }
    unsigned char row[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    JSAMPROW rows[1] = {row};
    while (cinfo.next_scanline < cinfo.image_height) {
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string frame(reinterpret_cast<char*>(mem), size);
    free(mem);
    return frame;
}

}  // namespace dettest
