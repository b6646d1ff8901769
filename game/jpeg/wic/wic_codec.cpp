/*
 * Decodes and encodes pictures through the Windows Imaging Component, entirely in memory. Each
 * call opens its own COM scope with ComScope and wraps every interface in Com, so the interfaces
 * are released in reverse order of declaration. Any failed HRESULT goes through check and becomes
 * dx::EInvalidImage naming the label, the step and the code. decode reads the first frame and
 * converts it to 32-bit BGRA, the in-memory layout of 0xAARRGGBB pixels. encode writes one frame
 * as JPEG (24-bit BGR with a quality option) or PNG (32-bit BGRA) into an HGLOBAL stream and
 * copies its bytes out.
 */
#include "wic_codec.h"

// clang-format off
// windows.h goes first: the other Windows headers build on it.
#include <windows.h>
// clang-format on
#include <objbase.h>
#include <wincodec.h>

#include <cstdio>
#include <cstring>

#include "dx/errors.h"

namespace wic {

namespace {

// Releases a COM pointer when it goes out of scope.
template <typename T>
class Com {
 public:
  Com() = default;
  ~Com() {
    if (p_) p_->Release();
  }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  // Hands the slot to COM creation calls; every Com here is still empty when out() is called.
  T** out() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

// COM for this thread, for as long as the object lives (nested calls are counted by COM).
class ComScope {
 public:
  // If the thread is already initialised in the same mode, the call returns S_FALSE, which counts
  // as success and is balanced by CoUninitialize. A failure, such as a different mode, leaves the
  // count untouched, so the destructor must not uninitialise.
  ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT hr_;
};

void check(HRESULT hr, const std::string& label, const char* what) {
  if (FAILED(hr)) {
    char code[16];
    // Eight hex digits of the HRESULT read as unsigned, so E_FAIL gives "error 0x80004005".
    std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(hr));
    throw dx::EInvalidImage(label + ": " + what + " (error 0x" + code + ")");
  }
}

void makeFactory(Com<IWICImagingFactory>& factory, const std::string& label) {
  check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out())),
        label, "the Windows Imaging Component is not available");
}

}  // namespace

dx::Picture decode(const std::uint8_t* data, std::size_t size, const std::string& label,
                   int maxSide) {
  // Declared before every Com so that it is destroyed after them: the interfaces are released
  // while COM is still initialised.
  ComScope com;
  Com<IWICImagingFactory> factory;
  makeFactory(factory, label);
  // InitializeFromMemory takes a DWORD size, so sizes above 0x7FFFFFFF are refused instead of
  // being cut short by the cast.
  if (size == 0 || size > 0x7FFFFFFF) throw dx::EInvalidImage(label + ": not a picture file");
  Com<IWICStream> stream;
  check(factory->CreateStream(stream.out()), label, "cannot make a stream");
  check(stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size)), label,
        "cannot read the data");
  Com<IWICBitmapDecoder> decoder;
  check(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                         decoder.out()),
        label, "not a picture file this system can read");
  Com<IWICBitmapFrameDecode> frame;
  check(decoder->GetFrame(0, frame.out()), label, "the file holds no picture");
  UINT w = 0;
  UINT h = 0;
  check(frame->GetSize(&w, &h), label, "cannot read the picture's size");
  // With maxSide 8192, as the JPEG front end passes, the buffer size w * h * 4 given to CopyPixels
  // is at most 268435456 and fits a UINT.
  if (w == 0 || h == 0 || w > static_cast<UINT>(maxSide) || h > static_cast<UINT>(maxSide)) {
    throw dx::EInvalidImage(label + ": picture size " + std::to_string(w) + " x " +
                            std::to_string(h) + " is out of range");
  }
  Com<IWICFormatConverter> converter;
  check(factory->CreateFormatConverter(converter.out()), label, "cannot convert the picture");
  check(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                              nullptr, 0.0, WICBitmapPaletteTypeCustom),
        label, "cannot convert the picture");
  dx::Picture picture;
  picture.width = static_cast<int>(w);
  picture.height = static_cast<int>(h);
  picture.pixels.resize(static_cast<std::size_t>(w) * h);
  // 0xAARRGGBB in memory is B, G, R, A: WIC's 32bppBGRA.
  check(converter->CopyPixels(nullptr, w * 4, w * h * 4,
                              reinterpret_cast<BYTE*>(picture.pixels.data())),
        label, "the picture data is damaged");
  return picture;
}

std::vector<std::uint8_t> encode(const dx::Picture& picture, Format format, int quality) {
  const std::string label = picture.name.empty() ? std::string("picture") : picture.name;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
    throw dx::EInvalidImage(label + ": empty picture");
  }
  ComScope com;
  Com<IWICImagingFactory> factory;
  makeFactory(factory, label);
  Com<IStream> memory;
  check(CreateStreamOnHGlobal(nullptr, TRUE, memory.out()), label, "out of memory");
  Com<IWICBitmapEncoder> encoder;
  check(factory->CreateEncoder(
            format == Format::Jpeg ? GUID_ContainerFormatJpeg : GUID_ContainerFormatPng, nullptr,
            encoder.out()),
        label, "no encoder");
  check(encoder->Initialize(memory.get(), WICBitmapEncoderNoCache), label, "cannot encode");
  Com<IWICBitmapFrameEncode> frame;
  Com<IPropertyBag2> options;
  check(encoder->CreateNewFrame(frame.out(), options.out()), label, "cannot encode");
  // CreateNewFrame may return no property bag. ImageQuality is a float from 0 to 1, so quality 90
  // becomes 0.9.
  if (format == Format::Jpeg && options.get()) {
    PROPBAG2 option{};
    option.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_R4;
    value.fltVal = static_cast<float>(quality) / 100.0f;
    options->Write(1, &option, &value);
  }
  check(frame->Initialize(options.get()), label, "cannot encode");
  const UINT w = static_cast<UINT>(picture.width);
  const UINT h = static_cast<UINT>(picture.height);
  check(frame->SetSize(w, h), label, "cannot encode");
  // JPEG has no alpha: hand it 24-bit pixels; PNG keeps the alpha channel.
  WICPixelFormatGUID pixelFormat =
      format == Format::Jpeg ? GUID_WICPixelFormat24bppBGR : GUID_WICPixelFormat32bppBGRA;
  check(frame->SetPixelFormat(&pixelFormat), label, "cannot encode");
  std::vector<BYTE> rows;
  UINT stride = 0;
  if (format == Format::Jpeg) {
    // Rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to 16.
    stride = (w * 3 + 3) & ~3u;
    rows.assign(static_cast<std::size_t>(stride) * h, 0);
    for (UINT y = 0; y < h; ++y) {
      for (UINT x = 0; x < w; ++x) {
        const dx::Pixel p = picture.pixels[static_cast<std::size_t>(y) * w + x];
        BYTE* out = &rows[static_cast<std::size_t>(y) * stride + x * 3];
        // BGR order: the low byte of 0xAARRGGBB is blue, then come green and red, and alpha is
        // dropped.
        out[0] = static_cast<BYTE>(p);
        out[1] = static_cast<BYTE>(p >> 8);
        out[2] = static_cast<BYTE>(p >> 16);
      }
    }
  } else {
    stride = w * 4;
    rows.resize(static_cast<std::size_t>(stride) * h);
    // The pixels' own memory order is already B, G, R, A, so the whole picture is copied as it is.
    std::memcpy(rows.data(), picture.pixels.data(), rows.size());
  }
  check(frame->WritePixels(h, stride, static_cast<UINT>(rows.size()), rows.data()), label,
        "cannot encode");
  // The frame must be committed before the encoder, which finishes the file in the stream.
  check(frame->Commit(), label, "cannot encode");
  check(encoder->Commit(), label, "cannot encode");
  HGLOBAL global = nullptr;
  check(GetHGlobalFromStream(memory.get(), &global), label, "cannot encode");
  STATSTG stat{};
  // The length written comes from the stream's size and not from the HGLOBAL, whose block can be
  // larger.
  check(memory->Stat(&stat, STATFLAG_NONAME), label, "cannot encode");
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(global));
  // The bytes are copied while memory still holds the HGLOBAL: the stream was made to free its
  // block on release, which happens when memory goes out of scope at return.
  std::vector<std::uint8_t> out(bytes, bytes + stat.cbSize.QuadPart);
  GlobalUnlock(global);
  return out;
}

}  // namespace wic
