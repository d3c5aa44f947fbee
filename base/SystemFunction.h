// A function of a system library that is loaded only at its first use: loaded with the program,
// the library and those it brings would cost every start-up. The library stays loaded for the
// rest of the run. Windows-only.
#pragma once

#include "base/Platform.h"

// The library's function of that name, or null when the library or the function is missing.
template <typename Function>
Function SystemFunction(const char* library, const char* name) {
  const HMODULE module = LoadLibraryA(library);
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
