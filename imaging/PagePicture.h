// The picture of a page that the child keeps: where it goes, what it is called, and writing it.
//
// Pictures go to a "Vellora 2" folder in the user's Pictures folder, each named with the page
// and the time it was taken; a name already there gets " (2)", " (3)", ... so that no picture
// is ever written over. The PNG bytes are written beside their name first and moved into place
// only when complete (files/SafeSave.h): a failure leaves nothing behind.
#pragma once

#include <functional>
#include <string>

struct PictureTime {
  int year, month, day, hour, minute, second;
};

// "Vellora 2 page 2 2027-01-04 06.33.10" for page index 1 (pages count from 1 in the name).
std::string PagePictureName(int pageIndex, const PictureTime& time);

// folder\name.png, or folder\name (n).png for the first n from 2 on that taken() refuses.
std::string FreePicturePath(const std::string& folder, const std::string& name,
                            const std::function<bool(const std::string&)>& taken);

// Makes "Vellora 2" in picturesFolder when it is not there and writes png as a free name in it.
// True with the file's path in savedTo; false with the reason in error and nothing written.
bool SavePagePicture(const std::string& picturesFolder, const std::string& name,
                     const std::string& png, std::string& savedTo, std::string& error);

class CImage24;

// Encodes picture (null: none could be taken) as a PNG and keeps it as the picture of page
// pageIndex taken at time. A picture not kept is logged with the reason; the path kept in
// savedTo otherwise.
bool KeepPagePicture(CImage24* picture, int pageIndex, const std::string& picturesFolder,
                     const PictureTime& time, std::string& savedTo);

// The user's Pictures folder (UTF-8, no separator at its end); empty when there is none.
std::string PicturesFolder();
// The local time now.
PictureTime PictureTimeNow();
