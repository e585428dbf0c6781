#include "mfc/mfc.h"

#include <gtest/gtest.h>
#include "tests/TestSupport.h"

#include <vector>

namespace
{
constexpr UINT kTipPromptId = 4001;  // "Saves the document\nSave"
constexpr UINT kTipPlainId = 4002;   // "Plain tip"
constexpr UINT kControlId = 4100;
constexpr COLORREF kDrawColour = RGB(200, 30, 40);

// The pixel (x, y) of a 32-bit top-down DIB as a COLORREF.
COLORREF PixelAt(const void* pBits, int cx, int x, int y)
{
    const DWORD dw = static_cast<const DWORD*>(pBits)[y * cx + x];
    return RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
}

// A control painted into a DIB through WM_PRINTCLIENT, which makes owner-draw controls ask their parent.
struct CPrintTarget
{
    static constexpr int cx = 120;
    static constexpr int cy = 60;
    void* pBits = nullptr;
    CBitmap bitmap;
    CDC dc;

    CPrintTarget()
    {
        bitmap.Attach(CreateTestDib(cx, cy, &pBits));
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
    }
    void Print(CWnd& wnd) { wnd.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT); }
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        return PixelAt(pBits, cx, x, y);
    }
};

class COwnerDrawButton : public CButton
{
public:
    int m_nDraws = 0;
    UINT m_nLastCtlType = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        ++m_nDraws;
        m_nLastCtlType = lpDrawItemStruct->CtlType;
        CBrush brush(kDrawColour);
        ::FillRect(lpDrawItemStruct->hDC, &lpDrawItemStruct->rcItem, brush);
    }
};

// Items are numbers kept in the item data (no strings), sorted by the control through CompareItem.
class CNumberListBox : public CListBox
{
public:
    int m_nMeasures = 0;
    int m_nCompares = 0;
    int m_nDraws = 0;
    std::vector<DWORD_PTR> m_deleted;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
    {
        ++m_nMeasures;
        lpMeasureItemStruct->itemHeight = 21;
    }
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override
    {
        ++m_nCompares;
        const DWORD_PTR a = lpCompareItemStruct->itemData1;
        const DWORD_PTR b = lpCompareItemStruct->itemData2;
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        if (lpDrawItemStruct->itemID != static_cast<UINT>(-1))
            ++m_nDraws;
    }
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override
    {
        m_deleted.push_back(lpDeleteItemStruct->itemData);
    }
};

class CNumberComboBox : public CComboBox
{
public:
    int m_nCompares = 0;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override
    {
        ++m_nCompares;
        const DWORD_PTR a = lpCompareItemStruct->itemData1;
        const DWORD_PTR b = lpCompareItemStruct->itemData2;
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override { lpMeasureItemStruct->itemHeight = 18; }
};

// A parent that may answer tooltip text requests itself.
class CTipParent : public CWnd
{
public:
    BOOL m_bAnswerTips = FALSE;

protected:
    afx_msg BOOL OnNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
    {
        if (!m_bAnswerTips)
            return FALSE;
        auto pTTT = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        lstrcpynW(pTTT->szText, L"From the parent", static_cast<int>(std::size(pTTT->szText)));
        *pResult = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTipParent, CWnd)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, OnNeedText)
END_MESSAGE_MAP()

class ControlsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("Controls"), WS_OVERLAPPEDWINDOW, 10, 10, 400, 300,
            nullptr, nullptr));
    }
    void TearDown() override
    {
        if (m_parent.m_hWnd != nullptr)
            m_parent.DestroyWindow();
        AfxDeleteTempMaps();
    }

    static CRect Area(int top = 0, int height = 40) { return CRect(5, top + 5, 205, top + 5 + height); }

    CTipParent m_parent;
};

// The module whose code holds the address.
HMODULE ModuleOf(const void* pAddress)
{
    HMODULE hModule = nullptr;
    ::GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        static_cast<LPCTSTR>(pAddress), &hModule);
    return hModule;
}

struct ToolTipSearch
{
    HWND hWndOwner;
    HWND hWndFound;
};

BOOL CALLBACK FindToolTipProc(HWND hWnd, LPARAM lParam)
{
    auto pSearch = reinterpret_cast<ToolTipSearch*>(lParam);
    TCHAR szClass[64] = {};
    ::GetClassName(hWnd, szClass, static_cast<int>(std::size(szClass)));
    if (lstrcmpi(szClass, TOOLTIPS_CLASS) == 0 && ::GetWindow(hWnd, GW_OWNER) == pSearch->hWndOwner)
    {
        pSearch->hWndFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

// The thread's tooltip control, owned by hWndOwner; NULL when there is none.
HWND FindThreadToolTip(HWND hWndOwner)
{
    ToolTipSearch search = {hWndOwner, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindToolTipProc, reinterpret_cast<LPARAM>(&search));
    return search.hWndFound;
}
}

TEST_F(ControlsTest, CommonControlsVersion6IsActive)
{
    // Only with version 6 (chosen by the program's manifest) do the standard controls come from the common
    // controls library rather than from the system's window manager, and answer the messages added with it.
    HMODULE hComCtl = ModuleOf(reinterpret_cast<const void*>(&::InitCommonControlsEx));
    ASSERT_NE(hComCtl, nullptr);
    TCHAR szPath[MAX_PATH] = {};
    ::GetModuleFileName(hComCtl, szPath, MAX_PATH);
    CButton button;
    ASSERT_TRUE(button.Create(_T("Ideal"), WS_VISIBLE | BS_PUSHBUTTON, Area(), &m_parent, kControlId));
    const auto pfnButtonProc = reinterpret_cast<const void*>(::GetClassLongPtr(button.m_hWnd, GCLP_WNDPROC));
    EXPECT_EQ(ModuleOf(pfnButtonProc), hComCtl) << CStringA(szPath).GetString();
    SIZE size = {};
    EXPECT_TRUE(button.GetIdealSize(&size));
    EXPECT_GT(size.cx, 0);

    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, Area(50, 25), &m_parent, kControlId + 1));
    EXPECT_TRUE(edit.SetCueBanner(L"Cue"));
}

TEST_F(ControlsTest, ButtonIsAttachedFromCreationAndKeepsItsState)
{
    CButton button;
    ASSERT_TRUE(button.Create(_T("Check"), WS_VISIBLE | BS_AUTOCHECKBOX, Area(), &m_parent, kControlId));
    EXPECT_EQ(CWnd::FromHandlePermanent(button.m_hWnd), &button);
    EXPECT_TRUE(button.IsKindOf(RUNTIME_CLASS(CButton)));
    EXPECT_EQ(button.GetButtonStyle(), static_cast<UINT>(BS_AUTOCHECKBOX));
    EXPECT_EQ(button.GetDlgCtrlID(), static_cast<int>(kControlId));

    const struct
    {
        int nSet;
        int nExpected;
    } checks[] = {{BST_CHECKED, BST_CHECKED}, {BST_UNCHECKED, BST_UNCHECKED}};
    for (const auto& check : checks)
    {
        button.SetCheck(check.nSet);
        EXPECT_EQ(button.GetCheck(), check.nExpected);
    }
    button.Click();
    EXPECT_EQ(button.GetCheck(), BST_CHECKED);

    button.SetState(TRUE);
    EXPECT_TRUE(button.GetState() & BST_PUSHED);
    button.SetState(FALSE);
    EXPECT_FALSE(button.GetState() & BST_PUSHED);

    button.SetButtonStyle(BS_PUSHBUTTON);
    EXPECT_EQ(button.GetButtonStyle(), static_cast<UINT>(BS_PUSHBUTTON));
    SIZE size = {};
    EXPECT_TRUE(button.GetIdealSize(&size));
    EXPECT_GT(size.cx, 0);
}

TEST_F(ControlsTest, OwnerDrawButtonPaintsThroughDrawItem)
{
    COwnerDrawButton button;
    ASSERT_TRUE(button.Create(_T("Drawn"), WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 100, 40), &m_parent, kControlId));
    CPrintTarget target;
    target.Print(button);
    EXPECT_GE(button.m_nDraws, 1);
    EXPECT_EQ(button.m_nLastCtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(target.At(10, 10), kDrawColour);
    EXPECT_EQ(target.At(90, 30), kDrawColour);
}

TEST_F(ControlsTest, EditSelectionTextAndUndo)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, Area(0, 100), &m_parent, kControlId));
    edit.SetWindowText(_T("hello world"));
    edit.SetSel(6, 11);
    int nStart = 0;
    int nEnd = 0;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 6);
    EXPECT_EQ(nEnd, 11);
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(6, 11)));

    edit.ReplaceSel(_T("there"), TRUE);
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("hello there")));
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.Undo());
    edit.GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("hello world")));

    edit.SetWindowText(_T("first\r\nsecond\r\nthird"));
    EXPECT_EQ(edit.GetLineCount(), 3);
    EXPECT_EQ(edit.LineIndex(1), 7);
    EXPECT_EQ(edit.LineLength(7), 6);
    EXPECT_EQ(edit.LineFromChar(15), 2);
    TCHAR szLine[32];
    EXPECT_EQ(edit.GetLine(1, szLine, static_cast<int>(std::size(szLine))), 6);
    EXPECT_EQ(CString(szLine), CString(_T("second")));
    // Too small a buffer gets what fits, still terminated.
    EXPECT_EQ(edit.GetLine(2, szLine, 3), 3);

    edit.SetModify(TRUE);
    EXPECT_TRUE(edit.GetModify());
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());
    edit.SetLimitText(40);
    EXPECT_EQ(edit.GetLimitText(), 40u);
    edit.SetMargins(3, 4);
    EXPECT_EQ(edit.GetMargins(), static_cast<DWORD>(MAKELONG(3, 4)));
    edit.SetReadOnly(TRUE);
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
}

TEST_F(ControlsTest, PasswordEditAndCueBanner)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, Area(), &m_parent, kControlId));
    edit.SetPasswordChar(_T('*'));
    EXPECT_EQ(edit.GetPasswordChar(), _T('*'));
    EXPECT_TRUE(edit.SetCueBanner(L"Type here"));
    EXPECT_EQ(edit.GetCueBanner(), CString(_T("Type here")));
}

TEST_F(ControlsTest, OwnerDrawSortedListBoxMeasuresComparesDrawsAndDeletes)
{
    CNumberListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT | LBS_NOTIFY, CRect(0, 0, 100, 120), &m_parent,
        kControlId));
    EXPECT_GE(list.m_nMeasures, 1);
    EXPECT_EQ(list.GetItemHeight(0), 21);

    for (DWORD_PTR value : {30, 10, 20})
        EXPECT_GE(list.AddString(reinterpret_cast<LPCTSTR>(value)), 0);
    EXPECT_GE(list.m_nCompares, 2);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetItemData(0), 10u);
    EXPECT_EQ(list.GetItemData(1), 20u);
    EXPECT_EQ(list.GetItemData(2), 30u);

    CPrintTarget target;
    target.Print(list);
    EXPECT_GE(list.m_nDraws, 3);

    EXPECT_EQ(list.DeleteString(1), 2);
    ASSERT_EQ(list.m_deleted.size(), 1u);
    EXPECT_EQ(list.m_deleted[0], 20u);
}

TEST_F(ControlsTest, ListBoxStringsAndSelection)
{
    CListBox list;
    ASSERT_TRUE(
        list.Create(WS_VISIBLE | LBS_EXTENDEDSEL | LBS_HASSTRINGS, CRect(0, 0, 150, 50), &m_parent, kControlId));
    for (LPCTSTR psz : {_T("alpha"), _T("beta"), _T("gamma"), _T("beta two")})
        list.AddString(psz);
    EXPECT_EQ(list.InsertString(0, _T("zero")), 0);
    ASSERT_EQ(list.GetCount(), 5);

    CString str;
    list.GetText(2, str);
    EXPECT_EQ(str, CString(_T("beta")));
    EXPECT_EQ(list.GetTextLen(4), 8);
    TCHAR szBuffer[16];
    EXPECT_EQ(list.GetText(3, szBuffer), 5);
    EXPECT_EQ(CString(szBuffer), CString(_T("gamma")));
    list.GetText(99, str);
    EXPECT_TRUE(str.IsEmpty());

    const struct
    {
        LPCTSTR pszFind;
        int nPrefix;
        int nExact;
    } finds[] = {{_T("beta"), 2, 2}, {_T("beta t"), 4, LB_ERR}, {_T("gam"), 3, LB_ERR}, {_T("none"), LB_ERR, LB_ERR}};
    for (const auto& find : finds)
    {
        EXPECT_EQ(list.FindString(-1, find.pszFind), find.nPrefix) << find.pszFind;
        EXPECT_EQ(list.FindStringExact(-1, find.pszFind), find.nExact) << find.pszFind;
    }

    int value = 42;
    list.SetItemDataPtr(1, &value);
    EXPECT_EQ(list.GetItemDataPtr(1), &value);
    list.SetItemData(2, 7);
    EXPECT_EQ(list.GetItemData(2), 7u);

    list.SetSel(1);
    list.SetSel(3);
    EXPECT_EQ(list.GetSelCount(), 2);
    int selected[4] = {};
    ASSERT_EQ(list.GetSelItems(4, selected), 2);
    EXPECT_EQ(selected[0], 1);
    EXPECT_EQ(selected[1], 3);
    EXPECT_TRUE(list.GetSel(3));

    CRect rect;
    ASSERT_NE(list.GetItemRect(2, &rect), LB_ERR);
    BOOL bOutside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(rect.CenterPoint(), bOutside), 2u);
    EXPECT_FALSE(bOutside);
    list.SetItemHeight(0, 30);
    EXPECT_EQ(list.GetItemHeight(0), 30);
    list.SetTopIndex(2);
    EXPECT_EQ(list.GetTopIndex(), 2);

    EXPECT_EQ(list.DeleteString(0), 4);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ControlsTest, ComboBoxItemsSelectionAndInfo)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN | CBS_SORT | CBS_HASSTRINGS, CRect(0, 0, 150, 200), &m_parent,
        kControlId));
    for (LPCTSTR psz : {_T("pear"), _T("apple"), _T("fig")})
        combo.AddString(psz);
    ASSERT_EQ(combo.GetCount(), 3);
    CString str;
    combo.GetLBText(0, str);
    EXPECT_EQ(str, CString(_T("apple")));
    EXPECT_EQ(combo.GetLBTextLen(2), 4);
    EXPECT_EQ(combo.FindStringExact(-1, _T("fig")), 1);
    EXPECT_EQ(combo.SelectString(-1, _T("pe")), 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    combo.GetWindowText(str);
    EXPECT_EQ(str, CString(_T("pear")));

    EXPECT_TRUE(combo.SetEditSel(1, 3));
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(1, 3)));

    COMBOBOXINFO info;
    ASSERT_TRUE(combo.GetComboBoxInfo(&info));
    EXPECT_NE(info.hwndList, nullptr);
    EXPECT_NE(info.hwndItem, nullptr);

    combo.SetItemData(1, 99);
    EXPECT_EQ(combo.GetItemData(1), 99u);

    m_parent.ShowWindow(SW_SHOWNOACTIVATE);
    combo.ShowDropDown(TRUE);
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
}

TEST_F(ControlsTest, OwnerDrawComboBoxSortsThroughCompareItem)
{
    CNumberComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT, CRect(0, 0, 150, 200),
        &m_parent, kControlId));
    for (DWORD_PTR value : {5, 3, 4})
        combo.AddString(reinterpret_cast<LPCTSTR>(value));
    EXPECT_GE(combo.m_nCompares, 2);
    ASSERT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetItemData(0), 3u);
    EXPECT_EQ(combo.GetItemData(2), 5u);
    EXPECT_EQ(combo.GetItemHeight(0), 18);
}

TEST_F(ControlsTest, RangeControlsKeepTheirPositions)
{
    CScrollBar scroll;
    ASSERT_TRUE(scroll.Create(WS_VISIBLE | SBS_HORZ, Area(0, 20), &m_parent, kControlId));
    scroll.SetScrollRange(0, 50);
    scroll.SetScrollPos(20);
    EXPECT_EQ(scroll.GetScrollPos(), 20);
    int nMin = -1;
    int nMax = -1;
    scroll.GetScrollRange(&nMin, &nMax);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 50);

    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE, Area(30, 20), &m_parent, kControlId + 1));
    spin.SetRange32(-10, 1000);
    spin.SetPos32(500);
    EXPECT_EQ(spin.GetPos32(), 500);
    spin.GetRange32(nMin, nMax);
    EXPECT_EQ(nMin, -10);
    EXPECT_EQ(nMax, 1000);

    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_HORZ, Area(60, 30), &m_parent, kControlId + 2));
    slider.SetRange(5, 25, TRUE);
    slider.SetPos(12);
    EXPECT_EQ(slider.GetPos(), 12);
    slider.GetRange(nMin, nMax);
    EXPECT_EQ(nMin, 5);
    EXPECT_EQ(nMax, 25);
    slider.SetPos(100);
    EXPECT_EQ(slider.GetPos(), 25);

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, Area(100, 20), &m_parent, kControlId + 3));
    progress.SetRange32(0, 200);
    progress.SetStep(15);
    progress.SetPos(10);
    EXPECT_EQ(progress.StepIt(), 10);
    EXPECT_EQ(progress.GetPos(), 25);
    progress.GetRange(nMin, nMax);
    EXPECT_EQ(nMax, 200);
}

TEST_F(ControlsTest, TreeItemsRoundTrip)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &m_parent, kControlId));
    HTREEITEM hRoot = tree.InsertItem(_T("Root"));
    HTREEITEM hFirst = tree.InsertItem(_T("First"), hRoot);
    HTREEITEM hSecond = tree.InsertItem(_T("Second"), 1, 2, hRoot);
    ASSERT_NE(hRoot, nullptr);
    ASSERT_NE(hSecond, nullptr);
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(tree.GetRootItem(), hRoot);
    EXPECT_EQ(tree.GetChildItem(hRoot), hFirst);
    EXPECT_EQ(tree.GetNextSiblingItem(hFirst), hSecond);
    EXPECT_EQ(tree.GetPrevSiblingItem(hSecond), hFirst);
    EXPECT_EQ(tree.GetParentItem(hSecond), hRoot);
    EXPECT_TRUE(tree.ItemHasChildren(hRoot));
    EXPECT_FALSE(tree.ItemHasChildren(hFirst));

    EXPECT_EQ(tree.GetItemText(hSecond), CString(_T("Second")));
    EXPECT_TRUE(tree.SetItemText(hFirst, _T("Renamed")));
    EXPECT_EQ(tree.GetItemText(hFirst), CString(_T("Renamed")));
    int nImage = 0;
    int nSelected = 0;
    EXPECT_TRUE(tree.GetItemImage(hSecond, nImage, nSelected));
    EXPECT_EQ(nImage, 1);
    EXPECT_EQ(nSelected, 2);
    EXPECT_TRUE(tree.SetItemData(hSecond, 1234));
    EXPECT_EQ(tree.GetItemData(hSecond), 1234u);

    EXPECT_TRUE(tree.Expand(hRoot, TVE_EXPAND));
    EXPECT_TRUE(tree.GetItemState(hRoot, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(tree.SelectItem(hSecond));
    EXPECT_EQ(tree.GetSelectedItem(), hSecond);
    CRect rect;
    ASSERT_TRUE(tree.GetItemRect(hSecond, &rect, TRUE));
    UINT nFlags = 0;
    EXPECT_EQ(tree.HitTest(rect.CenterPoint(), &nFlags), hSecond);
    EXPECT_TRUE(nFlags & TVHT_ONITEMLABEL);

    EXPECT_TRUE(tree.DeleteItem(hFirst));
    EXPECT_EQ(tree.GetCount(), 2u);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(ControlsTest, ListItemsColumnsAndSelectionRoundTrip)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &m_parent, kControlId));
    EXPECT_EQ(list.InsertColumn(0, _T("Name"), LVCFMT_LEFT, 100), 0);
    EXPECT_EQ(list.InsertColumn(1, _T("Size"), LVCFMT_RIGHT, 60, 1), 1);
    ASSERT_NE(list.GetHeaderCtrl(), nullptr);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    EXPECT_EQ(list.GetColumnWidth(1), 60);

    const LPCTSTR names[] = {_T("one"), _T("two"), _T("three")};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(list.InsertItem(i, names[i]), i);
        EXPECT_TRUE(list.SetItemText(i, 1, CString(_T("#")) + names[i]));
        EXPECT_TRUE(list.SetItemData(i, static_cast<DWORD_PTR>(100 + i)));
    }
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 0), CString(_T("two")));
    EXPECT_EQ(list.GetItemText(2, 1), CString(_T("#three")));
    EXPECT_EQ(list.GetItemData(2), 102u);

    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    std::vector<int> selected;
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != nullptr;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));

    LVFINDINFO find = {};
    find.flags = LVFI_STRING;
    find.psz = _T("three");
    EXPECT_EQ(list.FindItem(&find), 2);

    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(list.SetCheck(1));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));

    CRect rect;
    ASSERT_TRUE(list.GetItemRect(1, &rect, LVIR_BOUNDS));
    EXPECT_EQ(list.HitTest(CPoint(rect.left + 5, rect.CenterPoint().y)), 1);

    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemText(0, 0), CString(_T("two")));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ControlsTest, TabAndHeaderItemsRoundTrip)
{
    CTabCtrl tab;
    ASSERT_TRUE(tab.Create(WS_VISIBLE, CRect(0, 0, 300, 100), &m_parent, kControlId));
    EXPECT_EQ(tab.InsertItem(0, _T("General")), 0);
    EXPECT_EQ(tab.InsertItem(1, _T("Advanced")), 1);
    EXPECT_EQ(tab.InsertItem(TCIF_TEXT | TCIF_PARAM, 2, _T("More"), 0, 77), 2);
    EXPECT_EQ(tab.GetItemCount(), 3);
    TCHAR szText[32] = {};
    TCITEM item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = szText;
    item.cchTextMax = static_cast<int>(std::size(szText));
    ASSERT_TRUE(tab.GetItem(2, &item));
    EXPECT_EQ(CString(szText), CString(_T("More")));
    EXPECT_EQ(item.lParam, 77);
    tab.SetCurSel(1);
    EXPECT_EQ(tab.GetCurSel(), 1);
    CRect rectItem;
    EXPECT_TRUE(tab.GetItemRect(0, &rectItem));
    EXPECT_FALSE(rectItem.IsRectEmpty());
    EXPECT_TRUE(tab.DeleteItem(0));
    EXPECT_EQ(tab.GetItemCount(), 2);

    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_VISIBLE | HDS_HORZ, CRect(0, 120, 300, 145), &m_parent, kControlId + 1));
    for (int i = 0; i < 2; ++i)
    {
        HDITEM hdi = {};
        hdi.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM;
        hdi.pszText = const_cast<LPTSTR>(i == 0 ? _T("Left") : _T("Right"));
        hdi.cxy = 80 + i * 20;
        hdi.lParam = 10 + i;
        EXPECT_EQ(header.InsertItem(i, &hdi), i);
    }
    EXPECT_EQ(header.GetItemCount(), 2);
    HDITEM hdi = {};
    TCHAR szHeader[32] = {};
    hdi.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM;
    hdi.pszText = szHeader;
    hdi.cchTextMax = static_cast<int>(std::size(szHeader));
    ASSERT_TRUE(header.GetItem(1, &hdi));
    EXPECT_EQ(CString(szHeader), CString(_T("Right")));
    EXPECT_EQ(hdi.cxy, 100);
    EXPECT_EQ(hdi.lParam, 11);
    int order[2] = {1, 0};
    EXPECT_TRUE(header.SetOrderArray(2, order));
    int readOrder[2] = {};
    EXPECT_TRUE(header.GetOrderArray(readOrder));
    EXPECT_EQ(readOrder[0], 1);
    EXPECT_EQ(readOrder[1], 0);
}

TEST_F(ControlsTest, BarControlsKeepButtonsBandsAndPanes)
{
    CToolBarCtrl toolbar;
    ASSERT_TRUE(toolbar.Create(WS_VISIBLE | TBSTYLE_FLAT | CCS_TOP, CRect(0, 0, 0, 0), &m_parent, kControlId));
    const int nString = toolbar.AddStrings(_T("Open\0Save\0"));
    TBBUTTON buttons[3] = {};
    const int ids[] = {4201, 0, 4202};
    for (int i = 0; i < 3; ++i)
    {
        buttons[i].iBitmap = I_IMAGENONE;
        buttons[i].idCommand = ids[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = static_cast<BYTE>(ids[i] == 0 ? BTNS_SEP : BTNS_BUTTON);
        buttons[i].iString = ids[i] == 0 ? 0 : nString + (i == 0 ? 0 : 1);
    }
    ASSERT_TRUE(toolbar.AddButtons(3, buttons));
    EXPECT_EQ(toolbar.GetButtonCount(), 3);
    EXPECT_EQ(toolbar.CommandToIndex(4202), 2u);
    EXPECT_TRUE(toolbar.EnableButton(4202, FALSE));
    EXPECT_FALSE(toolbar.IsButtonEnabled(4202));
    EXPECT_TRUE(toolbar.CheckButton(4201));
    EXPECT_TRUE(toolbar.IsButtonChecked(4201));
    EXPECT_EQ(toolbar.GetButtonText(4202), CString(_T("Save")));
    TBBUTTON read = {};
    ASSERT_TRUE(toolbar.GetButton(1, &read));
    EXPECT_EQ(read.fsStyle & BTNS_SEP, BTNS_SEP);

    CReBarCtrl rebar;
    ASSERT_TRUE(rebar.Create(WS_VISIBLE | RBS_VARHEIGHT, CRect(0, 0, 0, 0), &m_parent, kControlId + 1));
    CStatic child;
    ASSERT_TRUE(child.Create(_T("band"), WS_VISIBLE, CRect(0, 0, 100, 20), &rebar, kControlId + 2));
    REBARBANDINFO band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID;
    band.hwndChild = child.m_hWnd;
    band.cxMinChild = 50;
    band.cyMinChild = 20;
    band.wID = 7;
    ASSERT_TRUE(rebar.InsertBand(static_cast<UINT>(-1), &band));
    EXPECT_EQ(rebar.GetBandCount(), 1u);
    EXPECT_EQ(rebar.IDToIndex(7), 0);

    CStatusBarCtrl status;
    ASSERT_TRUE(status.Create(WS_VISIBLE, CRect(0, 0, 0, 0), &m_parent, kControlId + 3));
    int widths[] = {100, 200, -1};
    ASSERT_TRUE(status.SetParts(3, widths));
    int readWidths[3] = {};
    EXPECT_EQ(status.GetParts(3, readWidths), 3);
    EXPECT_EQ(readWidths[1], 200);
    EXPECT_TRUE(status.SetText(_T("Ready"), 1, 0));
    int nType = -1;
    EXPECT_EQ(status.GetText(1, &nType), CString(_T("Ready")));
    EXPECT_EQ(nType, 0);
    EXPECT_EQ(status.GetTextLength(1), 5);
}

TEST_F(ControlsTest, DateAndAddressControlsRoundTrip)
{
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHORTDATEFORMAT, Area(0, 25), &m_parent, kControlId));
    const COleDateTime date(2024, 2, 29, 0, 0, 0);
    EXPECT_TRUE(picker.SetTime(date));
    COleDateTime read;
    ASSERT_TRUE(picker.GetTime(read));
    EXPECT_EQ(read.GetYear(), 2024);
    EXPECT_EQ(read.GetMonth(), 2);
    EXPECT_EQ(read.GetDay(), 29);

    CMonthCalCtrl calendar;
    ASSERT_TRUE(calendar.Create(WS_VISIBLE, CRect(0, 40, 250, 220), &m_parent, kControlId + 1));
    SYSTEMTIME st = {};
    st.wYear = 2023;
    st.wMonth = 7;
    st.wDay = 14;
    EXPECT_TRUE(calendar.SetCurSel(&st));
    SYSTEMTIME stRead = {};
    ASSERT_TRUE(calendar.GetCurSel(&stRead));
    EXPECT_EQ(stRead.wYear, 2023);
    EXPECT_EQ(stRead.wMonth, 7);
    EXPECT_EQ(stRead.wDay, 14);
    CRect rectMin;
    EXPECT_TRUE(calendar.GetMinReqRect(&rectMin));
    EXPECT_GT(rectMin.Width(), 0);

    CIPAddressCtrl address;
    ASSERT_TRUE(address.Create(WS_VISIBLE, Area(230, 25), &m_parent, kControlId + 2));
    EXPECT_TRUE(address.IsBlank());
    address.SetAddress(192, 168, 1, 20);
    BYTE b0 = 0, b1 = 0, b2 = 0, b3 = 0;
    EXPECT_EQ(address.GetAddress(b0, b1, b2, b3), 4);
    EXPECT_EQ(b0, 192);
    EXPECT_EQ(b1, 168);
    EXPECT_EQ(b2, 1);
    EXPECT_EQ(b3, 20);
    address.ClearAddress();
    EXPECT_TRUE(address.IsBlank());
}

TEST_F(ControlsTest, RichEditIsCreatedAndEdits)
{
    CRichEditCtrl rich;
    ASSERT_TRUE(rich.Create(WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 300, 100), &m_parent, kControlId));
    TCHAR szClass[64] = {};
    ::GetClassName(rich.m_hWnd, szClass, static_cast<int>(std::size(szClass)));
    EXPECT_EQ(CString(szClass), CString(RICHEDIT_CLASS));
    EXPECT_EQ(CWnd::FromHandlePermanent(rich.m_hWnd), &rich);

    rich.SetWindowText(_T("rich text here"));
    EXPECT_EQ(rich.GetTextLength(), 14);
    rich.SetSel(5, 9);
    EXPECT_EQ(rich.GetSelText(), CString(_T("text")));
    long nStart = 0;
    long nEnd = 0;
    rich.GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 5);
    EXPECT_EQ(nEnd, 9);
    rich.ReplaceSel(_T("words"));
    CString strRange;
    EXPECT_EQ(rich.GetTextRange(0, 10, strRange), 10);
    EXPECT_EQ(strRange, CString(_T("rich words")));

    CHARFORMAT2 cf = {};
    cf.dwMask = CFM_BOLD;
    cf.dwEffects = CFE_BOLD;
    rich.SetSel(0, 4);
    EXPECT_TRUE(rich.SetSelectionCharFormat(cf));
    CHARFORMAT2 cfRead = {};
    rich.GetSelectionCharFormat(cfRead);
    EXPECT_TRUE(cfRead.dwEffects & CFE_BOLD);
}

TEST_F(ControlsTest, ToolTipToolsAreAddedCountedAndRemoved)
{
    CButton button;
    ASSERT_TRUE(button.Create(_T("Tool"), WS_VISIBLE, Area(), &m_parent, kControlId));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&m_parent, TTS_ALWAYSTIP));
    EXPECT_EQ(::GetWindow(tip.m_hWnd, GW_OWNER), m_parent.m_hWnd);
    EXPECT_EQ(tip.GetToolCount(), 0);

    ASSERT_TRUE(tip.AddTool(&button, _T("On the button")));
    const CRect rectTool(0, 100, 50, 150);
    ASSERT_TRUE(tip.AddTool(&m_parent, kTipPlainId, &rectTool, 5));
    EXPECT_EQ(tip.GetToolCount(), 2);
    EXPECT_EQ((int)tip.SendMessage(TTM_GETTOOLCOUNT), 2);

    CString str;
    tip.GetText(str, &button);
    EXPECT_EQ(str, CString(_T("On the button")));
    tip.GetText(str, &m_parent, 5);
    EXPECT_EQ(str, CString(_T("Plain tip")));
    tip.UpdateTipText(_T("Changed"), &button);
    tip.GetText(str, &button);
    EXPECT_EQ(str, CString(_T("Changed")));

    CToolInfo info;
    ASSERT_TRUE(tip.GetToolInfo(info, &m_parent, 5));
    EXPECT_EQ(CRect(info.rect), rectTool);
    TOOLINFO hit = {};
    EXPECT_TRUE(tip.HitTest(&m_parent, CPoint(10, 120), &hit));
    EXPECT_EQ(hit.uId, 5u);

    EXPECT_EQ(tip.SetMaxTipWidth(150), -1);
    EXPECT_EQ(tip.GetMaxTipWidth(), 150);
    EXPECT_TRUE(tip.SetTitle(TTI_INFO, _T("Title")));
    tip.SetDelayTime(TTDT_INITIAL, 123);
    EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 123);

    tip.DelTool(&button);
    EXPECT_EQ(tip.GetToolCount(), 1);
}

TEST_F(ControlsTest, EnabledToolTipsFollowTheMouseAndTakeTheirTextFromStrings)
{
    CButton prompt;
    CButton plain;
    ASSERT_TRUE(prompt.Create(_T("Save"), WS_VISIBLE, Area(0, 30), &m_parent, kTipPromptId));
    ASSERT_TRUE(plain.Create(_T("Plain"), WS_VISIBLE, Area(50, 30), &m_parent, kTipPlainId));
    EXPECT_TRUE(m_parent.EnableToolTips());
    EXPECT_TRUE(m_parent.m_nFlags & WF_TOOLTIPS);

    const struct
    {
        CButton* pButton;
        BOOL bParentAnswers;
        LPCWSTR pszExpected;
    } cases[] = {
        {&prompt, FALSE, L"Save"},
        {&plain, FALSE, L"Plain tip"},
        {&prompt, TRUE, L"From the parent"},
    };
    for (const auto& test : cases)
    {
        CRect rect;
        test.pButton->GetWindowRect(&rect);
        MSG msg = {};
        msg.hwnd = test.pButton->m_hWnd;
        msg.message = WM_MOUSEMOVE;
        msg.lParam = MAKELPARAM(3, 3);
        msg.pt = rect.CenterPoint();
        EXPECT_FALSE(CWnd::WalkPreTranslateTree(m_parent.m_hWnd, &msg));

        HWND hWndTip = FindThreadToolTip(m_parent.m_hWnd);
        ASSERT_NE(hWndTip, nullptr);
        EXPECT_EQ((int)::SendMessage(hWndTip, TTM_GETTOOLCOUNT, 0, 0), 1);

        // The text request as the control sends it.
        m_parent.m_bAnswerTips = test.bParentAnswers;
        NMTTDISPINFOW request = {};
        request.hdr.hwndFrom = hWndTip;
        request.hdr.idFrom = reinterpret_cast<UINT_PTR>(test.pButton->m_hWnd);
        request.hdr.code = TTN_NEEDTEXTW;
        request.uFlags = TTF_IDISHWND;
        request.lpszText = request.szText;
        m_parent.SendMessage(WM_NOTIFY, request.hdr.idFrom, reinterpret_cast<LPARAM>(&request));
        EXPECT_STREQ(request.szText, test.pszExpected);
    }

    // Away from the controls the tool is dropped.
    CRect rectParent;
    m_parent.GetClientRect(&rectParent);
    m_parent.ClientToScreen(&rectParent);
    MSG msg = {};
    msg.hwnd = m_parent.m_hWnd;
    msg.message = WM_MOUSEMOVE;
    msg.pt = CPoint(rectParent.right - 5, rectParent.bottom - 5);
    m_parent.PreTranslateMessage(&msg);
    HWND hWndTip = FindThreadToolTip(m_parent.m_hWnd);
    EXPECT_EQ((int)::SendMessage(hWndTip, TTM_GETTOOLCOUNT, 0, 0), 0);

    EXPECT_FALSE(m_parent.EnableToolTips(FALSE));
    EXPECT_FALSE(m_parent.m_nFlags & WF_TOOLTIPS);

    // The tooltip goes with its owner.
    m_parent.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWndTip));
}
