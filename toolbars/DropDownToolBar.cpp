#include "toolbars/DropDownToolBar.h"

#include "core/Utilities.h"
#include "toolbars/DropDownFrame.h"
#include "toolbars/DropDownToolbarButton.h"
#include "toolbars/ToolbarButton.h"

IMPLEMENT_DYNCREATE(CKVXPDropDownToolBar, CKVXPToolBar)

BEGIN_MESSAGE_MAP(CKVXPDropDownToolBar, CKVXPToolBar)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CKVXPDropDownToolBar::CKVXPDropDownToolBar()
{
    // Its images are its own and it cannot be customized.
    m_bLocked = TRUE;
}

CKVXPDropDownToolBar::~CKVXPDropDownToolBar() = default;

BOOL CKVXPDropDownToolBar::LoadImages(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL /*bLocked*/,
                                      UINT uiDisabledResID, UINT uiMenuDisabledResID)
{
    m_bLocked = TRUE;
    return CKVXPToolBar::LoadImages(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID, uiMenuDisabledResID);
}

BOOL CKVXPDropDownToolBar::LoadToolbarResource(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL /*bLocked*/,
                                               UINT uiDisabledResID, UINT uiMenuDisabledResID, UINT uiHotResID)
{
    m_bLocked = TRUE;
    return CKVXPToolBar::LoadToolbarResource(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID,
                                             uiMenuDisabledResID, uiHotResID);
}

void CKVXPDropDownToolBar::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // The copy in the popup frame has no frame of its own above it: its owner answers for the commands.
    if (auto* pOwnerFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetOwnerWindow()))
        pTarget = pOwnerFrame;
    CKVXPToolBar::UpdateCommandUI(pTarget, bDisableIfNoHndler);
}

void CKVXPDropDownToolBar::GetCommandPrompt(UINT nID, CString& strPrompt)
{
    if (nID == 0 || nID == static_cast<UINT>(-1))
        return;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CKVXPDropDownFrame)))
        pFrame = pFrame->GetParentFrame();
    if (pFrame != nullptr)
        pFrame->GetMessageString(nID, strPrompt);
}

BOOL CKVXPDropDownToolBar::HandleButtonClick(CKVXPToolbarButton* pButton)
{
    if (pButton == nullptr || (pButton->m_nStyle & TBBS_DISABLED) != 0 || pButton->m_nID == 0 ||
        pButton->m_nID == static_cast<UINT>(-1))
        return FALSE;

    auto* pFrame = DYNAMIC_DOWNCAST(CKVXPDropDownFrame, GetParent());
    if (pFrame == nullptr)
        return CKVXPToolBar::HandleButtonClick(pButton);

    const UINT nID = pButton->m_nID;
    if (CKVXPDropDownToolbarButton* pDropDown = pFrame->GetButton(); pDropDown != nullptr)
        pDropDown->SetDefaultCommand(nID);

    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    if (HWND hWndTarget = AfxGetSafeHwnd(pTarget); hWndTarget != nullptr)
        ::PostMessage(hWndTarget, WM_COMMAND, nID, 0);

    // The frame deletes this bar with itself: nothing of it may be touched after this.
    pFrame->DestroyWindow();
    return TRUE;
}

void CKVXPDropDownToolBar::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (point == m_ptLastMouse)
        return;
    m_ptLastMouse = point;

    int iHot = HitTestButton(point);
    if (const CKVXPToolbarButton* pHit = GetButtonAt(iHot); pHit != nullptr)
    {
        if (pHit->IsSeparator() || ((pHit->m_nStyle & TBBS_DISABLED) != 0 && !HighlightsDisabledItems()))
            iHot = -1;
    }
    else
    {
        iHot = -1;
    }

    if (!m_bTracked)
    {
        m_bTracked = TRUE;
        GetUtilities()->TrackMouse(this, TME_LEAVE);
    }

    if (iHot == m_iHot)
        return;

    // The pressed look follows the mouse: the mouse button is still down from the press on the host bar.
    if (CKVXPToolbarButton* pOld = GetButtonAt(m_iButtonCapture); pOld != nullptr)
    {
        pOld->m_nStyle &= ~TBBS_PRESSED;
        InvalidateButton(m_iButtonCapture);
    }
    m_iButtonCapture = iHot;
    m_iHot = iHot;
    if (CKVXPToolbarButton* pNew = GetButtonAt(iHot); pNew != nullptr)
    {
        pNew->m_nStyle |= TBBS_PRESSED;
        InvalidateButton(iHot);
    }

    const HWND hWndSelf = m_hWnd;
    if (CKVXPToolbarButton* pHot = GetButtonAt(m_iHot); pHot != nullptr)
    {
        ShowCommandPrompt(pHot->m_nID);
    }
    else if (s_hookMouse == nullptr)
    {
        if (HWND hWndOwner = AfxGetSafeHwnd(GetOwner()); hWndOwner != nullptr)
            ::SendMessage(hWndOwner, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    }
    if (!::IsWindow(hWndSelf))
        return;
    HighlightButton(m_iHot);
}

void CKVXPDropDownToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!IsCustomizeMode())
    {
        CRect rectClient;
        GetClientRect(rectClient);
        if (!rectClient.PtInRect(point))
        {
            if (auto* pFrame = DYNAMIC_DOWNCAST(CKVXPDropDownFrame, GetParent()))
            {
                pFrame->DestroyWindow();
                return;
            }
        }
    }

    m_iButtonCapture = m_iHot;
    if (CKVXPToolbarButton* pHot = GetButtonAt(m_iHot); pHot != nullptr)
        pHot->m_nStyle &= ~TBBS_PRESSED;
    CKVXPToolBar::OnLButtonUp(nFlags, point);
}
