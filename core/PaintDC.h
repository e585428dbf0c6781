// The device contexts of the library's painting code: each keeps its window on the global data's
// paint-window stack for its lifetime, so that code drawing into it finds the DPI of the window being
// painted; and the double buffer of painting code.
#pragma once

#include "mfc/mfc.h"

// Keeps a window on the global data's paint-window stack for the scope's lifetime, so that DPI questions
// asked while it paints find it; a NULL window is not pushed.
class CKVXPPaintWindowScope
{
public:
    explicit CKVXPPaintWindowScope(HWND hWnd);
    ~CKVXPPaintWindowScope();
    CKVXPPaintWindowScope(const CKVXPPaintWindowScope&) = delete;
    CKVXPPaintWindowScope& operator=(const CKVXPPaintWindowScope&) = delete;

private:
    HWND m_hWnd;
    BOOL m_bPushed;
};

class CKVXPPaintDC : public CPaintDC
{
public:
    explicit CKVXPPaintDC(CWnd* pWnd);
    ~CKVXPPaintDC() override;
};

class CKVXPWindowDC : public CWindowDC
{
public:
    explicit CKVXPWindowDC(CWnd* pWnd);
    ~CKVXPWindowDC() override;
};

class CKVXPClientDC : public CClientDC
{
public:
    explicit CKVXPClientDC(CWnd* pWnd);
    ~CKVXPClientDC() override;
};

// Callers draw into GetDC(); the buffer reaches the target when the object is destroyed. With a scale
// other than 1.0 the buffer is stretched into the scaled area of the rectangle.
class CKVXPBufferedDC
{
public:
    // Buffers the window's client rectangle, extended by the scroll positions.
    CKVXPBufferedDC(CDC& dcTarget, CWnd* pWnd, BYTE nAlpha = 255, double dScale = 1.0);
    CKVXPBufferedDC(CDC& dcTarget, const CRect& rect, BYTE nAlpha, double dScale);
    virtual ~CKVXPBufferedDC();
    CKVXPBufferedDC(const CKVXPBufferedDC&) = delete;
    CKVXPBufferedDC& operator=(const CKVXPBufferedDC&) = delete;

    BOOL IsValid() const { return m_bValid; }
    // The memory DC while the buffer exists, else the target itself.
    CDC* GetDC() { return m_bValid ? &m_dcMem : m_pDCTarget; }
    // Whether the system's buffered painting holds the buffer.
    BOOL IsSystemBuffer() const { return m_hBufferedPaint != nullptr; }
    // Whether the buffer is the one kept between paints (see CreateBuffer).
    BOOL IsSharedBuffer() const { return m_bSharedBuffer; }

    // Frees the buffer kept between paints; the next buffered paint makes a new one.
    static void AFXAPI ReleaseSharedBuffer();

protected:
    CDC* m_pDCTarget;
    BOOL m_bValid = FALSE;
    HPAINTBUFFER m_hBufferedPaint = nullptr;
    CDC m_dcMem;
    CBitmap m_bmpMem;
    CBitmap* m_pOldBitmap = nullptr;
    CRect m_rect;
    BYTE m_nAlpha = 255;
    double m_dblScale = 1.0;
    BOOL m_bSharedBuffer = FALSE;

private:
    void CreateBuffer();
    BOOL SelectSharedBuffer();
    void CopySharedBuffer(const CRect& rectCopy);
};
