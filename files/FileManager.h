// File objects: the abstract CFileManager and CMappedFile, which reads files through a read-only
// mapping of the whole file.
//
// From an open until Close a CMappedFile owns the file handle, the mapping and the view, each
// in its owner (base/PortableHandles.h). Close lets all three go and says whether every release
// worked, so every user calls it; the destructor releases whatever is still held. Results
// are truth values and the reason for a failure is left in the last-error code (Windows' numeric
// codes on both builds). Nothing here throws.
#pragma once

#include <string>

#include "base/PortableHandles.h"
#include "base/Platform.h"
#include "files/StartDirectory.h"

class CFileManager {
 public:
  virtual ~CFileManager() {}
  // Non-zero (the file handle) on success, zero on failure.
  virtual INT_PTR OpenForRead(const std::string& name) = 0;
  virtual INT_PTR OpenForWrite(const std::string& name) = 0;
  virtual bool Close() = 0;
  // bytesRead may be null.
  virtual bool Read(void* buffer, int count, int* bytesRead) = 0;
  // origin 0: from the start, 1: from the current position, 2: back from the end.
  virtual bool Seek(int offset, int origin) = 0;
  virtual int GetPosition() = 0;
  virtual int GetSize() = 0;
  // bytesWritten may be null.
  virtual bool Write(const void* buffer, int count, int* bytesWritten) = 0;

  // These use no state of the object; see files/StartDirectory.h.
  static void MakeFullPath(std::string& out, const std::string& name) { ::MakeFullPath(out, name); }
  static bool DirectoryExists(const std::string& path) { return ::DirectoryExists(path); }
  static bool MakeDirectory(const std::string& path) { return ::MakeDirectory(path); }
  static void CheckForAndCreateDirectory(const std::string& path) {
    ::CheckForAndCreateDirectory(path);
  }
};

class CMappedFile : public CFileManager {
 public:
  // bMapForRead: files opened for reading are mapped (every user in the program passes true).
  explicit CMappedFile(bool bMapForRead);
  ~CMappedFile() override;

  // name is relative to the start directory, with a leading backslash.
  INT_PTR OpenForRead(const std::string& name) override;
  INT_PTR OpenForWrite(const std::string& name) override;
  bool Close() override;
  bool Read(void* buffer, int count, int* bytesRead) override;
  bool Seek(int offset, int origin) override;
  int GetPosition() override { return m_nPosition; }
  int GetSize() override { return m_nSize; }
  bool Write(const void* buffer, int count, int* bytesWritten) override;

 private:
  CMappedFile(const CMappedFile&) = delete;
  CMappedFile& operator=(const CMappedFile&) = delete;
  bool ReadUnmapped(void* buffer, int& count);
  // Back to the state of a new object, once every owner has released its handle.
  void ForgetHandles();

  const unsigned char* View() const {
    return static_cast<const unsigned char*>(m_pMappedView.get());
  }

  CMappedView m_pMappedView;  // empty when nothing is mapped
  HANDLE m_hIo;               // m_hFile's for unmapped reads and writes, or none
  int m_nSize;                // low 32 bits of the size, taken once at open
  int m_nPosition;
  CKernelHandle m_hFile;
  CKernelHandle m_hMapping;  // Windows only: the native view needs no mapping object
  bool m_bMapForRead;
};
