// The picture dialogs: modal dialogs whose whole surface is one bitmap resource, with a
// single owner-drawn button drawn from two more. There are no dialog resources: the
// template is built in memory from a static definition each time a dialog is shown, scaled
// so that one definition unit is two pixels whatever the system font. Windows-only.
#pragma once

#include "base/Platform.h"

enum { DIALOG_SMALL = 0, DIALOG_ENDING = 1, DIALOG_COUNT = 2 };

struct DialogItemDefinition {
  DWORD x, y, width, height;  // in units of two pixels
  DWORD id;
  DWORD style;
  const wchar_t* windowClass;  // null ends a list
  const wchar_t* text;
};

struct DialogDefinition {
  DWORD style;
  WORD x, y, width, height;  // in units of two pixels
  const wchar_t* menu;
  const wchar_t* windowClass;
  const wchar_t* title;
  WORD pointSize;
  const wchar_t* face;
  const DialogItemDefinition* items;  // bound by BindDialogTemplates
};

// Binds each definition to its item list; start-up calls it before the message loop.
void BindDialogTemplates();
const DialogDefinition* GetDialogDefinition(int index);

// A GMEM_ZEROINIT block holding the DLGTEMPLATE of definition `index`, or null.
HGLOBAL BuildDialogTemplate(int index);
// The same for given dialog base units (horizontal bx, vertical by).
HGLOBAL BuildDialogTemplateFor(int index, int bx, int by);

// Shows the dialog modally over the named bitmap resource; returns DialogBoxIndirectParam's
// result, or 0 when the template cannot be built (after telling the user).
INT_PTR ShowBitmapDialog(HWND owner, int index, DLGPROC procedure, const char* background);

// The small dialogs with their OK button (Escape closes them too) and the ending dialog
// with its Quit button (Escape does not).
INT_PTR CALLBACK BitmapDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EndingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
