#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TFont;
class TForm;
class TFormHost;
class TPainter;
class TTextLayout;
struct TFontMetrics;
struct TPixels;

// What the framework needs of a window system: its event loop, the windows that show forms,
// drawing on pixels, and text. Exactly one backend is linked into a program (the Qt one on
// Linux); it defines Backend(). Nothing else in the framework calls the window system.
class TBackend {
public:
    virtual ~TBackend() = default;

    // Starts the window system, or the headless stand-in the environment names; argc and argv
    // must outlive the program. Safe to call again. Returns why no window can be opened ("no
    // display ..."), empty when the window system runs.
    virtual std::string Initialize(int& argc, char** argv) = 0;
    // The running program's own file.
    virtual std::string ExecutablePath() const = 0;
    virtual bool HasWindowSystem() const = 0;
    // The window that shows a form; null without a window system.
    virtual std::unique_ptr<TFormHost> CreateHost(TForm& form) = 0;

    // Delivers input and paints the window system has waiting, then returns.
    virtual void ProcessEvents() = 0;
    // Sleeps until the window system has something to deliver (a scheduled wake included), then
    // delivers it.
    virtual void WaitForEvents() = 0;
    // Calls `wake` once, `ms` milliseconds from now, from whatever event loop runs then — also
    // one that is not the application's, such as a question box's. A new call replaces the
    // last; ms < 0 cancels it.
    virtual void ScheduleWake(std::int64_t ms, std::function<void()> wake) = 0;
    // Tells a person about an error that ended an operation, where a window system can.
    virtual void ShowError(const std::string& title, const std::string& message) = 0;

    // Draws on a picture's pixels until the painter is gone.
    virtual std::unique_ptr<TPainter> PaintOn(TPixels& pixels) = 0;
    // The same on pixels `scale` times the size of what is drawn, at that resolution: the crisp
    // picture a HiDPI screen shows.
    virtual std::unique_ptr<TPainter> PaintScaledOn(TPixels& pixels, int scale) = 0;
    // Text is UTF-8; sizes are the font's on the screen.
    virtual TFontMetrics FontMetrics(const TFont& font) = 0;
    virtual int TextWidth(const TFont& font, std::string_view text) = 0;
    virtual std::unique_ptr<TTextLayout> LayoutText(const TFont& font, std::string_view text) = 0;

    // A picture in a format the window system reads (PNG), as pixels with alpha; false when the
    // bytes are not one.
    virtual bool DecodeImage(std::string_view bytes, TPixels& pixels) = 0;
    // The pixels as the bytes of a PNG file, alpha kept; false when they cannot be encoded.
    virtual bool EncodePng(const TPixels& pixels, std::string& bytes) = 0;
};

// The backend of this program.
TBackend& Backend();
