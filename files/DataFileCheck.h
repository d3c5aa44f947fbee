// CDataFileCheck: the start-up check for a missing data file, begun on a thread of its own so
// that the window can be made meanwhile, and answered once that thread has ended.
//
// A check begun on one directory answers only for that directory: asked about another, it
// checks that one there and then. Without a begun check the answer is a check made when asked.
// The object owns its thread and joins it at the latest when it goes.
#pragma once

#include <string>
#include <thread>

class CDataFileCheck {
 public:
  CDataFileCheck() = default;
  ~CDataFileCheck();
  CDataFileCheck(const CDataFileCheck&) = delete;
  CDataFileCheck& operator=(const CDataFileCheck&) = delete;

  // Starts the check; nothing when one is already begun. Returns once the thread runs.
  void Begin(const std::string& startDirectory);
  // Full path of the first missing data file, or empty when every file is there (the start
  // directory itself when the check could not say which one).
  std::string FindMissing(const std::string& startDirectory);

  // The check itself, on the calling thread.
  static std::string CheckNow(const std::string& startDirectory);

 private:
  std::thread m_check;
  std::string m_strChecked;
  std::string m_strMissing;
};
