#pragma once

#include "vcl/controls/Control.h"

#include <vector>

// A control that holds child controls. Graphic children paint under windowed ones; within each
// kind a later child lies over an earlier one.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    std::string ClassName() const override { return "TWinControl"; }
    bool IsWindowed() const override { return true; }

    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(size_t(index)); }
    const std::vector<TControl*>& ControlList() const { return FControls; }

    // The topmost visible, enabled child (at any depth) under a point in client coordinates;
    // this control itself when no child covers the point.
    TControl* ControlAt(int x, int y);

protected:
    void FontChanged() override;
    void ColorChanged() override;
    void BoundsChanged() override;

private:
    friend class TControl;
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    void MoveControl(TControl* c, bool toFront);
    void Realign();

    std::vector<TControl*> FControls;
};
