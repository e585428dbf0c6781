#include "controls/ProgressCtrl.h"

#include "core/GlobalData.h"

IMPLEMENT_DYNCREATE(CKVXPProgressCtrl, CProgressCtrl)

CKVXPProgressCtrl::CKVXPProgressCtrl()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(GetGlobalData()->m_bControlsUseVisualManager),
      m_bMarqueeRunning(FALSE), m_clrMarquee(static_cast<COLORREF>(-1))
{
}

CKVXPProgressCtrl::~CKVXPProgressCtrl()
{
}

COLORREF CKVXPProgressCtrl::GetBackgroundColor()
{
    // The base look's dialog background is the bar face.
    return GetGlobalData()->m_clrBarFace;
}

int CKVXPProgressCtrl::SetBarState(int nState)
{
    if (m_hWnd == nullptr)
        return 1;
    return static_cast<int>(::SendMessage(m_hWnd, PBM_SETSTATE, static_cast<WPARAM>(nState), 0));
}

int CKVXPProgressCtrl::GetBarState() const
{
    if (m_hWnd == nullptr)
        return 1;
    return static_cast<int>(::SendMessage(m_hWnd, PBM_GETSTATE, 0, 0));
}
