#pragma once

class TMenuWindow;
class TObject;

// The language the menu shows, and switching the whole window to another one by its flag.
class TLanguageSwitch {
public:
    explicit TLanguageSwitch(TMenuWindow& window) : FWindow(window) {}
    TLanguageSwitch(const TLanguageSwitch&) = delete;
    TLanguageSwitch& operator=(const TLanguageSwitch&) = delete;

    // The language's code, 1 to 4 (Polish, English, German, Russian).
    int Current() const;
    void SetCurrent(int code);

    // A flag's click: the window in the flag's language.
    void FlagClick(TObject* sender);
    // Every item, the window's character set and the frame buttons' hints in the current language.
    void Apply();

private:
    TMenuWindow& FWindow;
};
