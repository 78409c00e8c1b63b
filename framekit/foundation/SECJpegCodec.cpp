// SECJpegCodec.cpp - libjpeg driven with an error manager that jumps back to a failure
// answer (its default error exit ends the process), a source that refuses a file ending
// early, and limits on picture size, memory and scans so hostile files cannot exhaust the
// machine. Nothing here has a destructor between setjmp and longjmp.
#include "SECJpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace talvoro {
namespace foundation {

namespace {

// Runs libjpeg between two sets of caller callbacks, one pair for decoding and one for encoding.
// Each entry point clears its codec structure, installs the error manager, arms setjmp, and only
// then creates the codec and attaches a source or destination with a 4096-byte buffer. libjpeg
// calls back into these managers whenever the buffer runs empty or full. A codec error, a failed
// read or a failed write jumps back to the setjmp branch, which destroys the codec and answers
// false.
const size_t kBufferSize = 4096;
const long kMaxCodecMemory = 256L << 20;
const int kMaxScans = 1000;  // a progressive picture needs a few dozen at most

// pub must stay the first member: libjpeg holds a pointer to it, and ErrorExit casts that pointer
// back to the whole structure. Source and Destination depend on the same layout.
struct ErrorManager {
  jpeg_error_mgr pub;
  jmp_buf jump;
};

// libjpeg requires that error_exit does not return; the 1 makes setjmp answer non-zero and so
// selects the cleanup branch.
void ErrorExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }
void OutputMessage(j_common_ptr) {}  // a window program has no console to tell

void InstallErrors(j_common_ptr cinfo, ErrorManager& err) {
  // Fills in every default handler, so the two replacements must come after it.
  cinfo->err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.output_message = OutputMessage;
}

// ---- source ---------------------------------------------------------------------------
struct Source {
  jpeg_source_mgr pub;
  const SECJpegSource* io;
  JOCTET buffer[kBufferSize];
};

void InitSource(j_decompress_ptr) {}

// Replaces the whole buffer once libjpeg has used it up. A short read is fine; only 0 or an error
// ends the decoding. It never answers FALSE, so the codec never suspends.
boolean FillInputBuffer(j_decompress_ptr cinfo) {
  Source* s = reinterpret_cast<Source*>(cinfo->src);
  const size_t n = s->io->read(s->io->ctx, s->buffer, kBufferSize);
  if (n == 0 || n == (size_t)-1) ERREXIT(cinfo, JERR_INPUT_EOF);  // a cut-off picture is refused
  s->pub.next_input_byte = s->buffer;
  s->pub.bytes_in_buffer = n;
  return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long n) {
  if (n <= 0) return;
  // With 1000 bytes buffered, skipping 10000 leaves 9000, then 4904, then 808 after three full
  // refills; the last buffer is then entered at byte 808. A file that ends during the skip leaves
  // the loop through the error jump.
  while (n > (long)cinfo->src->bytes_in_buffer) {
    n -= (long)cinfo->src->bytes_in_buffer;
    FillInputBuffer(cinfo);
  }
  cinfo->src->next_input_byte += n;
  cinfo->src->bytes_in_buffer -= (size_t)n;
}

void TermSource(j_decompress_ptr) {}

// libjpeg calls this as its progress monitor while it decodes; the cast holds because only
// SECJpegDecode installs it.
void ScanLimit(j_common_ptr cinfo) {
  j_decompress_ptr d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) ERREXIT(cinfo, JERR_BAD_SCAN_SCRIPT);
}

// ---- destination ----------------------------------------------------------------------
struct Destination {
  jpeg_destination_mgr pub;
  const SECJpegSink* io;
  JOCTET buffer[kBufferSize];
};

void InitDestination(j_compress_ptr cinfo) {
  Destination* d = reinterpret_cast<Destination*>(cinfo->dest);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = kBufferSize;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  Destination* d = reinterpret_cast<Destination*>(cinfo->dest);
  // Writes the whole buffer without looking at free_in_buffer, since libjpeg calls this only when
  // the buffer is full and the counter need not be up to date.
  if (!d->io->write(d->io->ctx, d->buffer, kBufferSize)) ERREXIT(cinfo, JERR_FILE_WRITE);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = kBufferSize;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  Destination* d = reinterpret_cast<Destination*>(cinfo->dest);
  // The last buffer is usually part full: with 4000 bytes free, 96 are written.
  const size_t n = kBufferSize - d->pub.free_in_buffer;
  if (n > 0 && !d->io->write(d->io->ctx, d->buffer, n)) ERREXIT(cinfo, JERR_FILE_WRITE);
}

// The decoding steps after the header; false refuses the picture.
bool DecodeBody(jpeg_decompress_struct& d, const SECJpegDecodeTarget& target, bool quantise,
                unsigned long long maxPixels) {
  // Tested before jpeg_start_decompress and begin, so an oversized picture is refused before
  // memory is taken for its pixels.
  if ((unsigned long long)d.image_width * d.image_height > maxPixels) return false;
  if (d.num_components == 3)
    d.out_color_space = JCS_EXT_BGR;  // DIB rows pass through unchanged
  else if (d.num_components == 1)
    d.out_color_space = JCS_GRAYSCALE;
  else
    return false;  // four-component (CMYK) pictures have no screen form here
  // Must be set before jpeg_start_decompress, which fixes the output format; output_components is
  // then 1, an index per pixel.
  if (quantise) {
    d.quantize_colors = TRUE;
    d.desired_number_of_colors = 256;
  }
  jpeg_start_decompress(&d);
  if (!target.begin(target.ctx, d.output_width, d.output_height, d.output_components, quantise)) return false;
  // The row belongs to the codec's image pool and goes with it, so no path frees it.
  JSAMPARRAY row = (*d.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d), JPOOL_IMAGE,
                                          d.output_width * d.output_components, 1);
  while (d.output_scanline < d.output_height) {
    // Read before the call, because jpeg_read_scanlines advances output_scanline.
    const unsigned y = d.output_scanline;
    if (jpeg_read_scanlines(&d, row, 1) != 1) return false;
    target.row(target.ctx, y, row[0]);
  }
  // Handed over before jpeg_finish_decompress, which releases the pool holding the map.
  if (quantise && d.colormap != NULL)
    target.colormap(target.ctx, d.actual_number_of_colors, d.colormap, d.out_color_components);
  jpeg_finish_decompress(&d);
  return true;
}

}  // namespace

bool SECJpegDecode(const SECJpegSource& io, const SECJpegDecodeTarget& target, bool quantise,
                   unsigned long long maxPixels) {
  jpeg_decompress_struct d;
  ErrorManager err;
  // With the structure zeroed, destroying it is harmless even if creation fails before the memory
  // manager exists.
  std::memset(&d, 0, sizeof(d));
  InstallErrors(reinterpret_cast<j_common_ptr>(&d), err);
  jpeg_progress_mgr progress;
  progress.progress_monitor = ScanLimit;
  // Armed before jpeg_create_decompress, because that call can already fail and jump.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&d);
    return false;
  }
  jpeg_create_decompress(&d);
  // This and the fields below are set after creation, which clears the structure apart from a few
  // fields such as the error manager.
  d.mem->max_memory_to_use = kMaxCodecMemory;
  d.progress = &progress;
  // The permanent pool lasts until the codec is destroyed, so both exits release the source along
  // with it.
  Source* src = static_cast<Source*>((*d.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&d), JPOOL_PERMANENT,
                                                   sizeof(Source)));
  src->io = &io;
  src->pub.init_source = InitSource;
  src->pub.fill_input_buffer = FillInputBuffer;
  src->pub.skip_input_data = SkipInputData;
  src->pub.resync_to_restart = jpeg_resync_to_restart;
  src->pub.term_source = TermSource;
  // An empty buffer makes the first access call FillInputBuffer.
  src->pub.bytes_in_buffer = 0;
  src->pub.next_input_byte = NULL;
  d.src = &src->pub;
  const bool ok = jpeg_read_header(&d, TRUE) == JPEG_HEADER_OK && DecodeBody(d, target, quantise, maxPixels);
  jpeg_destroy_decompress(&d);
  return ok;
}

bool SECJpegEncode(const SECJpegSink& io, const SECJpegEncodeSource& src, unsigned width, unsigned height,
                   int quality) {
  jpeg_compress_struct c;
  ErrorManager err;
  std::memset(&c, 0, sizeof(c));
  InstallErrors(reinterpret_cast<j_common_ptr>(&c), err);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&c);
    return false;
  }
  jpeg_create_compress(&c);
  Destination* dest = static_cast<Destination*>(
      (*c.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&c), JPOOL_PERMANENT, sizeof(Destination)));
  dest->io = &io;
  dest->pub.init_destination = InitDestination;
  dest->pub.empty_output_buffer = EmptyOutputBuffer;
  dest->pub.term_destination = TermDestination;
  c.dest = &dest->pub;
  c.image_width = width;
  c.image_height = height;
  c.input_components = 3;
  c.in_color_space = JCS_EXT_BGR;
  // Needs in_color_space already set, and resets the quality, so jpeg_set_quality has to follow
  // it.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  JSAMPARRAY row = (*c.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&c), JPOOL_IMAGE, width * 3, 1);
  while (c.next_scanline < c.image_height) {
    src.row(src.ctx, c.next_scanline, row[0]);
    jpeg_write_scanlines(&c, row, 1);
  }
  // Flushes the rest through TermDestination; a failed write there still jumps, so true means the
  // sink took every byte.
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return true;
}

}  // namespace foundation
}  // namespace talvoro
