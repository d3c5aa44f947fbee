/*
 * Lists the generator's output as jobs, each holding a lambda that draws and writes its files once
 * it is given the output directory. AllJobs draws nothing itself, so the costly work is left to
 * whoever runs the jobs. As they may run on several threads, the lambdas capture indexes and table
 * rows by value and share no locals. Data pictures land in DATA_FOLDER, dialog bitmaps, cursors,
 * icon and sounds in resources, and the melody and credits at the top of the output directory.
 */
#include "Catalogue.h"

#include "Cursors.h"
#include "Dialogs.h"
#include "Inputs.h"
#include "Music.h"
#include "Panel.h"
#include "Scenes.h"
#include "Sounds.h"
#include "Title.h"

#include <cstdio>

namespace gen {
namespace {

// Builds the path from adjacent string literals, so DATA_FOLDER must stay a literal macro. The
// picture goes through the same encoder as a resource bitmap, with the tag "V2" in place of "BM".
void WriteData(const std::string& out, const std::string& name, const Rgb& img) {
  WriteFile(out + "/" DATA_FOLDER "/" + name + ".dat", EncodeBitmap(img, "V2"));
}
// "BM" is the standard signature of a bitmap file. Callers pass the bare name, as folder and
// extension are added here.
void WriteResourceBitmap(const std::string& out, const std::string& name, const Rgb& img) {
  WriteFile(out + "/resources/" + name + ".bmp", EncodeBitmap(img, "BM"));
}
// Pads with a zero to at least two digits, so 7 gives "07" and 28 gives "28"; a larger number is
// kept whole. Sixteen characters hold any int.
std::string TwoDigits(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

}  // namespace

// The list has 258 entries, 224 of them stickers. Labels are not unique: the backgrounds, commands
// and tabs repeat theirs, so a label cannot serve as a key.
std::vector<Job> AllJobs() {
  std::vector<Job> jobs;
  // The stickers first: they are the longest jobs, so the pool finishes evenly.
  for (int sheet = 1; sheet <= 8; ++sheet)
    for (int slot = 1; slot <= 28; ++slot)
      jobs.push_back({"sticker " + TwoDigits(sheet) + TwoDigits(slot), "stickers",
                      [sheet, slot](const std::string& out) {
                        // Sheets and slots count from 1 while the tables count from 0: sheet 2,
                        // slot 28 reads kSheets[1].stickers[27]. One shape serves both files, the
                        // sticker itself and its slot on the sheet.
                        StickerShape shape(kSheets[sheet - 1].stickers[slot - 1].codepoint);
                        WriteData(out, StickerFileName(sheet, slot), shape.KeyedPicture());
                        WriteData(out, SheetFileName(sheet, slot), SheetSlotPicture(slot, shape));
                      }});
  // The index is captured by value because the loop is over by the time the job runs; a reference
  // would dangle.
  for (int i = 0; i < 3; ++i)
    jobs.push_back({"background", "backgrounds", [i](const std::string& out) {
                      WriteData(out, BACKGROUND_FILES[i], SceneBackground(i));
                    }});
  jobs.push_back({"frame", "frame", [](const std::string& out) {
                    WriteData(out, TOP_BOTTOM_BANDS_FILE, BandsPicture());
                    WriteData(out, LEFT_RIGHT_BANDS_FILE, SidesPicture());
                    WriteData(out, CORNERS_FILE, CornerPicture());
                    WriteData(out, PAGE_LABEL_FILE, PageLabelPicture());
                  }});
  for (int i = 0; i < 8; ++i)
    jobs.push_back({"command", "commands", [i](const std::string& out) {
                      WriteData(out, COMMAND_BUTTON_FILES[i], CommandButtonPicture(i));
                    }});
  for (int k = 0; k < 8; ++k)
    jobs.push_back({"tab", "tabs", [k](const std::string& out) {
                      WriteData(out, CATEGORY_TAB_FILES[k], CategoryTabPicture(k));
                    }});
  jobs.push_back({"title", "title", [](const std::string& out) {
                    WriteData(out, TITLE_PICTURE_FILE, TitlePicture());
                    WriteData(out, TITLE_PATTERN_FILE, TitleTile());
                    WriteData(out, START_BUTTON_FILE, StartButton());
                  }});
  const struct {
    SmallDialog d;
    const char* name;
  } dialogs[] = {
      {SmallDialog::About, ABOUT_DIALOG_BITMAP},      {SmallDialog::Flip, FLIP_HINT_BITMAP},
      {SmallDialog::Move, MOVE_HINT_BITMAP},          {SmallDialog::New, NEW_STICKER_HINT_BITMAP},
      {SmallDialog::NoMore, NO_MORE_STICKERS_BITMAP}, {SmallDialog::Remove, REMOVE_HINT_BITMAP},
  };
  // Each lambda copies its row, since the table is gone once AllJobs returns. Only the name's
  // pointer is copied, so the text it points to must live as long as the job.
  for (const auto& d : dialogs)
    jobs.push_back({d.name, "dialogs", [d](const std::string& out) {
                      WriteResourceBitmap(out, d.name, SmallDialogPicture(d.d));
                    }});
  jobs.push_back({"ending", "ending", [](const std::string& out) {
                    WriteResourceBitmap(out, ENDING_DIALOG_BITMAP, EndingPicture());
                    WriteResourceBitmap(out, QUIT_BUTTON_UP_BITMAP, QuitButtonPicture(false));
                    WriteResourceBitmap(out, QUIT_BUTTON_DOWN_BITMAP, QuitButtonPicture(true));
                  }});
  jobs.push_back({"ok", "dialogs", [](const std::string& out) {
                    WriteResourceBitmap(out, OK_BUTTON_UP_BITMAP, OkButtonPicture(false));
                    WriteResourceBitmap(out, OK_BUTTON_DOWN_BITMAP, OkButtonPicture(true));
                  }});
  jobs.push_back({"cursors", "cursors", [](const std::string& out) {
                    // Built inside the lambda, so the table lives for the whole run. File names
                    // come from CURSOR_NAMES by index, which ties each drawing to the program's
                    // own name for it: Grab is written under the name of CURSOR_HAND2.
                    const struct {
                      CursorKind k;
                      const char* name;
                    } cursors[] = {
                        {CursorKind::Arrow, CURSOR_NAMES[CURSOR_ARROW]},
                        {CursorKind::Hand, CURSOR_NAMES[CURSOR_HAND]},
                        {CursorKind::Grab, CURSOR_NAMES[CURSOR_HAND2]},
                        {CursorKind::Hour, CURSOR_NAMES[CURSOR_HOUR]},
                        {CursorKind::Remove, CURSOR_NAMES[CURSOR_REMOVE]},
                        {CursorKind::Flip, CURSOR_NAMES[CURSOR_FLIP]},
                    };
                    for (const auto& c : cursors)
                      WriteFile(out + "/resources/" + c.name + ".cur", CursorFile(c.k));
                  }});
  jobs.push_back({"icon", "icon", [](const std::string& out) {
                    WriteFile(out + "/resources/Vellora2.ico", IconFile());
                  }});
  jobs.push_back({"sounds", "sounds", [](const std::string& out) {
                    const struct {
                      SoundKind k;
                      const char* name;
                    } sounds[] = {
                        {SoundKind::Clear, SOUND_NAMES[SOUND_CLEAR]},
                        {SoundKind::Flip, SOUND_NAMES[SOUND_FLIP]},
                        {SoundKind::Peel, SOUND_NAMES[SOUND_PEEL]},
                        {SoundKind::Remove, SOUND_NAMES[SOUND_REMOVE]},
                        {SoundKind::Stick, SOUND_NAMES[SOUND_STICK]},
                        {SoundKind::Select, SOUND_NAMES[SOUND_SELECT]},
                    };
                    for (const auto& s : sounds)
                      WriteFile(out + "/resources/" + s.name + ".wav",
                                EncodeWave(SoundSamples(s.k)));
                  }});
  jobs.push_back({"music", "music",
                  [](const std::string& out) { WriteFile(out + "/Vellora2.mid", MusicFile()); }});
  jobs.push_back({"credits", nullptr, [](const std::string& out) {
                    std::string credits = CreditsText();
                    WriteFile(out + "/CREDITS.txt", Bytes(credits.begin(), credits.end()));
                  }});
  return jobs;
}

}  // namespace gen
