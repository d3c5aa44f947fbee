// The shell's services in every role, recording each call as one line of text, for the
// shell's tests.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "diag/Diagnostics.h"
#include "shell/ShellServices.h"

// Switches the log on, into a directory of its own, for as long as it lives.
class CLogCapture {
 public:
  CLogCapture() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    m_strDir = std::string(temp) + "vellora-shell-log-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(m_strDir.c_str(), nullptr);
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    m_strOldDir = cwd;
    m_bInDir = SetCurrentDirectoryA(m_strDir.c_str()) != FALSE;
    DeleteFileA(LogPath().c_str());
    SetLogging(true);
  }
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
      std::ifstream in(LogPath());
      for (std::string line; std::getline(in, line);) {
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

class CShellRecorder : public CFileServices,
                       public CScreenServices,
                       public CCursorServices,
                       public CSceneServices,
                       public CAudioServices,
                       public CWindowServices {
 public:
  std::vector<std::string> calls;
  // The key flags each mouse message to the scene was handed on with.
  std::vector<WPARAM> sceneKeys;
  int flipHint = 0;
  int removeHint = 0;
  int spriteCount = 4;
  std::string missingFile;
  // Handed out once by TakeSaveNotice.
  std::string m_strSaveNotice;
  // The start directory too long for its files.
  bool tooLong = false;
  std::string startDirectory = "C:\\Album";
  HWND focus = nullptr;
  HCURSOR arrowCursor = nullptr;
  // Runs while the ending dialog is "up", as its modal loop would run waiting messages.
  std::function<void()> duringEndingDialog;
  // Runs while the title is being shown, where the real one looks at waiting messages.
  std::function<void()> duringShowNow;

  void Record(const std::string& s) { calls.push_back(s); }
  static std::string N(long long v) { return std::to_string(v); }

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
  void SetActiveModeButton(int id) override { Record("SetActiveModeButton " + N(id)); }
  void ReleasePressedSlot() override { Record("ReleasePressedSlot"); }
  void ClearCommandCandidate() override { Record("ClearCommandCandidate"); }
  void ShowSmallDialog(HWND, const char* bkg) override { Record(std::string("Dialog ") + bkg); }
  void ShowEndingDialog(HWND) override {
    Record("EndingDialog");
    if (duringEndingDialog) duringEndingDialog();
  }
  void BindDialogTemplates() override { Record("BindDialogTemplates"); }

  void LoadCursors(HINSTANCE) override { Record("LoadCursors"); }
  void SetCursorMode(int mode) override { Record("SetCursorMode " + N(mode)); }
  void ApplyCursor() override { Record("ApplyCursor"); }
  HCURSOR GetArrowCursor() override { return arrowCursor; }
  HCURSOR GetSceneCursor() override { return nullptr; }

  void LinkSceneAndView() override { Record("LinkSceneAndView"); }
  void BuildScene(HWND) override { Record("BuildScene"); }
  void RestoreScene() override { Record("RestoreScene"); }
  void ChangeScene(int direction) override { Record("ChangeScene " + N(direction)); }
  int GetSpriteCount() override { return spriteCount; }
  void RemoveAllSprites() override { Record("RemoveAllSprites"); }
  // What UndoStep answers (StepResult).
  int stepResult = 0;
  int UndoStep(bool redo) override {
    Record(redo ? "Redo" : "Undo");
    return stepResult;
  }
  void RedrawScene() override { Record("RedrawScene"); }
  void FlushScene(HWND) override { Record("FlushScene"); }
  void SaveChangedPage() override { Record("SaveChangedPage"); }
  void FinishSaves() override { Record("FinishSaves"); }
  std::string TakeSaveNotice() override {
    std::string notice;
    notice.swap(m_strSaveNotice);
    return notice;
  }
  void SceneMouseMove(HWND, WPARAM keys, int x, int y) override {
    sceneKeys.push_back(keys);
    Record("SceneMouseMove " + N(x) + "," + N(y));
  }
  void SceneLButtonDown(HWND, WPARAM keys, int x, int y) override {
    sceneKeys.push_back(keys);
    Record("SceneLButtonDown " + N(x) + "," + N(y));
  }
  void SceneLButtonUp(HWND, WPARAM keys, int x, int y) override {
    sceneKeys.push_back(keys);
    Record("SceneLButtonUp " + N(x) + "," + N(y));
  }
  void SceneRButtonDown(HWND, WPARAM keys, int x, int y) override {
    sceneKeys.push_back(keys);
    Record("SceneRButtonDown " + N(x) + "," + N(y));
  }
  void EndSceneDrag(HWND) override { Record("EndSceneDrag"); }
  void PutDownQuietly(HWND) override { Record("PutDownQuietly"); }

  void InitMusic(HWND) override { Record("InitMusic"); }
  void SetMusicActive(BOOL active) override { Record("SetMusicActive " + N(active)); }
  void CloseMusic() override { Record("CloseMusic"); }
  void PlaySoundEffect(HWND, int index) override { Record("PlaySound " + N(index)); }
  void Print(HWND) override { Record("Print"); }
  bool savePictureResult = true;
  bool SavePicture() override {
    Record("SavePicture");
    return savePictureResult;
  }
  void ToggleMusic() override { Record("ToggleMusic"); }

  void ShowError(HWND, const char* text) override { Record(std::string("Error ") + text); }
  void ShowNotice(HWND, const std::string& text) override { Record("Notice " + text); }
  void Post(HWND, UINT message, WPARAM wParam, LPARAM lParam) override {
    Record("Post " + N(message) + " " + N(static_cast<long long>(wParam)) + " " +
           N(static_cast<long long>(lParam)));
  }
  void ShowNow(HWND) override {
    Record("ShowNow");
    if (duringShowNow) duringShowNow();
  }
  void LoadDisplayLibrary() override { Record("LoadDisplayLibrary"); }
  // The key-downs waiting in the queue, first first; NextWaitingKey looks at the first.
  std::vector<UINT> waitingKeys;
  UINT NextWaitingKey() override { return waitingKeys.empty() ? 0 : waitingKeys.front(); }
  // The modifier keys held.
  std::vector<int> heldKeys;
  bool IsKeyHeld(int vk) override {
    for (int held : heldKeys)
      if (held == vk) return true;
    return false;
  }
  HWND GetFocusWindow() override { return focus; }
  void Focus(HWND wnd) override {
    focus = wnd;
    Record("Focus");
  }
  void Capture(HWND) override { Record("Capture"); }
  void ReleaseMouse() override { Record("ReleaseMouse"); }
  void DestroyMainWindow(HWND) override { Record("DestroyMainWindow"); }
};
