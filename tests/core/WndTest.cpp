#include "mfc/mfc.h"

#include "core/Accessibility.h"
#include "core/GlobalData.h"
#include "core/Wnd.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The client side of MSAA, bound by name as the library binds it.
IAccessible* AccessibleFromWindow(HWND hWnd)
{
    typedef HRESULT(WINAPI * PFN)(HWND, DWORD, REFIID, void**);
    static PFN pfn = reinterpret_cast<PFN>(
        reinterpret_cast<void*>(::GetProcAddress(::LoadLibraryW(L"oleacc.dll"), "AccessibleObjectFromWindow")));
    IAccessible* pAccessible = nullptr;
    if (pfn != nullptr)
        pfn(hWnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&pAccessible));
    return pAccessible;
}

VARIANT Child(LONG lChild)
{
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_I4;
    var.lVal = lChild;
    return var;
}

// The text of a string getter, with its result code; "<unset>" when nothing was written.
struct CTextAnswer
{
    HRESULT hr;
    CString strText;
};

template <class TGetter>
CTextAnswer AskText(TGetter getter)
{
    BSTR bstr = nullptr;
    CTextAnswer answer{getter(&bstr), L"<unset>"};
    if (bstr != nullptr)
    {
        answer.strText = bstr;
        ::SysFreeString(bstr);
    }
    return answer;
}

class WndAccessibility : public ::testing::Test
{
protected:
    CKeep<BOOL> m_keepSwitch{GetGlobalData()->m_bEnableAccessibility, TRUE};
};

// Describes three items; the item under a point is the one whose rectangle holds it.
class CItemsWnd : public CKVXPWnd
{
public:
    BOOL FillAccChildData(long lChild) override
    {
        m_AccData.Clear();
        ++m_nFills;
        if (lChild >= 1 && lChild <= 3)
        {
            m_AccData.m_strItemName.Format(L"Item %ld", lChild);
            m_AccData.m_nItemRole = ROLE_SYSTEM_PUSHBUTTON;
            m_AccData.m_dwItemState = lChild == 2 ? STATE_SYSTEM_PRESSED : STATE_SYSTEM_FOCUSABLE;
            m_AccData.m_strItemShortcut = lChild == 1 ? L"Alt+1" : L"";
            m_AccData.m_strItemAction = L"Press";
            ::SetRect(&m_AccData.m_rectItem, 10 * lChild, 20, 10 * lChild + 8, 30);
            m_AccData.m_bItemFound = TRUE;
            return TRUE;
        }
        // A packed screen point: an item lies in the left half of the window.
        CRect rect;
        GetWindowRect(&rect);
        const CPoint pt(static_cast<short>(LOWORD(lChild)), static_cast<short>(HIWORD(lChild)));
        m_AccData.m_bItemFound = pt.x < rect.CenterPoint().x;
        return TRUE;
    }
    void OnLayoutRTLChanged(BOOL bRightToLeft) override { m_nRTL = bRightToLeft ? 1 : 0; }

    BOOL Create(LPCTSTR lpszText)
    {
        return CreateEx(0, AfxRegisterWndClass(0), lpszText, WS_POPUP, 100, 100, 200, 50, nullptr, nullptr);
    }

    int m_nFills = 0;
    int m_nRTL = -1;
};
}  // namespace

TEST_F(WndAccessibility, GetObjectHandsOutOneForwardingObjectForTheClientArea)
{
    CKVXPWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"Bar", WS_POPUP, 0, 0, 80, 40, nullptr, nullptr));

    IAccessible* pFirst = AccessibleFromWindow(wnd.m_hWnd);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(wnd.m_pAccessibleProxy, nullptr);
    EXPECT_NE(wnd.m_pStdAccessible, nullptr);
    IUnknown* pProxy = wnd.m_pAccessibleProxy;

    IAccessible* pSecond = AccessibleFromWindow(wnd.m_hWnd);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(wnd.m_pAccessibleProxy, pProxy);

    // Both answers are the same object: one identity for every client.
    IUnknown* pIdentity1 = nullptr;
    IUnknown* pIdentity2 = nullptr;
    ASSERT_EQ(pFirst->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pIdentity1)), S_OK);
    ASSERT_EQ(pSecond->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pIdentity2)), S_OK);
    EXPECT_EQ(pIdentity1, pIdentity2);
    IOleWindow* pOleWindow = nullptr;
    ASSERT_EQ(pFirst->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&pOleWindow)), S_OK);
    HWND hWnd = nullptr;
    EXPECT_EQ(pOleWindow->GetWindow(&hWnd), S_OK);
    EXPECT_EQ(hWnd, wnd.m_hWnd);
    pOleWindow->Release();
    pIdentity1->Release();
    pIdentity2->Release();

    // Other object ids are the system's business.
    EXPECT_EQ(wnd.SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_WINDOW)), 0);

    pFirst->Release();
    pSecond->Release();
    wnd.DestroyWindow();
}

TEST_F(WndAccessibility, WindowItselfAnswersItsDefaults)
{
    CKVXPWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"Standard", WS_POPUP, 10, 20, 80, 40, nullptr, nullptr));
    IAccessible* pAcc = AccessibleFromWindow(wnd.m_hWnd);
    ASSERT_NE(pAcc, nullptr);
    const VARIANT self = Child(CHILDID_SELF);

    const CTextAnswer name = AskText([&](BSTR* p) { return pAcc->get_accName(self, p); });
    EXPECT_EQ(name.hr, S_OK);
    EXPECT_STREQ(name.strText, L"Standard");
    const CTextAnswer help = AskText([&](BSTR* p) { return pAcc->get_accHelp(self, p); });
    EXPECT_EQ(help.hr, S_OK);
    EXPECT_STREQ(help.strText, L"ControlPane");
    EXPECT_EQ(AskText([&](BSTR* p) { return pAcc->get_accDefaultAction(self, p); }).hr, S_FALSE);
    EXPECT_EQ(AskText([&](BSTR* p) { return pAcc->get_accValue(self, p); }).hr, S_FALSE);

    VARIANT var;
    ::VariantInit(&var);
    ASSERT_EQ(pAcc->get_accRole(self, &var), S_OK);
    EXPECT_EQ(var.vt, VT_I4);
    EXPECT_EQ(var.lVal, ROLE_SYSTEM_TOOLBAR);
    ASSERT_EQ(pAcc->get_accState(self, &var), S_OK);
    EXPECT_EQ(var.lVal, STATE_SYSTEM_DEFAULT);

    long x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(pAcc->accLocation(&x, &y, &cx, &cy, self), S_OK);
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), CRect(10, 20, 90, 60));

    long nCount = -1;
    EXPECT_EQ(pAcc->get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(pAcc->get_accFocus(&var), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(pAcc->accSelect(SELFLAG_TAKEFOCUS, self), E_FAIL);
    EXPECT_EQ(pAcc->put_accName(self, nullptr), E_NOTIMPL);
    // Null out-pointers are refused before the window is asked.
    EXPECT_EQ(pAcc->get_accName(self, nullptr), E_POINTER);
    EXPECT_EQ(pAcc->accLocation(&x, nullptr, &cx, &cy, self), E_POINTER);

    pAcc->Release();
    wnd.DestroyWindow();
}

TEST_F(WndAccessibility, DerivedWindowDescribesItsItemsFromTheRecord)
{
    CItemsWnd wnd;
    ASSERT_TRUE(wnd.Create(L"Items"));
    IAccessible* pAcc = AccessibleFromWindow(wnd.m_hWnd);
    ASSERT_NE(pAcc, nullptr);

    const struct
    {
        LONG lChild;
        LPCWSTR lpszName;
        LONG nState;
        HRESULT hrShortcut;
    } cases[] = {
        {1, L"Item 1", STATE_SYSTEM_FOCUSABLE, S_OK},
        {2, L"Item 2", STATE_SYSTEM_PRESSED, S_FALSE},
        {3, L"Item 3", STATE_SYSTEM_FOCUSABLE, S_FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lChild);
        const VARIANT child = Child(c.lChild);
        const CTextAnswer name = AskText([&](BSTR* p) { return pAcc->get_accName(child, p); });
        EXPECT_EQ(name.hr, S_OK);
        EXPECT_STREQ(name.strText, c.lpszName);
        VARIANT var;
        ::VariantInit(&var);
        ASSERT_EQ(pAcc->get_accRole(child, &var), S_OK);
        EXPECT_EQ(var.lVal, ROLE_SYSTEM_PUSHBUTTON);
        ASSERT_EQ(pAcc->get_accState(child, &var), S_OK);
        EXPECT_EQ(var.lVal, c.nState);
        EXPECT_EQ(AskText([&](BSTR* p) { return pAcc->get_accKeyboardShortcut(child, p); }).hr, c.hrShortcut);
        const CTextAnswer action = AskText([&](BSTR* p) { return pAcc->get_accDefaultAction(child, p); });
        EXPECT_EQ(action.hr, S_OK);
        EXPECT_STREQ(action.strText, L"Press");
        // Empty texts of an item answer S_FALSE.
        EXPECT_EQ(AskText([&](BSTR* p) { return pAcc->get_accValue(child, p); }).hr, S_FALSE);
        long x = 0, y = 0, cx = 0, cy = 0;
        ASSERT_EQ(pAcc->accLocation(&x, &y, &cx, &cy, child), S_OK);
        EXPECT_EQ(CRect(x, y, x + cx, y + cy), CRect(10 * c.lChild, 20, 10 * c.lChild + 8, 30));
    }

    // Hit test: a found item is answered as the packed point, else the window itself.
    VARIANT var;
    ::VariantInit(&var);
    ASSERT_EQ(pAcc->accHitTest(110, 120, &var), S_OK);
    EXPECT_EQ(var.vt, VT_I4);
    EXPECT_EQ(var.lVal, static_cast<LONG>(MAKELONG(110, 120)));
    ASSERT_EQ(pAcc->accHitTest(280, 120, &var), S_OK);
    EXPECT_EQ(var.lVal, CHILDID_SELF);

    pAcc->Release();
    wnd.DestroyWindow();
}

TEST_F(WndAccessibility, BaseGettersHandleOddChildren)
{
    CKVXPWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"Odd", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
    VARIANT notI4;
    ::VariantInit(&notI4);
    notI4.vt = VT_BSTR;
    notI4.lVal = 0;
    VARIANT notI4NonZero = notI4;
    notI4NonZero.lVal = 5;

    VARIANT role;
    ::VariantInit(&role);
    EXPECT_EQ(wnd.AccGetRole(Child(-3), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(wnd.AccGetRole(notI4, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(wnd.AccGetRole(notI4NonZero, &role), E_INVALIDARG);
    EXPECT_EQ(wnd.AccGetState(Child(-1), &role), E_INVALIDARG);
    EXPECT_EQ(wnd.AccGetState(notI4, &role), E_INVALIDARG);

    // A bad child is refused, and the result never keeps what the caller passed in.
    for (const VARIANT& bad : {Child(-1), notI4, notI4NonZero})
    {
        BSTR bstrStale = ::SysAllocString(L"stale");
        BSTR bstr = bstrStale;
        EXPECT_TRUE(FAILED(wnd.AccGetName(bad, &bstr))) << bad.vt << " " << bad.lVal;
        EXPECT_EQ(bstr, nullptr) << bad.vt << " " << bad.lVal;
        ::SysFreeString(bstrStale);
    }
    EXPECT_EQ(AskText([&](BSTR* p) { return wnd.AccGetKeyboardShortcut(notI4NonZero, p); }).hr, E_INVALIDARG);
    EXPECT_EQ(AskText([&](BSTR* p) { return wnd.AccGetKeyboardShortcut(notI4, p); }).hr, S_FALSE);
    EXPECT_EQ(AskText([&](BSTR* p) { return wnd.AccGetHelp(notI4NonZero, p); }).hr, E_INVALIDARG);
    // Items of the base window have empty texts.
    EXPECT_EQ(AskText([&](BSTR* p) { return wnd.AccGetName(Child(4), p); }).hr, S_FALSE);

    long x = 7, y = 7, cx = 7, cy = 7;
    EXPECT_EQ(wnd.AccLocation(&x, &y, &cx, &cy, Child(-2)), S_OK);
    EXPECT_EQ(x | y | cx | cy, 0);

    IDispatch* pParent = nullptr;
    EXPECT_EQ(wnd.AccGetParent(&pParent), E_INVALIDARG);  // a top-level window
    IDispatch* pChild = nullptr;
    EXPECT_EQ(wnd.AccGetChild(Child(CHILDID_SELF), &pChild), E_INVALIDARG);
    // No client asked yet, so there is no standard object to hand out.
    pChild = reinterpret_cast<IDispatch*>(&wnd);
    EXPECT_EQ(wnd.AccGetChild(Child(1), &pChild), S_FALSE);
    EXPECT_EQ(pChild, nullptr);
    wnd.DestroyWindow();
}

TEST_F(WndAccessibility, ChildWindowReachesItsParent)
{
    CKVXPWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"Parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CKVXPWnd child;
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), L"Child", WS_CHILD, CRect(0, 0, 20, 20), &parent, 5));

    IDispatch* pParent = nullptr;
    ASSERT_EQ(child.AccGetParent(&pParent), S_OK);
    ASSERT_NE(pParent, nullptr);
    IAccessible* pParentAcc = nullptr;
    ASSERT_EQ(pParent->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&pParentAcc)), S_OK);
    const CTextAnswer name = AskText([&](BSTR* p) { return pParentAcc->get_accName(Child(CHILDID_SELF), p); });
    EXPECT_STREQ(name.strText, L"Parent");
    pParentAcc->Release();
    pParent->Release();
    child.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(WndAccessibility, ClientKeepingTheProxyIsCutOffWhenTheWindowGoes)
{
    IAccessible* pAcc = nullptr;
    {
        CKVXPWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"Gone", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
        pAcc = AccessibleFromWindow(wnd.m_hWnd);
        ASSERT_NE(pAcc, nullptr);
        wnd.DestroyWindow();
        EXPECT_EQ(wnd.m_pAccessibleProxy, nullptr);
        EXPECT_EQ(wnd.m_pStdAccessible, nullptr);
    }
    const VARIANT self = Child(CHILDID_SELF);
    VARIANT var;
    ::VariantInit(&var);
    long n = 0;
    BSTR bstr = nullptr;
    UINT nInfo = 0;
    EXPECT_EQ(pAcc->get_accName(self, &bstr), RPC_E_DISCONNECTED);
    EXPECT_EQ(pAcc->get_accName(self, nullptr), RPC_E_DISCONNECTED);
    EXPECT_EQ(pAcc->get_accRole(self, &var), RPC_E_DISCONNECTED);
    EXPECT_EQ(pAcc->get_accChildCount(&n), RPC_E_DISCONNECTED);
    EXPECT_EQ(pAcc->accLocation(&n, &n, &n, &n, self), RPC_E_DISCONNECTED);
    EXPECT_EQ(pAcc->accDoDefaultAction(self), RPC_E_DISCONNECTED);
    EXPECT_EQ(pAcc->put_accValue(self, nullptr), RPC_E_DISCONNECTED);
    EXPECT_EQ(pAcc->GetTypeInfoCount(&nInfo), RPC_E_DISCONNECTED);
    EXPECT_EQ(pAcc->Release(), 0u);
}

TEST_F(WndAccessibility, ReleasingTheLastClientReferenceClearsTheWindowsProxy)
{
    CKVXPWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"Kept", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
    IAccessible* pAcc = AccessibleFromWindow(wnd.m_hWnd);
    ASSERT_NE(pAcc, nullptr);
    ASSERT_NE(wnd.m_pAccessibleProxy, nullptr);
    pAcc->Release();
    EXPECT_EQ(wnd.m_pAccessibleProxy, nullptr);
    wnd.DestroyWindow();
}

TEST_F(WndAccessibility, SwitchedOffOrDeclinedLeavesGetObjectToTheSystem)
{
    class CDecliningWnd : public CKVXPWnd
    {
    public:
        BOOL SupportsAccessibility() override { return FALSE; }
    };
    const struct
    {
        BOOL bSwitch;
        bool bDecline;
    } cases[] = {{FALSE, false}, {TRUE, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bSwitch);
        CKeep<BOOL> keep(GetGlobalData()->m_bEnableAccessibility, c.bSwitch);
        CKVXPWnd plain;
        CDecliningWnd declining;
        CKVXPWnd& wnd = c.bDecline ? declining : plain;
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"Sys", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
        IAccessible* pAcc = AccessibleFromWindow(wnd.m_hWnd);
        EXPECT_EQ(wnd.m_pAccessibleProxy, nullptr);
        if (pAcc != nullptr)
            pAcc->Release();
        wnd.DestroyWindow();
    }
}

TEST(WndMessages, FontModesAndLayoutAreKept)
{
    CItemsWnd wnd;
    ASSERT_TRUE(wnd.Create(L"Msgs"));
    HFONT hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    for (const LPARAM lRedraw : {LPARAM(FALSE), LPARAM(TRUE)})
    {
        SCOPED_TRACE(lRedraw);
        EXPECT_EQ(wnd.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), lRedraw), 0);
        EXPECT_EQ(wnd.m_hFont, hFont);
        EXPECT_EQ(reinterpret_cast<HFONT>(wnd.SendMessage(WM_GETFONT)), hFont);
        wnd.SendMessage(WM_SETFONT, 0, lRedraw);
        EXPECT_EQ(wnd.SendMessage(WM_GETFONT), 0);
    }

    for (const BOOL bOn : {TRUE, FALSE})
    {
        EXPECT_EQ(wnd.SendMessage(KVXM_ONSETCONTROLVMMODE, static_cast<WPARAM>(bOn)), 0);
        EXPECT_EQ(wnd.m_bVisualManagerStyle, bOn);
        EXPECT_EQ(wnd.SendMessage(KVXM_ONSETCONTROLAERO, static_cast<WPARAM>(bOn)), 0);
        EXPECT_EQ(wnd.m_bOnGlass, bOn);
    }

    wnd.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    EXPECT_EQ(wnd.m_nRTL, 1);
    wnd.m_nRTL = -1;
    wnd.ModifyStyleEx(0, WS_EX_TOOLWINDOW);
    EXPECT_EQ(wnd.m_nRTL, -1);
    wnd.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
    EXPECT_EQ(wnd.m_nRTL, 0);

    for (const BOOL bPressAndHold : {TRUE, FALSE})
    {
        CKeep<BOOL> keep(GetGlobalData()->m_bGesturePressAndHold, bPressAndHold);
        EXPECT_EQ(wnd.SendMessage(0x02CC), bPressAndHold ? 1 : 0);
    }
    wnd.DestroyWindow();
}

TEST(WndMessages, CreateClearsTheCreateStateAndTheDefaultsComeFromGlobalData)
{
    for (const BOOL bDefault : {TRUE, FALSE})
    {
        CKeep<BOOL> keep(GetGlobalData()->m_bControlsUseVisualManager, bDefault);
        CKVXPWnd wnd;
        EXPECT_EQ(wnd.m_bVisualManagerStyle, bDefault);
        EXPECT_FALSE(wnd.m_bOnGlass);
        EXPECT_EQ(wnd.m_hFont, nullptr);
        wnd.m_nCreateState = 7;
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        EXPECT_EQ(wnd.m_nCreateState, 0);
        wnd.DestroyWindow();
    }
    CKVXPWnd* pWnd = DYNAMIC_DOWNCAST(CKVXPWnd, RUNTIME_CLASS(CKVXPWnd)->CreateObject());
    ASSERT_NE(pWnd, nullptr);
    delete pWnd;
}

// --- Windowless accessible elements -------------------------------------------------------------

namespace
{
class CElement : public CKVXPBaseAccessibleObject
{
public:
    explicit CElement(bool* pbDeleted = nullptr) : m_pbDeleted(pbDeleted) {}
    ~CElement() override
    {
        if (m_pbDeleted != nullptr)
            *m_pbDeleted = true;
    }
    CWnd* GetAccHostWnd() override { return m_pHost; }
    BOOL FillAccData(CWnd* pHost, CKVXPAccessibilityData* pData) override
    {
        pData->Clear();
        pHost->GetWindowText(pData->m_strItemName);
        pData->m_nItemRole = ROLE_SYSTEM_GRAPHIC;
        pData->m_dwItemState = STATE_SYSTEM_READONLY;
        return TRUE;
    }
    BOOL FillAccChildData(long lChild) override
    {
        m_AccData.Clear();
        m_AccData.m_strItemName.Format(L"Part %ld", lChild);
        m_AccData.m_strItemHelp = lChild == 1 ? L"Helpful" : L"";
        m_AccData.m_nItemRole = ROLE_SYSTEM_CELL;
        return TRUE;
    }

    bool* m_pbDeleted;
    CWnd* m_pHost = nullptr;
};

IAccessible* AccessibleOf(CKVXPBaseAccessibleObject& object)
{
    IAccessible* pAcc = nullptr;
    object.ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(&pAcc));
    return pAcc;
}
}  // namespace

TEST_F(WndAccessibility, AccessibleObjectAnswersFromItsHostAndChildren)
{
    CKVXPWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
    CElement* pElement = new CElement;
    IAccessible* pAcc = AccessibleOf(*pElement);
    ASSERT_NE(pAcc, nullptr);
    const VARIANT self = Child(CHILDID_SELF);

    // Without a host window self is not described: empty answers, never the caller's own values.
    BSTR bstrStale = ::SysAllocString(L"stale");
    BSTR bstr = bstrStale;
    EXPECT_EQ(pElement->AccGetName(self, &bstr), S_FALSE);
    EXPECT_EQ(bstr, nullptr);
    ::SysFreeString(bstrStale);
    CTextAnswer name = AskText([&](BSTR* p) { return pAcc->get_accName(self, p); });
    EXPECT_EQ(name.hr, S_FALSE);
    EXPECT_STREQ(name.strText, L"<unset>");
    VARIANT var;
    ::VariantInit(&var);
    EXPECT_EQ(pAcc->get_accState(self, &var), E_INVALIDARG);
    var.vt = VT_I4;
    var.lVal = 77;
    EXPECT_EQ(pElement->AccGetRole(self, &var), S_FALSE);
    EXPECT_EQ(var.vt, VT_EMPTY);
    VARIANT notI4;
    ::VariantInit(&notI4);
    notI4.vt = VT_BSTR;
    notI4.lVal = 0;
    var.vt = VT_I4;
    EXPECT_EQ(pElement->AccGetRole(notI4, &var), S_FALSE);
    EXPECT_EQ(var.vt, VT_EMPTY);
    for (const VARIANT& bad : {Child(-1), notI4})
    {
        bstr = bstrStale = ::SysAllocString(L"stale");
        EXPECT_EQ(pElement->AccGetName(bad, &bstr), E_INVALIDARG);
        EXPECT_EQ(bstr, nullptr);
        ::SysFreeString(bstrStale);
    }

    pElement->m_pHost = &host;
    name = AskText([&](BSTR* p) { return pAcc->get_accName(self, p); });
    EXPECT_EQ(name.hr, S_OK);
    EXPECT_STREQ(name.strText, L"Host");
    ASSERT_EQ(pAcc->get_accRole(self, &var), S_OK);
    EXPECT_EQ(var.lVal, ROLE_SYSTEM_GRAPHIC);
    ASSERT_EQ(pAcc->get_accState(self, &var), S_OK);
    EXPECT_EQ(var.lVal, STATE_SYSTEM_READONLY);
    EXPECT_EQ(AskText([&](BSTR* p) { return pAcc->get_accHelp(self, p); }).hr, S_FALSE);
    EXPECT_EQ(AskText([&](BSTR* p) { return pAcc->get_accDescription(self, p); }).hr, S_OK);

    const struct
    {
        LONG lChild;
        LPCWSTR lpszName;
        LPCWSTR lpszHelp;
    } cases[] = {{1, L"Part 1", L"Helpful"}, {4, L"Part 4", L""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lChild);
        const VARIANT child = Child(c.lChild);
        EXPECT_STREQ(AskText([&](BSTR* p) { return pAcc->get_accName(child, p); }).strText, c.lpszName);
        const CTextAnswer help = AskText([&](BSTR* p) { return pAcc->get_accHelp(child, p); });
        EXPECT_EQ(help.hr, S_OK);
        EXPECT_STREQ(help.strText, c.lpszHelp);
        ASSERT_EQ(pAcc->get_accRole(child, &var), S_OK);
        EXPECT_EQ(var.lVal, ROLE_SYSTEM_CELL);
        EXPECT_EQ(AskText([&](BSTR* p) { return pAcc->get_accValue(child, p); }).hr, S_FALSE);
    }
    EXPECT_EQ(pAcc->get_accFocus(&var), E_NOTIMPL);
    EXPECT_EQ(pAcc->accHitTest(0, 0, &var), S_FALSE);

    pAcc->Release();
    EXPECT_EQ(CKVXPBaseAccessibleObject::ReleaseObject(pElement), 0);
    host.DestroyWindow();
}

TEST_F(WndAccessibility, ReleaseObjectLetsClientsKeepTheElement)
{
    bool bDeleted = false;
    CElement* pElement = new CElement(&bDeleted);
    IAccessible* pAcc = AccessibleOf(*pElement);
    ASSERT_NE(pAcc, nullptr);
    EXPECT_EQ(CKVXPBaseAccessibleObject::ReleaseObject(pElement), 1);
    EXPECT_FALSE(bDeleted);
    VARIANT var;
    ::VariantInit(&var);
    EXPECT_EQ(pAcc->get_accRole(Child(2), &var), S_OK);
    EXPECT_EQ(var.lVal, ROLE_SYSTEM_CELL);
    pAcc->Release();
    EXPECT_TRUE(bDeleted);

    // An element its container owns survives its last release.
    bDeleted = false;
    pElement = new CElement(&bDeleted);
    pElement->m_bKeepOnFinalRelease = TRUE;
    EXPECT_EQ(CKVXPBaseAccessibleObject::ReleaseObject(pElement), 0);
    EXPECT_FALSE(bDeleted);
    delete pElement;
    EXPECT_TRUE(bDeleted);

    EXPECT_EQ(CKVXPBaseAccessibleObject::ReleaseObject(nullptr), 0);
}

TEST(AccessibleObject, SwitchedOffElementIsDeletedAtOnceWithoutAutomation)
{
    CKeep<BOOL> keep(GetGlobalData()->m_bEnableAccessibility, FALSE);
    bool bDeleted = false;
    CElement* pElement = new CElement(&bDeleted);
    EXPECT_EQ(pElement->GetIDispatch(FALSE), nullptr);
    EXPECT_EQ(CKVXPBaseAccessibleObject::ReleaseObject(pElement), 0);
    EXPECT_TRUE(bDeleted);
}

TEST(AccessibleObject, TestingNameIsReportedOnlyWhileTheFlagIsSet)
{
    CElement element;
    CString strName;
    EXPECT_FALSE(element.GetAccTestingName(strName));
    element.SetAccTestingName(L"probe");
    const struct
    {
        int nFlags;
        BOOL bReported;
    } cases[] = {{0, FALSE}, {1, TRUE}, {2, FALSE}, {3, TRUE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nFlags);
        CKeep<int> keepFlags(GetGlobalData()->m_nAccTestingFlags, c.nFlags);
        strName.Empty();
        EXPECT_EQ(element.GetAccTestingName(strName), c.bReported);
        EXPECT_STREQ(strName, c.bReported ? L"probe" : L"");
    }
}

TEST(AccessibilityData, NewAndClearedRecordsAreEmpty)
{
    CKVXPAccessibilityData data;
    EXPECT_TRUE(data.m_strItemName.IsEmpty());
    EXPECT_EQ(data.m_nItemRole, 0);
    EXPECT_TRUE(::IsRectEmpty(&data.m_rectItem));
    data.m_strItemAction = L"Go";
    data.m_bItemFound = TRUE;
    data.m_dwItemState = STATE_SYSTEM_CHECKED;
    data.m_nItemExtra2 = 9;
    ::SetRect(&data.m_rectItem, 1, 2, 3, 4);
    data.Clear();
    EXPECT_TRUE(data.m_strItemAction.IsEmpty());
    EXPECT_EQ(data.m_bItemFound, 0);
    EXPECT_EQ(data.m_dwItemState, 0u);
    EXPECT_EQ(data.m_nItemExtra2, 0);
    EXPECT_TRUE(::IsRectEmpty(&data.m_rectItem));
}
