#include "files/DataFileCheck.h"

#include <future>
#include <utility>

#include "files/DataFiles.h"

CDataFileCheck::~CDataFileCheck() {
  // A check begun for a start that stopped before asking for it.
  if (m_check.joinable()) m_check.join();
}

void CDataFileCheck::Begin(const std::string& startDirectory) {
  if (m_check.joinable()) return;
  m_strChecked = startDirectory;
  std::promise<void> running;
  std::future<void> started = running.get_future();
  m_check = std::thread([this, startDirectory, running = std::move(running)]() mutable {
    running.set_value();
    m_strMissing = CheckNow(startDirectory);
  });
  // A thread that starts while this one is in the loader (the window's first libraries, the
  // display mode's library) would wait for it.
  started.wait();
}

std::string CDataFileCheck::FindMissing(const std::string& startDirectory) {
  if (!m_check.joinable()) return CheckNow(startDirectory);
  m_check.join();
  if (m_strChecked != startDirectory) return CheckNow(startDirectory);
  return m_strMissing;
}

std::string CDataFileCheck::CheckNow(const std::string& startDirectory) {
  CCheckFile check;
  check.CheckMissingFiles(startDirectory);
  if (!check.IsFileMissing()) return std::string();
  return check.GetMissingFile().empty() ? startDirectory : check.GetMissingFile();
}
