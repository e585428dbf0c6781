#include "mfc/mfc.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace
{
CMenu* ConstructTempMenu(HANDLE h)
{
    CMenu* pMenu = new CMenu;
    pMenu->m_hMenu = static_cast<HMENU>(h);
    return pMenu;
}

void DetachTempMenu(CMenu* pMenu)
{
    pMenu->m_hMenu = nullptr;
}

CHandleMap<CMenu>* MenuMap(BOOL bCreate = TRUE)
{
    return AfxGetThreadHandleMap<CMenu>(ConstructTempMenu, DetachTempMenu, bCreate);
}
}

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return MenuMap()->FromHandle(hMenu);
}

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu)
{
    CHandleMap<CMenu>* pMap = MenuMap(FALSE);
    return pMap != nullptr && hMenu != nullptr ? pMap->FromHandlePermanent(hMenu) : nullptr;
}

CMenu* AFXAPI AfxMenuFromHandle(HMENU hMenu)
{
    return CMenu::FromHandle(hMenu);
}

void PASCAL CMenu::DeleteTempMap()
{
    if (CHandleMap<CMenu>* pMap = MenuMap(FALSE))
        pMap->DeleteTemp();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr)
        return FALSE;
    m_hMenu = hMenu;
    MenuMap()->SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != nullptr)
    {
        if (CHandleMap<CMenu>* pMap = MenuMap(FALSE); pMap != nullptr && pMap->FromHandlePermanent(hMenu) == this)
            pMap->RemoveHandle(hMenu);
        m_hMenu = nullptr;
    }
    return hMenu;
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    return ::DestroyMenu(Detach());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    return Attach(::LoadMenu(hInst, lpszResourceName));
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    // A temporary object of the popup would outlive its menu.
    // Only a popup's deletion matters: the temporaries of other menus may be in use by the caller.
    CHandleMap<CMenu>* pMap = MenuMap(FALSE);
    if (pMap != nullptr)
    {
        HMENU hSubMenu = (nFlags & MF_BYPOSITION) ? ::GetSubMenu(m_hMenu, static_cast<int>(nPosition))
                                                  : reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nPosition));
        if (hSubMenu != nullptr && pMap->LookupTemporary(hSubMenu) != nullptr)
            pMap->DeleteTemp();
    }
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    return ::AppendMenu(m_hMenu, nFlags | MF_BITMAP, nIDNewItem,
        reinterpret_cast<LPCTSTR>(static_cast<HBITMAP>(AfxGetSafeHandle(pBmp))));
}

BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked)
{
    return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags, static_cast<HBITMAP>(AfxGetSafeHandle(pBmpUnchecked)),
        static_cast<HBITMAP>(AfxGetSafeHandle(pBmpChecked)));
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    const int nLength = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLength <= 0)
    {
        rString.Empty();
        return 0;
    }
    ::GetMenuString(m_hMenu, nIDItem, rString.GetBufferSetLength(nLength), nLength + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, AfxGetSafeHwnd(pWnd), lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm)
{
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, AfxGetSafeHwnd(pWnd), lptpm);
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

// CWnd's menu members live here, beside the class they hand out.
CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, AfxGetSafeHmenu(pMenu));
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

BOOL CWnd::HiliteMenuItem(CMenu* pMenu, UINT nIDHiliteItem, UINT nHilite)
{
    return ::HiliteMenuItem(m_hWnd, AfxGetSafeHmenu(pMenu), nIDHiliteItem, nHilite);
}
