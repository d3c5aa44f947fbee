/*
 * Carries the conversions over to std::wstring; only WidePath applies the long-path form.
 */
#include "base/WidePath.h"

// The iterator copies below go unit by unit, so both types must have the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::wstring WidePath(const std::string& path) {
  const std::u16string wide = LongPathForm(Utf16FromUtf8(path));
  return std::wstring(wide.begin(), wide.end());
}

std::wstring WideFromUtf8(const std::string& text) {
  const std::u16string wide = Utf16FromUtf8(text);
  return std::wstring(wide.begin(), wide.end());
}

std::string Utf8FromWide(const std::wstring& text) {
  return Utf8FromUtf16(std::u16string(text.begin(), text.end()));
}
