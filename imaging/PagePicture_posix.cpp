/*
 * Finds the pictures folder from the environment and reads the local clock.
 */
#include <stdlib.h>
#include <time.h>

#include "imaging/PagePicture.h"

std::string PicturesFolder() {
  const char* folder = getenv("XDG_PICTURES_DIR");
  if (folder && *folder) return folder;
  const char* home = getenv("HOME");
  if (!home || !*home) return std::string();
  return std::string(home) + "/Pictures";
}

PictureTime PictureTimeNow() {
  const time_t now = time(nullptr);
  struct tm local = {};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 127 and 0 give 2027 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}
