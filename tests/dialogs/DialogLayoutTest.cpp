#include "tests/TestPch.h"

#include "core/GlobalData.h"
#include "core/Registry.h"
#include "core/Workspace.h"
#include "dialogs/ControlsLayout.h"
#include "dialogs/Dialog.h"
#include "tests/TestSupport.h"

#include <vector>

namespace
{
constexpr UINT kLaidOutDialog = 9650;
constexpr UINT kEditId = 1001;
constexpr UINT kLabelId = 1002;

CRect ChildRect(CWnd* pParent, HWND hwndChild)
{
    CRect rect;
    ::GetWindowRect(hwndChild, rect);
    pParent->ScreenToClient(rect);
    return rect;
}

void ResizeBy(CWnd* pWnd, int dx, int dy)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    pWnd->SetWindowPos(nullptr, 0, 0, rect.Width() + dx, rect.Height() + dy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- The layout on its own, on a plain popup window ----

class ControlsLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), _T("Layout host"), WS_POPUP, CRect(0, 0, 300, 200),
                                    nullptr, 0));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    HWND AddChild(LPCTSTR lpszClass, DWORD dwStyle, const CRect& rect)
    {
        return ::CreateWindowEx(0, lpszClass, _T(""), WS_CHILD | WS_VISIBLE | dwStyle, rect.left, rect.top,
                                rect.Width(), rect.Height(), m_host.GetSafeHwnd(), nullptr, AfxGetInstanceHandle(),
                                nullptr);
    }

    void CreateLayout(CKVXPStaticLayout& layout)
    {
        ASSERT_TRUE(layout.Create(&m_host));
        CRect rect;
        m_host.GetClientRect(rect);
        layout.SetMinSize(rect.Size());
        ASSERT_TRUE(layout.Prepare());
    }

    void ResizeClientTo(int cx, int cy) { m_host.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER); }

    CWnd m_host;
};

TEST_F(ControlsLayoutTest, AnchorsFollowTheHostByTheirPercentages)
{
    struct Case
    {
        const char* name;
        int nMoveType, nSizeType;
        CSize sizeMove, sizeSize;
        CRect rectExpected; // after the host grew by (100, 60) from 300 x 200
    };
    const Case cases[] = {
        {"moves with the corner", 3, 0, CSize(100, 100), CSize(100, 100), CRect(110, 70, 150, 90)},
        {"half a move, down only", 3, 0, CSize(0, 50), CSize(100, 100), CRect(10, 40, 50, 60)},
        {"grows with the host", 0, 3, CSize(100, 100), CSize(100, 100), CRect(10, 10, 150, 90)},
        {"grows by half", 0, 3, CSize(50, 50), CSize(50, 50), CRect(10, 10, 100, 60)},
        {"moves right at its size", 1, 0, CSize(100, 0), CSize(0, 0), CRect(110, 10, 150, 30)},
        {"stays", 0, 0, CSize(100, 100), CSize(100, 100), CRect(10, 10, 50, 30)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResizeClientTo(300, 200);
        HWND hwnd = AddChild(_T("STATIC"), 0, CRect(10, 10, 50, 30));
        CKVXPStaticLayout layout;
        CreateLayout(layout);
        ASSERT_TRUE(layout.AddControl(hwnd, c.nMoveType, c.nSizeType, c.sizeMove, c.sizeSize));
        ResizeClientTo(400, 260);
        layout.AdjustLayout();
        EXPECT_EQ(ChildRect(&m_host, hwnd), c.rectExpected);
        ::DestroyWindow(hwnd);
    }
}

TEST_F(ControlsLayoutTest, KindsKeepOnlyTheAxesWithAPercentage)
{
    HWND hwnd = AddChild(_T("STATIC"), 0, CRect(10, 10, 50, 30));
    CKVXPStaticLayout layout;
    CreateLayout(layout);
    ASSERT_TRUE(layout.AddControl(hwnd, 3, 3, CSize(0, 50), CSize(100, 0)));
    CKVXPStaticLayout::Item item;
    ASSERT_TRUE(layout.FindControl(hwnd, &item));
    EXPECT_EQ(item.m_nMoveType, 2);
    EXPECT_EQ(item.m_nSizeType, 1);
    EXPECT_EQ(item.m_nMovePercentY, 50);
    EXPECT_EQ(item.m_nSizePercentX, 100);
}

TEST_F(ControlsLayoutTest, RefusesForeignMissingAndRepeatedControls)
{
    HWND hwnd = AddChild(_T("STATIC"), 0, CRect(10, 10, 50, 30));
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), _T("Other"), WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    HWND hwndForeign = ::CreateWindowEx(0, _T("STATIC"), _T(""), WS_CHILD, 0, 0, 10, 10, other.GetSafeHwnd(), nullptr,
                                        AfxGetInstanceHandle(), nullptr);

    CKVXPStaticLayout unbound;
    EXPECT_FALSE(unbound.Create(nullptr));
    EXPECT_FALSE(unbound.AnchorControl(1, 3, 3));

    CKVXPStaticLayout layout;
    CreateLayout(layout);
    EXPECT_FALSE(layout.AddControl(hwndForeign, 3, 3));
    EXPECT_FALSE(layout.AddControl(nullptr, 3, 3));
    EXPECT_FALSE(layout.AnchorControl(4711, 3, 3));
    EXPECT_TRUE(layout.AddControl(hwnd, 1, 0));
    EXPECT_FALSE(layout.AddControl(hwnd, 3, 3));
    CKVXPStaticLayout::Item item;
    ASSERT_TRUE(layout.FindControl(hwnd, &item));
    EXPECT_EQ(item.m_nMoveType, 1); // the first anchor stays
    other.DestroyWindow();
}

TEST_F(ControlsLayoutTest, DropDownComboBoxesOnlyWiden)
{
    HWND hwndDropDown = AddChild(_T("COMBOBOX"), CBS_DROPDOWNLIST, CRect(10, 10, 110, 200));
    HWND hwndSimple = AddChild(_T("COMBOBOX"), CBS_SIMPLE | CBS_NOINTEGRALHEIGHT, CRect(10, 40, 110, 140));
    const CRect rectDropDown = ChildRect(&m_host, hwndDropDown);
    const CRect rectSimple = ChildRect(&m_host, hwndSimple);
    CKVXPStaticLayout layout;
    CreateLayout(layout);
    ASSERT_TRUE(layout.AddControl(hwndDropDown, 0, 3));
    ASSERT_TRUE(layout.AddControl(hwndSimple, 0, 3));

    ResizeClientTo(340, 230);
    layout.AdjustLayout();
    EXPECT_EQ(ChildRect(&m_host, hwndDropDown).Size(), rectDropDown.Size() + CSize(40, 0));
    // A simple combo box may round its height to whole list rows.
    const CRect rectSimpleNow = ChildRect(&m_host, hwndSimple);
    EXPECT_EQ(rectSimpleNow.Width(), rectSimple.Width() + 40);
    EXPECT_NEAR(rectSimpleNow.Height(), rectSimple.Height() + 30, 2);
}

TEST_F(ControlsLayoutTest, AHostShrunkBelowItsMinimumLaysOutAsAtTheMinimum)
{
    HWND hwnd = AddChild(_T("STATIC"), 0, CRect(250, 150, 290, 190));
    CKVXPStaticLayout layout;
    CreateLayout(layout);
    ASSERT_TRUE(layout.AddControl(hwnd, 3, 0));
    ResizeClientTo(200, 100);
    layout.AdjustLayout();
    EXPECT_EQ(ChildRect(&m_host, hwnd), CRect(250, 150, 290, 190));

    CSize sizeMin;
    layout.GetMinSize(&sizeMin);
    EXPECT_EQ(sizeMin, CSize(300, 200));
}

// Reports a DPI of the test's choosing, as a host moved to another monitor would.
class CDpiTestLayout : public CKVXPStaticLayout
{
public:
    UINT GetHostDpi() override { return m_nDpi; }
    UINT m_nDpi = 96;
};

TEST_F(ControlsLayoutTest, NothingMovesUntilTheDpiChangeIsAnnouncedThenAllScales)
{
    HWND hwnd = AddChild(_T("STATIC"), 0, CRect(20, 30, 60, 50));
    CDpiTestLayout layout;
    CreateLayout(layout);
    ASSERT_TRUE(layout.AddControl(hwnd, 3, 3));
    EXPECT_DOUBLE_EQ(layout.GetScale(), 1.0);
    EXPECT_DOUBLE_EQ(layout.GetScale(144), 1.5);

    layout.m_nDpi = 144;
    ResizeClientTo(450, 300);
    layout.AdjustLayout();
    EXPECT_EQ(ChildRect(&m_host, hwnd), CRect(20, 30, 60, 50));

    // At 1.5 times the DPI a host 1.5 times as large shows every control 1.5 times as large.
    layout.OnDpiChanged(144);
    EXPECT_EQ(ChildRect(&m_host, hwnd), CRect(30, 45, 90, 75));
    CSize sizeMin;
    layout.GetMinSize(&sizeMin);
    EXPECT_EQ(sizeMin, CSize(450, 300));
}

// ---- The dialog helper's layout operations, through the library's dialog ----

class CLaidOutDialog : public CKVXPDialog
{
public:
    explicit CLaidOutDialog(UINT nIDTemplate) : CKVXPDialog(nIDTemplate) {}
    explicit CLaidOutDialog(LPCTSTR lpszTemplateName) : CKVXPDialog(lpszTemplateName) {}

    HWND Child(UINT nId) { return ::GetDlgItem(m_hWnd, static_cast<int>(nId)); }
};

TEST(DialogLayoutTest, SetupRefusesAClassThatIsNoLayout)
{
    CLaidOutDialog dlg(kLaidOutDialog);
    CKVXPDialogHelper& helper = dlg.GetHelper();
    helper.SetupControlsLayout(TRUE);
    ASSERT_NE(helper.GetControlsLayout(), nullptr);
    EXPECT_TRUE(helper.GetControlsLayout()->IsKindOf(RUNTIME_CLASS(CKVXPStaticLayout)));
    helper.SetupControlsLayout(TRUE, RUNTIME_CLASS(CDialog));
    EXPECT_EQ(helper.GetControlsLayout(), nullptr);
    helper.SetupControlsLayout(TRUE);
    helper.SetupControlsLayout(FALSE);
    EXPECT_EQ(helper.GetControlsLayout(), nullptr);
}

TEST(DialogLayoutTest, LayoutResourceMakesTheDialogResizableAndItsEditGrow)
{
    CLaidOutDialog dlg(kLaidOutDialog);
    dlg.EnableControlsLayout(TRUE, nullptr, TRUE, TRUE);
    ASSERT_TRUE(dlg.Create(kLaidOutDialog));
    EXPECT_EQ(dlg.GetStyle() & (WS_THICKFRAME | DS_MODALFRAME), static_cast<DWORD>(WS_THICKFRAME));

    const CRect rectEdit = ChildRect(&dlg, dlg.Child(kEditId));
    const CRect rectButton = ChildRect(&dlg, dlg.Child(IDOK));
    const CRect rectLabel = ChildRect(&dlg, dlg.Child(kLabelId));
    ResizeBy(&dlg, 80, 50);

    CRect rectExpected = rectEdit;
    rectExpected.InflateRect(0, 0, 80, 50);
    EXPECT_EQ(ChildRect(&dlg, dlg.Child(kEditId)), rectExpected);
    rectExpected = rectButton + CPoint(80, 50);
    EXPECT_EQ(ChildRect(&dlg, dlg.Child(IDOK)), rectExpected);
    rectExpected = rectLabel + CPoint(0, 50);
    EXPECT_EQ(ChildRect(&dlg, dlg.Child(kLabelId)), rectExpected);

    // The grip is the bottom-right square of the client area.
    CRect rectClient;
    dlg.GetClientRect(rectClient);
    const CRect& rectGrip = dlg.GetHelper().m_rectSizeGrip;
    EXPECT_EQ(rectGrip.BottomRight(), rectClient.BottomRight());
    EXPECT_EQ(rectGrip.Width(), ::GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(rectGrip.Height(), ::GetSystemMetrics(SM_CYHSCROLL));
    dlg.DestroyWindow();
}

TEST(DialogLayoutTest, LayoutResourceRecordsBecomeAnchors)
{
    struct Anchor
    {
        UINT nId;
        BOOL bAnchored;
        int nMoveType, nSizeType;
    };
    struct Case
    {
        UINT nResource;
        BOOL bResult;
        Anchor anchors[3];
    };
    const Case cases[] = {
        {9650, TRUE, {{kEditId, TRUE, 0, 3}, {IDOK, TRUE, 3, 0}, {kLabelId, TRUE, 2, 0}}},
        {9651, FALSE, {{kEditId, FALSE, 0, 0}, {IDOK, FALSE, 0, 0}, {kLabelId, FALSE, 0, 0}}}, // other version
        {9652, TRUE, {{kEditId, TRUE, 0, 3}, {IDOK, TRUE, 1, 0}, {kLabelId, FALSE, 0, 0}}},   // 150, cut short
        {9653, FALSE, {{kEditId, FALSE, 0, 0}, {IDOK, FALSE, 0, 0}, {kLabelId, FALSE, 0, 0}}}, // none
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nResource);
        CLaidOutDialog dlg(kLaidOutDialog);
        dlg.EnableControlsLayout(TRUE, nullptr, FALSE, FALSE);
        ASSERT_TRUE(dlg.Create(kLaidOutDialog));
        CKVXPDialogHelper& helper = dlg.GetHelper();
        EXPECT_FALSE(helper.LoadDialogLayoutResource(MAKEINTRESOURCE(c.nResource))); // not asked to
        helper.m_bLayoutFromResource = TRUE;
        EXPECT_EQ(helper.LoadDialogLayoutResource(MAKEINTRESOURCE(c.nResource)), c.bResult);

        auto* pLayout = DYNAMIC_DOWNCAST(CKVXPStaticLayout, helper.GetControlsLayout());
        ASSERT_NE(pLayout, nullptr);
        for (const Anchor& a : c.anchors)
        {
            SCOPED_TRACE(a.nId);
            CKVXPStaticLayout::Item item;
            ASSERT_EQ(pLayout->FindControl(dlg.Child(a.nId), &item), a.bAnchored);
            if (!a.bAnchored)
                continue;
            EXPECT_EQ(item.m_nMoveType, a.nMoveType);
            EXPECT_EQ(item.m_nSizeType, a.nSizeType);
            EXPECT_LE(std::max({item.m_nMovePercentX, item.m_nMovePercentY, item.m_nSizePercentX,
                                item.m_nSizePercentY}),
                      100);
        }
        dlg.DestroyWindow();
    }
}

TEST(DialogLayoutTest, ARightToLeftApplicationMirrorsItsDialogs)
{
    for (BOOL bRightToLeft : {TRUE, FALSE})
    {
        SCOPED_TRACE(bRightToLeft);
        GetGlobalData()->m_bRightToLeft = bRightToLeft;
        CLaidOutDialog dlg(kLaidOutDialog);
        const BOOL bCreated = dlg.Create(kLaidOutDialog);
        GetGlobalData()->m_bRightToLeft = FALSE;
        ASSERT_TRUE(bCreated);
        EXPECT_EQ((dlg.GetExStyle() & WS_EX_LAYOUTRTL) != 0, bRightToLeft);
        dlg.DestroyWindow();
    }
}

TEST(DialogLayoutTest, TheWindowCannotShrinkBelowItsSizeAtCreation)
{
    CLaidOutDialog dlg(kLaidOutDialog);
    dlg.EnableControlsLayout(TRUE);
    ASSERT_TRUE(dlg.Create(kLaidOutDialog));
    CRect rectWindow;
    dlg.GetWindowRect(rectWindow);
    MINMAXINFO mmi = {};
    dlg.GetHelper().OnGetMinMaxInfo(&mmi);
    EXPECT_EQ(CSize(mmi.ptMinTrackSize), rectWindow.Size());
    dlg.DestroyWindow();
}

TEST(DialogLayoutTest, TheGripIsDrawnInItsSquareOnly)
{
    for (BOOL bGrip : {TRUE, FALSE})
    {
        SCOPED_TRACE(bGrip);
        CLaidOutDialog dlg(kLaidOutDialog);
        dlg.EnableControlsLayout(TRUE, nullptr, bGrip);
        ASSERT_TRUE(dlg.Create(kLaidOutDialog));
        dlg.GetHelper().AdjustLayout();
        CRect rectClient;
        dlg.GetClientRect(rectClient);
        CTestSurface surface(rectClient.Width(), rectClient.Height());
        EXPECT_EQ(dlg.GetHelper().DrawSizeGrip(&surface.m_dc), bGrip);

        const CRect rectGrip = dlg.GetHelper().m_rectSizeGrip;
        EXPECT_EQ(rectGrip.IsRectEmpty(), !bGrip);
        const int nWhiteInGrip = surface.Count(rectGrip, RGB(255, 255, 255));
        EXPECT_EQ(nWhiteInGrip < rectGrip.Width() * rectGrip.Height(), bGrip);
        const int nWhiteOutside = surface.CountAll(RGB(255, 255, 255)) - nWhiteInGrip;
        EXPECT_EQ(nWhiteOutside, rectClient.Width() * rectClient.Height() - rectGrip.Width() * rectGrip.Height());
        dlg.DestroyWindow();
    }
}

TEST(DialogLayoutTest, ADialogRunAgainStartsWithAFreshLayout)
{
    CLaidOutDialog dlg(kLaidOutDialog);
    dlg.EnableControlsLayout(TRUE, nullptr, TRUE, TRUE);
    for (int nRun = 0; nRun < 2; ++nRun)
    {
        SCOPED_TRACE(nRun);
        ASSERT_TRUE(dlg.Create(kLaidOutDialog));
        auto* pLayout = DYNAMIC_DOWNCAST(CKVXPStaticLayout, dlg.GetHelper().GetControlsLayout());
        ASSERT_NE(pLayout, nullptr);
        EXPECT_TRUE(pLayout->FindControl(dlg.Child(kEditId)));
        const CRect rectEdit = ChildRect(&dlg, dlg.Child(kEditId));
        ResizeBy(&dlg, 40, 20);
        EXPECT_EQ(ChildRect(&dlg, dlg.Child(kEditId)).Size(), rectEdit.Size() + CSize(40, 20));
        dlg.DestroyWindow();
    }
}

// ---- Saved placement ----

const wchar_t kTestRoot[] = L"SOFTWARE\\Paneforge Tests\\DialogLayout";

// Writes through to the registry and notes the names of the values in the order they were written, which the
// registry itself does not keep when it lists them.
class CRecordingRegistry : public CKVXPRegistry
{
    DECLARE_DYNCREATE(CRecordingRegistry)
public:
    BOOL WriteInt(LPCWSTR lpszValue, int nValue) override
    {
        s_names.emplace_back(lpszValue);
        return CKVXPRegistry::WriteInt(lpszValue, nValue);
    }
    BOOL WriteRect(LPCWSTR lpszValue, const RECT& rect) override
    {
        s_names.emplace_back(lpszValue);
        return CKVXPRegistry::WriteRect(lpszValue, rect);
    }
    static std::vector<CString> s_names;
};
IMPLEMENT_DYNCREATE(CRecordingRegistry, CKVXPRegistry)
std::vector<CString> CRecordingRegistry::s_names;

class PlacementTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
        m_app.m_pszRegistryKey = _tcsdup(L"Paneforge Tests");
        m_app.m_pszProfileName = _tcsdup(L"DialogLayout");
        m_workspace.SetRegistryBase(L"Workspace");
    }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot); }

    static CString KeyOf(LPCTSTR lpszId)
    {
        return CString(kTestRoot) + L"\\Workspace\\KVXPDialog-" + lpszId;
    }


    static void WritePlacement(const CString& strKey, DWORD dwDpi, const RECT& rect, DWORD dwShowCmd)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, strKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        const DWORD dwFlags = 0;
        ::RegSetValueExW(hKey, L"DPI", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwDpi), sizeof(DWORD));
        ::RegSetValueExW(hKey, L"WindowRect", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&rect), sizeof(RECT));
        ::RegSetValueExW(hKey, L"Flags", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwFlags), sizeof(DWORD));
        ::RegSetValueExW(hKey, L"ShowCmd", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwShowCmd), sizeof(DWORD));
        ::RegCloseKey(hKey);
    }

    CWinApp m_app{L"Paneforge Dialog Layout Test"};
    CKVXPWorkspace m_workspace;
};

TEST_F(PlacementTest, ClosingSavesDpiRectangleFlagsAndShowCommandInOrder)
{
    CLaidOutDialog dlg(200);
    dlg.EnableSavePlacement();
    ASSERT_TRUE(dlg.Create(200));
    dlg.SetWindowPos(nullptr, 100, 100, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    dlg.ShowWindow(SW_SHOWNORMAL);
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    ASSERT_TRUE(dlg.GetWindowPlacement(&wp));
    CRecordingRegistry::s_names.clear();
    ASSERT_TRUE(KVXPSetRegistryClass(RUNTIME_CLASS(CRecordingRegistry)));
    dlg.DestroyWindow();
    KVXPSetRegistryClass(nullptr);

    const CString strKey = KeyOf(L"200");
    EXPECT_EQ(CRecordingRegistry::s_names, (std::vector<CString>{L"DPI", L"WindowRect", L"Flags", L"ShowCmd"}));
    DWORD dwValue = 0, cb = sizeof(dwValue);
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, strKey, L"DPI", RRF_RT_REG_DWORD, nullptr, &dwValue, &cb),
              ERROR_SUCCESS);
    EXPECT_EQ(dwValue, 96u);
    BYTE bytes[32] = {};
    cb = sizeof(bytes);
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, strKey, L"WindowRect", RRF_RT_REG_BINARY, nullptr, bytes, &cb),
              ERROR_SUCCESS);
    const BYTE expected[] = {0x64, 0, 0, 0, 0x64, 0, 0, 0, 0xF4, 0x01, 0, 0, 0x90, 0x01, 0, 0};
    ASSERT_EQ(cb, sizeof(expected));
    EXPECT_EQ(memcmp(bytes, expected, sizeof(expected)), 0);
    cb = sizeof(dwValue);
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, strKey, L"Flags", RRF_RT_REG_DWORD, nullptr, &dwValue, &cb),
              ERROR_SUCCESS);
    EXPECT_EQ(dwValue, wp.flags);
    cb = sizeof(dwValue);
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, strKey, L"ShowCmd", RRF_RT_REG_DWORD, nullptr, &dwValue, &cb),
              ERROR_SUCCESS);
    EXPECT_EQ(dwValue, 1u);
}

TEST_F(PlacementTest, ASavedPlacementComesBackAtTheNextOpenSizedOnlyWithALayout)
{
    for (BOOL bLayout : {FALSE, TRUE})
    {
        SCOPED_TRACE(bLayout);
        WritePlacement(KeyOf(L"200"), 96, CRect(150, 120, 750, 520), SW_SHOWNORMAL);
        CLaidOutDialog dlg(200);
        dlg.EnableSavePlacement();
        dlg.EnableControlsLayout(bLayout);
        ASSERT_TRUE(dlg.Create(200));
        CRect rectTemplate;
        dlg.GetWindowRect(rectTemplate);
        dlg.ShowWindow(SW_SHOWNORMAL);
        CRect rect;
        dlg.GetWindowRect(rect);
        EXPECT_EQ(rect.TopLeft(), CPoint(150, 120));
        EXPECT_EQ(rect.Size(), bLayout ? CSize(600, 400) : rectTemplate.Size());
        EXPECT_TRUE(dlg.GetHelper().m_bPlacementRestored);
        dlg.DestroyWindow();
    }
}

TEST_F(PlacementTest, ARectangleOffEveryWorkAreaIsIgnoredButTheShowCommandApplies)
{
    WritePlacement(KeyOf(L"200"), 96, CRect(-30000, -30000, -29600, -29700), SW_SHOWMAXIMIZED);
    CLaidOutDialog dlg(200);
    dlg.EnableSavePlacement();
    ASSERT_TRUE(dlg.Create(200));
    CRect rectTemplate;
    dlg.GetWindowRect(rectTemplate);
    dlg.ShowWindow(SW_SHOWNORMAL);
    EXPECT_TRUE(dlg.IsZoomed());
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    ASSERT_TRUE(dlg.GetWindowPlacement(&wp));
    EXPECT_EQ(CRect(wp.rcNormalPosition).TopLeft(), rectTemplate.TopLeft());
    dlg.DestroyWindow();
}

TEST_F(PlacementTest, ADialogSavedMinimizedReopensNormal)
{
    for (DWORD dwShowCmd : {SW_SHOWMINIMIZED, SW_MINIMIZE, SW_SHOWMINNOACTIVE, SW_HIDE})
    {
        SCOPED_TRACE(dwShowCmd);
        WritePlacement(KeyOf(L"200"), 96, CRect(150, 120, 550, 420), dwShowCmd);
        CLaidOutDialog dlg(200);
        dlg.EnableSavePlacement();
        ASSERT_TRUE(dlg.Create(200));
        dlg.ShowWindow(SW_SHOWNORMAL);
        EXPECT_FALSE(dlg.IsIconic());
        EXPECT_TRUE(dlg.IsWindowVisible());
        CRect rect;
        dlg.GetWindowRect(rect);
        EXPECT_EQ(rect.TopLeft(), CPoint(150, 120));
        dlg.DestroyWindow();
    }
}

TEST_F(PlacementTest, IncompleteValuesLeaveTheWindowWhereTheTemplatePutIt)
{
    const CString strKey = KeyOf(L"200");
    WritePlacement(strKey, 96, CRect(150, 120, 550, 420), SW_SHOWNORMAL);
    ASSERT_EQ(::RegDeleteKeyValueW(HKEY_CURRENT_USER, strKey, L"Flags"), ERROR_SUCCESS);
    CLaidOutDialog dlg(200);
    dlg.EnableSavePlacement();
    ASSERT_TRUE(dlg.Create(200));
    CRect rectTemplate;
    dlg.GetWindowRect(rectTemplate);
    dlg.ShowWindow(SW_SHOWNORMAL);
    CRect rect;
    dlg.GetWindowRect(rect);
    EXPECT_EQ(rect, rectTemplate);
    EXPECT_FALSE(dlg.GetHelper().m_bPlacementRestored);
    dlg.DestroyWindow();
}

// A window of the application's own class, identified by its class name.
class CPlacementOwnerWnd : public CWnd
{
    DECLARE_DYNAMIC(CPlacementOwnerWnd)
};
IMPLEMENT_DYNAMIC(CPlacementOwnerWnd, CWnd)

TEST_F(PlacementTest, KeysNameTheTemplateOrTheClass)
{
    CString strKey;
    CLaidOutDialog dlgById(200);
    ASSERT_TRUE(dlgById.GetHelper().BuildPlacementKey(strKey));
    EXPECT_EQ(strKey, KeyOf(L"200"));

    CLaidOutDialog dlgByName(_T("NAMED"));
    ASSERT_TRUE(dlgByName.GetHelper().BuildPlacementKey(strKey));
    EXPECT_EQ(strKey, KeyOf(L"NAMED"));

    CKVXPDialog dlgWithoutTemplate;
    EXPECT_FALSE(dlgWithoutTemplate.GetHelper().BuildPlacementKey(strKey));

    CPlacementOwnerWnd wnd;
    CKVXPDialogHelper helper(&wnd);
    ASSERT_TRUE(helper.BuildPlacementKey(strKey));
    EXPECT_EQ(strKey, KeyOf(L"CPlacementOwnerWnd"));

    helper.SetPlacementKey(L"Explicit\\Key");
    ASSERT_TRUE(helper.BuildPlacementKey(strKey));
    EXPECT_EQ(strKey, L"Explicit\\Key");
}
} // namespace
