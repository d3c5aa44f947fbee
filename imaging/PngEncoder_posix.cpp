/*
 * Reports each encoding as failed and leaves the output string empty.
 */
#include "imaging/PngEncoder.h"

bool EncodePng(CImage24&, std::string& png) {
  png.clear();
  return false;
}
