// Resource IDs shared by the resource script and the code. Every other resource (cursors,
// dialog bitmaps, WAVE sounds) is named, and the code asks for it by that name.
#pragma once

#define IDI_VELLORA2 100

// What the version resource says of the program; the generator letters the About picture
// with the same version.
#define VELLORA_VERSION_MAJOR 2
#define VELLORA_VERSION_MINOR 0
#define VELLORA_VERSION_TEXT "2.0"
#define VELLORA_PRODUCT_NAME "Vellora 2"
#define VELLORA_DESCRIPTION "Vellora 2 - My Sticker Book"
#define VELLORA_COPYRIGHT "Copyright (c) 2026 the Vellora 2 developers"
