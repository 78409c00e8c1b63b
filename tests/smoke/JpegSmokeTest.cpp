// libjpeg, cross-built for this platform, encodes and decodes through its IJG interface.
// (No windows.h here: its `boolean` differs from libjpeg's.)
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <vector>
extern "C" {
#include <jpeglib.h>
}

// Compresses a smooth gradient in memory, decompresses the result and compares it byte by byte.
// Smooth colours suit JPEG, so a large difference points to a broken codec, not to normal loss.
TEST(JpegSmoke, EncodeDecodeRoundTrip)
{
    const int w = 32, h = 16;
    std::vector<unsigned char> rgb(w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(y * w + x) * 3];
            // The largest values are 31 * 8 = 248 and 15 * 16 = 240, so neither ramp wraps past
            // 255.
            p[0] = (unsigned char)(x * 8);
            p[1] = (unsigned char)(y * 16);
            p[2] = 128;
        }

    jpeg_compress_struct c;
    jpeg_error_mgr cerr;
    // The error manager must be set before the compressor is created, because creation can already
    // report errors through it.
    c.err = jpeg_std_error(&cerr);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // The library allocates this buffer. It stays with the caller after the compressor is
    // destroyed, serves as the decoder's input, and is freed once decoding has ended.
    jpeg_mem_dest(&c, &out, &outSize);
    c.image_width = w;
    c.image_height = h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // Defaults depend on the input colour space, so that is set first; the quality call then
    // adjusts the defaults.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 75, TRUE);
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = &rgb[c.next_scanline * w * 3];
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    ASSERT_GT(outSize, 100u);
    // FF D8 is the marker that starts a JPEG stream.
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0xD8);

    jpeg_decompress_struct d;
    jpeg_error_mgr derr;
    d.err = jpeg_std_error(&derr);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, out, outSize);
    ASSERT_EQ(jpeg_read_header(&d, TRUE), JPEG_HEADER_OK);
    jpeg_start_decompress(&d);
    EXPECT_EQ((int)d.output_width, w);
    EXPECT_EQ((int)d.output_height, h);
    EXPECT_EQ(d.output_components, 3);
    std::vector<unsigned char> back(w * h * 3);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = &back[d.output_scanline * w * 3];
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::free(out);

    int worst = 0;
    for (size_t i = 0; i < rgb.size(); ++i) worst = std::max(worst, std::abs((int)rgb[i] - (int)back[i]));
    EXPECT_LT(worst, 40) << "lossy, but not that lossy at quality 75";
}
