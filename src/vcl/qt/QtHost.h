#pragma once

// Private to the framework: the Qt widget that shows a form.

#include "vcl/controls/FormHost.h"

#include <QPoint>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <memory>

class TForm;
class TControl;

class TQtWindow;

// Makes Qt ask the form for what its windows tell assistive technology.
void InstallWindowAccessibility();

class TQtHost : public TFormHost {
public:
    explicit TQtHost(TForm& form);
    ~TQtHost() override;

    void Show() override;
    void Hide() override;
    void Update(const TRect& formRect) override;
    void SetRegion(const std::vector<Platform::TRegionBand>& bands) override;
    void StartSystemMove() override;
    void SetCursor(TCursor cursor) override;
    void SetHint(const THint& hint) override;
    TRect ScreenArea() const override;
    void MoveTo(TPoint topLeft) override;
    void SetTitle(const std::string& title) override;
    TPoint Position() const override;
    void AccessibleChanged() override;
    void ControlGoing(const TControl& control) override;
    void DescriptionShown(const TControl& control, const std::string& text) override;

    QWidget* Widget() const;

private:
    std::unique_ptr<TQtWindow> FWindow;
};
