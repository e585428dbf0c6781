// Toolbars: the common toolbar control as a control bar, its buttons loaded from toolbar resources and kept
// up to date through CCmdUI.
#include "mfc/mfc.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(TB_SETBUTTONSIZE, OnSetButtonSize)
    ON_MESSAGE(TB_SETBITMAPSIZE, OnSetBitmapSize)
END_MESSAGE_MAP()

namespace
{
// The RT_TOOLBAR resource: a header and the command ids, 0 for a separator.
struct ToolBarData
{
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
};

// The state of a button asked of its command handler.
class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        auto pToolBar = static_cast<CToolBar*>(m_pOther);
        UINT nNewStyle = pToolBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
        if (!bOn)
            nNewStyle = (nNewStyle | TBBS_DISABLED) & ~TBBS_PRESSED;
        pToolBar->SetButtonStyle(static_cast<int>(m_nIndex), nNewStyle);
    }
    void SetCheck(int nCheck) override
    {
        auto pToolBar = static_cast<CToolBar*>(m_pOther);
        UINT nNewStyle = pToolBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nNewStyle |= TBBS_CHECKED;
        else if (nCheck == 2)
            nNewStyle |= TBBS_INDETERMINATE;
        pToolBar->SetButtonStyle(static_cast<int>(m_nIndex), nNewStyle | TBBS_CHECKBOX);
    }
    void SetText(LPCTSTR) override
    {
        // Buttons keep their text: the command's state has no say in it.
    }
};

BOOL GetButton(HWND hWnd, int nIndex, TBBUTTON* pButton)
{
    *pButton = TBBUTTON{};
    return static_cast<BOOL>(::SendMessage(hWnd, TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pButton)));
}
}  // namespace

CToolBar::CToolBar()
{
    // Toolbars sit a little apart from the frame's edges.
    m_cxLeftBorder = m_cxRightBorder = 2;
    m_cyTopBorder = m_cyBottomBorder = 2;
}

CToolBar::~CToolBar()
{
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (pParentWnd == nullptr || !AfxInitCommonControls(ICC_BAR_CLASSES))
        return FALSE;
    SetBorders(rcBorders);
    // The bar styles stay with the object; the window gets the control's own.
    m_dwStyle = dwStyle & CBRS_ALL;
    if (nID == AFX_IDW_TOOLBAR)
        m_dwStyle |= CBRS_HIDE_INPLACE;
    dwStyle &= ~CBRS_ALL;
    dwStyle |= CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE | dwCtrlStyle;
    if (m_dwStyle & CBRS_TOOLTIPS)
        dwStyle |= TBSTYLE_TOOLTIPS;
    if (!CWnd::Create(TOOLBARCLASSNAME, nullptr, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    ::SendMessage(m_hWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

void CToolBar::SetOwner(CWnd* pOwnerWnd)
{
    CWnd::SetOwner(pOwnerWnd);
    // The control sends its commands and notifications to this window.
    if (m_hWnd != nullptr)
        ::SendMessage(m_hWnd, TB_SETPARENT, reinterpret_cast<WPARAM>(AfxGetSafeHwnd(pOwnerWnd)), 0);
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd == nullptr)
        return;
    ::SendMessage(m_hWnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
    ::SendMessage(m_hWnd, TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
    Invalidate();
}

LRESULT CToolBar::OnSetButtonSize(WPARAM, LPARAM lParam)
{
    const LRESULT lResult = Default();
    if (lResult)
        m_sizeButton = CSize(LOWORD(lParam), HIWORD(lParam));
    return lResult;
}

LRESULT CToolBar::OnSetBitmapSize(WPARAM, LPARAM lParam)
{
    const LRESULT lResult = Default();
    if (lResult)
        m_sizeImage = CSize(LOWORD(lParam), HIWORD(lParam));
    return lResult;
}

void CToolBar::SetHeight(int cyHeight)
{
    int nHeight = cyHeight;
    const int nBorder = (m_dwStyle & CBRS_BORDER_3D) ? 2 : 1;
    if (m_dwStyle & CBRS_BORDER_TOP)
        nHeight -= nBorder;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        nHeight -= nBorder;
    m_cyBottomBorder = std::max(0, (nHeight - static_cast<int>(m_sizeButton.cy)) / 2);
    m_cyTopBorder = std::max(0, nHeight - static_cast<int>(m_sizeButton.cy) - m_cyBottomBorder);
    if (m_hWnd != nullptr)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    if (m_hWnd == nullptr || lpszResourceName == nullptr)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_TOOLBAR);
    HRSRC hRsrc = ::FindResource(hInst, lpszResourceName, RT_TOOLBAR);
    if (hRsrc == nullptr)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    auto pData = static_cast<const ToolBarData*>(::LockResource(hGlobal));
    const DWORD cbData = ::SizeofResource(hInst, hRsrc);
    // A resource shorter than its item count claims is refused rather than read past its end.
    if (pData == nullptr || cbData < sizeof(ToolBarData) || pData->wVersion != 1 ||
        cbData < sizeof(ToolBarData) + pData->wItemCount * sizeof(WORD))
        return FALSE;

    auto pItems = reinterpret_cast<const WORD*>(pData + 1);
    std::vector<UINT> ids(pItems, pItems + pData->wItemCount);
    BOOL bResult = SetButtons(ids.data(), static_cast<int>(ids.size()));
    if (bResult)
    {
        // The buttons are the images with the control's usual margins.
        const CSize sizeImage(pData->wWidth, pData->wHeight);
        SetSizes(CSize(sizeImage.cx + 7, sizeImage.cy + 7), sizeImage);
        bResult = LoadBitmap(lpszResourceName);
    }
    return bResult;
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    HRSRC hRsrc = ::FindResource(hInst, lpszResourceName, RT_BITMAP);
    if (hRsrc == nullptr)
        return FALSE;
    // The button face colours of the bitmap follow the system's.
    auto hbm = static_cast<HBITMAP>(::LoadImage(hInst, lpszResourceName, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    if (hbm == nullptr)
        return FALSE;
    m_hInstImageWell = hInst;
    m_hRsrcImageWell = hRsrc;
    return SetBitmap(hbm);
}

BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    if (m_hWnd == nullptr || hbmImageWell == nullptr)
        return FALSE;
    BITMAP bm = {};
    if (!::GetObject(hbmImageWell, sizeof(bm), &bm) || m_sizeImage.cx <= 0)
        return FALSE;
    TBADDBITMAP addBitmap = {};
    addBitmap.hInst = nullptr;
    addBitmap.nID = reinterpret_cast<UINT_PTR>(hbmImageWell);
    const int nImages = bm.bmWidth / m_sizeImage.cx;
    BOOL bResult;
    if (m_hbmImageWell != nullptr)
    {
        TBREPLACEBITMAP replace = {};
        replace.hInstOld = nullptr;
        replace.nIDOld = reinterpret_cast<UINT_PTR>(m_hbmImageWell);
        replace.hInstNew = nullptr;
        replace.nIDNew = reinterpret_cast<UINT_PTR>(hbmImageWell);
        replace.nButtons = nImages;
        bResult = static_cast<BOOL>(::SendMessage(m_hWnd, TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace)));
    }
    else
        bResult = ::SendMessage(m_hWnd, TB_ADDBITMAP, static_cast<WPARAM>(nImages), reinterpret_cast<LPARAM>(&addBitmap)) != -1;
    if (!bResult)
    {
        ::DeleteObject(hbmImageWell);
        return FALSE;
    }
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmImageWell;
    Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (m_hWnd == nullptr || nIDCount < 0)
        return FALSE;
    for (int nCount = static_cast<int>(::SendMessage(m_hWnd, TB_BUTTONCOUNT, 0, 0)); nCount > 0; nCount--)
        ::SendMessage(m_hWnd, TB_DELETEBUTTON, 0, 0);

    TBBUTTON button = {};
    button.iString = -1;
    int iImage = 0;
    for (int i = 0; i < nIDCount; i++)
    {
        button.fsState = TBSTATE_ENABLED;
        if (lpIDArray == nullptr)
        {
            button.idCommand = 0;
            button.fsStyle = TBSTYLE_BUTTON;
            button.iBitmap = 0;
        }
        else if ((button.idCommand = static_cast<int>(lpIDArray[i])) == 0)
        {
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = 6;  // the separator's width
        }
        else
        {
            button.fsStyle = TBSTYLE_BUTTON;
            button.iBitmap = iImage++;
        }
        if (!::SendMessage(m_hWnd, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&button)))
            return FALSE;
    }
    m_nCount = static_cast<int>(::SendMessage(m_hWnd, TB_BUTTONCOUNT, 0, 0));
    return TRUE;
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    TBBUTTON button;
    const int nCount = static_cast<int>(::SendMessage(m_hWnd, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < nCount; i++)
    {
        if (GetButton(m_hWnd, i, &button) && static_cast<UINT>(button.idCommand) == nIDFind)
            return i;
    }
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button;
    return GetButton(m_hWnd, nIndex, &button) ? static_cast<UINT>(button.idCommand) : 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!::SendMessage(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)))
        ::SetRectEmpty(lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button;
    if (!GetButton(m_hWnd, nIndex, &button))
        return 0;
    return MAKELONG(button.fsStyle, button.fsState) ^ TBBS_DISABLED;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTON button;
    if (!GetButton(m_hWnd, nIndex, &button))
        return;
    const UINT nState = HIWORD(nStyle ^ TBBS_DISABLED);
    if (button.fsStyle == LOBYTE(LOWORD(nStyle)) && button.fsState == LOBYTE(nState))
        return;  // unchanged: no repaint
    TBBUTTONINFO info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_BYINDEX | TBIF_STYLE | TBIF_STATE;
    info.fsStyle = LOBYTE(LOWORD(nStyle));
    info.fsState = LOBYTE(nState);
    ::SendMessage(m_hWnd, TB_SETBUTTONINFO, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&info));
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button;
    if (!GetButton(m_hWnd, nIndex, &button))
    {
        nID = nStyle = 0;
        iImage = 0;
        return;
    }
    nID = static_cast<UINT>(button.idCommand);
    nStyle = MAKELONG(button.fsStyle, button.fsState) ^ TBBS_DISABLED;
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTON button;
    if (!GetButton(m_hWnd, nIndex, &button))
        return;
    TBBUTTONINFO info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_STYLE | TBIF_STATE | TBIF_IMAGE;
    info.idCommand = static_cast<int>(nID);
    info.fsStyle = LOBYTE(LOWORD(nStyle));
    info.fsState = LOBYTE(HIWORD(nStyle ^ TBBS_DISABLED));
    info.iImage = iImage;
    // A separator's image is its width.
    if (info.fsStyle & TBSTYLE_SEP)
    {
        info.dwMask |= TBIF_SIZE;
        info.cx = static_cast<WORD>(iImage);
    }
    ::SendMessage(m_hWnd, TB_SETBUTTONINFO, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&info));
}

CString CToolBar::GetButtonText(int nIndex) const
{
    TCHAR szText[256] = {};
    TBBUTTONINFO info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
    info.pszText = szText;
    info.cchText = _countof(szText) - 1;
    if (::SendMessage(m_hWnd, TB_GETBUTTONINFO, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&info)) == -1)
        return CString();
    return CString(szText);
}

BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    TBBUTTONINFO info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
    CString strText(lpszText);
    info.pszText = strText.GetBuffer();
    const BOOL bResult = static_cast<BOOL>(
        ::SendMessage(m_hWnd, TB_SETBUTTONINFO, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&info)));
    strText.ReleaseBuffer();
    // Text changes the buttons' sizes.
    ::SendMessage(m_hWnd, TB_AUTOSIZE, 0, 0);
    return bResult;
}

CSize CToolBar::CalcButtonsSize(BOOL bHorz) const
{
    CSize size(0, 0);
    const int nCount = static_cast<int>(::SendMessage(m_hWnd, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < nCount; i++)
    {
        TBBUTTON button;
        if (!GetButton(m_hWnd, i, &button) || (button.fsState & TBSTATE_HIDDEN))
            continue;
        CRect rect;
        GetItemRect(i, &rect);
        const BOOL bSeparator = (button.fsStyle & TBSTYLE_SEP) != 0;
        if (bHorz)
        {
            size.cx += rect.Width();
            size.cy = std::max(size.cy, bSeparator ? 0L : rect.Height());
        }
        else
        {
            // Standing on end, a separator is a gap as high as it was wide.
            size.cx = std::max(size.cx, bSeparator ? 0L : rect.Width());
            size.cy += bSeparator ? rect.Width() : rect.Height();
        }
    }
    if (size.cy == 0 && bHorz)
        size.cy = m_sizeButton.cy;
    if (size.cx == 0 && !bHorz)
        size.cx = m_sizeButton.cx;
    return size;
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CalcButtonsSize(bHorz);
    CRect rectInside(0, 0, 0, 0);
    CalcInsideRect(rectInside, bHorz);
    // The inside rectangle of an empty one is the borders, negated.
    size.cx -= rectInside.Width();
    size.cy -= rectInside.Height();
    if (bStretch)
    {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if ((dwMode & LM_MRUWIDTH) && (dwMode & LM_COMMIT))
        return CalcFixedLayout(FALSE, TRUE);
    if (nLength > 0 && (dwMode & LM_COMMIT))
        m_nMRUWidth = static_cast<UINT>(nLength);
    return CControlBar::CalcDynamicLayout(nLength, dwMode);
}

void CToolBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // The borders and gripper are the non-client area; the control lays its buttons out in the rest.
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ORIENT_ANY) == 0);
    lpncsp->rgrc[0].left += rect.left;
    lpncsp->rgrc[0].top += rect.top;
    lpncsp->rgrc[0].right += rect.right;
    lpncsp->rgrc[0].bottom += rect.bottom;
    if (lpncsp->rgrc[0].right < lpncsp->rgrc[0].left)
        lpncsp->rgrc[0].right = lpncsp->rgrc[0].left;
    if (lpncsp->rgrc[0].bottom < lpncsp->rgrc[0].top)
        lpncsp->rgrc[0].bottom = lpncsp->rgrc[0].top;
}

void CToolBar::OnNcPaint()
{
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CRect rectClient;
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);

    HDC hDC = ::GetWindowDC(m_hWnd);
    if (hDC == nullptr)
        return;
    ::ExcludeClipRect(hDC, rectClient.left, rectClient.top, rectClient.right, rectClient.bottom);
    ::FillRect(hDC, &rectWindow, ::GetSysColorBrush(COLOR_BTNFACE));
    CDC* pDC = CDC::FromHandle(hDC);
    DrawBorders(pDC, rectWindow);
    DrawGripper(pDC, rectWindow);
    ::ReleaseDC(m_hWnd, hDC);
}

void CToolBar::OnPaint()
{
    // The control paints its own buttons.
    Default();
}

BOOL CToolBar::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(::SendMessage(m_hWnd, TB_BUTTONCOUNT, 0, 0));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        TBBUTTON button;
        if (!GetButton(m_hWnd, static_cast<int>(state.m_nIndex), &button) || (button.fsStyle & TBSTYLE_SEP))
            continue;
        state.m_nID = static_cast<UINT>(button.idCommand);
        // The toolbar's own handlers come first, then the frame's route.
        if (OnCmdMsg(state.m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Controls placed on the toolbar are updated like dialog controls.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    POINT pt = point;
    const int nHit = static_cast<int>(::SendMessage(m_hWnd, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
    if (nHit < 0)
        return CControlBar::OnToolHitTest(point, pTI);
    TBBUTTON button;
    if (!GetButton(m_hWnd, nHit, &button) || (button.fsStyle & TBSTYLE_SEP) || button.idCommand == 0)
        return -1;
    if (pTI != nullptr && pTI->cbSize >= TTTOOLINFO_V1_SIZE)
    {
        pTI->hwnd = m_hWnd;
        GetItemRect(nHit, &pTI->rect);
        pTI->uId = static_cast<UINT_PTR>(button.idCommand);
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return button.idCommand;
}
