// The encoder and COM come from libraries loaded at the first picture, so that starting the
// album does not wait for them.
#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include "base/SystemFunction.h"
#include "imaging/PngEncoder.h"

namespace {

const CLSID kWicFactory = {
    0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
const IID kWicFactoryInterface = {
    0xec5ec8a9, 0xc395, 0x4314, {0x9c, 0x77, 0x54, 0xd7, 0xa9, 0x35, 0xff, 0x70}};
const GUID kPngContainer = {
    0x1b7cfaf4, 0x713f, 0x473c, {0xbb, 0xcd, 0x61, 0x37, 0x42, 0x5f, 0xae, 0xaf}};
const GUID kBgr24 = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0c}};

using CoInitializeExFn = HRESULT(WINAPI*)(void*, DWORD);
using CoUninitializeFn = void(WINAPI*)();
using CoCreateInstanceFn = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
using CreateStreamFn = HRESULT(WINAPI*)(HGLOBAL, BOOL, IStream**);

struct COle {
  CoInitializeExFn initialize = nullptr;
  CoUninitializeFn uninitialize = nullptr;
  CoCreateInstanceFn create = nullptr;
  CreateStreamFn createStream = nullptr;
  // One missing function fails the whole set, because an encoding needs all four.
  bool Load() {
    initialize = SystemFunction<CoInitializeExFn>("ole32.dll", "CoInitializeEx");
    uninitialize = SystemFunction<CoUninitializeFn>("ole32.dll", "CoUninitialize");
    create = SystemFunction<CoCreateInstanceFn>("ole32.dll", "CoCreateInstance");
    createStream = SystemFunction<CreateStreamFn>("ole32.dll", "CreateStreamOnHGlobal");
    return initialize && uninitialize && create && createStream;
  }
};

// Releases a COM pointer when it goes.
template <typename T>
struct CComRef {
  // Stays null when the call that should fill it fails, so the destructor releases only what was
  // obtained.
  T* p = nullptr;
  ~CComRef() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
};

// Writes the PNG into a memory stream through factory, encoder and frame, then reads the stream
// back. Any failure returns at once: the references release themselves, and png is not touched
// before the final swap.
bool Encode(COle& ole, CImage24& image, std::string& png) {
  CComRef<IWICImagingFactory> factory;
  if (FAILED(ole.create(kWicFactory, nullptr, CLSCTX_INPROC_SERVER, kWicFactoryInterface,
                        reinterpret_cast<void**>(&factory.p))))
    return false;
  CComRef<IStream> stream;
  // With a null handle the stream allocates its own memory, and TRUE frees that memory when the
  // stream is released.
  if (FAILED(ole.createStream(nullptr, TRUE, &stream.p))) return false;
  CComRef<IWICBitmapEncoder> encoder;
  if (FAILED(factory->CreateEncoder(kPngContainer, nullptr, &encoder.p))) return false;
  if (FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache))) return false;
  CComRef<IWICBitmapFrameEncode> frame;
  CComRef<IPropertyBag2> options;
  if (FAILED(encoder->CreateNewFrame(&frame.p, &options.p))) return false;
  if (FAILED(frame->Initialize(options.p))) return false;
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  if (FAILED(frame->SetSize(width, height))) return false;
  WICPixelFormatGUID format = kBgr24;
  // SetPixelFormat writes back the format the encoder settled on, which may differ from the one
  // requested. The rows passed below hold three bytes a pixel, so any other format is refused.
  if (FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, kBgr24)) return false;
  // The image is stored bottom-up, the encoder takes the top row first.
  const UINT stride = CImage24::Stride(width);
  // With a height of 3, y = 0 sends stored row 2 and y = 2 sends stored row 0.
  for (int y = 0; y < height; ++y) {
    BYTE* row = image.GetBits() + static_cast<size_t>(height - 1 - y) * stride;
    if (FAILED(frame->WritePixels(1, stride, stride, row))) return false;
  }
  // The frame has to be committed before its encoder, and the stream holds a complete PNG only
  // after both.
  if (FAILED(frame->Commit()) || FAILED(encoder->Commit())) return false;

  STATSTG stat = {};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return false;
  LARGE_INTEGER start = {};
  // Writing has moved the stream's position, so it goes back to the start before the read.
  if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return false;
  std::string bytes(static_cast<size_t>(stat.cbSize.QuadPart), '\0');
  ULONG read = 0;
  // A read shorter than the stream's size counts as a failure, so a truncated PNG is not handed
  // on.
  if (bytes.empty() || FAILED(stream->Read(&bytes[0], static_cast<ULONG>(bytes.size()), &read)) ||
      read != bytes.size())
    return false;
  png.swap(bytes);
  return true;
}

}  // namespace

bool EncodePng(CImage24& image, std::string& png) {
  png.clear();
  if (!image.GetBits() || image.GetWidth() <= 0 || image.GetHeight() <= 0) return false;
  static COle ole;
  // Load runs at the first call only; a failed load is remembered and each later call returns
  // false.
  static const bool loaded = ole.Load();
  if (!loaded) return false;
  // A failure here does not stop the encoding: a thread already initialised in another mode gets
  // an error, yet COM works on it.
  const HRESULT com = ole.initialize(nullptr, COINIT_APARTMENTTHREADED);
  // Encode's references are gone when it returns, so no COM object outlives the uninitialize
  // below.
  const bool ok = Encode(ole, image, png);
  // Only a call that initialised (or found it initialised alike) is balanced.
  if (SUCCEEDED(com)) ole.uninitialize();
  if (!ok) png.clear();
  return ok;
}
