#include "docking/AutoHideDockBar.h"

#include "core/PaintDC.h"
#include "docking/AutoHideToolBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockingControlBar.h"
#include "themes/VisualManager.h"

IMPLEMENT_DYNCREATE(CKVXPAutoHideDockBar, CKVXPDockBar)

int CKVXPAutoHideDockBar::m_nExtraSpace = 2;

BEGIN_MESSAGE_MAP(CKVXPAutoHideDockBar, CKVXPDockBar)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CKVXPAutoHideDockBar::CKVXPAutoHideDockBar() : m_nOffset(0)
{
}

CKVXPAutoHideDockBar::~CKVXPAutoHideDockBar() = default;

BOOL CKVXPAutoHideDockBar::CanAttachTo(CKVXPBaseControlBar* pBar) const
{
    return pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CKVXPAutoHideToolBar));
}

BOOL CKVXPAutoHideDockBar::DockControlBar(CKVXPControlBar* pControlBar, DWORD /*dwDockMethod*/, LPCRECT lpRect)
{
    if (pControlBar == nullptr)
    {
        return FALSE;
    }
    if (m_lstControlBars.Find(pControlBar) != nullptr)
    {
        return TRUE;
    }

    CKVXPDockBarRow* pRow = nullptr;
    if (!m_lstDockBarRows.IsEmpty())
    {
        pRow = static_cast<CKVXPDockBarRow*>(m_lstDockBarRows.GetHead());
    }
    else
    {
        const BOOL bHorz = IsDockBarHorizontal();
        const CSize size = pControlBar->ComputeStretchSize(FALSE, bHorz);
        pRow = AddRow(nullptr, (bHorz ? size.cy : size.cx) + m_nExtraSpace);
        if (pRow == nullptr)
        {
            return FALSE;
        }
        const DWORD dwAlignment = GetCurrentAlignment();
        const BOOL bFarSide = dwAlignment != CBRS_ALIGN_LEFT && dwAlignment != CBRS_ALIGN_TOP;
        pRow->SetExtra(m_nExtraSpace, bFarSide);
    }

    pRow->AddControlBar(pControlBar, KVXP_DM_RECT, lpRect, TRUE);
    ShowWindow(SW_SHOW);
    m_lstControlBars.AddTail(pControlBar);
    AdjustDockingLayout();
    CRect rectClient;
    GetClientRect(rectClient);
    RepositionBars(rectClient);
    return TRUE;
}

void CKVXPAutoHideDockBar::RepositionBars(CRect& /*rectNewClientArea*/)
{
    if (m_lstDockBarRows.IsEmpty())
    {
        return;
    }
    CKVXPDockBarRow* pRow = static_cast<CKVXPDockBarRow*>(m_lstDockBarRows.GetHead());
    pRow->ArrangeBars(m_nOffset + CKVXPAutoHideToolBar::m_nRowStartOffset, CKVXPAutoHideToolBar::m_nRowSpacing);
    if (CKVXPVisualManager::GetCurrent()->GetAutoHideBarsOption())
    {
        pRow->RedrawBarFrames();
    }
}

void CKVXPAutoHideDockBar::UnsetAutoHideMode(CKVXPAutoHideToolBar* pAutoHideToolbar)
{
    if (pAutoHideToolbar != nullptr)
    {
        // Each strip is its own group until the dock bar rows know groups of strips.
        pAutoHideToolbar->UnsetAutoHideMode(nullptr);
        return;
    }
    // Leaving auto-hide mode destroys strips: the list changes under the walk, so it is copied by handle first.
    CArray<HWND, HWND> arrStrips;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    {
        CKVXPAutoHideToolBar* pStrip = DYNAMIC_DOWNCAST(CKVXPAutoHideToolBar, m_lstControlBars.GetNext(pos));
        if (pStrip != nullptr && pStrip->IsFirstInGroup())
        {
            arrStrips.Add(pStrip->GetSafeHwnd());
        }
    }
    for (INT_PTR i = 0; i < arrStrips.GetSize(); i++)
    {
        CKVXPAutoHideToolBar* pStrip =
            DYNAMIC_DOWNCAST(CKVXPAutoHideToolBar, CWnd::FromHandlePermanent(arrStrips[i]));
        if (pStrip != nullptr)
        {
            UnsetAutoHideMode(pStrip);
        }
    }
}

void CKVXPAutoHideDockBar::OnPaint()
{
    CKVXPPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    CKVXPBufferedDC dcBuffer(dc, this, 255, 1.0);
    CKVXPVisualManager::GetCurrent()->FillBarBackground(dcBuffer.GetDC(), this, rectClient, rectClient);
}
