// Animated change from one page window to another: the pages are captured as images, the real windows are
// hidden, and the owner paints frames of the chosen effect through Draw while the offset runs.
#pragma once
#include "mfc/mfc.h"
#include "themes/ImageStrip.h"

// Holds a window's painting back for one scope: LockWindowUpdate when asked (top-level windows), else
// WM_SETREDRAW, which only stops the window's own drawing.
class CKVXPDrawingFreeze
{
public:
    CKVXPDrawingFreeze(HWND hWnd, BOOL bLock);
    ~CKVXPDrawingFreeze();
    CKVXPDrawingFreeze(const CKVXPDrawingFreeze&) = delete;
    CKVXPDrawingFreeze& operator=(const CKVXPDrawingFreeze&) = delete;

private:
    HWND m_hWnd;
    BOOL m_bLocked;
};

class CKVXPPageTransition
{
public:
    enum Effect
    {
        EffectNone = 0,
        EffectSlide = 1,             // horizontal, through every page between
        EffectSlideFirstLast = 2,    // horizontal, first and last page only
        EffectPop = 3,               // the new page grows from the centre
        EffectFade = 4,
        EffectVerticalSlide = 5,     // through every page between
        EffectVerticalFirstLast = 6, // first and last page only
        EffectNudge = 7,             // the target moves in by a tenth of the width while fading in
        EffectLast = EffectNudge
    };

    CKVXPPageTransition() = default;
    virtual ~CKVXPPageTransition();
    CKVXPPageTransition(const CKVXPPageTransition&) = delete;
    CKVXPPageTransition& operator=(const CKVXPPageTransition&) = delete;

    static BOOL AFXAPI IsValidEffect(int nEffect) { return nEffect >= EffectNone && nEffect <= EffectLast; }
    // Effects that capture every page from the first to the last index, not just the two ends.
    static BOOL AFXAPI CapturesEveryPage(int nEffect)
    {
        return nEffect == EffectSlide || nEffect == EffectVerticalSlide;
    }

    // The two-page form: the pages are put in page order and the list form runs.
    BOOL Start(HWND hwndOwner, HWND hwndFrom, HWND hwndTo, BOOL bBackward, const CSize* pExclude = nullptr,
               const CSize* pSize = nullptr);
    BOOL StartPages(HWND hwndOwner, const CArray<HWND, HWND>& arPages, BOOL bBackward,
                    const CSize* pExclude = nullptr, const CSize* pSize = nullptr);
    void Stop(BOOL bNotify);
    void Draw(CDC* pDC, BOOL bAtOrigin = FALSE);

    BOOL IsRunning() const { return !m_rect.IsRectEmpty(); }
    virtual int GetEffect() const { return m_bAnimated ? m_nEffect : static_cast<int>(EffectSlide); }

    // --- Fields the owner reads and writes ---
    int m_nEffect = EffectNone;
    int m_nDuration = 300; // milliseconds
    int m_nEasingType = 0;
    double m_dEasing[4] = {0.3, 0.7, 0.0, 0.0};
    // FALSE: no animation runs, the owner moves the offset itself (swipe tracking).
    BOOL m_bAnimated = TRUE;
    // The opening transition shows the start page alone; it may run only when the owner allows it.
    BOOL m_bAnimateStartPage = FALSE;
    BOOL m_bOpeningTransition = FALSE;
    BOOL m_bFinished = FALSE;
    CKVXPImageStrip m_Snapshots;
    int m_nOffset = 0;
    int m_nMaxOffset = 0;
    int m_nOldImage = 0;
    int m_nNewImage = 0;
    CRect m_rect; // owner's client coordinates; empty while idle
    HWND m_hwndOwner = nullptr;
    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
    BOOL m_bRTL = FALSE;

protected:
    // Called when a transition ends; the owner shows the new page itself.
    virtual void OnFinished() {}
    // The offset animation; FALSE when it cannot run.
    virtual BOOL StartOffsetAnimation(int nFrom, int nTo);
    void OnTransitionFinished();

private:
    BOOL CapturePages(const CArray<HWND, HWND>& arPages, BOOL bBackward, const CSize& sizeCapture);
    void DrawSlides(CDC* pDC, const CRect& rect, BYTE alpha);
};
