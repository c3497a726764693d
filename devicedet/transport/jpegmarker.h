// The payload of one marker segment (a comment or an application marker) of a JPEG frame,
// read with libjpeg up to the header only, never the image data.
#pragma once

namespace dettransport {

// Payload of the first saved segment of `markerCode` in the frame (with a prefix: the first
// whose payload begins with the `prefixCount` byte values of `prefix`; a value above 255
// never matches), copied into `out` (a new[]-allocated buffer of `capacity` bytes, grown when
// smaller) with its length in `outLength`. 0, or -1 when the frame is empty or broken, or
// holds no such segment. No libjpeg error ends the process or leaves this routine by a jump.
int ReadJpegMarker(const char* jpeg, unsigned size, int markerCode, const int* prefix,
                   unsigned prefixCount, char*& out, unsigned& capacity, int& outLength);

}  // namespace dettransport
