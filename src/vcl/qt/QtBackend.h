/*
 * Declares one class that answers for both the window system and the graphics backend, so a single
 * object can be handed out through either base.
 */
#pragma once

#include "vcl/controls/WindowSystem.h"
#include "vcl/graphics/GraphicsBackend.h"

#include <QTimer>

// The framework on Qt 6: the event loop, windows, painting on pixels and text.
class TQtBackend : public TWindowSystem, public TGraphicsBackend {
public:
    std::string Initialize(int& argc, char** argv) override;
    std::string ExecutablePath() const override;
    bool HasWindowSystem() const override;
    std::unique_ptr<TFormHost> CreateHost(TForm& form) override;
    void ProcessEvents() override;
    void WaitForEvents() override;
    void ScheduleWake(std::int64_t ms, std::function<void()> wake) override;
    // Null when the path is not a folder or when Qt could not watch it. With subtree set, changes
    // in the folders and files below it also call back, otherwise just names made, renamed or
    // deleted in the folder itself. Destroying the returned object ends the watching.
    std::unique_ptr<TFolderWatch> WatchFolder(const std::string& folder, bool subtree,
                                              std::function<void()> changed) override;
    void ShowError(const std::string& title, const std::string& message) override;
    std::unique_ptr<TPainter> PaintOn(TPixels& pixels) override;
    std::unique_ptr<TPainter> PaintScaledOn(TPixels& pixels, TScale scale) override;
    TFontMetrics FontMetrics(const TFont& font) override;
    int TextWidth(const TFont& font, std::string_view text) override;
    std::unique_ptr<TTextLayout> LayoutText(const TFont& font, std::string_view text) override;
    bool DecodeImage(std::string_view bytes, TPixels& pixels) override;
    bool EncodePng(const TPixels& pixels, std::string& bytes) override;

private:
    // Made with the application object: a timer needs it.
    std::unique_ptr<QTimer> FWakeTimer;
    std::function<void()> FWake;
};
