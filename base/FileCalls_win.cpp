#include "base/FileCalls.h"

#include <vector>

#include "base/PortableHandles.h"
#include "base/WidePath.h"

DWORD PathAttributes(const std::string& path) { return GetFileAttributesW(WidePath(path).c_str()); }

bool CreateOneDirectory(const std::string& path) {
  return CreateDirectoryW(WidePath(path).c_str(), nullptr) != 0;
}

FILE* OpenCFile(const std::string& path, const char* mode) {
  return _wfopen(WidePath(path).c_str(), WideFromUtf8(mode).c_str());
}

bool OpenStreamBuffer(std::filebuf& buffer, const std::string& path, std::ios::openmode mode) {
  return buffer.open(WidePath(path).c_str(), mode) != nullptr;
}

std::string ProgramFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    if (length == 0) return std::string();
    // A name cut to the buffer fills it exactly.
    if (length < buffer.size()) break;
    if (buffer.size() >= 32768) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  // Kept in its plain form: WidePath gives every path made from it the long form it needs.
  const std::wstring name(buffer.data());
  return FolderOfFile(Utf8FromUtf16(PlainPathForm(std::u16string(name.begin(), name.end()))));
}

namespace {

bool FailedForLength(const std::string& path, DWORD error) {
  if (error == ERROR_FILENAME_EXCED_RANGE) return true;
  // Windows may call a path too long to parse not found; Wine calls a name whose Unix path is
  // past PATH_MAX a general failure. Either is the length's fault when the folder is there.
  if (error != ERROR_PATH_NOT_FOUND && error != ERROR_GEN_FAILURE && error != ERROR_INVALID_NAME)
    return false;
  const std::string folder = FolderOfFile(path);
  if (folder.empty() || folder == path) return false;
  const DWORD attributes = PathAttributes(folder);
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return PathIsTooLong(folder);
}

}  // namespace

bool PathIsTooLong(const std::string& path) {
  if (PathAttributes(path) != INVALID_FILE_ATTRIBUTES) return false;
  return FailedForLength(path, GetLastError());
}

bool NewFileIsTooLong(const std::string& path) {
  // Closing the probe deletes it again.
  const CKernelHandle file(
      CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (file.valid()) return false;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return false;
  return FailedForLength(path, error);
}
