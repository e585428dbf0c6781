// The library's progress bar: the system control's range, position, state and marquee, painted through the
// visual manager when asked to.
#pragma once
#include "mfc/mfc.h"

class CKVXPProgressCtrl : public CProgressCtrl
{
    DECLARE_DYNCREATE(CKVXPProgressCtrl)
public:
    CKVXPProgressCtrl();
    ~CKVXPProgressCtrl() override;

    // The colour of the bar's background, which marquee parts fade into.
    virtual COLORREF GetBackgroundColor();

    // PBM_SETSTATE and PBM_GETSTATE: 1 normal, 2 error, 3 paused; 1 without a window.
    int SetBarState(int nState);
    int GetBarState() const;

    // While set, rectangles are drawn so that the glass underneath keeps its alpha.
    BOOL m_bOnGlass;
    // Colours come from the visual manager instead of the system.
    BOOL m_bVisualManagerStyle;
    BOOL m_bMarqueeRunning;
    // The bar colour; -1 leaves it to the visual manager.
    COLORREF m_clrMarquee;
};
