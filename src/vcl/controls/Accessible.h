#pragma once

#include <string>

// What assistive technology, a screen reader, is told about a control.
enum class TAccessibleRole { Button, Link, StaticText };

struct TAccessibleInfo {
    TAccessibleRole Role = TAccessibleRole::StaticText;
    // Both in UTF-8.
    std::string Name;
    std::string Description;
};
