#include "vcl/qt/QtBackend.h"
#include "vcl/qt/QtSystem.h"

#include "vcl/core/Pixels.h"
#include "vcl/graphics/FontCache.h"
#include "vcl/graphics/FontMetrics.h"
#include "vcl/graphics/TextLayout.h"
#include "vcl/qt/QtBridge.h"
#include "vcl/qt/QtHost.h"
#include "vcl/qt/QtPixelPainter.h"
#include "vcl/qt/QtTextLayout.h"

#include <QApplication>
#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>

// The fonts' resource is compiled into the framework's static library, where nothing refers to it:
// named here, the linker keeps it in every program.
static void LoadFontResource() {
#ifdef VELMORA_EMBEDDED_FONTS
    Q_INIT_RESOURCE(velmora_fonts);
#endif
}

namespace {

// The length is passed along because a string view need not end in a zero byte.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void RegisterEmbeddedFonts() {
    static bool done = false;
    if (done) return;
    done = true;
    LoadFontResource();
    for (const char* face : {"Regular", "Bold", "Italic", "BoldItalic"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/velmora/fonts/LiberationSans-%1.ttf").arg(face));
}

} // namespace

namespace {

// Built on first use; both accessors below return this same object.
TQtBackend& TheBackend() {
    static TQtBackend backend;
    return backend;
}

} // namespace

TWindowSystem& QtWindowSystem() {
    return TheBackend();
}

TGraphicsBackend& QtGraphicsBackend() {
    return TheBackend();
}

namespace {

QFont MakeQFont(const TFont& font) {
    RegisterEmbeddedFonts();
    QString family = QString::fromStdString(font.Name());
    if (family.isEmpty() || family.compare("MS Sans Serif", Qt::CaseInsensitive) == 0 ||
        family.compare("Default", Qt::CaseInsensitive) == 0 || family.compare("Arial", Qt::CaseInsensitive) == 0 ||
        family.compare("Tahoma", Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Sans");
    QFont f(family);
    f.setPixelSize(font.CharacterHeight());
    f.setBold(font.Style() & fsBold);
    f.setItalic(font.Style() & fsItalic);
    f.setUnderline(font.Style() & fsUnderline);
    f.setStrikeOut(font.Style() & fsStrikeOut);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace

QFont ToQFont(const TFont& font) {
    // One QFont a font keeps the font engines Qt finds for it.
    static TFontCache<QFont> cache;
    return cache.Get(font, [&] { return MakeQFont(font); });
}

namespace {

// Whether every platform Qt is told to try (QT_QPA_PLATFORM, a list; none means the default, X11)
// is one of `kinds`.
bool EveryPlatformTriedIs(std::initializer_list<const char*> kinds) {
    QStringList tried = qEnvironmentVariable("QT_QPA_PLATFORM").split(';', Qt::SkipEmptyParts);
    if (tried.isEmpty()) tried.append("xcb");
    return std::all_of(tried.begin(), tried.end(), [&](const QString& platform) {
        return std::any_of(kinds.begin(), kinds.end(), [&](const char* kind) { return platform.startsWith(kind); });
    });
}

// The default (X11), xcb and wayland need a display server; offscreen, vnc, eglfs and the like do not.
bool NeedsDisplayServer() {
    return EveryPlatformTriedIs({"xcb", "wayland"});
}

// A render or a site export.
bool DrawsOffScreen() {
    return EveryPlatformTriedIs({"offscreen", "minimal"});
}

// Off screen, Qt tells of each window feature the platform lacks (masks, raise()) and of the
// runtime folder it made where XDG_RUNTIME_DIR is unset: nothing a render can act on.
bool IsOffScreenNote(const QString& message) {
    return message.startsWith(QLatin1String("This plugin does not support")) ||
           message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

// While Qt opens the display, its platform messages become one line of ours: the first says
// why ("could not connect to display :9"), and the fatal one that follows ends the program
// with it instead of an abort.
QtMessageHandler PreviousHandler = nullptr;
// Lives for the whole process.
QApplication* TheApplication = nullptr;
std::string ProgramName;
std::string PlatformProblem;
bool OffScreen = false;
bool Starting = false;

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (OffScreen && type == QtWarningMsg && IsOffScreenNote(message)) return;
    const bool platformMessage = context.category && std::strncmp(context.category, "qt.qpa", 6) == 0;
    if (Starting && platformMessage && type != QtDebugMsg && PlatformProblem.empty())
        PlatformProblem = message.toStdString();
    if (Starting && type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", ProgramName.c_str(),
                     PlatformProblem.empty() ? "the window system did not start" : PlatformProblem.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (Starting && platformMessage) return;
    if (PreviousHandler)
        PreviousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

std::string TQtBackend::Initialize(int& argc, char** argv) {
    if (!QCoreApplication::instance()) {
        if (NeedsDisplayServer() && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return "no display (is DISPLAY or WAYLAND_DISPLAY set?)";
        const std::string path = argc > 0 && argv[0] ? argv[0] : "velmora";
        ProgramName = path.substr(path.find_last_of('/') + 1);
        OffScreen = DrawsOffScreen();
        Starting = true;
        PreviousHandler = qInstallMessageHandler(OnMessage);
        TheApplication = new QApplication(argc, argv);
        Starting = false;
        if (!OffScreen) qInstallMessageHandler(PreviousHandler);
    }
    InstallWindowAccessibility();
    if (!FWakeTimer) {
        FWakeTimer = std::make_unique<QTimer>();
        FWakeTimer->setSingleShot(true);
        QObject::connect(FWakeTimer.get(), &QTimer::timeout, [this] {
            if (const std::function<void()> wake = FWake) wake();
        });
    }
    return {};
}

std::string TQtBackend::ExecutablePath() const {
    return QCoreApplication::applicationFilePath().toStdString();
}

// A plain QCoreApplication does not count, as it cannot show windows.
bool TQtBackend::HasWindowSystem() const {
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

std::unique_ptr<TFormHost> TQtBackend::CreateHost(TForm& form) {
    return std::make_unique<TQtHost>(form);
}

// Handles what is pending and returns without waiting.
void TQtBackend::ProcessEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TQtBackend::WaitForEvents() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Only one wake is pending at a time: a new call replaces the earlier function and time.
void TQtBackend::ScheduleWake(std::int64_t ms, std::function<void()> wake) {
    if (!FWakeTimer) return;
    FWake = std::move(wake);
    // A negative time or an empty function cancels the wake. QTimer takes an int, so longer waits
    // are cut to 1 << 30 milliseconds, about 12 days, and fire then.
    if (ms < 0 || !FWake)
        FWakeTimer->stop();
    else
        FWakeTimer->start(int(std::min<std::int64_t>(ms, 1 << 30)));
}

void TQtBackend::ShowError(const std::string& title, const std::string& message) {
    const QString platform = QGuiApplication::platformName();
    // Nobody could close a message box on these platforms, and the call would block until someone
    // did.
    if (platform == "offscreen" || platform == "minimal") return;
    QMessageBox::critical(nullptr, QString::fromStdString(title), QString::fromStdString(message));
}

std::unique_ptr<TPainter> TQtBackend::PaintOn(TPixels& pixels) {
    return std::make_unique<TQtPixelPainter>(pixels);
}

std::unique_ptr<TPainter> TQtBackend::PaintScaledOn(TPixels& pixels, TScale scale) {
    return std::make_unique<TQtPixelPainter>(pixels, scale);
}

TFontMetrics TQtBackend::FontMetrics(const TFont& font) {
    // Asked for by every label laid out.
    static TFontCache<TFontMetrics> cache;
    return cache.Get(font, [&] {
        const QFontMetrics fm(ToQFont(font));
        return TFontMetrics{fm.ascent(), fm.height(), fm.underlinePos(), fm.strikeOutPos(), fm.lineWidth()};
    });
}

int TQtBackend::TextWidth(const TFont& font, std::string_view text) {
    // This is the distance to where the next text would start, not the width of the ink, so
    // trailing spaces count.
    return QFontMetrics(ToQFont(font)).horizontalAdvance(FromUtf8(text));
}

std::unique_ptr<TTextLayout> TQtBackend::LayoutText(const TFont& font, std::string_view text) {
    // Lines laid out before, by font and text: a page shown again, a language switched back, the
    // description box and the gauge repainted lay nothing out again. The glyph runs are shared,
    // so a copy is cheap; a cache grown full is emptied.
    static constexpr std::size_t Capacity = 4096;
    // Never destroyed: its glyph runs hold Qt's font engines, which last as long as the process.
    static auto& cache = *new std::unordered_map<std::string, TQtTextLayout>;
    std::string key = font.Name();
    for (const int part : {font.Height(), int(font.Style()), font.Charset()})
        key.append(1, '\0').append(std::to_string(part));
    key.append(1, '\0').append(text);
    auto found = cache.find(key);
    if (found == cache.end()) {
        if (cache.size() >= Capacity) cache.clear();
        found = cache.emplace(std::move(key), TQtTextLayout(ToQFont(font), FromUtf8(text))).first;
    }
    return std::make_unique<TQtTextLayout>(found->second);
}

bool TQtBackend::EncodePng(const TPixels& pixels, std::string& bytes) {
    QByteArray data;
    QBuffer buffer(&data);
    // The image is a view of the caller's pixels, used only within this call. On failure bytes
    // keeps its old content.
    if (!buffer.open(QIODevice::WriteOnly) || !ImageOf(pixels).save(&buffer, "PNG")) return false;
    bytes.assign(data.constData(), size_t(data.size()));
    return true;
}

bool TQtBackend::DecodeImage(std::string_view bytes, TPixels& pixels) {
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "PNG") || image.isNull())
        return false;
    // Brings whatever format was loaded to four bytes a pixel with alpha, the layout the copy
    // below relies on. The caller's pixels are replaced only after loading has succeeded.
    image = image.convertToFormat(QImage::Format_ARGB32);
    pixels = TPixels(image.width(), image.height(), 0, true);
    // Copying row by row leaves each side to find its own row starts; a row 10 pixels wide is 40
    // bytes.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.Row(y), image.constScanLine(y), size_t(image.width()) * 4);
    return true;
}
