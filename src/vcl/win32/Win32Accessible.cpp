#include "vcl/win32/Win32Accessible.h"

#include "vcl/controls/Control.h"
#include "vcl/controls/Form.h"

#include <utility>

#include <oleacc.h>

namespace {

// The import library gives IID_IAccessible only as data of the DLL, which the headers do not
// declare as imported: it is written out here.
constexpr GUID AccessibleIid = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

LONG RoleOf(TAccessibleRole role) {
    switch (role) {
    case TAccessibleRole::Button:
        return ROLE_SYSTEM_PUSHBUTTON;
    case TAccessibleRole::Link:
        return ROLE_SYSTEM_LINK;
    case TAccessibleRole::StaticText:
        break;
    }
    return ROLE_SYSTEM_STATICTEXT;
}

// A BSTR of UTF-8 text; none (S_FALSE) for no text.
HRESULT Text(const std::string& text, BSTR* out) {
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    const std::wstring wide = Platform::Widen(text);
    *out = SysAllocStringLen(wide.data(), UINT(wide.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

void SetInt(VARIANT* v, LONG value) {
    VariantInit(v);
    v->vt = VT_I4;
    v->lVal = value;
}

} // namespace

// The client area's object. It holds its window's accessibility weakly: once the window is gone
// (Disconnect), every request is refused.
class TClientObject : public IAccessible {
public:
    explicit TClientObject(TWin32Accessibility& owner) : FOwner(&owner) {}

    void Disconnect() { FOwner = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, AccessibleIid)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&FReferences)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&FReferences);
        if (left == 0) delete this;
        return ULONG(left);
    }

    // IDispatch: clients call the interface's own methods; it has no type information.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        if (!FOwner) return CO_E_OBJNOTCONNECTED;
        return AccessibleObjectFromWindow(FOwner->Window(), DWORD(OBJID_WINDOW), IID_IDispatch,
                                          reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        if (!FOwner) return CO_E_OBJNOTCONNECTED;
        *count = LONG(FOwner->Tree().Children().size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        TControl* c = nullptr;
        if (const HRESULT hr = Find(child, c); FAILED(hr)) return hr;
        // The children are simple elements of this object: no object of their own.
        return c ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return TextOf(child, name, [&](TControl* c) {
            return Text(c ? FOwner->Tree().Info(*c).Name : FOwner->Tree().WindowName(), name);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return TextOf(child, value, [](TControl*) { return DISP_E_MEMBERNOTFOUND; });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return TextOf(child, description, [&](TControl* c) {
            return c ? Text(FOwner->Tree().Info(*c).Description, description) : S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        VariantInit(role);
        TControl* c = nullptr;
        if (const HRESULT hr = Find(child, c); FAILED(hr)) return hr;
        SetInt(role, c ? RoleOf(FOwner->Tree().Info(*c).Role) : ROLE_SYSTEM_CLIENT);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_POINTER;
        VariantInit(state);
        TControl* c = nullptr;
        if (const HRESULT hr = Find(child, c); FAILED(hr)) return hr;
        const TAccessibleTree& tree = FOwner->Tree();
        LONG s = 0;
        if (c) {
            const TAccessibleState is = tree.State(*c);
            if (is.Invisible) s |= STATE_SYSTEM_INVISIBLE;
            if (is.Unavailable) s |= STATE_SYSTEM_UNAVAILABLE;
            if (is.Focusable) s |= STATE_SYSTEM_FOCUSABLE;
            if (is.Focused) s |= STATE_SYSTEM_FOCUSED;
            if (is.Linked) s |= STATE_SYSTEM_LINKED;
            if (tree.Info(*c).Role == TAccessibleRole::StaticText) s |= STATE_SYSTEM_READONLY;
        } else {
            s |= STATE_SYSTEM_FOCUSABLE;
            if (GetFocus() == FOwner->Window() && !tree.FocusChild()) s |= STATE_SYSTEM_FOCUSED;
            if (tree.Busy()) s |= STATE_SYSTEM_BUSY;
            if (!IsWindowVisible(FOwner->Window())) s |= STATE_SYSTEM_INVISIBLE;
        }
        SetInt(state, s);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return TextOf(child, help, [](TControl*) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        if (!file || !topic) return E_POINTER;
        *file = nullptr;
        *topic = -1;
        TControl* c = nullptr;
        if (const HRESULT hr = Find(child, c); FAILED(hr)) return hr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return TextOf(child, shortcut, [](TControl*) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_POINTER;
        VariantInit(focus);
        if (!FOwner) return CO_E_OBJNOTCONNECTED;
        // The window does not have the system's keyboard focus: nothing in it has.
        if (GetFocus() != FOwner->Window()) return S_FALSE;
        const std::vector<TControl*> children = FOwner->Tree().Children();
        SetInt(focus, LONG(TAccessibleTree::IndexOf(children, FOwner->Tree().FocusChild())) + 1);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_POINTER;
        VariantInit(selection);
        return FOwner ? S_FALSE : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return TextOf(child, action, [&](TControl* c) {
            if (!c || !FOwner->Tree().Actionable(*c)) return S_FALSE;
            // The system's own words for a button's and a link's action.
            return Text(FOwner->Tree().Info(*c).Role == TAccessibleRole::Link ? "Jump" : "Press", action);
        });
    }

    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        TControl* c = nullptr;
        if (const HRESULT hr = Find(child, c); FAILED(hr)) return hr;
        // Only the keyboard's focus can be given: nothing here is selected.
        if (flags != SELFLAG_TAKEFOCUS) return E_INVALIDARG;
        const HWND window = FOwner->Window();
        if (!c) {
            if (GetForegroundWindow() == window) SetFocus(window);
            return S_OK;
        }
        // Text takes no focus; nothing does while a page is being built.
        if (!FOwner->Tree().Actionable(*c)) return DISP_E_MEMBERNOTFOUND;
        if (!FOwner->Tree().Focus(*c)) return E_FAIL;
        if (GetForegroundWindow() == window) SetFocus(window);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        TControl* c = nullptr;
        if (const HRESULT hr = Find(child, c); FAILED(hr)) return hr;
        RECT r{};
        if (c) {
            const TRect f = FOwner->Scale().Pixels(c->FormRect());
            r = {f.Left, f.Top, f.Right, f.Bottom};
        } else {
            GetClientRect(FOwner->Window(), &r);
        }
        POINT corner{r.left, r.top};
        ClientToScreen(FOwner->Window(), &corner);
        *left = corner.x;
        *top = corner.y;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (!end) return E_POINTER;
        VariantInit(end);
        TControl* c = nullptr;
        if (const HRESULT hr = Find(start, c); FAILED(hr)) return hr;
        const TAccessibleTree& tree = FOwner->Tree();
        const std::vector<TControl*> children = tree.Children();
        LONG to = 0;
        switch (direction) {
        case NAVDIR_FIRSTCHILD:
        case NAVDIR_LASTCHILD:
            // Simple elements have no children; the window's first and last are its own.
            if (c) return E_INVALIDARG;
            if (children.empty()) return S_FALSE;
            to = direction == NAVDIR_FIRSTCHILD ? 1 : LONG(children.size());
            break;
        case NAVDIR_NEXT:
        case NAVDIR_PREVIOUS: {
            // The window's siblings are the system's to give.
            if (!c) return S_FALSE;
            const LONG at = LONG(TAccessibleTree::IndexOf(children, c)) + 1;
            to = direction == NAVDIR_NEXT ? at + 1 : at - 1;
            if (to < 1 || to > LONG(children.size())) return S_FALSE;
            break;
        }
        case NAVDIR_UP:
        case NAVDIR_DOWN:
        case NAVDIR_LEFT:
        case NAVDIR_RIGHT: {
            if (!c) return S_FALSE;
            const int dx = direction == NAVDIR_LEFT ? -1 : direction == NAVDIR_RIGHT ? 1 : 0;
            const int dy = direction == NAVDIR_UP ? -1 : direction == NAVDIR_DOWN ? 1 : 0;
            const TControl* next = tree.Neighbour(*c, dx, dy);
            if (!next) return S_FALSE;
            to = LONG(TAccessibleTree::IndexOf(children, next)) + 1;
            break;
        }
        default:
            return E_INVALIDARG;
        }
        SetInt(end, to);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* at) override {
        if (!at) return E_POINTER;
        VariantInit(at);
        if (!FOwner) return CO_E_OBJNOTCONNECTED;
        POINT p{x, y};
        ScreenToClient(FOwner->Window(), &p);
        RECT client{};
        GetClientRect(FOwner->Window(), &client);
        if (!PtInRect(&client, p)) return S_FALSE;
        const TAccessibleTree& tree = FOwner->Tree();
        const TScale& scale = FOwner->Scale();
        const TControl* c = tree.ChildAt({scale.Unit(p.x), scale.Unit(p.y)});
        SetInt(at, c ? LONG(TAccessibleTree::IndexOf(tree.Children(), c)) + 1 : CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        TControl* c = nullptr;
        if (const HRESULT hr = Find(child, c); FAILED(hr)) return hr;
        if (!c || !FOwner->Tree().Actionable(*c)) return DISP_E_MEMBERNOTFOUND;
        // Unavailable (a page is being built): nothing is done.
        if (!FOwner->Tree().CanAct(*c)) return E_FAIL;
        // Done from the message loop: the caller gets its answer at once, and what the press
        // starts (a question box among them) never runs inside the caller's request.
        FOwner->PressLater(*c);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    virtual ~TClientObject() = default;

    // The child a VARIANT names: null for the object itself.
    // A text property of a child: the out-parameter checked and emptied, the child found (null for
    // the window itself), then `answer` fills it in.
    template <typename F> HRESULT TextOf(const VARIANT& child, BSTR* out, F answer) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        TControl* c = nullptr;
        if (const HRESULT hr = Find(child, c); FAILED(hr)) return hr;
        return answer(c);
    }
    HRESULT Find(const VARIANT& child, TControl*& control) const {
        control = nullptr;
        if (!FOwner) return CO_E_OBJNOTCONNECTED;
        if (child.vt != VT_I4) return E_INVALIDARG;
        if (child.lVal == CHILDID_SELF) return S_OK;
        const std::vector<TControl*> children = FOwner->Tree().Children();
        if (child.lVal < 1 || size_t(child.lVal) > children.size()) return E_INVALIDARG;
        control = children[size_t(child.lVal) - 1];
        return S_OK;
    }

    LONG FReferences = 1;
    TWin32Accessibility* FOwner;
};

TWin32Accessibility::TWin32Accessibility(TForm& form, HWND window) : FTree(form), FWindow(window) {}

TWin32Accessibility::~TWin32Accessibility() {
    if (!FObject) return;
    FObject->Disconnect();
    // Clients in other processes let go of their proxies' hold.
    CoDisconnectObject(FObject, 0);
    FObject->Release();
}

bool TWin32Accessibility::Answer(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The object id comes as a 32-bit value, sign-extended or not.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return false;
    if (!FObject) FObject = new TClientObject(*this);
    result = LresultFromObject(AccessibleIid, wParam, FObject);
    return true;
}

void TWin32Accessibility::PressLater(TControl& control) {
    FPresses.emplace_back(&control);
    PostMessageW(FWindow, PressMessage, 0, 0);
}

void TWin32Accessibility::RunPress() {
    // One press a message: a press may take the window, and this with it, away.
    if (FPresses.empty()) return;
    const TWeak<TControl> control = FPresses.front();
    FPresses.erase(FPresses.begin());
    if (TControl* c = control.Get()) FTree.Press(*c);
}

void TWin32Accessibility::Tell(const std::vector<TAccessibleEvent>& events) const {
    if (events.empty()) return;
    const std::vector<TControl*> children = FTree.Children();
    const auto id = [&](const TControl* c) { return c ? LONG(TAccessibleTree::IndexOf(children, c) + 1) : 0L; };
    for (const TAccessibleEvent& e : events) {
        const LONG child = id(e.Control);
        // A child that is no longer one has no id to tell: its going is told by the reorder.
        if (e.Control && child <= 0) continue;
        DWORD event = 0;
        switch (e.Change) {
        case TAccessibleChange::Focus:
            event = EVENT_OBJECT_FOCUS;
            break;
        case TAccessibleChange::Reordered:
            event = EVENT_OBJECT_REORDER;
            break;
        case TAccessibleChange::Renamed:
        case TAccessibleChange::WindowRenamed:
            event = EVENT_OBJECT_NAMECHANGE;
            break;
        case TAccessibleChange::Redescribed:
        case TAccessibleChange::DescriptionShown:
            // Screen readers speak a new description of the object that has the focus, and read
            // it from the object whenever it is asked for.
            event = EVENT_OBJECT_DESCRIPTIONCHANGE;
            break;
        case TAccessibleChange::BusyState:
            event = EVENT_OBJECT_STATECHANGE;
            break;
        case TAccessibleChange::Came:
        case TAccessibleChange::Went:
            // Simple elements come and go with their parent's reorder.
            continue;
        }
        NotifyWinEvent(event, FWindow, OBJID_CLIENT, child);
    }
}

void TWin32Accessibility::FocusMoved(const TControl* control) {
    Tell(FTree.FocusMoved(control));
}

void TWin32Accessibility::Announce() {
    Tell(FTree.Announce());
}

void TWin32Accessibility::DescriptionShown(const TControl& control, const std::string& text) {
    Tell(FTree.DescriptionShown(control, text));
}

void TWin32Accessibility::ControlGoing(const TControl& control) {
    FTree.ControlGoing(control);
}
