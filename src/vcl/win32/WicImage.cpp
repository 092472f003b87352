/*
 * Turns PNG bytes into 32-bit pixels and back through the Windows Imaging Component. Each
 * direction builds a chain of COM objects from a factory made for that call, and a step that fails
 * ends it with false, the caller's output still untouched. Decoding pulls the pixels from the end
 * of the chain into a fresh picture; encoding writes to a stream in memory, commits, and copies
 * the stream's bytes out.
 */
#include "vcl/win32/WicImage.h"

#include "vcl/codecs/PictureLimits.h"
#include "vcl/core/Pixels.h"

#include <cstring>

#include "platform/windows/WinApi.h"

#include <objbase.h>
#include <wincodec.h>

namespace Wic {

namespace {

// Holds one COM interface and releases it.
template <typename T> class TRef {
public:
    TRef() = default;
    // A copy would release the same reference a second time.
    TRef(const TRef&) = delete;
    TRef& operator=(const TRef&) = delete;
    ~TRef() {
        if (FPtr) FPtr->Release();
    }
    T* operator->() const { return FPtr; }
    T* Get() const { return FPtr; }
    // For calls that create an interface and store it here. Nothing held before is released, so a
    // holder is filled only once.
    T** Out() { return &FPtr; }
    explicit operator bool() const { return FPtr != nullptr; }

private:
    T* FPtr = nullptr;
};

// The result of joining is not looked at: S_FALSE and RPC_E_CHANGED_MODE both mean that the thread
// already has an apartment.
bool Factory(TRef<IWICImagingFactory>& factory) {
    // A thread that has not joined an apartment gets one here; one that has keeps its own.
    const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)joined;
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                      reinterpret_cast<void**>(factory.Out())));
}

} // namespace

bool DecodePng(std::string_view bytes, TPixels& pixels) {
    static constexpr char Signature[] = "\x89PNG\r\n\x1A\n";
    // The size comes first, as memcmp reads eight bytes.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), Signature, 8) != 0) return false;
    TRef<IWICImagingFactory> factory;
    TRef<IWICStream> stream;
    TRef<IWICBitmapDecoder> decoder;
    TRef<IWICBitmapFrameDecode> frame;
    TRef<IWICBitmapSource> converted;
    // The chain stops at the first failure, so no later call goes through an empty holder. The
    // stream reads the caller's bytes in place; it is released before this method returns.
    if (!Factory(factory) || FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                            DWORD(bytes.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), &GUID_ContainerFormatPng, WICDecodeMetadataCacheOnDemand,
                                                decoder.Out())) ||
        FAILED(decoder->GetFrame(0, frame.Out())) ||
        FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), converted.Out())))
        return false;
    UINT width = 0, height = 0;
    // Checked before memory is taken for the pixels. The product is made in 64 bits: in 32 bits,
    // 65536 x 65536 would come out as 0.
    if (FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0 || width > PictureLimits::MaxSide ||
        height > PictureLimits::MaxSide || std::uint64_t(width) * height > std::uint64_t(PictureLimits::MaxPixels))
        return false;
    TPixels out(int(width), int(height), 0, true);
    // Rows follow each other without padding: at a width of 10, each takes 40 bytes.
    if (FAILED(converted->CopyPixels(nullptr, width * 4, UINT(out.Data.size() * 4),
                                     reinterpret_cast<BYTE*>(out.Data.data()))))
        return false;
    pixels = std::move(out);
    return true;
}

bool EncodePng(const TPixels& pixels, std::string& bytes) {
    if (pixels.Empty()) return false;
    TRef<IWICImagingFactory> factory;
    TRef<IStream> stream;
    TRef<IWICBitmapEncoder> encoder;
    TRef<IWICBitmapFrameEncode> frame;
    if (!Factory(factory) || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out())) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out())) ||
        FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.Out(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(UINT(pixels.Width), UINT(pixels.Height))))
        return false;
    WICPixelFormatGUID format = pixels.HasAlpha ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat32bppBGR;
    if (FAILED(frame->SetPixelFormat(&format))) return false;
    // Without alpha the top byte means nothing: the file gets opaque pixels.
    std::vector<std::uint32_t> data(pixels.Data.begin(), pixels.Data.end());
    // For example, 0x00FF0000 becomes 0xFFFF0000, in the copy only.
    if (!pixels.HasAlpha)
        for (std::uint32_t& p : data)
            p |= 0xFF000000u;
    // The frame is committed before the encoder; only then is the file in the stream complete.
    if (FAILED(frame->WritePixels(UINT(pixels.Height), UINT(pixels.Width) * 4, UINT(data.size() * 4),
                                  reinterpret_cast<BYTE*>(data.data()))) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return false;
    // The memory belongs to the stream, which frees it on release, so it is not freed here.
    HGLOBAL memory = nullptr;
    if (FAILED(GetHGlobalFromStream(stream.Get(), &memory))) return false;
    STATSTG stat{};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return false;
    const void* data0 = GlobalLock(memory);
    if (!data0) return false;
    // The length comes from the stream, as the memory block may be larger than what was written.
    bytes.assign(static_cast<const char*>(data0), size_t(stat.cbSize.QuadPart));
    GlobalUnlock(memory);
    return true;
}

} // namespace Wic
