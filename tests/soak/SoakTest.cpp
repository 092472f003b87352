// A thousand page changes between two large pages, with clicks, hovers and language switches
// between them, on the manual clock. Run by `make soak` under the address and leak sanitizers,
// which report any leak of ours when the test ends; here resident memory must level off.

#include "../support/MenuFixture.h"

#include "items/ItemPicture.h"
#include "window/MenuWindow.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

long ResidentKb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// A page of many items of every kind, each picture with a hover twin, tool buttons and a
// background; its pictures link to the other page.
std::string LargePage(const std::string& other) {
    std::string page = "[FORM]\nback=1\npol=1\neng=1\nrus=1\nbgBitmap=tile.bmp\n";
    for (int b = 1; b <= 4; ++b)
        page += "[TOOLBUTTON" + std::to_string(b) + "]\nBitmap=a.bmp\nHint=tool\n";
    for (int i = 1; i <= 60; ++i) {
        const std::string n = std::to_string(i);
        page.append("[IMAGE").append(n).append("]\nLeft=").append(std::to_string(i % 10 * 60));
        page.append("\nTop=").append(std::to_string(i / 10 * 55)).append("\nBitmap=a.bmp\nBitmap2=b.bmp");
        page.append("\nTitle=Item ").append(n).append("\nTitleRus=\xC2\xD1\xA8 ").append(n);
        page.append("\nText=About ").append(n).append("\\nmore\nShellFile=");
        page.append(i == 1 ? other : "doc" + n + ".txt").append("\n");
        page.append("[TEXT").append(n).append("]\nLeft=5\nTop=").append(std::to_string(300 + i % 5 * 8));
        page.append("\nText=text ").append(n).append("\n");
    }
    return page;
}

using Soak = TMenuFixture;

TEST_F(Soak, AThousandPageChangesLevelOff) {
    FDisc.WriteContents("a.bmp", SolidBmp(48, 40, 0x2060A0));
    FDisc.WriteContents("b.bmp", SolidBmp(48, 40, 0xA06020));
    FDisc.WriteContents("tile.bmp", SolidBmp(16, 16, 0xF0F0F0));
    FDisc.WriteContents("autorun.ini", LargePage("second.ini"));
    FDisc.WriteContents("second.ini", LargePage("autorun.ini"));
    StartMenuWithPage();

    long at100 = 0;
    for (int change = 1; change <= 1000; ++change) {
        // Hover two items, click one that opens a document, switch language now and then.
        for (const char* name : {"Picture5", "Picture6"})
            if (auto* item = Find<TItemPicture>(name)) Window().Hover().PictureMouseMove(item);
        if (auto* item = Find<TItemPicture>("Picture7")) {
            const TRect r = item->FormRect();
            PostClick(r.Left + 1, r.Top + 1);
            Pump(1);
        }
        if (change % 10 == 0)
            Window().LanguageSwitch().FlagClick(change % 20 == 0 ? Window().RussianFlag : Window().PolishFlag);
        // The page link: the next page is built by the tick that follows.
        Window().Activation().PictureClick(Find<TItemPicture>("Picture1"));
        Clock().Advance(1300);
        FShell.Requests.clear();
        ASSERT_FALSE(Window().PageBuilder().Busy()) << change;
        // The page shown links back to the one before.
        ASSERT_EQ(Find<TItemPicture>("Picture1")->TargetFile(), change % 2 ? "autorun.ini" : "second.ini") << change;
        if (change == 100) at100 = ResidentKb();
    }
    const long at1000 = ResidentKb();
    std::printf("resident memory: %ld kB after 100 changes, %ld kB after 1000\n", at100, at1000);
    RecordProperty("ResidentKbAt100", std::to_string(at100));
    RecordProperty("ResidentKbAt1000", std::to_string(at1000));
    EXPECT_LE(at1000, at100 + at100 / 20) << "resident memory grew by more than 5 %";
}

} // namespace
