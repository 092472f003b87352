#pragma once

#include "vcl/controls/Control.h"

// A control without a window of its own, painted by its parent.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    std::string ClassName() const override { return "TGraphicControl"; }
};
