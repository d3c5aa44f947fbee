// The shell's services in every role, recording each call as one line of text of one log, for
// the shell's tests: the shared roles' recorders (RoleRecorders.h) and the shell's own.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "diag/Diagnostics.h"
#include "shell/ShellServices.h"
#include "tests/support/RoleRecorders.h"

// Switches the log on, into a directory of its own, for as long as it lives.
class CLogCapture {
 public:
  CLogCapture() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA's result ends in a backslash, so none is added. The process id keeps test
    // processes running side by side apart, but two captures alive in one process would share this
    // directory and its log.
    m_strDir = std::string(temp) + "vellora-shell-log-" + std::to_string(GetCurrentProcessId());
    // The result is ignored because a directory left from an earlier run serves as well;
    // SetCurrentDirectoryA below shows whether it can be used.
    CreateDirectoryA(m_strDir.c_str(), nullptr);
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    m_strOldDir = cwd;
    m_bInDir = SetCurrentDirectoryA(m_strDir.c_str()) != FALSE;
    // A leftover log would otherwise turn up in the first Take().
    DeleteFileA(LogPath().c_str());
    SetLogging(true);
  }
  // The order matters: Windows does not remove a directory that is a process's current one, and
  // RemoveDirectoryA takes only an empty one, so the log goes first.
  ~CLogCapture() {
    SetLogging(false);
    SetCurrentDirectoryA(m_strOldDir.c_str());
    DeleteFileA(LogPath().c_str());
    RemoveDirectoryA(m_strDir.c_str());
  }
  CLogCapture(const CLogCapture&) = delete;
  CLogCapture& operator=(const CLogCapture&) = delete;
  // False when the directory could not be made current: the log would land elsewhere.
  bool InDir() const { return m_bInDir; }

  // The lines written so far, without their time stamps; the log starts empty again.
  std::vector<std::string> Take() {
    std::vector<std::string> lines;
    {
      // The inner block closes the stream before the file is deleted, as an open file can block
      // the deletion on Windows. With no log file the loop ends at once and the list is empty.
      std::ifstream in(LogPath());
      for (std::string line; std::getline(in, line);) {
        // The mark is a colon and two spaces, three characters in all: "10:15:  Start" becomes
        // "Start", since the first colon has no spaces after it. A line without the mark is kept
        // whole.
        const size_t text = line.find(":  ");
        lines.push_back(text == std::string::npos ? line : line.substr(text + 3));
      }
    }
    DeleteFileA(LogPath().c_str());
    return lines;
  }

 private:
  std::string LogPath() const { return m_strDir + "\\log.txt"; }

  std::string m_strDir;
  std::string m_strOldDir;
  bool m_bInDir = false;
};

class CFileRecorder : public CFileServices, public virtual CCallLog {
 public:
  int flipHint = 0;
  int removeHint = 0;
  std::string missingFile;
  // The start directory too long for its files.
  bool tooLong = false;
  std::string startDirectory = "C:\\Album";

  void SetStartDirectory() override { Record("SetStartDirectory"); }
  void CreateSaveDirectory() override { Record("CreateSaveDirectory"); }
  std::string GetStartDirectory() override { return startDirectory; }
  void BeginDataFileCheck(const std::string& dir) override { Record("BeginDataFileCheck " + dir); }
  std::string FindMissingDataFile(const std::string& dir) override {
    Record("FindMissingDataFile " + dir);
    return missingFile;
  }
  bool StartDirectoryTooLong(const std::string& missing) override {
    Record("StartDirectoryTooLong " + missing);
    return tooLong;
  }
  void LoadOptions(const std::string& dir) override { Record("LoadOptions " + dir); }
  int& HintFlag(int id) override { return id == 1004 ? flipHint : removeHint; }
  void SaveOptions() override {
    Record("SaveOptions flip=" + N(flipHint) + " remove=" + N(removeHint));
  }
};

class CScreenRecorder : public CScreenServices, public virtual CCallLog {
 public:
  // Runs while the ending dialog is "up", as its modal loop would run waiting messages.
  std::function<void()> duringEndingDialog;

  void ShowTitleScreen(HWND) override { Record("ShowTitleScreen"); }
  void PrepareBookButtons(HWND) override { Record("PrepareBookButtons"); }
  void SwitchToBookScreen(HWND) override { Record("SwitchToBookScreen"); }
  void PaintScreen(HDC) override { Record("PaintScreen"); }
  void ActivateScreen(HWND) override { Record("ActivateScreen"); }
  void DrawScreenItem(const DRAWITEMSTRUCT*, int id) override { Record("DrawScreenItem " + N(id)); }
  void RedrawPageLabel(HWND) override { Record("RedrawPageLabel"); }
  void SelectCategory(HWND, int id) override { Record("SelectCategory " + N(id)); }
  void PeelSticker(HWND, int id) override { Record("PeelSticker " + N(id)); }
  void PressButton(HWND, int id) override { Record("PressButton " + N(id)); }
  void PressModeButton(HWND, int id) override { Record("PressModeButton " + N(id)); }
  void ClearCommandCandidate() override { Record("ClearCommandCandidate"); }
  void ShowEndingDialog(HWND) override {
    Record("EndingDialog");
    if (duringEndingDialog) duringEndingDialog();
  }
  void BindDialogTemplates() override { Record("BindDialogTemplates"); }
};

class CMusicRecorder : public CMusicServices, public virtual CCallLog {
 public:
  void InitMusic(HWND) override { Record("InitMusic"); }
  void SetMusicActive(BOOL active) override { Record("SetMusicActive " + N(active)); }
  void CloseMusic() override { Record("CloseMusic"); }
  void ToggleMusic() override { Record("ToggleMusic"); }
};

// Every role at once, with one log.
class CShellRecorder : public CFileRecorder,
                       public CScreenRecorder,
                       public CPanelRecorder,
                       public CCursorRecorder,
                       public CSceneRecorder,
                       public CMusicRecorder,
                       public CSoundRecorder,
                       public CWindowRecorder {
 public:
  // Both roles peel: the screens' by slot, the scene's by picture and point.
  using CSceneRecorder::PeelSticker;
  using CScreenRecorder::PeelSticker;
};
