// Resource IDs shared by the resource script and the code. Every other resource (cursors,
// dialog bitmaps, WAVE sounds) is named, and the code asks for it by that name.
#pragma once

#define IDI_VELLORA2 100
