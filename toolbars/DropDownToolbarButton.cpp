#include "toolbars/DropDownToolbarButton.h"

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"
#include "toolbars/DropDownFrame.h"
#include "toolbars/DropDownToolBar.h"
#include "toolbars/MenuBar.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarHelpers.h"
#include "toolbars/ToolbarMenuButton.h"

IMPLEMENT_SERIAL(CKVXPDropDownToolbarButton, CKVXPToolbarButton, VERSIONABLE_SCHEMA | 1)

CKVXPDropDownToolbarButton* CKVXPDropDownToolbarButton::s_pPendingButton = nullptr;

namespace
{
constexpr int kArrowUnit = 7;
// The customize-menu commands that make no sense for a button that only ever shows an image.
constexpr UINT kAppearanceCommands[] = {16914, 16915, 16916, 16913, 16911};

// The toolbars' wide-spacing option has no switch in this library yet: the narrow arrow is always used.
BOOL IsWideSpacing()
{
    return FALSE;
}

BOOL IsOnMenuBar(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKVXPMenuBar));
}
} // namespace

CKVXPDropDownToolbarButton::CKVXPDropDownToolbarButton()
    : m_pSourceBar(nullptr), m_pDropDownFrame(nullptr), m_uiTimer(0), m_iCurrentImage(0),
      m_bDrawingContent(FALSE), m_bCurrentUserImage(FALSE)
{
    // The images belong to the source toolbar: none is registered with the command manager.
    m_bLocked = TRUE;
}

CKVXPDropDownToolbarButton::CKVXPDropDownToolbarButton(LPCWSTR lpszName, CKVXPDropDownToolBar* pSourceBar)
    : CKVXPDropDownToolbarButton()
{
    m_strName = lpszName;
    m_pSourceBar = pSourceBar;
}

CKVXPDropDownToolbarButton::~CKVXPDropDownToolbarButton()
{
    if (m_uiTimer != 0)
    {
        if (HWND hWndParent = AfxGetSafeHwnd(m_pWndParent); hWndParent != nullptr && ::IsWindow(hWndParent))
            ::KillTimer(hWndParent, kDropDownTimerId);
        m_uiTimer = 0;
    }
    if (s_pPendingButton == this)
        s_pPendingButton = nullptr;
    if (m_pDropDownFrame != nullptr)
    {
        CKVXPDropDownFrame* pFrame = m_pDropDownFrame;
        m_pDropDownFrame = nullptr;
        pFrame->SetButton(nullptr);
        if (pFrame->GetSafeHwnd() != nullptr)
            pFrame->DestroyWindow();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The current command

void CKVXPDropDownToolbarButton::SetDefaultCommand(UINT uiCmd)
{
    if (m_pSourceBar == nullptr)
        return;
    m_nID = uiCmd;
    m_iCurrentImage = -1;

    // A toolbar resource gives images to its buttons in order, separators skipped.
    int iImage = 0;
    for (POSITION pos = m_pSourceBar->GetButtons().GetHeadPosition(); pos != nullptr;)
    {
        const auto* pButton = static_cast<const CKVXPToolbarButton*>(m_pSourceBar->GetButtons().GetNext(pos));
        if (pButton == nullptr || pButton->IsSeparator())
            continue;
        if (pButton->m_nID == uiCmd)
        {
            m_bCurrentUserImage = pButton->m_bUserButton;
            m_strCurrentText = pButton->m_strText;
            m_iCurrentImage = pButton->m_bUserButton ? pButton->m_iUserImage : iImage;
            break;
        }
        iImage++;
    }
    if (m_iCurrentImage == -1)
        m_iCurrentImage = 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Archive and copies

void CKVXPDropDownToolbarButton::Serialize(CArchive& ar)
{
    CKVXPToolbarButton::Serialize(ar);
    if (ar.IsStoring())
    {
        const UINT uiResID = m_pSourceBar != nullptr ? m_pSourceBar->m_uiOriginalResID : 0;
        ar << uiResID << m_strName << m_iCurrentImage;
        return;
    }

    m_pSourceBar = nullptr;
    UINT uiResID = 0;
    ar >> uiResID >> m_strName >> m_iCurrentImage;
    const CObList& lstBars = CKVXPToolBar::GetAllToolbars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr && uiResID != 0;)
    {
        auto* pBar = DYNAMIC_DOWNCAST(CKVXPDropDownToolBar, lstBars.GetNext(pos));
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->m_uiOriginalResID == uiResID)
        {
            m_pSourceBar = pBar;
            break;
        }
    }
    SetDefaultCommand(m_nID);
}

void CKVXPDropDownToolbarButton::CopyButtonFrom(const CKVXPToolbarButton& src)
{
    CKVXPToolbarButton::CopyButtonFrom(src);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPDropDownToolbarButton, const_cast<CKVXPToolbarButton*>(&src)))
    {
        m_pSourceBar = pSrc->m_pSourceBar;
        m_strName = pSrc->m_strName;
        m_iCurrentImage = pSrc->m_iCurrentImage;
    }
    m_bDragFromCollection = FALSE;
}

void CKVXPDropDownToolbarButton::AttachToParent(CWnd* pWndParent)
{
    CKVXPToolbarButton::AttachToParent(pWndParent);
    m_bText = FALSE;
    m_bUserButton = FALSE;
    m_strText.Empty();
}

// ---------------------------------------------------------------------------------------------------------------
// Size and drawing

void CKVXPDropDownToolbarButton::GetArrowSizes(int& nArrowPart, int& nTriangle) const
{
    const int s = GetUtilities()->ScaleByDpi(kArrowUnit, m_pWndParent);
    nArrowPart = IsWideSpacing() ? 2 * s : s;
    nTriangle = IsWideSpacing() ? s : s / 2 + 1;
}

CSize CKVXPDropDownToolbarButton::ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (m_nID == 0 && m_pSourceBar != nullptr && m_pSourceBar->GetButtonCount() > 0)
        SetDefaultCommand(m_pSourceBar->GetButtonIdAt(0));

    const int iImageSaved = m_iImage;
    const BOOL bUserSaved = m_bUserButton;
    const BOOL bImageSaved = m_bImage;
    m_iImage = m_iCurrentImage;
    m_bUserButton = FALSE;
    m_bImage = TRUE;
    CSize size = CKVXPToolbarButton::ComputeButtonSize(pDC, sizeDefault, bHorz);
    m_iImage = iImageSaved;
    m_bUserButton = bUserSaved;
    m_bImage = bImageSaved;

    if (size.cx == 0 && size.cy == 0)
        return size;
    const int s = GetUtilities()->ScaleByDpi(kArrowUnit, m_pWndParent);
    size.cx += IsWideSpacing() ? s + 2 : s / 2 + 1;
    return size;
}

void CKVXPDropDownToolbarButton::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz,
                                            BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                            BOOL bGrayDisabledButtons)
{
    if (AfxGetSafeHdc(pDC) == nullptr)
        return;

    FillButtonFace(pDC, rect, bHighlight, FALSE);

    int nArrowPart = 0;
    int nTriangle = 0;
    GetArrowSizes(nArrowPart, nTriangle);
    CRect rectContent = rect;
    rectContent.right -= nArrowPart / 2 + 1;

    if (m_pSourceBar != nullptr)
    {
        CKVXPImageStrip* pSourceImages = nullptr;
        if (m_bCurrentUserImage)
            pSourceImages = CKVXPToolBar::GetUserImages();
        else if (CKVXPToolBar::AreLargeIcons() && m_pSourceBar->m_LargeImages.GetCount() > 0)
            pSourceImages = &m_pSourceBar->m_LargeImages;
        else
            pSourceImages = &m_pSourceBar->m_Images;

        const CString strTextSaved = m_strText;
        const BOOL bImageSaved = m_bImage;
        const BOOL bUserSaved = m_bUserButton;
        const int iImageSaved = m_iImage;
        const int iUserImageSaved = m_iUserImage;
        m_iImage = m_iCurrentImage;
        m_iUserImage = m_iCurrentImage;
        m_bUserButton = m_bCurrentUserImage;
        m_bImage = TRUE;
        m_wSkipFaceFill++;
        m_bDrawingContent = TRUE;
        if (m_bTextBelow && bHorz)
        {
            m_strText = m_strName;
            if (m_strText.IsEmpty())
                GetUtilities()->GetCommandTooltipText(&m_strText, m_nID);
        }

        CKVXPToolbarButton::DrawButton(pDC, rectContent, pSourceImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                                       bGrayDisabledButtons);

        m_iImage = iImageSaved < 0 ? -1 : iImageSaved;
        m_iUserImage = iUserImageSaved < 0 ? -1 : iUserImageSaved;
        m_bUserButton = bUserSaved;
        m_bImage = bImageSaved;
        m_wSkipFaceFill--;
        m_bDrawingContent = FALSE;
        m_strText = strTextSaved;
    }
    else
    {
        // Without its source the button draws as a plain one.
        m_wSkipFaceFill++;
        CKVXPToolbarButton::DrawButton(pDC, rectContent, pImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                                       bGrayDisabledButtons);
        m_wSkipFaceFill--;
    }

    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    const BOOL bCheckedOrPressed = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    const int k = (m_nStyle & TBBS_PRESSED) != 0 && pManager->IsPressedContentShifted() ? 1 : 0;
    const int a = nArrowPart;
    const int b = nTriangle;
    const POINT ptTriangle[3] = {
        {rect.right - a - (1 - k), rect.bottom + k - b + 1},
        {rect.right + k - b + 1, rect.bottom + k - b + 1},
        {rect.right + k - b + 1, rect.bottom - a - (1 - k)},
    };
    COLORREF clrArrow = 0;
    if ((m_nStyle & TBBS_DISABLED) != 0)
        clrArrow = GetGlobalData()->m_clrGrayedText;
    else
        clrArrow = pManager->GetToolbarButtonTextColor(this, bHighlight ? 2 : (bCheckedOrPressed ? 1 : 0));
    {
        CBrush brArrow(clrArrow);
        CBrush* pOldBrush = pDC->SelectObject(&brArrow);
        CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
        pDC->Polygon(ptTriangle, 3);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
    }

    if (bCustomizeMode || !ShowsHighlightBorder() || !bDrawBorder)
        return;
    if (m_pDropDownFrame != nullptr || bCheckedOrPressed)
    {
        pManager->DrawButtonBorder(pDC, this, rect, IsRealCommand(m_nID) ? 1 : 2);
    }
    else if (bHighlight && (m_nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE)) == 0)
    {
        pManager->DrawButtonBorder(pDC, this, rect, (m_nStyle & TBBS_PRESSED) != 0 ? 1 : 2);
    }
}

BOOL CKVXPDropDownToolbarButton::UsesToolbarLook() const
{
    return m_bDrawingContent ? FALSE : CKVXPToolbarButton::UsesToolbarLook();
}

// ---------------------------------------------------------------------------------------------------------------
// Press, delay and the popup frame

void CALLBACK CKVXPDropDownToolbarButton::DropDownTimerProc(HWND hWnd, UINT /*uMsg*/, UINT_PTR idEvent,
                                                             DWORD /*dwTime*/)
{
    CKVXPDropDownToolbarButton* pButton = s_pPendingButton;
    if (pButton == nullptr)
    {
        ::KillTimer(hWnd, idEvent);
        return;
    }
    pButton->ProcessClick(CWnd::FromHandle(hWnd), FALSE);
}

BOOL CKVXPDropDownToolbarButton::ProcessClick(CWnd* pWnd, BOOL bDelay)
{
    const HWND hWndParent = AfxGetSafeHwnd(m_pWndParent);
    if (m_uiTimer == 0)
    {
        if (hWndParent == nullptr)
            return FALSE;
        m_uiTimer = ::SetTimer(hWndParent, kDropDownTimerId, kDropDownDelay, DropDownTimerProc);
        if (m_uiTimer != 0)
            s_pPendingButton = this;
        return FALSE;
    }

    if (hWndParent != nullptr)
        ::KillTimer(hWndParent, kDropDownTimerId);
    m_uiTimer = 0;
    s_pPendingButton = nullptr;

    BOOL bClosed = FALSE;
    if (m_pDropDownFrame != nullptr)
    {
        CKVXPDropDownFrame* pFrame = m_pDropDownFrame;
        m_pDropDownFrame = nullptr;
        pFrame->SetButton(nullptr);
        pFrame->DestroyWindow();
        bClosed = TRUE;
    }
    else
    {
        const BOOL bInPopupMenu = m_pWndParent != nullptr &&
                                  m_pWndParent->IsKindOf(RUNTIME_CLASS(CKVXPPopupMenuBar)) &&
                                  !CKVXPToolBar::IsCustomizeMode();
        if (!bDelay || !bInPopupMenu)
            ShowDropDown(pWnd);
    }

    if (IsOnMenuBar(m_pWndParent))
        static_cast<CKVXPToolBar*>(m_pWndParent)->HighlightButtonObject(bClosed ? nullptr : this);
    if (hWndParent != nullptr && ::IsWindow(hWndParent))
        ::InvalidateRect(hWndParent, &m_rect, TRUE);
    return FALSE;
}

BOOL CKVXPDropDownToolbarButton::CloseDropDown()
{
    if (m_uiTimer != 0)
    {
        if (HWND hWndParent = AfxGetSafeHwnd(m_pWndParent); hWndParent != nullptr)
            ::KillTimer(hWndParent, kDropDownTimerId);
        m_uiTimer = 0;
        if (s_pPendingButton == this)
            s_pPendingButton = nullptr;
        return FALSE;
    }
    if (m_pDropDownFrame == nullptr)
        return FALSE;

    CKVXPDropDownFrame* pFrame = m_pDropDownFrame;
    m_pDropDownFrame = nullptr;
    pFrame->SetButton(nullptr);
    pFrame->DestroyWindow();
    if (IsOnMenuBar(m_pWndParent))
        static_cast<CKVXPToolBar*>(m_pWndParent)->HighlightButtonObject(nullptr);
    return TRUE;
}

BOOL CKVXPDropDownToolbarButton::ShowDropDown(CWnd* pWnd)
{
    if (m_pSourceBar == nullptr || m_pDropDownFrame != nullptr)
        return FALSE;
    if (pWnd == nullptr)
        pWnd = m_pWndParent;
    if (AfxGetSafeHwnd(pWnd) == nullptr)
        return FALSE;

    const auto* pHostBar = DYNAMIC_DOWNCAST(CKVXPToolBar, m_pWndParent);
    const BOOL bHorz = pHostBar == nullptr || pHostBar->IsHorizontalBar();
    const BOOL bRTL = (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CPoint point;
    if (bHorz)
        point = CPoint(bRTL ? m_rect.right + 1 : m_rect.left - 1, m_rect.bottom);
    else
        point = CPoint(bRTL ? m_rect.left - 1 : m_rect.right + 1, m_rect.top);
    pWnd->ClientToScreen(&point);

    auto* pFrame = new CKVXPDropDownFrame;
    pFrame->SetButton(this);
    m_pDropDownFrame = pFrame;
    if (!pFrame->Create(pWnd, point.x, point.y, m_pSourceBar))
    {
        // A window that got as far as its creation message cleared the pointer and deleted its object on the way
        // out; one that never got a window is still ours.
        if (m_pDropDownFrame == pFrame)
            delete pFrame;
        m_pDropDownFrame = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CKVXPDropDownToolbarButton::CancelPopupState()
{
    if (HWND hWndParent = AfxGetSafeHwnd(m_pWndParent); hWndParent != nullptr && ::IsWindow(hWndParent))
    {
        ::InvalidateRect(hWndParent, &m_rect, TRUE);
        ::UpdateWindow(hWndParent);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Menus and the Customize dialog

BOOL CKVXPDropDownToolbarButton::CopyToMenuButton(CKVXPToolbarMenuButton& menuButton)
{
    if (m_pSourceBar == nullptr || !CKVXPToolbarButton::CopyToMenuButton(menuButton))
        return FALSE;

    CMenu menu;
    if (!menu.CreatePopupMenu())
        return FALSE;
    for (POSITION pos = m_pSourceBar->GetButtons().GetHeadPosition(); pos != nullptr;)
    {
        const auto* pButton = static_cast<const CKVXPToolbarButton*>(m_pSourceBar->GetButtons().GetNext(pos));
        if (pButton == nullptr)
            continue;
        if (pButton->IsSeparator())
        {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        if (!IsRealCommand(pButton->m_nID))
            continue;
        CString strLabel = pButton->m_strText;
        if (strLabel.IsEmpty())
            GetUtilities()->GetCommandTooltipText(&strLabel, pButton->m_nID);
        menu.AppendMenu(MF_STRING, pButton->m_nID, strLabel);
    }

    menuButton.m_nID = 0;
    menuButton.m_strText = m_strName;
    menuButton.SetImageIndex(-1);
    menuButton.m_bImage = FALSE;
    menuButton.CreateItemsFromMenu(menu.GetSafeHmenu());
    menu.DestroyMenu();
    return TRUE;
}

BOOL CKVXPDropDownToolbarButton::AdjustCustomizeMenu(HMENU hMenu)
{
    for (UINT nCmd : kAppearanceCommands)
        ::EnableMenuItem(hMenu, nCmd, MF_BYCOMMAND | MF_GRAYED);
    return TRUE;
}

int CKVXPDropDownToolbarButton::DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const CString strTextSaved = m_strText;
    m_strText = m_strName;
    const int nWidth = CKVXPToolbarButton::DrawInCommandList(pDC, rect, bSelected);
    m_strText = strTextSaved;
    return nWidth;
}
