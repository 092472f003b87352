/*
 * Implements bitmaps, canvas drawing, pictures and font conversion on top of Qt. A bitmap's paint
 * device points at the bitmap's image; its canvas draws through that device, whose OnModified
 * marks the masked copy stale and reports the change. Bitmap methods that alter pixels directly
 * must do both steps themselves. A picture owns one graphic and passes its change reports on.
 * Drawing and measuring text share ToQFont and DecodeText, so widths agree with what is drawn.
 */
#include "vcl/graphics/Bitmap.h"
#include "vcl/codecs/BmpDecoder.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Metafile.h"
#include "vcl/graphics/Picture.h"
#include "vcl/qt/QtBridge.h"

#include "platform/CodePages.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>

// ---- TGraphic

void TGraphic::SetTransparent(bool v) {
    // Setting the same value again reports nothing, which spares listeners a needless repaint.
    if (v == FTransparent) return;
    FTransparent = v;
    Changed();
}

void TGraphic::Changed() {
    if (OnChange) OnChange();
}

// ---- TBitmap

namespace {
constexpr int MaxBitmapSide = 32768;
// At four bytes a pixel this is 256 MiB. Sides of 8192 by 8192 just reach it, so two sides within
// MaxBitmapSide can still be refused.
constexpr qint64 MaxBitmapPixels = 64ll * 1024 * 1024;

// The fill is needed because a new QImage has undefined contents. The 32-bit format is what lets
// the pixel code treat rows as QRgb arrays.
QImage WhiteImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}
} // namespace

TBitmap::TBitmap() : FData(std::make_unique<TBitmapData>()), FDevice(std::make_unique<TPaintDevice>()) {
    // The device keeps the address of the Image member, not of one picture, so assigning a new
    // QImage to it is fine. Replacing the FData object would leave this pointer dangling.
    FDevice->Image = &FData->Image;
    // Canvas drawing changes the pixels, so the cut-out copy for transparent drawing is stale.
    FDevice->OnModified = [this] {
        FData->MaskedValid = false;
        Changed();
    };
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
    return FData->Width;
}
int TBitmap::Height() const {
    return FData->Height;
}

void TBitmap::SetWidth(int width) {
    SetSize(width, FData->Height);
}
void TBitmap::SetHeight(int height) {
    SetSize(FData->Width, height);
}

void TBitmap::SetSize(int width, int height) {
    width = std::clamp(width, 0, MaxBitmapSide);
    height = std::clamp(height, 0, MaxBitmapSide);
    // Checked before any member is touched, so after the exception the old size and pixels still
    // stand.
    if (qint64(width) * height > MaxBitmapPixels) throw Exception("Bitmap too large");
    if (width == FData->Width && height == FData->Height) return;
    QImage& img = FData->Image;
    // The size is stored apart from the image, which is null when either side is 0. Thus
    // SetWidth(10) on an empty bitmap followed by SetHeight(5) gives 10 by 5.
    FData->Width = width;
    FData->Height = height;
    if (width == 0 || height == 0) {
        FData->Image = QImage();
    } else {
        // img still refers to the old image here, so its pixels can be copied over. Parts beyond
        // the new size are cut off and added areas stay white.
        QImage next = WhiteImage(width, height);
        if (!img.isNull()) {
            QPainter p(&next);
            // Source mode replaces the white pixels outright instead of blending the old picture
            // with them.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, img);
        }
        FData->Image = next;
    }
    FData->MaskedValid = false;
    Changed();
}

TCanvas* TBitmap::Canvas() {
    // Made on first use and owned by the bitmap; the pointer must not outlive it.
    if (!FCanvas) FCanvas = std::make_unique<TCanvas>(FDevice.get());
    return FCanvas.get();
}

void TBitmap::LoadFromFile(const std::string& fileName) {
    std::string bytes;
    if (!Platform::ReadFileBytes(fileName, bytes, 256u * 1024 * 1024)) throw Exception("Cannot open " + fileName);
    LoadFromBytes(bytes);
}

void TBitmap::LoadFromBytes(const std::string& bytes) {
    // Our own reader: Qt's accepts cut-off and out-of-range data silently and widens 16-bit colours
    // differently.
    SetBitmapImage(*this, BmpDecoder::DecodeFile(bytes));
}

// The image must have 32-bit pixels, since Pixel, SetPixel and the thin-line code read its rows as
// QRgb. The size is taken from the image, so a null one makes the bitmap 0 by 0. The caller
// decodes first, so an exception there leaves the old picture.
void SetBitmapImage(TBitmap& bitmap, const QImage& image) {
    TBitmapData& d = bitmap.Data();
    d.Image = image;
    d.Width = image.width();
    d.Height = image.height();
    d.MaskedValid = false;
    bitmap.Modified();
}

void TBitmap::LoadFromResourceID(int id) {
    QFile f(QStringLiteral(":/velmora/bitmaps/%1.bmp").arg(id));
    if (!f.open(QIODevice::ReadOnly)) throw Exception("Resource " + std::to_string(id) + " not found");
    const QByteArray data = f.readAll();
    // The length is passed explicitly because bitmap data contains zero bytes, at which a plain C
    // string would end.
    LoadFromBytes(std::string(data.constData(), size_t(data.size())));
}

void TBitmap::Assign(const TBitmap& other) {
    // When the flag differs this already reports a change, with the old pixels still in place; a
    // second report follows at the end.
    SetTransparent(other.Transparent());
    FData->Width = other.FData->Width;
    FData->Height = other.FData->Height;
    // copy() gives this bitmap pixel memory of its own instead of sharing the other's.
    FData->Image = other.FData->Image.copy();
    FData->MaskedValid = false;
    Changed();
}

TColor TBitmap::Pixel(int x, int y) const {
    const QImage& img = FData->Image;
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return clBlack;
    // constScanLine leaves shared pixel data shared, where scanLine would first make a private
    // copy.
    return FromQRgb(reinterpret_cast<const QRgb*>(img.constScanLine(y))[x]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    QImage& img = FData->Image;
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
    // scanLine detaches the image first, so another QImage sharing these pixels keeps its own.
    reinterpret_cast<QRgb*>(img.scanLine(y))[x] = ToQRgb(color);
    FData->MaskedValid = false;
    Changed();
}

TColor TBitmap::TransparentColor() const {
    // With height 0 the row is -1, for which Pixel gives black.
    return Pixel(0, Height() - 1);
}

void TBitmap::DrawTo(TPaintDevice& device, const TRect& dest) const {
    if (Empty() || dest.IsEmpty()) return;
    const QImage* src = &FData->Image;
    if (Transparent()) {
        // The cut-out copy is built once and reused until the pixels change, so repeated drawing
        // pays for the scan only once.
        if (!FData->MaskedValid) {
            const QRgb key = ToQRgb(TransparentColor()) & 0xFFFFFF;
            // The copy needs a format with alpha. The conversion makes each pixel opaque, and
            // those whose low 24 bits equal the key then become 0, fully transparent.
            QImage m = FData->Image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < m.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(m.scanLine(y));
                for (int x = 0; x < m.width(); ++x)
                    if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
            }
            FData->Masked = m;
            FData->MaskedValid = true;
        }
        src = &FData->Masked;
    }
    // Tells self-drawing by the image's address, which the bitmap's own device holds.
    if (device.Image == &FData->Image) return; // drawing a bitmap onto itself changes nothing
    device.Paint([&](QPainter& p) { p.drawImage(ToQRect(dest), *src); });
}

// ---- TCanvas

TCanvas::TCanvas(TPaintDevice* device) : FDevice(device) {}
TCanvas::~TCanvas() = default;

void TCanvas::MoveTo(int x, int y) {
    FPenPos = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    const TPoint from = FPenPos;
    // Updated ahead of the drawing, so the next line starts here even if this one returns early.
    FPenPos = {x, y};
    // Pens of width 0 and 1 both take this path; wider ones go to the painter's own line below.
    if ((FDevice->Image || FDevice->Painter) && Pen.Width <= 1) {
        // Exact single-pixel line, end point excluded; on a window too, where a painter's own
        // line would include the end point.
        QImage* img = FDevice->Painter ? nullptr : FDevice->Image;
        // img is also null when a painter is set, so this return concerns only a bitmap without
        // pixels.
        if (img && img->isNull()) return;
        const QRgb color = ToQRgb(Pen.Color);
        int x0 = from.X, y0 = from.Y;
        const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
        const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
        // Bresenham's method with dy kept negative. From 0,0 to 1,3 err starts at 1 - 3 = -2, and
        // the pixels are 0,0, then 0,1, then 1,2; the loop stops on reaching 1,3.
        int err = dx + dy;
        while (x0 != x || y0 != y) {
            if (!img)
                FDevice->Painter->fillRect(x0, y0, 1, 1, QColor::fromRgb(color));
            else if (x0 >= 0 && y0 >= 0 && x0 < img->width() && y0 < img->height())
                reinterpret_cast<QRgb*>(img->scanLine(y0))[x0] = color;
            // Taken once per step, so the second test is not affected by the first one's change to
            // err. Both can hold, which gives a diagonal step.
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
        // Called once after the last pixel, because the loop writes to the image without
        // reporting.
        if (FDevice->OnModified) FDevice->OnModified();
        return;
    }
    FDevice->Paint([&](QPainter& p) {
        p.setPen(QPen(ToQColor(Pen.Color), std::max(1, Pen.Width)));
        p.drawLine(from.X, from.Y, x, y);
    });
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    // Lets the caller give the corners in either order; the strips below rely on x1 and y1 being
    // the smaller.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    FDevice->Paint([&](QPainter& p) {
        // QRect takes a width and height, so column x2 and row y2 stay outside. The outline is
        // drawn afterwards, over the edges of this fill.
        if (Brush.Style == bsSolid) p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(Brush.Color));
        if (Pen.Width > 0 && x2 > x1 && y2 > y1) {
            const QColor c = ToQColor(Pen.Color);
            const int w = std::max(1, Pen.Width);
            // Four strips form the outline, limited so that a thick pen stays inside. For 20 by 3
            // with a pen of 5, the top and bottom strips are both 3 high and start at y1, while
            // the side strips are 5 wide, the right one at x1 + 15.
            p.fillRect(QRect(x1, y1, x2 - x1, std::min(w, y2 - y1)), c);
            p.fillRect(QRect(x1, std::max(y1, y2 - w), x2 - x1, std::min(w, y2 - y1)), c);
            p.fillRect(QRect(x1, y1, std::min(w, x2 - x1), y2 - y1), c);
            p.fillRect(QRect(std::max(x1, x2 - w), y1, std::min(w, x2 - x1), y2 - y1), c);
        }
    });
}

void TCanvas::FillRect(const TRect& r) {
    // A clear brush leaves the area as it is.
    if (Brush.Style != bsSolid) return;
    FDevice->Paint([&](QPainter& p) { p.fillRect(ToQRect(r), ToQColor(Brush.Color)); });
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    // The target has the graphic's own size, so nothing is scaled; the graphic draws itself on the
    // device.
    graphic.DrawTo(*FDevice, {x, y, x + graphic.Width(), y + graphic.Height()});
}

void TCanvas::StretchDraw(const TRect& r, const TGraphic& graphic) {
    graphic.DrawTo(*FDevice, r);
}

TColor TCanvas::Pixels(int x, int y) const {
    const QImage* img = FDevice->Image;
    // A null image has width and height 0, so each coordinate fails the test and reads as black.
    if (!img || x < 0 || y < 0 || x >= img->width() || y >= img->height()) return clBlack;
    return FromQRgb(reinterpret_cast<const QRgb*>(img->constScanLine(y))[x]);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    QImage* img = FDevice->Image;
    if (!img || x < 0 || y < 0 || x >= img->width() || y >= img->height()) return;
    reinterpret_cast<QRgb*>(img->scanLine(y))[x] = ToQRgb(color);
    // The write bypasses Paint, so the owner has to be told here.
    if (FDevice->OnModified) FDevice->OnModified();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    FDevice->Paint([&](QPainter& p) {
        const QFont f = ToQFont(Font);
        const QFontMetrics fm(f);
        const QString s = DecodeText(text, Font.Charset(), TextEncoding);
        // Painted before the text and only for a solid brush; a clear one lets the old background
        // show between the letters.
        if (Brush.Style == bsSolid)
            p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), ToQColor(Brush.Color));
        p.setFont(f);
        p.setPen(ToQColor(Font.Color()));
        // drawText expects the baseline, while y is the top of the text. With y = 20 and an ascent
        // of 10 the baseline is at 30.
        p.drawText(x, y + fm.ascent(), s);
    });
}

int TCanvas::TextWidth(const std::string& text) {
    // Uses the same font and decoding as TextOut, so the result equals the width of its background
    // box.
    return QFontMetrics(ToQFont(Font)).horizontalAdvance(DecodeText(text, Font.Charset(), TextEncoding));
}

int TCanvas::TextHeight(const std::string&) {
    return QFontMetrics(ToQFont(Font)).height();
}

// ---- TPicture

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    // Takes ownership and destroys the previous graphic, so pointers obtained earlier from
    // Bitmap() become invalid. A null graphic is accepted and leaves the picture empty.
    FGraphic = std::move(graphic);
    // Replaces any handler the graphic already had. It captures this, so the picture must stay at
    // its address while it owns the graphic.
    if (FGraphic) FGraphic->OnChange = [this] { Changed(); };
    Changed();
}

TBitmap* TPicture::Bitmap() {
    if (auto* b = dynamic_cast<TBitmap*>(FGraphic.get())) return b;
    // Asking for a bitmap while an icon or metafile is held discards that graphic, puts an empty
    // bitmap in its place and reports a change.
    SetGraphic(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromFile(const std::string& fileName) {
    const std::string ext = Platform::ExtractFileExt(fileName);
    std::unique_ptr<TGraphic> g;
    if (AnsiCompareText(ext, ".bmp") == 0)
        g = std::make_unique<TBitmap>();
    else if (AnsiCompareText(ext, ".ico") == 0)
        g = std::make_unique<TIcon>();
    else if (AnsiCompareText(ext, ".wmf") == 0 || AnsiCompareText(ext, ".emf") == 0)
        g = std::make_unique<TMetafile>();
    else
        throw Exception("Unknown picture file extension (" + ext + ")");
    // Loaded before it is handed over, so a failure keeps the old graphic, and changes reported
    // during loading do not reach the picture's listeners.
    g->LoadFromFile(fileName);
    SetGraphic(std::move(g));
}

void TPicture::Changed() {
    if (OnChange) OnChange();
}

// ---- Fonts and text

void RegisterEmbeddedFonts() {
    static bool done = false;
    if (done) return;
    // Set before loading, so later calls return at once and a face that failed to load is not
    // tried again.
    done = true;
    for (const char* face : {"Regular", "Bold", "Italic", "BoldItalic"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/velmora/fonts/LiberationSans-%1.ttf").arg(face));
}

QFont ToQFont(const TFont& font) {
    // The embedded family has to be registered before a font asks for it by name.
    RegisterEmbeddedFonts();
    QString family = QString::fromStdString(font.Name());
    // An empty name and these common Windows names map to the embedded family, in upper or lower
    // case; other names go to Qt unchanged.
    if (family.isEmpty() || family.compare("MS Sans Serif", Qt::CaseInsensitive) == 0 ||
        family.compare("Default", Qt::CaseInsensitive) == 0 || family.compare("Arial", Qt::CaseInsensitive) == 0 ||
        family.compare("Tahoma", Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Sans");
    QFont f(family);
    // Negative heights are character heights; positive ones cell heights, a little taller.
    int px = font.Height() < 0 ? -font.Height() : font.Height() > 0 ? std::max(1, font.Height() * 7 / 8) : 11;
    // Qt needs a pixel size above 0. Height -11 gives 11, 16 gives 14, 0 gives the default 11, and
    // 1 gives 1 because 7 / 8 rounds down to 0.
    f.setPixelSize(std::max(1, px));
    // Style is a set of bits: a value of 3 is bold and italic together.
    f.setBold(font.Style() & fsBold);
    f.setItalic(font.Style() & fsItalic);
    f.setUnderline(font.Style() & fsUnderline);
    f.setStrikeOut(font.Style() & fsStrikeOut);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QString DecodeText(const std::string& text, int charset, TTextEncoding encoding) {
    if (encoding == TTextEncoding::Utf8) return QString::fromUtf8(text.data(), qsizetype(text.size()));
    // The character set matters only for 8-bit text, and only the Russian one selects the Cyrillic
    // page; the rest use the ANSI page.
    const int codePage = charset == RUSSIAN_CHARSET ? Platform::CodePageCyrillic : Platform::AnsiCodePage();
    return QString::fromStdString(Platform::AnsiToUtf8(text, codePage));
}
