// The program as a screen reader meets it on Windows: a client in this process, going only
// through Microsoft Active Accessibility (AccessibleObjectFromWindow, AccessibleChildren, names,
// roles, states, the default action, the focus request and the system's event hook), reads the
// demo disc's main page in Polish and Russian as the Linux build's tree gives it
// (tests/data/accessibility), presses a page's item, a document, the PDF guide and a flag, and
// hears what the menu tells of the focus, the page and the description shown.

#include "../../support/BmpWriter.h"
#include "MenuProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/WinApi.h"

#include <oleacc.h>

namespace {

using namespace std::chrono_literals;
using namespace MenuProcess;
namespace fs = std::filesystem;

// The import library gives IID_IAccessible only as data of the DLL: written out.
constexpr GUID AccessibleIid = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

const std::string TreesDir = VELMORA_TEST_DATA_DIR "/accessibility";

VARIANT Child(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string Take(BSTR text) {
    std::string out = text ? Platform::Narrow(std::wstring_view(text, SysStringLen(text))) : std::string();
    SysFreeString(text);
    return out;
}

// A role in the trees' words.
std::string RoleWord(LONG role) {
    switch (role) {
    case ROLE_SYSTEM_PUSHBUTTON:
        return "button";
    case ROLE_SYSTEM_LINK:
        return "link";
    case ROLE_SYSTEM_STATICTEXT:
        return "text";
    default:
        return "role " + std::to_string(role);
    }
}

std::vector<std::string> ExpectedTree(const std::string& language) {
    std::ifstream in(TreesDir + "/demo-main-" + language + ".txt", std::ios::binary);
    EXPECT_TRUE(in) << TreesDir;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// What the system's hook heard from the menu: event, object and child, in order.
struct THeard {
    DWORD Event;
    LONG Object;
    LONG Child;
};
std::vector<THeard> Heard;
HWND HeardFrom = nullptr;

void CALLBACK Listen(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    if (hwnd == HeardFrom && object == OBJID_CLIENT) Heard.push_back({event, object, child});
}

// Waits for a condition with the thread's messages delivered meanwhile: the hook's events come
// as messages.
template <typename F> bool Pumping(F condition, std::chrono::milliseconds limit = 20000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// A question box the process shows; null when none.
HWND QuestionOf(DWORD process) {
    std::pair<DWORD, HWND> found(process, nullptr);
    EnumWindows(
        [](HWND hwnd, LPARAM data) {
            auto& f = *Platform::ParamAs<std::pair<DWORD, HWND>*>(data);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            wchar_t name[16] = {};
            GetClassNameW(hwnd, name, 16);
            if (pid == f.first && std::wstring(name) == L"#32770" && IsWindowVisible(hwnd)) f.second = hwnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.second;
}

class ScreenReader : public TMenuProcessTest {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    void TearDown() override {
        if (Hook) UnhookWinEvent(Hook);
        if (Root) Root->Release();
        Root = nullptr;
        TMenuProcessTest::TearDown();
        Heard.clear();
        HeardFrom = nullptr;
        CoUninitialize();
    }

    // Starts the menu, listens to it and takes its window's object once the page is read.
    // The page has more than `children` children.
    void StartReading(const std::string& disc, const std::wstring& folder = {}, LONG children = 10) {
        ASSERT_NO_FATAL_FAILURE(Start(disc, folder));
        HeardFrom = Window();
        Hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Listen, Process.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(Hook, nullptr);
        ASSERT_EQ(
            AccessibleObjectFromWindow(Window(), DWORD(OBJID_CLIENT), AccessibleIid, reinterpret_cast<void**>(&Root)),
            S_OK);
        ASSERT_NE(Root, nullptr);
        ASSERT_TRUE(Pumping([&] { return Count() > children; })) << "the page's children";
    }

    LONG Count() const {
        LONG n = 0;
        return SUCCEEDED(Root->get_accChildCount(&n)) ? n : 0;
    }
    // The children's ids as AccessibleChildren gives them.
    std::vector<LONG> Ids() const {
        std::vector<VARIANT> children(static_cast<size_t>(Count()));
        LONG obtained = 0;
        if (children.empty() || FAILED(AccessibleChildren(Root, 0, LONG(children.size()), children.data(), &obtained)))
            return {};
        std::vector<LONG> ids;
        for (LONG i = 0; i < obtained; ++i) {
            // Simple elements: ids, no objects of their own.
            EXPECT_EQ(children[size_t(i)].vt, VT_I4);
            if (children[size_t(i)].vt == VT_I4) ids.push_back(children[size_t(i)].lVal);
            VariantClear(&children[size_t(i)]);
        }
        return ids;
    }
    std::string Name(LONG id) const {
        BSTR name = nullptr;
        Root->get_accName(Child(id), &name);
        return Take(name);
    }
    std::string Description(LONG id) const {
        BSTR text = nullptr;
        Root->get_accDescription(Child(id), &text);
        return Take(text);
    }
    LONG Role(LONG id) const {
        VARIANT role;
        VariantInit(&role);
        Root->get_accRole(Child(id), &role);
        return role.vt == VT_I4 ? role.lVal : -1;
    }
    LONG State(LONG id) const {
        VARIANT state;
        VariantInit(&state);
        Root->get_accState(Child(id), &state);
        return state.vt == VT_I4 ? state.lVal : -1;
    }
    // Role and name of each child, as the trees write them.
    std::vector<std::string> Tree() const {
        std::vector<std::string> lines;
        for (LONG id : Ids())
            lines.push_back(RoleWord(Role(id)) + "\t" + Name(id));
        return lines;
    }
    // The child of that name; 0 when none.
    LONG Find(const std::string& name) const {
        for (LONG id : Ids())
            if (Name(id) == name) return id;
        return 0;
    }
    HRESULT Press(const std::string& name) const {
        const LONG id = Find(name);
        EXPECT_NE(id, 0) << name;
        return Root->accDoDefaultAction(Child(id));
    }
    bool HeardEvent(DWORD event, LONG child) const {
        return std::ranges::any_of(Heard, [&](const THeard& h) { return h.Event == event && h.Child == child; });
    }

    IAccessible* Root = nullptr;
    HWINEVENTHOOK Hook = nullptr;
};

TEST_F(ScreenReader, ReadsTheMainPageAsLinuxDoesInPolishAndRussianAndTheNamesFollowTheFlag) {
    ASSERT_NO_FATAL_FAILURE(StartReading(VELMORA_DEMO_DISC));
    EXPECT_EQ(Name(CHILDID_SELF).rfind("Velmora \u2013 ", 0), 0u) << Name(CHILDID_SELF);
    EXPECT_EQ(Role(CHILDID_SELF), ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(Tree(), ExpectedTree("pol"));

    const LONG guide = Find("Przewodnik");
    ASSERT_NE(guide, 0);
    EXPECT_NE(Description(guide).find("PDF"), std::string::npos) << Description(guide);
    // The page puts the focus on its first item.
    EXPECT_EQ(State(guide) & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED),
              STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
    const LONG web = Find("www.velmora.test"), heading = Ids().front();
    EXPECT_EQ(State(web) & (STATE_SYSTEM_LINKED | STATE_SYSTEM_FOCUSED), STATE_SYSTEM_LINKED);
    EXPECT_EQ(State(heading) & STATE_SYSTEM_FOCUSABLE, 0);
    BSTR action = nullptr;
    EXPECT_EQ(Root->get_accDefaultAction(Child(guide), &action), S_OK);
    EXPECT_EQ(Take(action), "Press");
    EXPECT_EQ(Root->accDoDefaultAction(Child(heading)), DISP_E_MEMBERNOTFOUND) << "text cannot be pressed";

    // Places: the guide's area hits the guide; its neighbours are the page's and the tree's.
    LONG x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(Root->accLocation(&x, &y, &w, &h, Child(guide)), S_OK);
    EXPECT_EQ(w, 112);
    VARIANT at;
    VariantInit(&at);
    ASSERT_EQ(Root->accHitTest(x + w / 2, y + h / 2, &at), S_OK);
    EXPECT_EQ(at.vt, VT_I4);
    EXPECT_EQ(at.lVal, guide);
    VARIANT next;
    VariantInit(&next);
    ASSERT_EQ(Root->accNavigate(NAVDIR_NEXT, Child(guide), &next), S_OK);
    EXPECT_EQ(Name(next.lVal), "Strona WWW");
    ASSERT_EQ(Root->accNavigate(NAVDIR_RIGHT, Child(guide), &next), S_OK);
    EXPECT_EQ(Name(next.lVal), "Strona WWW");
    ASSERT_EQ(Root->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &next), S_OK);
    EXPECT_EQ(next.lVal, 1);
    // A child id the window does not have.
    EXPECT_EQ(Root->accDoDefaultAction(Child(Count() + 1)), E_INVALIDARG);

    ASSERT_EQ(Press("\u0420\u0443\u0441\u0441\u043a\u0438\u0439"), S_OK);
    EXPECT_TRUE(Pumping([&] { return Tree() == ExpectedTree("rus"); })) << "the Russian names";
    EXPECT_EQ(Tree(), ExpectedTree("rus"));
    // The names that changed were told.
    EXPECT_TRUE(Pumping([&] { return HeardEvent(EVENT_OBJECT_NAMECHANGE, guide); }));
    EXPECT_TRUE(Pumping([&] { return HeardEvent(EVENT_OBJECT_NAMECHANGE, CHILDID_SELF); })) << "the window's name";
}

// The focus request moves the keyboard's focus: Enter then starts what it rests on. The item's
// sound reaches ShellExecuteW.
// On a screen at 150 % the places are the window's pixels: the guide is 1.5 times as large,
// where it is drawn, and a point in it hits it.
TEST_F(ScreenReader, PlacesAreThoseOfTheWindowAtItsScale) {
    SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    SetScreenDpi(144);
    StartReading(VELMORA_DEMO_DISC);
    SetScreenDpi(96);
    ASSERT_FALSE(HasFatalFailure());
    const LONG guide = Find("Przewodnik");
    ASSERT_NE(guide, 0);
    LONG x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(Root->accLocation(&x, &y, &w, &h, Child(guide)), S_OK);
    RECT window;
    GetWindowRect(Window(), &window);
    EXPECT_EQ(window.right - window.left, 960);
    // The guide picture's box on the form, 44, 118 to 156, 202 (tests/data/render), at 150 %.
    EXPECT_EQ(x - window.left, 66);
    EXPECT_EQ(y - window.top, 177);
    EXPECT_EQ(w, 168);
    EXPECT_EQ(h, 126);
    VARIANT at;
    VariantInit(&at);
    ASSERT_EQ(Root->accHitTest(x + w - 2, y + h - 2, &at), S_OK);
    EXPECT_EQ(at.vt, VT_I4);
    EXPECT_EQ(at.lVal, guide);
}

TEST_F(ScreenReader, TheFocusRequestMovesTheKeyboardsFocusAndIsHeard) {
    const fs::path root = fs::temp_directory_path() / ("velmora-reader-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(root);
    fs::create_directories(root);
    TShellWitness witness;
    witness.Marker = (root / "witness.txt").wstring();
    ASSERT_NO_FATAL_FAILURE(witness.Associate(".wav"));
    ASSERT_NO_FATAL_FAILURE(StartReading(VELMORA_DEMO_DISC, root.wstring()));

    const LONG music = Find("Muzyka");
    ASSERT_NE(music, 0);
    ASSERT_EQ(Root->accSelect(SELFLAG_TAKEFOCUS, Child(music)), S_OK);
    EXPECT_EQ(State(music) & STATE_SYSTEM_FOCUSED, STATE_SYSTEM_FOCUSED);
    EXPECT_EQ(State(Find("Przewodnik")) & STATE_SYSTEM_FOCUSED, 0);
    VARIANT focus;
    VariantInit(&focus);
    EXPECT_EQ(Root->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.vt, VT_I4);
    EXPECT_EQ(focus.lVal, music);
    EXPECT_TRUE(Pumping([&] { return HeardEvent(EVENT_OBJECT_FOCUS, music); })) << "the focus move";
    EXPECT_EQ(Root->accSelect(SELFLAG_TAKESELECTION, Child(music)), E_INVALIDARG) << "nothing is selected";
    EXPECT_EQ(Root->accSelect(SELFLAG_TAKEFOCUS, Child(Ids().front())), DISP_E_MEMBERNOTFOUND) << "text takes no focus";
    EXPECT_EQ(State(music) & STATE_SYSTEM_FOCUSED, STATE_SYSTEM_FOCUSED);

    SendMessageW(Window(), WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(fs::path(witness.Marker)); })) << "Enter did not start the sound";
    const std::vector<std::string> seen = witness.Witnessed();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_NE(seen[1].find("chime.wav"), std::string::npos) << seen[1];
    witness.Restore();
    std::error_code ec;
    fs::remove_all(root, ec);
}

// The default action is the click: a document reaches ShellExecuteW, the PDF guide asks its
// question first (no program reads PDF files in the tests' prefix) and the request has its
// answer before the question is answered.
TEST_F(ScreenReader, PressingADocumentOpensItAndTheGuideAsksTheReaderQuestion) {
    const fs::path root = fs::temp_directory_path() / ("velmora-reader-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(root);
    fs::create_directories(root);
    TShellWitness witness;
    witness.Marker = (root / "witness.txt").wstring();
    ASSERT_NO_FATAL_FAILURE(witness.Associate(".htm"));
    ASSERT_NO_FATAL_FAILURE(StartReading(VELMORA_DEMO_DISC, root.wstring()));

    ASSERT_EQ(Press("Strona WWW"), S_OK);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(fs::path(witness.Marker)); })) << "the web page was not opened";
    const std::vector<std::string> seen = witness.Witnessed();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "show");
    EXPECT_NE(seen[1].find("index.htm"), std::string::npos) << seen[1];
    witness.Restore();

    HKEY pdf = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L".pdf", 0, KEY_READ, &pdf) == ERROR_SUCCESS) {
        RegCloseKey(pdf);
        GTEST_SKIP() << "a program reads PDF files here: the menu asks no question";
    }
    ASSERT_EQ(Press("Przewodnik"), S_OK);
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (question = QuestionOf(Process.dwProcessId)) != nullptr; })) << "no question";
    wchar_t title[128] = {};
    GetWindowTextW(question, title, 128);
    EXPECT_NE(std::wstring(title).find(L"Acrobat"), std::wstring::npos);
    // The menu still answers its reader while the question is open.
    EXPECT_EQ(Name(Find("Przewodnik")), "Przewodnik");
    PostMessageW(question, WM_COMMAND, IDNO, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(question); })) << "the question stayed";
    EXPECT_EQ(Count(), LONG(ExpectedTree("pol").size()));
    std::error_code ec;
    fs::remove_all(root, ec);
}

// A page's item that leads to another page, on a disc of the test's own whose second page has
// large pictures, so that it takes a while to build: meanwhile the items read unavailable; then
// the window tells its new children and name, and the focus on the new page's first item.
TEST_F(ScreenReader, APageItemChangesThePageWhichIsToldAndUnavailableWhileBuilt) {
    const fs::path root = fs::temp_directory_path() / ("velmora-pages-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(root);
    fs::create_directories(root / "Contents");
    std::ofstream(root / "Contents" / "autorun.ini", std::ios::binary)
        << "[FORM]\r\n[TEXT1]\r\nText=First page\r\n"
        << "[IMAGE1]\r\nLeft=40\r\nTop=60\r\nWidth=100\r\nHeight=80\r\nTitle=Next page\r\nShellFile=second.ini\r\n";
    std::ofstream(root / "Contents" / "large.bmp", std::ios::binary) << SolidBmp(1600, 1600, 0x336699);
    std::ofstream second(root / "Contents" / "second.ini", std::ios::binary);
    second << "[FORM]\r\nback=1\r\n[TEXT1]\r\nText=Second page\r\n";
    for (int i = 1; i <= 8; ++i)
        second << "[IMAGE" << i << "]\r\nLeft=" << 40 + (i - 1) % 4 * 140 << "\r\nTop=" << 80 + (i - 1) / 4 * 130
               << "\r\nWidth=100\r\nHeight=80\r\nBitmap1=large.bmp\r\nTitle=Picture " << i
               << "\r\nShellFile=doc.txt\r\n";
    second.close();
    ASSERT_NO_FATAL_FAILURE(StartReading(Platform::Narrow(root.wstring()), {}, 1));
    EXPECT_EQ(Name(CHILDID_SELF), "Velmora \u2013 First page");
    Heard.clear();
    ASSERT_EQ(Press("Next page"), S_OK);
    // Asked without a pause, as a reader does while the page changes: the last child is the
    // frame's Close, there throughout.
    bool unavailable = false, busy = false;
    int asked = 0;
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end && Name(CHILDID_SELF) != "Velmora \u2013 Second page") {
        ++asked;
        const LONG last = Count();
        if (last > 0 && (State(last) & STATE_SYSTEM_UNAVAILABLE)) unavailable = true;
        if (State(CHILDID_SELF) & STATE_SYSTEM_BUSY) busy = true;
    }
    EXPECT_EQ(Name(CHILDID_SELF), "Velmora \u2013 Second page") << "the page did not change";
    EXPECT_TRUE(unavailable) << "no child read unavailable while the page was built, asked " << asked << " times";
    EXPECT_TRUE(busy) << "the window did not read busy while the page was built";
    EXPECT_TRUE(Pumping([&] { return HeardEvent(EVENT_OBJECT_REORDER, CHILDID_SELF); })) << "the new children";
    EXPECT_TRUE(Pumping([&] { return HeardEvent(EVENT_OBJECT_NAMECHANGE, CHILDID_SELF); })) << "the new name";
    EXPECT_EQ(State(Count()) & STATE_SYSTEM_UNAVAILABLE, 0);
    EXPECT_EQ(Find("Next page"), 0) << "the first page's items are gone";
    const std::vector<std::string> tree = Tree();
    ASSERT_GE(tree.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(tree.begin(), tree.begin() + 3),
              (std::vector<std::string>{"text\tSecond page", "button\tPicture 1", "button\tPicture 2"}));
    // The focus on the new page's first item, told.
    const LONG first = Find("Picture 1");
    EXPECT_EQ(State(first) & STATE_SYSTEM_FOCUSED, STATE_SYSTEM_FOCUSED);
    EXPECT_TRUE(Pumping([&] { return HeardEvent(EVENT_OBJECT_FOCUS, first); })) << "the focus move";
    std::error_code ec;
    fs::remove_all(root, ec);
}

// The description box shows the description of an item the pointer rests on the title of, the
// focus elsewhere: the item's description is told.
TEST_F(ScreenReader, TheDescriptionShownIsToldAndTheObjectOutlivesTheWindowSafely) {
    ASSERT_NO_FATAL_FAILURE(StartReading(VELMORA_DEMO_DISC));
    const LONG web = Find("Strona WWW");
    ASSERT_NE(web, 0);
    // The web page's title, under its picture (tests/data/render/demo-main-areas.txt).
    SendMessageW(Window(), WM_MOUSEMOVE, 0, MAKELPARAM(246, 211));
    EXPECT_TRUE(Pumping([&] { return HeardEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, web); })) << "the description shown";

    PostMessageW(Window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(Ended());
    LONG n = 0;
    EXPECT_TRUE(FAILED(Root->get_accChildCount(&n)));
    BSTR name = nullptr;
    EXPECT_TRUE(FAILED(Root->get_accName(Child(CHILDID_SELF), &name)));
    EXPECT_EQ(name, nullptr);
}

} // namespace
