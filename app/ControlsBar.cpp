#include "mfc/mfc.h"

#include "app/ControlsBar.h"

#include "app/MainFrame.h"
#include "app/StripwellApp.h"
#include "app/StripwellView.h"
#include "core/Utilities.h"
#include "themes/VisualManager.h"

namespace
{
constexpr UINT kIdList = 1;

// The view types: one view each, all of the sample's view class.
const CKVXPViewTypeEntry kViewTypes[] = {
    {L"Edit boxes", -1, 0, RUNTIME_CLASS(CStripwellView), FALSE},
    {L"Combo boxes", -1, 0, RUNTIME_CLASS(CStripwellView), FALSE},
    {L"Date/time pickers", -1, 0, RUNTIME_CLASS(CStripwellView), FALSE},
    {L"Sliders", -1, 0, RUNTIME_CLASS(CStripwellView), FALSE},
    {L"Static labels", -1, 0, RUNTIME_CLASS(CStripwellView), FALSE},
    {L"Color pickers", -1, 0, RUNTIME_CLASS(CStripwellView), FALSE},
    {L"Menu buttons", -1, 0, RUNTIME_CLASS(CStripwellView), FALSE},
    {L"Font pickers", -1, 0, RUNTIME_CLASS(CStripwellView), FALSE},
};
} // namespace

BEGIN_MESSAGE_MAP(CControlsBar, CKVXPDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_LBN_SELCHANGE(kIdList, OnSelChange)
END_MESSAGE_MAP()

CControlsBar::CControlsBar()
{
    m_viewTypes.m_pViews = kViewTypes;
    m_viewTypes.m_nViewCount = static_cast<int>(std::size(kViewTypes));
}

int CControlsBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_wndList.m_bVisualManagerStyle = TRUE;
    m_wndList.SetItemPadding(GetUtilities()->ScaleByDpi(10));
    constexpr DWORD kStyle =
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | LBS_NOTIFY;
    if (!m_wndList.Create(kStyle, CRect(0, 0, 0, 0), this, kIdList))
        return -1;
    for (int i = 0; i < m_viewTypes.m_nViewCount; ++i)
        m_wndList.AddString(m_viewTypes.m_pViews[i].strName);
    Select(0);
    return 0;
}

void CControlsBar::OnSize(UINT nType, int cx, int cy)
{
    CKVXPDockingControlBar::OnSize(nType, cx, cy);
    if (m_wndList.GetSafeHwnd() == nullptr)
        return;
    m_wndList.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndList.RedrawWindow();
}

void CControlsBar::OnSelChange()
{
    auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    if (pFrame == nullptr)
        return;
    pFrame->ActivateView(m_wndList.GetCurSel());
    m_wndList.SetFocus();
    RecolorMarkers();
}

void CControlsBar::Select(int nIndex)
{
    m_wndList.SetCurSel(nIndex);
    RecolorMarkers();
}

int CControlsBar::RecolorMarkers()
{
    const int nSelected = m_wndList.GetCurSel();
    const int nCount = m_wndList.GetCount();
    for (int i = 0; i < nCount; ++i)
    {
        const COLORREF clrWanted = i == nSelected
                                       ? CKVXPVisualManager::GetCurrent()->GetContrastAccentColor(0xFF000000)
                                       : static_cast<COLORREF>(-1);
        if (clrWanted != m_wndList.GetItemColorMark(i))
            m_wndList.SetItemColorMark(i, clrWanted);
    }
    return nCount;
}

LRESULT CControlsBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == KVXM_CHANGEVISUALMANAGER)
        RecolorMarkers();
    return CallHandlerSafely([&] { return CKVXPDockingControlBar::WindowProc(message, wParam, lParam); });
}
