// The growing buffer of a stream detector: one allocation reused for every part and grown
// only when a longer part arrives, up to a bound above which a part counts as failed.
#pragma once

#include <cstddef>

namespace dettransport {

// Largest event part of a multipart event stream, and largest JPEG frame.
constexpr size_t kMaxEventPartBytes = 1024 * 1024;
constexpr size_t kMaxJpegFrameBytes = 16 * 1024 * 1024;

// Makes `buf` (new[]-allocated or null, `capacity` bytes) hold at least `need` bytes: a
// smaller buffer is freed and replaced by one of exactly `need` bytes (its old content is not
// kept). False, with the buffer untouched, when `need` is above `limit` or cannot be had.
bool FitBuffer(char*& buf, unsigned& capacity, size_t need, size_t limit);

}  // namespace dettransport
