// SECJpegCodec.h - the JPEG codec behind SECJpeg, kept apart from the Windows headers (their
// `boolean` differs from the codec's). Every codec error ends in a failure answer, never in
// the end of the process.
#pragma once

#include <cstddef>

namespace talvoro {
namespace foundation {

// Bytes from the medium: answers the count read, 0 at the end, or (size_t)-1 on an error.
struct SECJpegSource {
  void* ctx;
  size_t (*read)(void* ctx, unsigned char* buf, size_t n);
};

// Receives the decoded picture. begin gets the size and the bytes per output pixel (1 for a
// grey picture or colour indexes, 3 for blue, green, red) and may refuse; row gets row y
// counted from the top; colormap gets the colour map of a quantised picture (rows in blue,
// green, red order, or one grey row).
struct SECJpegDecodeTarget {
  void* ctx;
  bool (*begin)(void* ctx, unsigned width, unsigned height, int components, bool quantised);
  void (*row)(void* ctx, unsigned y, const unsigned char* pixels);
  void (*colormap)(void* ctx, int colors, const unsigned char* const* map, int mapRows);
};

// Takes encoded bytes: false stops the save.
struct SECJpegSink {
  void* ctx;
  bool (*write)(void* ctx, const unsigned char* buf, size_t n);
};

// Fills row y (from the top) with width x 3 bytes in blue, green, red order.
struct SECJpegEncodeSource {
  void* ctx;
  void (*row)(void* ctx, unsigned y, unsigned char* bgr);
};

// Decodes a picture of at most maxPixels; quantise asks for 256 colour indexes.
bool SECJpegDecode(const SECJpegSource& src, const SECJpegDecodeTarget& target, bool quantise,
                   unsigned long long maxPixels);
// Encodes a width x height picture at the given quality, baseline.
bool SECJpegEncode(const SECJpegSink& sink, const SECJpegEncodeSource& src, unsigned width, unsigned height,
                   int quality);

}  // namespace foundation
}  // namespace talvoro
