#include "frames/CaptionButton.h"

#include <oleacc.h>

#include "controls/StdImages.h"
#include "core/Accessibility.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"

int CKVXPCaptionButton::s_nHorzMargin = 4;
int CKVXPCaptionButton::s_nVertMargin = 4;

namespace
{
constexpr int kMarginAt96Dpi = 4;

// Keeps the owner on the stack of windows being painted, so that DPI queries made while drawing find it.
class CPaintWindowScope
{
public:
    explicit CPaintWindowScope(CWnd* pWnd) : m_hWnd(AfxGetSafeHwnd(pWnd))
    {
        if (m_hWnd != nullptr)
            GetGlobalData()->PushPaintDC(m_hWnd);
    }
    ~CPaintWindowScope()
    {
        if (m_hWnd != nullptr)
            GetGlobalData()->PopPaintDC(m_hWnd);
    }
    CPaintWindowScope(const CPaintWindowScope&) = delete;
    CPaintWindowScope& operator=(const CPaintWindowScope&) = delete;

private:
    HWND m_hWnd;
};

int MetricForWindow(CWnd* pWnd, int nIndex)
{
    CKVXPUtilities* pUtil = GetUtilities();
    return pUtil->GetSystemMetricsForDpi(nIndex, pUtil->GetWindowDpi(pWnd));
}

// The system-menu item's text up to its first tab, without mnemonic marks.
BOOL GetSystemMenuText(CWnd* pOwner, UINT nCommand, CString& strText)
{
    HWND hWnd = AfxGetSafeHwnd(pOwner);
    if (hWnd == nullptr)
        return FALSE;
    HMENU hMenu = ::GetSystemMenu(hWnd, FALSE);
    if (hMenu == nullptr)
        return FALSE;
    WCHAR szText[256] = {};
    if (::GetMenuStringW(hMenu, nCommand, szText, static_cast<int>(std::size(szText)), MF_BYCOMMAND) <= 0)
        return FALSE;
    strText = szText;
    const int nTab = strText.Find(L'\t');
    if (nTab >= 0)
        strText = strText.Left(nTab);
    strText.Remove(L'&');
    return !strText.IsEmpty();
}


BOOL IsOwnerMaximized(CWnd* pOwner)
{
    HWND hWnd = AfxGetSafeHwnd(pOwner);
    return hWnd != nullptr && ::IsZoomed(hWnd);
}

BOOL IsOwnerMinimized(CWnd* pOwner)
{
    HWND hWnd = AfxGetSafeHwnd(pOwner);
    return hWnd != nullptr && ::IsIconic(hWnd);
}
}  // namespace

CKVXPCaptionButton::CKVXPCaptionButton(int nHit, BOOL bFlag, CWnd* pOwner)
    : m_bPushed(FALSE), m_bFocused(FALSE), m_bHidden(FALSE), m_bEnabled(TRUE), m_bDroppedDown(FALSE),
      m_nExtraValue(-1), m_nHit(nHit), m_bOwnerFlag(bFlag), m_pOwner(pOwner), m_ptOrg(0, 0), m_nReserved(0)
{
    s_nHorzMargin = GetUtilities()->ScaleByDpi(kMarginAt96Dpi, pOwner);
    s_nVertMargin = GetUtilities()->ScaleByDpi(kMarginAt96Dpi, pOwner);
}

CKVXPCaptionButton::~CKVXPCaptionButton() = default;

CSize AFXAPI CKVXPCaptionButton::GetDefaultSize(CWnd* /*pOwner*/)
{
    const CSize sizeExtra = CKVXPVisualManager::GetCurrent()->GetCaptionButtonExtraSize();
    const CSize sizeImage = CKVXPStdImages::GetImageSize();
    return CSize(sizeExtra.cx + sizeImage.cx + 2 * s_nHorzMargin, sizeExtra.cy + sizeImage.cy + 2 * s_nVertMargin);
}

void CKVXPCaptionButton::GetRect(CRect& rect) const
{
    const CSize size = m_bHidden ? CSize(0, 0) : GetDefaultSize(m_pOwner);
    rect = CRect(m_ptOrg, size);
}

void CKVXPCaptionButton::Draw(CDC* pDC, BOOL bActive, BOOL /*bHorz*/, BOOL bMaximized, BOOL bDisabled)
{
    if (m_bHidden || pDC == nullptr)
        return;
    CPaintWindowScope scope(m_pOwner);
    CKVXPVisualManager::GetCurrent()->DrawCaptionButton(pDC, this, bActive, FALSE, bMaximized,
                                                        bDisabled || !m_bEnabled, -1);
}

int CKVXPCaptionButton::GetImageId(BOOL bHorz, BOOL bMaximized) const
{
    switch (m_nHit)
    {
    case 8:
        if (bHorz && bMaximized)
            return 9;
        if (bHorz)
            return 1;
        if (!bMaximized)
            return 7;
        return CKVXPVisualManager::GetCurrent()->GetDropDownArrowImageId(TRUE);
    case 9:
        return CKVXPVisualManager::GetCurrent()->GetPinButtonImageId(!bMaximized);
    case KVXP_CAPTION_BUTTON_CLOSE:
    case 20:
        return CKVXPVisualManager::GetCurrent()->GetCloseButtonImageId(const_cast<CKVXPCaptionButton*>(this));
    case 23:
        return 27;
    case 24:
        return 28;
    case 25:
        return CKVXPVisualManager::GetCurrent()->GetDropDownArrowImageId(TRUE);
    case KVXP_CAPTION_BUTTON_MAXIMIZE:
        return 6;
    case KVXP_CAPTION_BUTTON_MINIMIZE:
        return 4;
    case 38:
        return 41;
    case 29:
        return 24;
    case 30:
        return 13;
    case 31:
        return 17;
    case 32:
        return 14;
    default:
        return -1;
    }
}

BOOL CKVXPCaptionButton::FillAccData(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    data.Clear();
    data.m_strItemAction = L"Press";
    data.m_nItemRole = ROLE_SYSTEM_PUSHBUTTON;
    CRect rect;
    GetRect(rect);
    DWORD dwState = m_bEnabled ? 0 : STATE_SYSTEM_UNAVAILABLE;
    if (m_bHidden || rect.IsRectEmpty())
        dwState |= STATE_SYSTEM_INVISIBLE;
    if (m_bPushed)
        dwState |= STATE_SYSTEM_PRESSED;
    data.m_dwItemState = dwState;
    if (AfxGetSafeHwnd(pWnd) != nullptr)
    {
        pWnd->ClientToScreen(&rect);
        data.m_rectItem = rect;
    }
    return TRUE;
}

BOOL CKVXPFrameCaptionButton::FillAccData(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    CKVXPCaptionButton::FillAccData(pWnd, data);
    GetAccName(data.m_strItemName);
    GetAccDescription(data.m_strItemDescription);
    return TRUE;
}

BOOL CKVXPFrameCaptionButton::GetAccName(CString& strName)
{
    UINT nCommand = 0;
    UINT nStringID = 0;
    LPCWSTR lpszDefault = nullptr;
    switch (m_nHit)
    {
    case KVXP_CAPTION_BUTTON_CLOSE:
        nCommand = SC_CLOSE;
        nStringID = 16105;
        lpszDefault = L"Close";
        break;
    case KVXP_CAPTION_BUTTON_MAXIMIZE:
        if (IsOwnerMaximized(m_pOwner))
        {
            nCommand = SC_RESTORE;
            nStringID = 17488;
            lpszDefault = L"Restore";
        }
        else
        {
            nCommand = SC_MAXIMIZE;
            nStringID = 17489;
            lpszDefault = L"Maximize";
        }
        break;
    case KVXP_CAPTION_BUTTON_MINIMIZE:
        if (IsOwnerMinimized(m_pOwner))
        {
            nCommand = SC_RESTORE;
            nStringID = 17488;
            lpszDefault = L"Restore";
        }
        else
        {
            nCommand = SC_MINIMIZE;
            nStringID = 17487;
            lpszDefault = L"Minimize";
        }
        break;
    case KVXP_CAPTION_BUTTON_HELP:
        nCommand = SC_CONTEXTHELP;
        nStringID = 17490;
        lpszDefault = L"Help";
        break;
    default:
        return FALSE;
    }
    if (!GetSystemMenuText(m_pOwner, nCommand, strName))
        strName = CKVXPLibraryResourceScope::LoadLibraryString(nStringID, lpszDefault);
    return TRUE;
}

BOOL CKVXPFrameCaptionButton::GetAccDescription(CString& strDescription)
{
    switch (m_nHit)
    {
    case KVXP_CAPTION_BUTTON_CLOSE:
        strDescription = L"Closes the window";
        return TRUE;
    case KVXP_CAPTION_BUTTON_MAXIMIZE:
        strDescription = IsOwnerMaximized(m_pOwner) ? L"Restores the window" : L"Maximizes the window";
        return TRUE;
    case KVXP_CAPTION_BUTTON_MINIMIZE:
        strDescription = IsOwnerMinimized(m_pOwner) ? L"Restores the window" : L"Minimizes the window";
        return TRUE;
    case KVXP_CAPTION_BUTTON_HELP:
        strDescription = L"Shows help information";
        return TRUE;
    default:
        return FALSE;
    }
}

void CKVXPPaneCaptionButton::Draw(CDC* pDC, BOOL /*bActive*/, BOOL /*bHorz*/, BOOL /*bMaximized*/,
                                  BOOL /*bDisabled*/)
{
    if (m_bHidden || m_rect.IsRectEmpty() || pDC == nullptr)
        return;
    CKVXPVisualManager::GetCurrent()->DrawCaptionButtonDefault(pDC, this);
}

CKVXPCustomCaptionButton::CKVXPCustomCaptionButton(int nIndex, HICON hIcon, BOOL bOwnsIcon, UINT nCommandID,
                                                   CWnd* pOwner)
    : CKVXPFrameCaptionButton(KVXP_CAPTION_BUTTON_CUSTOM + nIndex, FALSE, pOwner), m_hIcon(hIcon),
      m_bOwnsIcon(bOwnsIcon), m_nCommandID(nCommandID)
{
}

CKVXPCustomCaptionButton::~CKVXPCustomCaptionButton()
{
    if (m_bOwnsIcon && m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

void CKVXPCustomCaptionButton::Draw(CDC* pDC, BOOL /*bActive*/, BOOL /*bHorz*/, BOOL /*bMaximized*/,
                                    BOOL bDisabled)
{
    if (m_bHidden || pDC == nullptr || m_hIcon == nullptr)
        return;
    CRect rectIcon;
    GetUtilities()->DrawIconAligned(&rectIcon, pDC, m_hIcon, m_rect, 6, 6, m_pOwner, bDisabled || !m_bEnabled);
}

BOOL CKVXPCustomCaptionButton::GetAccName(CString& strName)
{
    if (CKVXPFrameCaptionButton::GetAccName(strName))
        return TRUE;
    CString strTip;
    GetUtilities()->GetCommandTooltipText(&strTip, m_nCommandID);
    strName = strTip;
    return !strName.IsEmpty();
}

BOOL CKVXPCustomCaptionButton::GetAccDescription(CString& strDescription)
{
    if (CKVXPFrameCaptionButton::GetAccDescription(strDescription))
        return TRUE;
    CString str;
    if (m_nCommandID == 0 || !str.LoadString(m_nCommandID))
        return FALSE;
    const int nLineFeed = str.Find(L'\n');
    strDescription = nLineFeed >= 0 ? str.Left(nLineFeed) : str;
    return !strDescription.IsEmpty();
}

CRect AFXAPI KVXPGetCaptionRectInWindow(CWnd* pOwner, CSize sizeBorder, int nCaptionHeight)
{
    HWND hWnd = AfxGetSafeHwnd(pOwner);
    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    CRect rect(sizeBorder.cx, sizeBorder.cy, rectWindow.Width() - sizeBorder.cx, sizeBorder.cy + nCaptionHeight);
    if (::IsIconic(hWnd))
    {
        rect.DeflateRect(MetricForWindow(pOwner, SM_CXDLGFRAME), 0);
        rect.top = (rectWindow.Height() - nCaptionHeight) / 2;
        rect.bottom = rect.top + nCaptionHeight;
    }
    return rect;
}

CKVXPCaptionButton* AFXAPI KVXPFindCaptionButton(const CObList& lstButtons, int nHit)
{
    if (nHit == HTMAXBUTTON)
        nHit = KVXP_CAPTION_BUTTON_MAXIMIZE;
    if (nHit == 0)
        return nullptr;
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPCaptionButton* pButton = static_cast<CKVXPCaptionButton*>(lstButtons.GetNext(pos));
        if (pButton != nullptr && pButton->GetHit() == nHit)
            return pButton;
    }
    return nullptr;
}

BOOL AFXAPI KVXPIsSysCommandEnabled(HMENU hSysMenu, UINT nCommand)
{
    const UINT nState = ::GetMenuState(hSysMenu, nCommand, MF_BYCOMMAND);
    return nState == static_cast<UINT>(-1) || (nState & (MF_GRAYED | MF_DISABLED)) == 0;
}

void AFXAPI KVXPLayOutCaptionButtons(CWnd* pOwner, const CObList& lstButtons, const CRect& rectCaption,
                                     CSize sizeOffset, BOOL bSquare, CToolTipCtrl* pToolTip, CPoint ptToolOrigin)
{
    HWND hWnd = AfxGetSafeHwnd(pOwner);
    const BOOL bToolWindow = (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    CSize sizeButton;
    CKVXPVisualManager::GetCurrent()->GetNcButtonSize(sizeButton, bToolWindow);
    if (sizeButton == CSize(0, 0))
        GetUtilities()->GetCaptionButtonSize(&sizeButton, pOwner, SC_CLOSE);
    sizeButton.cy = std::min<LONG>(sizeButton.cy, rectCaption.Height() - 2);
    if (bSquare)
        sizeButton.cx = std::min(sizeButton.cx, sizeButton.cy);

    int nTop = rectCaption.top + sizeOffset.cy;
    if (!::IsZoomed(hWnd))
        nTop += (rectCaption.Height() - sizeButton.cy) / 2;

    int x = rectCaption.right + sizeOffset.cx;
    UINT_PTR nToolId = 1;
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPFrameCaptionButton* pButton = dynamic_cast<CKVXPFrameCaptionButton*>(lstButtons.GetNext(pos));
        if (pButton == nullptr)
            continue;
        const CRect rectButton(x - sizeButton.cx, nTop, x, nTop + sizeButton.cy);
        pButton->SetRect(rectButton);
        pButton->Move(rectButton.TopLeft(), pButton->m_bHidden);
        x -= sizeButton.cx;
        CString strTip;
        if (pToolTip != nullptr && pButton->GetAccName(strTip) && !strTip.IsEmpty())
            pToolTip->AddTool(pOwner, strTip, rectButton - ptToolOrigin, nToolId++);
    }
}

UINT AFXAPI KVXPHitTestCaptionButtons(const CObList& lstButtons, CPoint pt, BOOL bSnapLayouts)
{
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        const CKVXPCaptionButton* pButton = static_cast<const CKVXPCaptionButton*>(lstButtons.GetNext(pos));
        if (pButton == nullptr || pButton->m_bHidden || !pButton->GetRect().PtInRect(pt))
            continue;
        if (pButton->GetHit() == KVXP_CAPTION_BUTTON_MAXIMIZE && bSnapLayouts)
            return HTMAXBUTTON;
        return static_cast<UINT>(pButton->GetHit());
    }
    return 0;
}

UINT AFXAPI KVXPHitTestCaption(CWnd* pOwner, const CRect& rectCaption, CPoint pt, BOOL bHasIcon)
{
    if (!rectCaption.PtInRect(pt))
        return 0;
    if (!bHasIcon)
        return HTCAPTION;
    int nIconRight = rectCaption.left + MetricForWindow(pOwner, SM_CXSMICON) + 2;
    if (::IsZoomed(AfxGetSafeHwnd(pOwner)))
    {
        CSize sizeFrame;
        GetUtilities()->GetWindowFrameSize(&sizeFrame, pOwner);
        nIconRight += sizeFrame.cx;
    }
    return pt.x < nIconRight ? HTSYSMENU : HTCAPTION;
}

void AFXAPI KVXPRedrawCaptionButton(CWnd* pOwner, const CKVXPCaptionButton* pButton, BOOL bMirrorIconic,
                                    RECT& rectRedraw)
{
    HWND hWnd = AfxGetSafeHwnd(pOwner);
    if (pButton == nullptr || hWnd == nullptr)
        return;
    CRect rect = pButton->GetRect();
    if (bMirrorIconic && ::IsIconic(hWnd) && (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0)
    {
        CRect rectWindow;
        ::GetWindowRect(hWnd, &rectWindow);
        rect.OffsetRect(rectWindow.Width() - rect.right - rect.left, 0);
    }
    rectRedraw = rect;
    ::SendMessageW(hWnd, WM_NCPAINT, 0, 0);
    ::SetRectEmpty(&rectRedraw);
    ::UpdateWindow(hWnd);
}
