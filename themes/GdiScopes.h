// Records that change a DC's pen, brush, font or colours for the length of a block and put them back, and a
// memory DC whose GDI output is laid over its target with a constant opacity.
#pragma once
#include "mfc/mfc.h"

class CKVXPPenScope
{
public:
    // A NULL pen, or one without a handle, leaves the selection alone.
    CKVXPPenScope(CDC* pDC, CPen* pPen);
    CKVXPPenScope(CDC* pDC, COLORREF clr, int nWidth = 1, int nStyle = PS_SOLID);
    ~CKVXPPenScope();

    CKVXPPenScope(const CKVXPPenScope&) = delete;
    CKVXPPenScope& operator=(const CKVXPPenScope&) = delete;

    CDC* m_pDC;
    CPen* m_pOldPen = nullptr;
    CPen m_pen;
};

class CKVXPBrushScope
{
public:
    CKVXPBrushScope(CDC* pDC, COLORREF clr);
    // Selects the stock hollow brush.
    explicit CKVXPBrushScope(CDC* pDC);
    ~CKVXPBrushScope();

    CKVXPBrushScope(const CKVXPBrushScope&) = delete;
    CKVXPBrushScope& operator=(const CKVXPBrushScope&) = delete;

    CDC* m_pDC;
    CBrush* m_pOldBrush = nullptr;
    CBrush m_brush;
};

class CKVXPFontScope
{
public:
    // A NULL font means the regular font of the window that owns the DC; clrText -1 keeps the text colour.
    CKVXPFontScope(CDC* pDC, CFont* pFont, COLORREF clrText = static_cast<COLORREF>(-1), BOOL bTransparent = FALSE);
    CKVXPFontScope(CDC* pDC, const LOGFONT* pLogFont, COLORREF clrText = static_cast<COLORREF>(-1),
                   BOOL bTransparent = FALSE);
    ~CKVXPFontScope();

    CKVXPFontScope(const CKVXPFontScope&) = delete;
    CKVXPFontScope& operator=(const CKVXPFontScope&) = delete;

    void Init(CFont* pFont, COLORREF clrText, BOOL bTransparent);

    CDC* m_pDC;
    CFont* m_pOldFont = nullptr;
    CFont m_font;
    COLORREF m_clrOldText = static_cast<COLORREF>(-1);
    int m_nOldBkMode = -1;
};

class CKVXPTextColorScope
{
public:
    // Colours -1 and 0xFF000000 leave the DC's colour as it is.
    CKVXPTextColorScope(CDC* pDC, COLORREF clrText, COLORREF clrBack = static_cast<COLORREF>(-1));
    ~CKVXPTextColorScope();

    CKVXPTextColorScope(const CKVXPTextColorScope&) = delete;
    CKVXPTextColorScope& operator=(const CKVXPTextColorScope&) = delete;

    CDC* m_pDC;
    COLORREF m_clrOldText = static_cast<COLORREF>(-1);
    COLORREF m_clrOldBack = static_cast<COLORREF>(-1);
};

// Draw into it in the target's logical coordinates; the destructor lays what was drawn over the target.
class CKVXPAlphaDC : public CDC
{
public:
    CKVXPAlphaDC(CDC* pTarget, const CRect& rect, double dblOpacity);
    ~CKVXPAlphaDC() override;

    // Lays the whole rectangle over the target, black where nothing was drawn.
    void SetOpaque() { m_bOpaque = TRUE; }

    HDC m_hdcTarget;
    CRect m_rect;
    HBITMAP m_hbmpDib = nullptr;
    HBITMAP m_hbmpOld = nullptr;
    BYTE m_nOpacity;
    BOOL m_bOpaque = FALSE;
    DWORD* m_pBits = nullptr;
};
