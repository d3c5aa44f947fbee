// Archive streams: the program's own files as a flat sequence of 32-bit little-endian integers
// and length-prefixed texts, with no header or padding of their own.
//
// Each archive owns its open file from construction to destruction (closing flushes it) and is
// never reused. Failures are thrown as a const char* pointing at one of the fixed texts below;
// callers catch them.
#pragma once

#include <fstream>
#include <string>

// The texts thrown by the archives.
extern const char* const ARCHIVE_OPEN_FAILED;     // "couldn't open file"
extern const char* const ARCHIVE_WRITE_FAILED;    // "file write failed"
extern const char* const ARCHIVE_READ_FAILED;     // "file read failed"
extern const char* const ARCHIVE_UNEXPECTED_EOF;  // "unexpected end of file"

class COutArchive {
 public:
  // Creates or truncates the file at the full path; throws "couldn't open file".
  explicit COutArchive(const std::string& path);
  void WriteInt(int value);
  void WriteString(const std::string& text);

 private:
  COutArchive(const COutArchive&) = delete;
  COutArchive& operator=(const COutArchive&) = delete;
  std::ofstream m_stream;
};

class CInArchive {
 public:
  // Opens the file at the full path for reading; throws "couldn't open file".
  explicit CInArchive(const std::string& path);
  // The open file's size in bytes, -1 when it cannot be told; the read position stays.
  long long GetFileSize();
  // A read that runs out of data is not reported by that call: it leaves the archive at the end
  // of the file, and the next ReadInt throws "unexpected end of file".
  int ReadInt();
  // A negative length prefix throws std::length_error. A prefix that promises more bytes than the
  // file still holds gives the bytes that are there followed by one zero byte, and leaves the
  // archive at the end of the file.
  std::string ReadString();

 private:
  CInArchive(const CInArchive&) = delete;
  CInArchive& operator=(const CInArchive&) = delete;
  std::ifstream m_stream;
};

// An object that writes itself to an output archive and reads itself back in the same order.
// No virtual destructor: an implementing class that needs one declares it after these slots.
class CSerializable {
 public:
  virtual void Serialize(COutArchive& out) = 0;
  virtual void DeSerialize(CInArchive& in) = 0;
};
