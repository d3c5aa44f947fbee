#include "Catalogue.h"

#include "Cursors.h"
#include "Dialogs.h"
#include "Music.h"
#include "Panel.h"
#include "Scenes.h"
#include "Sounds.h"
#include "Title.h"

#include <cstdio>

namespace gen {
namespace {

void WriteData(const std::string& out, const std::string& name, const Rgb& img) {
  WriteFile(out + "/data2/" + name + ".dat", EncodeBitmap(img, "V2"));
}
void WriteResourceBitmap(const std::string& out, const std::string& name, const Rgb& img) {
  WriteFile(out + "/resources/" + name + ".bmp", EncodeBitmap(img, "BM"));
}
std::string TwoDigits(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

}  // namespace

std::vector<Job> AllJobs() {
  std::vector<Job> jobs;
  // The stickers first: they are the longest jobs, so the pool finishes evenly.
  for (int sheet = 1; sheet <= 8; ++sheet)
    for (int slot = 1; slot <= 28; ++slot)
      jobs.push_back(
          {"sticker " + TwoDigits(sheet) + TwoDigits(slot), [sheet, slot](const std::string& out) {
             StickerShape shape(kSheets[sheet - 1].stickers[slot - 1].codepoint);
             std::string id = TwoDigits(sheet) + TwoDigits(slot);
             WriteData(out, "s" + id, shape.KeyedPicture());
             WriteData(out, "b" + id, SheetSlotPicture(slot, shape));
           }});
  for (int i = 0; i < 3; ++i)
    jobs.push_back({"background", [i](const std::string& out) {
                      WriteData(out, "p000" + std::to_string(i), SceneBackground(i));
                    }});
  jobs.push_back({"frame", [](const std::string& out) {
                    WriteData(out, "m0006", BandsPicture());
                    WriteData(out, "m0003", SidesPicture());
                    WriteData(out, "m0002", CornerPicture());
                    WriteData(out, "b0017", PageLabelPicture());
                  }});
  for (int i = 0; i < 8; ++i)
    jobs.push_back({"command", [i](const std::string& out) {
                      WriteData(out, kCommandFiles[i], CommandButtonPicture(i));
                    }});
  for (int k = 0; k < 8; ++k)
    jobs.push_back({"tab", [k](const std::string& out) {
                      WriteData(out, "b00" + TwoDigits(k + 4), CategoryTabPicture(k));
                    }});
  jobs.push_back({"title", [](const std::string& out) {
                    WriteData(out, "m0005", TitlePicture());
                    WriteData(out, "m0001", TitleTile());
                    WriteData(out, "b0013", StartButton());
                  }});
  const struct {
    SmallDialog d;
    const char* name;
  } dialogs[] = {
      {SmallDialog::About, "AboutDialogBkg"},   {SmallDialog::Flip, "FlipStkrDialogBkg"},
      {SmallDialog::Move, "MoveStkrDialogBkg"}, {SmallDialog::New, "NewStkrDialogBkg"},
      {SmallDialog::NoMore, "NoMoreDialogBkg"}, {SmallDialog::Remove, "RemoveStkrDialogBkg"},
  };
  for (const auto& d : dialogs)
    jobs.push_back({d.name, [d](const std::string& out) {
                      WriteResourceBitmap(out, d.name, SmallDialogPicture(d.d));
                    }});
  jobs.push_back({"ending", [](const std::string& out) {
                    WriteResourceBitmap(out, "EndingScrnDialogBkg", EndingPicture());
                    WriteResourceBitmap(out, "QuitButtonUp", QuitButtonPicture(false));
                    WriteResourceBitmap(out, "QuitButtonDown", QuitButtonPicture(true));
                  }});
  jobs.push_back({"ok", [](const std::string& out) {
                    WriteResourceBitmap(out, "OKButtonUp", OkButtonPicture(false));
                    WriteResourceBitmap(out, "OKButtonDown", OkButtonPicture(true));
                  }});
  jobs.push_back({"cursors", [](const std::string& out) {
                    const struct {
                      CursorKind k;
                      const char* name;
                    } cursors[] = {
                        {CursorKind::Arrow, "ArrowCursor"},   {CursorKind::Hand, "HandCursor"},
                        {CursorKind::Grab, "HandCursor2"},    {CursorKind::Hour, "HourCursor"},
                        {CursorKind::Remove, "RemoveCursor"}, {CursorKind::Flip, "FlipCursor"},
                    };
                    for (const auto& c : cursors)
                      WriteFile(out + "/resources/" + c.name + ".cur", CursorFile(c.k));
                    WriteFile(out + "/resources/Vellora2.ico", IconFile());
                  }});
  jobs.push_back({"sounds", [](const std::string& out) {
                    const struct {
                      SoundKind k;
                      const char* name;
                    } sounds[] = {
                        {SoundKind::Clear, "ClearWAVE"}, {SoundKind::Flip, "FlipWAVE"},
                        {SoundKind::Peel, "PeelWAVE"},   {SoundKind::Remove, "RemoveWAVE"},
                        {SoundKind::Stick, "StickWAVE"}, {SoundKind::Select, "SelectWAVE"},
                    };
                    for (const auto& s : sounds)
                      WriteFile(out + "/resources/" + s.name + ".wav",
                                EncodeWave(SoundSamples(s.k)));
                  }});
  jobs.push_back({"music", [](const std::string& out) {
                    WriteFile(out + "/Vellora2.mid", MusicFile());
                    std::string credits = CreditsText();
                    WriteFile(out + "/CREDITS.txt", Bytes(credits.begin(), credits.end()));
                  }});
  return jobs;
}

}  // namespace gen
