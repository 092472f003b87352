#pragma once

#include "vcl/controls/WinControl.h"

#include <string>
#include <vector>

// A box of text lines.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* owner);
    std::string ClassName() const override { return "TMemo"; }

    const std::vector<std::string>& Lines() const { return FLines; }
    void Clear();
    void Add(const std::string& line);
    // All lines joined with CR LF, as the classic memo gives its text.
    std::string Text() const;
    // The caret position and the selected length, in characters of Text.
    void SetSelection(int start, int length) {
        FSelStart = start;
        FSelLength = length;
    }
    int SelStart() const { return FSelStart; }
    int SelLength() const { return FSelLength; }

    // The blank left of each line, as an edit control keeps.
    static constexpr int TextMargin = 2;

    bool ReadOnly = false;
    bool WordWrap = true;
    TBorderStyle BorderStyle = TBorderStyle::bsSingle;

    void Paint(TCanvas& canvas) override;

private:
    std::vector<std::string> FLines;
    int FSelStart = 0;
    int FSelLength = 0;
};
