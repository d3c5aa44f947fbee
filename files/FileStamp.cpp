/*
 * Takes and compares file stamps: Take clears the object, lets Read fill it and marks it valid
 * only on success.
 */
#include "files/FileStamp.h"

CFileStamp::CFileStamp()
    : m_bValid(false), m_nSize(0), m_nWritten(0), m_nIdentity{0, 0, 0}, m_nTakenAt(0) {}

bool CFileStamp::Take(const std::string& path) {
  *this = CFileStamp();
  if (!Read(path)) {
    *this = CFileStamp();
    return false;
  }
  m_bValid = true;
  return true;
}

bool CFileStamp::IsSettled() const {
  // For a stamp taken at tick 100000000 the limit is 70000000: a last write at 69999999 is
  // settled, one at 70000000 is not.
  return m_bValid && m_nWritten < m_nTakenAt - kSettledSeconds * kTicksPerSecond;
}

bool CFileStamp::operator==(const CFileStamp& other) const {
  // When each stamp was taken is no part of the file's state.
  return m_bValid == other.m_bValid && m_nSize == other.m_nSize && m_nWritten == other.m_nWritten &&
         m_nIdentity[0] == other.m_nIdentity[0] && m_nIdentity[1] == other.m_nIdentity[1] &&
         m_nIdentity[2] == other.m_nIdentity[2];
}
