// Plays a loaded MIDI song on the output device from a one-shot multimedia timer.
//
// CMidiSequencer owns the song (its tracks and their playback state), the output device handle
// and the timer. The song moves in steps of one timer period: each step advances every track by
// the MIDI ticks that one period represents and sends the events that have fallen due; when
// every track has ended it loads the same file again and starts over. Step k of a start is due
// k periods after it. The timer does not tick every period: it is set for the next step in which
// an event falls due, and that callback runs every step whose time has come, so the events go
// out in the same steps (and so at the same times) as with a callback every period, while the
// thread sleeps in between. Without an output device nothing would be heard, and no timer runs;
// a song that sends nothing at all (no channel message in any track) is not played either.
//
// Threads: the timer callback runs on the timer's thread, Play/Stop/Pause/Close/Seek on the
// user-interface thread (and Play also from the callback, for the restart). One re-entrant lock
// is held for the whole callback and by each of those operations, so no callback ever runs while
// the song is being freed or replaced, and the restart from inside the callback takes the lock
// it already holds instead of waiting for itself. A callback that winmm starts after its timer
// was killed (timeKillEvent does not wait) finds its timer no longer current and does nothing.
#pragma once

#include "audio/MidiDevice.h"
#include "audio/MidiFile.h"
#include "base/Platform.h"

#include <mutex>

class CMidiSequencer {
 public:
  // The device defaults to DefaultMidiDevice(): winmm in the program.
  explicit CMidiSequencer(CMidiDevice* device = nullptr);
  virtual ~CMidiSequencer();
  CMidiSequencer(const CMidiSequencer&) = delete;
  CMidiSequencer& operator=(const CMidiSequencer&) = delete;

  void OpenDevice();
  // Loads fileName (or, when null, the file of the last successful Play) and starts it from the
  // beginning. A file that does not load changes nothing; a song of division 0, or one without a
  // channel message, is not played and stops what was playing. Without a device the song is
  // loaded and rewound but no timer starts.
  void Play(const char* fileName);
  void Stop();
  void Pause();
  void Close();
  void Seek(unsigned target);

  static void CALLBACK TimerProc(UINT timerId, UINT msg, DWORD_PTR user, DWORD_PTR dw1,
                                 DWORD_PTR dw2);
  bool ProcessEvent(int track, bool play);

  // The report of the last failed load ("LoadMidiFile reports: ...\n") or refused song, or empty.
  const char* GetLastReport() const { return m_szReport; }
  BOOL IsPlaying() const { return m_bPlaying; }
  UINT GetTimerId() const { return m_nTimerId; }
  float GetPosition() const { return m_fPosition; }
  HMIDIOUT GetDeviceHandle() const { return m_MidiOut.get(); }
  // Read while no timer runs (the callback changes the playback state).
  const CMidiFile& GetSong() const { return m_Song; }

 private:
  // MIDI ticks per timer period at the tempo in force.
  double TickIncrement() const;
  // Steps from the last one run until the next in which an event falls due (at least 1, at
  // most a second's worth: a wake-up then only finds out again).
  UINT StepsToNextEvent() const;
  // Runs the steps whose time has come; false when the song ended and was started again.
  bool RunDueSteps(UINT timerId);
  // Sets the one-shot timer for the step in which the next event falls due.
  void SetTimerForNextEvent();
  // One period for every unfinished track; returns how many tracks are still running.
  int Step(bool play);
  DWORD ReadDelta(MidiTrack& track);

  CMidiFile m_Song;
  UINT m_nPeriod = 0;
  BOOL m_bPlaying = FALSE;
  UINT m_nTimerId = 0;
  DWORD m_nStartTime = 0;  // the device's clock at the start: step k is due k periods later
  DWORD m_nStepsRun = 0;
  DWORD m_nWakeStep = 0;  // the step the timer was set for
  float m_fPosition = 0.0f;
  float m_fSpeed = 1.0f;
  UINT m_nStartTick = 0;
  UINT m_nDeviceId = 0;
  const char* m_pszFileName = nullptr;  // not owned: the player's playlist entry

  CMidiDevice* m_pDevice;
  CMidiOutHandle m_MidiOut{*m_pDevice};  // after the device it closes through
  std::recursive_mutex m_Lock;
  char m_szReport[320] = "";
};
