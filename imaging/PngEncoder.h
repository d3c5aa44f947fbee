// PNG bytes of a 24-bit image, from the system's own encoder (the Windows Imaging Component),
// so that the package carries no image library. Natively there is no encoder.
#pragma once

#include <string>

#include "imaging/Image24.h"

// The whole image, top row first as it looks. False (and png empty) when it cannot be encoded.
bool EncodePng(CImage24& image, std::string& png);
