// QvTestImage.h - pictures of windows for GUI tests.
//
// Design note
//   A QvImage is a top-down array of 0x00RRGGBB pixels. QvDrawWindow copies what a window
//   shows (frame included) after it has painted; QvMatchesGolden compares a picture with a
//   golden 24-bit BMP within a per-channel tolerance and a count of pixels allowed to
//   differ, and on any mismatch (or a missing golden) writes the actual picture beside the
//   golden as <golden>.actual.bmp so it can be looked at or promoted.
//   Invariants:
//   1. Equal sizes are required; a size difference is a mismatch whatever the tolerance.
//   2. Comparison is deterministic: no scaling, no colour management.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct QvImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // top-down, 0x00RRGGBB

  uint32_t At(int x, int y) const { return pixels[(size_t)y * width + x]; }
  COLORREF ColorAt(int x, int y) const {
    const uint32_t p = At(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
};

// A Unix path of the build machine as the Windows program sees it (through drive Z:).
std::string QvWindowsPath(const std::string& unixPath);

// Paints the window now and copies it (the whole window, or its client area) into image.
bool QvDrawWindow(HWND hWnd, QvImage& image, bool bClientOnly = false);
// Copies a rectangle of a device context.
bool QvCaptureDC(HDC hDC, int x, int y, int cx, int cy, QvImage& image);
// The header of a top-down 32-bit picture of cx x cy (a DIB section's, or GetDIBits').
BITMAPINFO QvDib32Info(int cx, int cy);
// A top-down 32-bit DIB section of cx x cy (0x00RRGGBB pixels at *ppBits), NULL on failure.
HBITMAP QvCreateDib32(HDC hDC, int cx, int cy, void** ppBits);

bool QvReadBmp(const std::string& path, QvImage& image);
bool QvWriteBmp(const std::string& path, const QvImage& image);

// Compares with the golden BMP: pixels whose channels all lie within `tolerance` match; at
// most `maxDiffPixels` pixels may fail to match.
::testing::AssertionResult QvMatchesGolden(const QvImage& actual, const std::string& goldenPath,
                                           int tolerance = 8, int maxDiffPixels = 0);
