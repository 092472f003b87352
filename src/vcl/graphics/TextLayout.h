#pragma once

// One line of text laid out in one font, once, to be drawn often: laying text out costs far
// more than drawing it. Made by the backend; drawn by a painter of the same backend.
class TTextLayout {
public:
    virtual ~TTextLayout() = default;
    virtual int Width() const = 0;
};
