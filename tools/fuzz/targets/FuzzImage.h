// Shared by the image targets: the picture loaded before every input (a refused input must
// leave it in place) and the check of an image after a load.
#pragma once

#include "QvFuzz.h"

#include <afx.h>

#include "SECImage.h"

// A 2 x 2 24-bit bitmap file.
const unsigned char kQvFuzzPreviousPicture[70] = {
    'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                          // file header
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,  // info header
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};                        // two padded rows

// Checks an image after a load: a refused load kept the previous picture, an accepted one
// holds every row it claims.
QvFuzzVerdict QvFuzzCheckImage(talvoro::foundation::SECImage& img, BOOL bLoaded, std::string& why);
