#include "base/WidePath.h"

#include <vector>

namespace {

const char16_t kReplacement = 0xFFFD;

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool StartsWith(const std::u16string& text, const char16_t* prefix) {
  return text.compare(0, std::char_traits<char16_t>::length(prefix), prefix) == 0;
}

// Joins the parts after the root with backslashes, dropping empty and "." parts and letting
// ".." take away the part before it (never the root).
std::u16string Normalised(const std::u16string& root, const std::u16string& rest) {
  std::vector<std::u16string> parts;
  std::u16string part;
  auto flush = [&]() {
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (char16_t c : rest) {
    if (IsSeparator(c)) {
      flush();
    } else {
      part += c;
    }
  }
  // The last part has no separator behind it, so the loop leaves it pending; after a trailing
  // separator it is empty and adds nothing.
  flush();
  std::u16string out = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += u'\\';
    out += parts[i];
  }
  return out;
}

}  // namespace

std::u16string Utf16FromUtf8(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, code = lead & 0x07, least = 0x10000;
    } else {
      // Bytes 80 to BF continue a sequence that never began, C0 and C1 could only start overlong
      // forms, and F5 upwards would pass U+10FFFF.
      out += kReplacement;
      ++i;
      continue;
    }
    int got = 0;
    while (got < extra && i + 1 + got < n &&
           (static_cast<unsigned char>(text[i + 1 + got]) & 0xC0) == 0x80) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + 1 + got]) & 0x3F);
      ++got;
    }
    // An overlong form such as E0 80 80 decodes to 0, below its least of 0x800. Only the bytes
    // used are skipped: in E2 82 41 the first two become one U+FFFD and 41 is read afresh as "A".
    if (got < extra || code < least || code > 0x10FFFF) {
      out += kReplacement;
      i += 1 + got;
      continue;
    }
    i += 1 + extra;
    if (code >= 0x10000) {
      // U+1F600 leaves 0xF600 here: the upper bits, 0x3D, give D83D and the lower ten, 0x200, give
      // DE00.
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);  // a lone surrogate too, as Utf8FromUtf16 wrote it
    }
  }
  return out;
}

std::string Utf8FromUtf16(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    char32_t code = text[i];
    // Only a high unit directly followed by a low one is joined; an unpaired D800 falls to the
    // three-byte branch and becomes ED A0 80.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

std::u16string LongPathForm(const std::u16string& path) {
  if (path.size() < kLongPathFrom) return path;
  // Without this test the UNC branch below would take the "?" or "." for a server name.
  if (StartsWith(path, u"\\\\?\\") || StartsWith(path, u"\\\\.\\")) return path;
  // "C:name" has no separator after the colon and depends on the drive's current directory, so it
  // passes unchanged.
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == u':' && IsSeparator(path[2])) {
    std::u16string root = u"\\\\?\\";
    root += path.substr(0, 2);
    root += u'\\';
    // A long path shaped like C:/a//b/../c comes out as \\?\C:\a\c.
    return Normalised(root, path.substr(3));
  }
  if (path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2])) {
    // \\server\share\rest: the server and the share stay as they are, the rest is tidied.
    size_t server = 2;
    while (server < path.size() && !IsSeparator(path[server])) ++server;
    size_t share = server + 1;
    while (share < path.size() && !IsSeparator(path[share])) ++share;
    // With no separator after the server name, share starts one past the end: there is no share to
    // build a root from.
    if (share > path.size()) return path;
    std::u16string root = u"\\\\?\\UNC\\";
    root += path.substr(2, server - 2);
    root += u'\\';
    root += path.substr(server + 1, share - server - 1);
    root += u'\\';
    return Normalised(root, share < path.size() ? path.substr(share) : std::u16string());
  }
  return path;
}

std::u16string PlainPathForm(const std::u16string& path) {
  if (StartsWith(path, u"\\\\?\\UNC\\")) return u"\\\\" + path.substr(8);
  if (StartsWith(path, u"\\\\?\\") && path.size() >= 6 && IsDriveLetter(path[4]) && path[5] == u':')
    return path.substr(4);
  return path;
}

std::string FolderOfFile(const std::string& path) {
  // Searching bytes is enough in UTF-8, where every byte of a multi-byte character is 0x80 or
  // above and cannot match a separator.
  const size_t last = path.find_last_of("\\/");
  if (last == std::string::npos) return std::string();
  // "C:\name" and "\\?\C:\name" keep the root's separator; so does "/name".
  const bool driveRoot = last >= 2 && path[last - 1] == ':' &&
                         (last == 2 || (last == 6 && path.compare(0, 4, "\\\\?\\") == 0));
  if (driveRoot || last == 0) return path.substr(0, last + 1);
  return path.substr(0, last);
}
