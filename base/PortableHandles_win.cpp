/*
 * Releases the portable owners' handles through kernel32 and gdi32, reducing kernel32's BOOL to
 * bool.
 */
#include "base/PortableHandles.h"

bool ReleaseKernelHandle(HANDLE handle) { return CloseHandle(handle) != 0; }

bool ReleaseMappedView(const void* view, size_t) { return UnmapViewOfFile(view) != 0; }

void ReleaseGdiObject(void* object) { DeleteObject(static_cast<HGDIOBJ>(object)); }
