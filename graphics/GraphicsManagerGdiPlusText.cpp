#include "mfc/mfc.h"

#include "graphics/GraphicsManagerGdiPlus.h"

#include "core/Utilities.h"
#include "graphics/GdiPlusSupport.h"
#include "graphics/GraphicsManagerGdiPlusScopes.h"
#include "graphics/TextFormat.h"

#include <cfloat>
#include <cmath>
#include <memory>

namespace
{
Gdiplus::StringAlignment GdiPlusStringAlignment(int nAlignment, Gdiplus::StringAlignment current)
{
    switch (nAlignment)
    {
    case 0:
        return Gdiplus::StringAlignmentNear;
    case 1:
        return Gdiplus::StringAlignmentFar;
    case 2:
        return Gdiplus::StringAlignmentCenter;
    default:
        return current;
    }
}

INT GdiPlusFontStyle(const CKVXPTextFormat& textFormat)
{
    INT nStyle = 0;
    if (textFormat.GetFontWeight() >= FW_BOLD)
        nStyle |= Gdiplus::FontStyleBold;
    if (textFormat.GetFontStyle() != 0)
        nStyle |= Gdiplus::FontStyleItalic;
    if (textFormat.IsUnderline())
        nStyle |= Gdiplus::FontStyleUnderline;
    if (textFormat.IsStrikethrough())
        nStyle |= Gdiplus::FontStyleStrikeout;
    return nStyle;
}

// The point that rotated text turns about: the aligned corner or edge middle of the rectangle.
CKVXPPoint TextAnchorPoint(const CKVXPRect& rect, const CKVXPTextFormat& textFormat)
{
    const CKVXPPoint ptMiddle = rect.CenterPoint();
    const int nAlign = textFormat.GetTextAlignment(), nVertical = textFormat.GetTextVerticalAlignment();
    return CKVXPPoint(nAlign == 0 ? rect.left : nAlign == 1 ? rect.right : ptMiddle.x,
                      nVertical == 0 ? rect.top : nVertical == 1 ? rect.bottom : ptMiddle.y);
}
}  // namespace

LPVOID CKVXPGraphicsManagerGdiPlus::CreateTextFormat(const CKVXPTextFormat& textFormat)
{
    if (m_pParent != NULL)
        return m_pParent->CreateTextFormat(textFormat);
    if (textFormat.GetNativeHandle() != NULL && textFormat.GetNativeHandle2() != NULL)
        return IsSameManagerTree(this, textFormat.GetManager()) ? textFormat.GetNativeHandle() : NULL;

    // A format without a size and a family stands for the regular user-interface font.
    if (textFormat.GetFontSize() == 0.0f && textFormat.GetFontFamily().IsEmpty())
    {
        if (CFont* pFont = GetUtilities()->GetRegularFont(const_cast<CWnd*>(&CWnd::wndTop), TRUE))
        {
            LOGFONTW lf{};
            if (::GetObjectW(pFont->GetSafeHandle(), sizeof(lf), &lf) != 0)
                const_cast<CKVXPTextFormat&>(textFormat).FromLogFont(lf);
        }
    }

    Gdiplus::Font* pFont = GdiPlusCreateFont(textFormat.GetFontFamily(), std::fabs(textFormat.GetFontSize()), GdiPlusFontStyle(textFormat),
                                             Gdiplus::UnitWorld);
    if (pFont == NULL)
        return NULL;

    INT nFlags = 0;
    if (!textFormat.IsWordWrap())
        nFlags |= Gdiplus::StringFormatFlagsNoWrap;
    if (!textFormat.IsClipText())
        nFlags |= Gdiplus::StringFormatFlagsNoClip;
    Gdiplus::StringFormat* pFormat = CreateTypographicStringFormat(nFlags, 0);
    if (pFormat == NULL)
    {
        delete pFont;
        return NULL;
    }

    textFormat.SetNativeHandle(this, pFormat, pFont);
    UpdateStringFormat(textFormat);
    return pFormat;
}

BOOL CKVXPGraphicsManagerGdiPlus::DestroyTextFormat(const CKVXPTextFormat& textFormat)
{
    delete static_cast<Gdiplus::StringFormat*>(textFormat.GetNativeHandle());
    delete static_cast<Gdiplus::Font*>(textFormat.GetNativeHandle2());
    if (textFormat.GetManager() != NULL)
        textFormat.GetManager()->RemoveResource(const_cast<CKVXPTextFormat*>(&textFormat));
    textFormat.ClearNativeHandle();
    return TRUE;
}

void CKVXPGraphicsManagerGdiPlus::UpdateStringFormat(const CKVXPTextFormat& textFormat)
{
    auto* pFormat = static_cast<Gdiplus::StringFormat*>(textFormat.GetNativeHandle());
    if (pFormat == NULL)
        return;

    INT nFlags = pFormat->GetFormatFlags();
    if (textFormat.IsWordWrap())
        nFlags &= ~Gdiplus::StringFormatFlagsNoWrap;
    if (textFormat.IsClipText())
        nFlags &= ~Gdiplus::StringFormatFlagsNoClip;
    if (m_bRightToLeft)
        nFlags |= Gdiplus::StringFormatFlagsDirectionRightToLeft;
    pFormat->SetFormatFlags(nFlags);
    pFormat->SetAlignment(GdiPlusStringAlignment(textFormat.GetTextAlignment(), pFormat->GetAlignment()));
    pFormat->SetLineAlignment(GdiPlusStringAlignment(textFormat.GetTextVerticalAlignment(), pFormat->GetLineAlignment()));
}

void CKVXPGraphicsManagerGdiPlus::DrawText(const CString& strText, const CKVXPRect& rect, const CKVXPTextFormat& textFormat, const CKVXPBrush& brush)
{
    if (!strText.IsEmpty())
        DrawTextRaw(strText, rect, textFormat, brush);
}

void CKVXPGraphicsManagerGdiPlus::DrawTextRaw(LPCWSTR lpszText, const CKVXPRect& rect, const CKVXPTextFormat& textFormat, const CKVXPBrush& brush)
{
    if (m_pGraphics == NULL || lpszText == NULL || *lpszText == L'\0')
        return;

    CBrushOpacityScope opacity(this, brush);
    auto* pBrush = static_cast<Gdiplus::Brush*>(CreateBrush(brush));
    auto* pFormat = static_cast<Gdiplus::StringFormat*>(CreateTextFormat(textFormat));
    auto* pFont = static_cast<Gdiplus::Font*>(textFormat.GetNativeHandle2());
    if (pBrush == NULL || pFormat == NULL || pFont == NULL)
        return;
    UpdateStringFormat(textFormat);

    const CKVXPPoint ptAnchor = TextAnchorPoint(rect, textFormat);
    CBrushTransformScope brushTransform(pBrush);
    PrepareBrushForBounds(brush, pBrush, rect);

    CKVXPRect rectLayout = rect;
    if (textFormat.IsShiftByDescent())
    {
        Gdiplus::FontFamily family;
        pFont->GetFamily(&family);
        const INT nStyle = pFont->GetStyle();
        const UINT16 nEmHeight = family.GetEmHeight(nStyle);
        if (nEmHeight != 0)
        {
            const int nDescent = static_cast<int>(family.GetCellDescent(nStyle) * textFormat.GetFontSize() / nEmHeight + 0.5);
            rectLayout.top += nDescent;
            rectLayout.bottom += nDescent;
        }
    }

    CKVXPMirrorScope mirror(this, rectLayout, TRUE);
    Gdiplus::Matrix matrixSaved;
    m_pGraphics->GetTransform(&matrixSaved);

    Gdiplus::RectF rectF;
    const double dblAngle = textFormat.GetDrawingAngle();
    if (dblAngle != 0.0)
    {
        // The text turns counter-clockwise about the anchor; it is laid out in the box that the
        // rectangle turned the other way covers.
        const Gdiplus::PointF ptPivot = ConvertPoint(ptAnchor);
        Gdiplus::Matrix matrix;
        m_pGraphics->GetTransform(&matrix);
        matrix.Translate(ptPivot.X, ptPivot.Y, Gdiplus::MatrixOrderPrepend);
        matrix.Rotate(static_cast<float>(-dblAngle), Gdiplus::MatrixOrderPrepend);
        matrix.Translate(-ptPivot.X, -ptPivot.Y, Gdiplus::MatrixOrderPrepend);
        m_pGraphics->SetTransform(&matrix);

        Gdiplus::PointF corners[4] = {ConvertPoint(CKVXPPoint(rectLayout.left, rectLayout.top)),
                                      ConvertPoint(CKVXPPoint(rectLayout.right, rectLayout.top)),
                                      ConvertPoint(CKVXPPoint(rectLayout.right, rectLayout.bottom)),
                                      ConvertPoint(CKVXPPoint(rectLayout.left, rectLayout.bottom))};
        Gdiplus::Matrix rotation;
        rotation.RotateAt(static_cast<float>(dblAngle), ptPivot);
        rotation.TransformPoints(corners, 4);
        float l = FLT_MAX, t = FLT_MAX, r = -FLT_MAX, b = -FLT_MAX;
        for (const Gdiplus::PointF& pt : corners)
        {
            l = std::min(l, pt.X);
            t = std::min(t, pt.Y);
            r = std::max(r, pt.X);
            b = std::max(b, pt.Y);
        }
        rectF = Gdiplus::RectF(l, t, r - l, b - t);
    }
    else
    {
        rectF = ConvertRect(rectLayout);
    }

    {
        COriginOffsetScope origin(this);
        const Gdiplus::TextRenderingHint hintSaved = m_pGraphics->GetTextRenderingHint();
        if (m_pBitmapDest != NULL)
            m_pGraphics->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
        m_pGraphics->DrawString(lpszText, -1, pFont, rectF, pFormat, pBrush);
        m_pGraphics->SetTextRenderingHint(hintSaved);
    }
    m_pGraphics->SetTransform(&matrixSaved);
}

CKVXPSize CKVXPGraphicsManagerGdiPlus::GetTextSize(const CString& strText, const CKVXPTextFormat& textFormat, double dblMaxWidth,
                                                   BOOL bIgnoreTextRotation)
{
    if (strText.IsEmpty())
        return CKVXPSize();
    return GetTextSizeRaw(strText, textFormat, dblMaxWidth, bIgnoreTextRotation);
}

CKVXPSize CKVXPGraphicsManagerGdiPlus::GetTextSizeRaw(LPCWSTR lpszText, const CKVXPTextFormat& textFormat, double dblMaxWidth,
                                                      BOOL bIgnoreTextRotation)
{
    if (lpszText == NULL || *lpszText == L'\0' || (textFormat.IsWordWrap() && dblMaxWidth == 0.0))
        return CKVXPSize();
    auto* pFormat = static_cast<Gdiplus::StringFormat*>(CreateTextFormat(textFormat));
    auto* pFont = static_cast<Gdiplus::Font*>(textFormat.GetNativeHandle2());
    if (pFormat == NULL || pFont == NULL)
        return CKVXPSize();

    Gdiplus::Graphics* pGraphics = m_pGraphics;
    std::unique_ptr<Gdiplus::Graphics> pTemporary;
    std::unique_ptr<CClientDC> pScreenDC;
    if (pGraphics == NULL)
    {
        HDC hdc = m_pDCDraw != NULL ? m_pDCDraw->GetSafeHdc() : NULL;
        if (hdc == NULL)
        {
            pScreenDC.reset(new CClientDC(NULL));
            hdc = pScreenDC->GetSafeHdc();
        }
        pTemporary.reset(new Gdiplus::Graphics(hdc));
        pGraphics = pTemporary.get();
    }
    UpdateStringFormat(textFormat);

    const Gdiplus::RectF rectLayout(0.0f, 0.0f, textFormat.IsWordWrap() ? static_cast<float>(dblMaxWidth) : FLT_MAX, FLT_MAX);
    Gdiplus::RectF rectBounds;
    CKVXPSize size;
    if (pGraphics->MeasureString(lpszText, -1, pFont, rectLayout, pFormat, &rectBounds) == Gdiplus::Ok)
        size = CKVXPSize(rectBounds.Width, rectBounds.Height);
    if (!bIgnoreTextRotation)
        GetRotatedTextExtent(textFormat.GetDrawingAngle(), size);
    return size;
}
