// Scopes the GDI+ manager's drawing steps share: each changes one setting for one operation and puts it back.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GdiPlusSupport.h"
#include "graphics/GraphicsManagerGdiPlus.h"
#include "graphics/GraphicsResources.h"

// Sets the brush's opacity to the manager's times its own for one operation.
class CKVXPGraphicsManagerGdiPlus::CBrushOpacityScope
{
public:
    CBrushOpacityScope(const CKVXPGraphicsManagerGdiPlus* pManager, const CKVXPBrush& brush)
        : m_brush(const_cast<CKVXPBrush&>(brush)), m_dblSaved(brush.GetOpacity())
    {
        m_bActive = pManager->GetOpacity() >= 0.0;
        if (m_bActive)
            m_brush.SetOpacity(pManager->GetOpacity() * m_dblSaved);
    }
    ~CBrushOpacityScope()
    {
        if (m_bActive)
            m_brush.SetOpacity(m_dblSaved);
    }
    CBrushOpacityScope(const CBrushOpacityScope&) = delete;
    CBrushOpacityScope& operator=(const CBrushOpacityScope&) = delete;

private:
    CKVXPBrush& m_brush;
    double m_dblSaved;
    BOOL m_bActive = FALSE;
};

// Saves the native brush's own transform and puts it back, so that fitting it to one shape leaves
// it unchanged for the next.
class CKVXPGraphicsManagerGdiPlus::CBrushTransformScope
{
public:
    explicit CBrushTransformScope(Gdiplus::Brush* pBrush) : m_pBrush(pBrush)
    {
        if (m_pBrush->GetType() == Gdiplus::BrushTypeLinearGradient)
            static_cast<Gdiplus::LinearGradientBrush*>(m_pBrush)->GetTransform(&m_matrix);
        else if (m_pBrush->GetType() == Gdiplus::BrushTypePathGradient)
            static_cast<Gdiplus::PathGradientBrush*>(m_pBrush)->GetTransform(&m_matrix);
    }
    ~CBrushTransformScope()
    {
        if (m_pBrush->GetType() == Gdiplus::BrushTypeLinearGradient)
            static_cast<Gdiplus::LinearGradientBrush*>(m_pBrush)->SetTransform(&m_matrix);
        else if (m_pBrush->GetType() == Gdiplus::BrushTypePathGradient)
            static_cast<Gdiplus::PathGradientBrush*>(m_pBrush)->SetTransform(&m_matrix);
        else if (m_pBrush->GetType() == Gdiplus::BrushTypeTextureFill)
            // Texture brushes are made untransformed and only fitted inside this scope.
            static_cast<Gdiplus::TextureBrush*>(m_pBrush)->ResetTransform();
    }
    CBrushTransformScope(const CBrushTransformScope&) = delete;
    CBrushTransformScope& operator=(const CBrushTransformScope&) = delete;

private:
    Gdiplus::Brush* m_pBrush;
    Gdiplus::Matrix m_matrix;
};

// Moves the drawing by minus the origin offset in device space (after the world transform) and puts
// the world transform back afterwards.
class CKVXPGraphicsManagerGdiPlus::COriginOffsetScope
{
public:
    explicit COriginOffsetScope(CKVXPGraphicsManagerGdiPlus* pManager) : m_pManager(pManager)
    {
        if (m_pManager->m_pGraphics == NULL || (m_pManager->m_dblOriginOffsetX == 0.0 && m_pManager->m_dblOriginOffsetY == 0.0))
            return;
        m_bActive = TRUE;
        m_pManager->m_pGraphics->GetTransform(&m_matrixSaved);
        m_pManager->m_bTransformPending = TRUE;
        m_pManager->SetTranslateTransform(CKVXPSize(-m_pManager->m_dblOriginOffsetX, -m_pManager->m_dblOriginOffsetY));
        m_pManager->m_bTransformPending = FALSE;
    }
    ~COriginOffsetScope()
    {
        if (m_bActive)
            m_pManager->m_pGraphics->SetTransform(&m_matrixSaved);
    }
    COriginOffsetScope(const COriginOffsetScope&) = delete;
    COriginOffsetScope& operator=(const COriginOffsetScope&) = delete;

private:
    CKVXPGraphicsManagerGdiPlus* m_pManager;
    Gdiplus::Matrix m_matrixSaved;
    BOOL m_bActive = FALSE;
};
