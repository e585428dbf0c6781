#include "mfc/mfc.h"

#include "core/ThemeSelector.h"
#include "core/WinApp.h"
#include "themes/VisualManager.h"

// CKVXPThemeSelector

// 0x2000 comes before 0x1000 on purpose: that is the order the themes are offered in. Themes 16 to 18
// and 56 belong to no group.
const CKVXPThemeSelector::ThemeGroup CKVXPThemeSelector::s_themeGroups[20] = {
    {0x00001, 0, 0},
    {0x00002, 1, 1},
    {0x00004, 2, 2},
    {0x00008, 3, 3},
    {0x00010, 4, 4},
    {0x00020, 5, 8},
    {0x00040, 9, 9},
    {0x00080, 10, 10},
    {0x00100, 11, 11},
    {0x00200, 12, 12},
    {0x00400, 13, 15},
    {0x00800, 19, 21},
    {0x02000, 25, 28},
    {0x01000, 22, 24},
    {0x04000, 29, 31},
    {0x08000, 32, 35},
    {0x10000, 36, 39},
    {0x20000, 40, 42},
    {0x40000, 43, 55},
    {0x80000, CKVXPWinApp::kSystemTheme, CKVXPWinApp::kSystemTheme},
};

CKVXPWinApp* CKVXPThemeSelector::GetApp()
{
    return DYNAMIC_DOWNCAST(CKVXPWinApp, AfxGetApp());
}

BOOL CKVXPThemeSelector::Build()
{
    Reset();
    if (CKVXPWinApp* pApp = GetApp(); pApp != nullptr)
        pApp->LoadDefaultThemeNames();
    for (const ThemeGroup& group : s_themeGroups)
    {
        if ((m_dwThemeGroups & group.dwGroup) != 0 && !AddThemes(group.nFirst, group.nLast))
            return FALSE;
    }
    return TRUE;
}

// CKVXPThemeMenuBuilder

CKVXPThemeMenuBuilder::CKVXPThemeMenuBuilder(UINT nFirstCmd, UINT nLastCmd, DWORD dwThemeGroups, BOOL bSubmenus)
    : CKVXPThemeSelector(dwThemeGroups), m_bSubmenus(bSubmenus), m_nFirstCmd(nFirstCmd), m_nLastCmd(nLastCmd),
      m_nNextCmd(nFirstCmd)
{
}

void CKVXPThemeMenuBuilder::Reset()
{
    if (m_menu.m_hMenu != nullptr)
        m_menu.DestroyMenu();
    m_nNextCmd = m_nFirstCmd;
}

BOOL CKVXPThemeMenuBuilder::AppendItem(CMenu* pMenu, int nTheme, LPCWSTR lpszText)
{
    CKVXPWinApp* pApp = GetApp();
    if (pApp == nullptr || m_nNextCmd > m_nLastCmd || AfxGetSafeHmenu(pMenu) == nullptr)
        return FALSE;
    const UINT nID = m_nNextCmd;
    const UINT nFlags = MF_STRING | (nTheme == pApp->m_nTheme ? MF_CHECKED : MF_UNCHECKED);
    if (!pMenu->AppendMenu(nFlags, nID, lpszText))
        return FALSE;
    ++m_nNextCmd;
    pApp->AddThemeCommand(nTheme, nID, FALSE, nullptr);
    return TRUE;
}

CString CKVXPThemeMenuBuilder::GetCommonPrefix(CKVXPWinApp* pApp, int nFirst, int nLast) const
{
    const CString strFirst = pApp->GetThemeMenuText(nFirst);
    CArray<CString, const CString&> others;
    for (int nTheme = nFirst + 1; nTheme <= nLast; ++nTheme)
        others.Add(pApp->GetThemeMenuText(nTheme));

    // Only the first "&" may belong to the prefix: the second one is the item's own mnemonic.
    int nPos = 0;
    int nAmpersands = 0;
    while (nPos < strFirst.GetLength())
    {
        const WCHAR ch = strFirst[nPos];
        if (ch == L'&' && ++nAmpersands > 1)
            break;
        BOOL bDiffers = FALSE;
        for (INT_PTR i = 0; i < others.GetSize() && !bDiffers; ++i)
            bDiffers = others[i].GetLength() <= nPos || others[i][nPos] != ch;
        ++nPos;
        if (bDiffers)
        {
            ++nPos;
            break;
        }
    }
    return nPos - 1 > 0 ? strFirst.Left(nPos - 1) : CString();
}

BOOL CKVXPThemeMenuBuilder::AddThemes(int nFirst, int nLast)
{
    CKVXPWinApp* pApp = GetApp();
    if (pApp == nullptr || m_nNextCmd > m_nLastCmd)
        return FALSE;
    if (m_menu.m_hMenu == nullptr && !m_menu.CreatePopupMenu())
        return FALSE;

    if (nFirst < nLast && m_bSubmenus)
    {
        const CString strPrefix = GetCommonPrefix(pApp, nFirst, nLast);
        CMenu subMenu;
        if (!subMenu.CreatePopupMenu())
            return FALSE;
        BOOL bResult = TRUE;
        for (int nTheme = nFirst; nTheme <= nLast && bResult; ++nTheme)
        {
            CString strText = pApp->GetThemeMenuText(nTheme);
            if (!strPrefix.IsEmpty())
                strText.Replace(strPrefix, L"");
            bResult = AppendItem(&subMenu, nTheme, strText);
        }
        if (subMenu.GetMenuItemCount() > 0)
        {
            CString strPopup = strPrefix;
            strPopup.Trim();
            // The menu owns the sub-menu from here on.
            if (m_menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(subMenu.m_hMenu), strPopup))
                subMenu.Detach();
            else
                bResult = FALSE;
        }
        if (subMenu.m_hMenu != nullptr)
            subMenu.DestroyMenu();
        return bResult;
    }

    for (int nTheme = nFirst; nTheme <= nLast; ++nTheme)
    {
        CString strText = pApp->GetThemeMenuText(nTheme);
        if (!m_bSubmenus)
        {
            if (nTheme == nFirst && m_menu.GetMenuItemCount() > 0)
                m_menu.AppendMenu(MF_SEPARATOR);
            strText.Remove(L'&');
        }
        if (!AppendItem(&m_menu, nTheme, strText))
            return FALSE;
    }
    return TRUE;
}

// The theme combo boxes alive, so that a theme change reaches all of them.

namespace
{
CList<HWND, HWND>& ThemeComboBoxes()
{
    static CList<HWND, HWND> s_list(10);
    return s_list;
}
}  // namespace

// CKVXPThemeSelectorComboBox::CSelector

BOOL CKVXPThemeSelectorComboBox::CSelector::AddThemes(int nFirst, int nLast)
{
    CKVXPWinApp* pApp = GetApp();
    if (pApp == nullptr || m_pOwner->m_hWnd == nullptr)
        return FALSE;
    for (int nTheme = nFirst; nTheme <= nLast; ++nTheme)
    {
        CString strText = pApp->GetThemeMenuText(nTheme);
        strText.Remove(L'&');
        const int nIndex = m_pOwner->AddString(strText);
        if (nIndex < 0)
            return FALSE;
        m_pOwner->SetItemData(nIndex, static_cast<DWORD_PTR>(nTheme));
    }
    return TRUE;
}

void CKVXPThemeSelectorComboBox::CSelector::Reset()
{
    if (m_pOwner->m_hWnd != nullptr)
        m_pOwner->ResetContent();
}

// CKVXPThemeSelectorComboBox

IMPLEMENT_DYNAMIC(CKVXPThemeSelectorComboBox, CKVXPComboBox)

BEGIN_MESSAGE_MAP(CKVXPThemeSelectorComboBox, CKVXPComboBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_CONTROL_REFLECT_EX(CBN_SELENDOK, OnSelEndOk)
END_MESSAGE_MAP()

CKVXPThemeSelectorComboBox::CKVXPThemeSelectorComboBox(DWORD dwThemeGroups) : m_selector(this, dwThemeGroups)
{
}

CKVXPThemeSelectorComboBox::~CKVXPThemeSelectorComboBox()
{
    // Destroyed here, while the object still is a theme combo box, so that it leaves the list.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

int CKVXPThemeSelectorComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_selector.Build();
    // A new box starts on the current theme rather than on nothing.
    if (CKVXPWinApp* pApp = DYNAMIC_DOWNCAST(CKVXPWinApp, AfxGetApp()); pApp != nullptr)
        SelectTheme(pApp->m_nTheme);
    ThemeComboBoxes().AddTail(m_hWnd);
    return 0;
}

void CKVXPThemeSelectorComboBox::OnDestroy()
{
    CList<HWND, HWND>& list = ThemeComboBoxes();
    if (POSITION pos = list.Find(m_hWnd); pos != nullptr)
        list.RemoveAt(pos);
    if (list.IsEmpty())
        list.RemoveAll();
    CKVXPComboBox::OnDestroy();
}

BOOL CKVXPThemeSelectorComboBox::OnSelEndOk()
{
    CKVXPWinApp* pApp = DYNAMIC_DOWNCAST(CKVXPWinApp, AfxGetApp());
    const int nTheme = GetSelectedTheme();
    if (!m_bApplyOnSelect || nTheme == -1 || pApp == nullptr || nTheme == pApp->m_nTheme)
        return FALSE;

    pApp->ApplyTheme(nTheme, nullptr);

    // The top-level window holding the box (a popup ends the climb: its parent is only its owner).
    HWND hWndTop = ::GetParent(m_hWnd);
    while (hWndTop != nullptr && (::GetWindowLongPtr(hWndTop, GWL_STYLE) & WS_POPUP) == 0)
    {
        HWND hWndParent = ::GetParent(hWndTop);
        if (hWndParent == nullptr)
            break;
        hWndTop = hWndParent;
    }
    if (hWndTop != nullptr)
        ::SendMessage(hWndTop, KVXM_CHANGEVISUALMANAGER, 0, 0);
    HWND hWndMain = AfxGetSafeHwnd(pApp->m_pMainWnd);
    if (hWndMain != nullptr && hWndMain != hWndTop)
        ::SendMessage(hWndMain, KVXM_CHANGEVISUALMANAGER, 0, 0);
    return FALSE;
}

int CKVXPThemeSelectorComboBox::FindTheme(int nTheme) const
{
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i)
    {
        if (static_cast<int>(GetItemData(i)) == nTheme)
            return i;
    }
    return -1;
}

BOOL CKVXPThemeSelectorComboBox::SelectTheme(int nTheme)
{
    const int nIndex = FindTheme(nTheme);
    if (nIndex == -1)
        return FALSE;
    if (GetCurSel() != nIndex)
        SetCurSel(nIndex);
    return TRUE;
}

int CKVXPThemeSelectorComboBox::GetSelectedTheme() const
{
    const int nIndex = GetCurSel();
    return nIndex == CB_ERR ? -1 : static_cast<int>(GetItemData(nIndex));
}

BOOL AFXAPI CKVXPThemeSelectorComboBox::IsListed(HWND hWnd)
{
    return hWnd != nullptr && ThemeComboBoxes().Find(hWnd) != nullptr;
}

void AFXAPI CKVXPThemeSelectorComboBox::SyncAll(CKVXPWinApp* pApp)
{
    if (pApp == nullptr)
        return;
    CList<HWND, HWND>& list = ThemeComboBoxes();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    {
        const HWND hWnd = list.GetNext(pos);
        if (!::IsWindow(hWnd))
            continue;
        auto* pBox = DYNAMIC_DOWNCAST(CKVXPThemeSelectorComboBox, CWnd::FromHandlePermanent(hWnd));
        if (pBox == nullptr)
            continue;
        const BOOL bApplyOnSelect = pBox->m_bApplyOnSelect;
        pBox->m_bApplyOnSelect = FALSE;
        pBox->SelectTheme(pApp->m_nTheme);
        pBox->m_bApplyOnSelect = bApplyOnSelect;
    }
}
