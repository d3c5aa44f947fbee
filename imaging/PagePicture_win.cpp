// shell32 is loaded at the first picture: linked, it would cost every start-up a library.
#include <windows.h>

#include "base/SystemFunction.h"
#include "base/WidePath.h"
#include "imaging/PagePicture.h"

namespace {

const GUID kPicturesFolder = {
    0x33e28130, 0x4e1e, 0x4676, {0x83, 0x5a, 0x98, 0x39, 0x5c, 0x3b, 0xc3, 0xbb}};

using KnownFolderFn = HRESULT(WINAPI*)(const GUID&, DWORD, HANDLE, PWSTR*);
using TaskMemFreeFn = void(WINAPI*)(void*);

}  // namespace

std::string PicturesFolder() {
  // Both look-ups run once and their results are kept, a null one included.
  static const auto knownFolder =
      SystemFunction<KnownFolderFn>("shell32.dll", "SHGetKnownFolderPath");
  static const auto taskMemFree = SystemFunction<TaskMemFreeFn>("ole32.dll", "CoTaskMemFree");
  if (!knownFolder || !taskMemFree) return std::string();
  PWSTR path = nullptr;
  const HRESULT result = knownFolder(kPicturesFolder, 0, nullptr, &path);
  std::string folder;
  // The shell allocates the path and leaves freeing it to the caller, so the text is converted
  // into folder before the memory goes.
  if (SUCCEEDED(result) && path) folder = Utf8FromWide(path);
  if (path) taskMemFree(path);
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

PictureTime PictureTimeNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}
