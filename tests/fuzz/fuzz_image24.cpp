// Feeds arbitrary bytes to the "V2" bitmap reader, then draws the result plain and mirrored
// into a small image of odd size and back, so that any header that slips through shows as an
// out-of-bounds access, and any picture bigger than its file as a crash.
#include <stddef.h>
#include <stdint.h>

#include "imaging/Image24.h"
#include "tests/support/CoreTestFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Most inputs carry the signature, so that the run explores the header rather than the first
  // two bytes; a whole file (one that begins with it) and an odd first byte feed the input
  // unchanged.
  coretest::Bytes bytes;
  const bool whole = size >= 2 && data[0] == 'V' && data[1] == '2';
  if (!whole && (size == 0 || (data[0] & 1) == 0)) {
    bytes = {'V', '2'};
    if (size > 0) bytes.insert(bytes.end(), data + 1, data + size);
  } else {
    bytes.assign(data, data + size);
  }
  coretest::CMemoryFile file(bytes);
  CImage24 image(32, 32);
  if (!image.ReadFromFile(file)) return 0;
  // Every row of a picture that loads came from the input: a header alone never sizes one.
  if (image.GetImageSize() > bytes.size()) __builtin_trap();
  CImage24 canvas(7, 5);
  const int w = image.GetWidth(), h = image.GetHeight();
  image.Blit(&canvas, -1, -2, w, h, 0, 0, IMAGE24_NO_KEY);
  image.Blit(&canvas, 3, 1, w, h, w / 2, h / 2, 0x00FF00FF);
  image.BlitMirrored(&canvas, 2, -1, w + 3, h + 3, -1, 1, IMAGE24_NO_KEY);
  canvas.Blit(&image, w - 3, h - 2, 7, 5, 0, 0, 0x00FF00FF);
  canvas.BlitMirrored(&image, -2, h - 1, 7, 5, 1, 0, IMAGE24_NO_KEY);
  COLORREF value;
  image.GetPixel(w - 1, h - 1, &value);
  image.GetPixelMirrored(0, 0, &value);
  return 0;
}
