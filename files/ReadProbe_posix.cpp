/*
 * Tests a file by constructing an input archive on it.
 */
#include "files/ReadProbe.h"

#include "files/Archive.h"

bool CanOpenForReading(const std::string& path) {
  try {
    CInArchive probe(path);
  } catch (...) {
    return false;
  }
  return true;
}
