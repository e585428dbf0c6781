// A drawing manager that draws nothing and logs every primitive it is asked for, so that tests can
// read back what the composite shapes are made of.
#pragma once
#include "mfc/mfc.h"

#include "graphics/ComplexGeometry.h"
#include "graphics/GeometryGroup.h"
#include "graphics/GraphicsManager.h"
#include "graphics/PolygonGeometry.h"
#include "graphics/TextFormat.h"
#include "themes/DrawHelper.h"

#include <vector>

struct CDrawRecord
{
    CString strOp;
    // Line ends, polygon corners, or a path's start and segment end points.
    std::vector<CKVXPPoint> points;
    int nArcs = 0;
    // Radii and flags of the first arc of a path, or of an arc between points.
    CKVXPSize sizeArc;
    BOOL bClockwise = FALSE;
    BOOL bLargeArc = FALSE;
    CKVXPRect rect;
    CKVXPEllipse ellipse;
    BOOL bBrushEmpty = TRUE;
    CKVXPColor color;
    double dblOpacity = 0.0;
    int nGradientType = 0;
    double dblLineWidth = 0.0;
    BOOL bStrokeStyle = FALSE;
    // The combine mode of a clip or a combination; for a geometry group, the number of its members.
    int nCombineMode = 0;
    // The manager's gradient bounds at the time of the call.
    CKVXPRect rectGradientBounds;
};

class CRecordingManager : public CKVXPGraphicsManager
{
public:
    explicit CRecordingManager(int nType = TypeGdiPlus, DWORD dwFeatures = 0)
    {
        m_nType = nType;
        m_dwFeatures = dwFeatures;
    }
    CRecordingManager(const CKVXPRect& rectDest, CBitmap* pBitmapDest) : CKVXPGraphicsManager(rectDest, pBitmapDest) { m_nType = TypeGdiPlus; }
    ~CRecordingManager() override
    {
        EndDraw();
        DestroyResources(FALSE);
    }

    std::vector<CDrawRecord> m_records;
    // What the transform operations were asked for, in order.
    std::vector<CString> m_transformCalls;
    BOOL m_bMirrorSucceeds = TRUE;
    // The world transform as far as the recorder keeps it: the last one applied.
    CKVXPTransform m_worldTransform;
    BOOL m_bAntialiasing = TRUE;
    // The pixel value a layer manager fills its bitmap with when it ends.
    DWORD m_dwLayerPixel = 0xFF102030;

    int Count(LPCTSTR lpszOp) const
    {
        int n = 0;
        for (const CDrawRecord& record : m_records)
            n += record.strOp == lpszOp ? 1 : 0;
        return n;
    }
    const CDrawRecord* Find(LPCTSTR lpszOp, int nIndex = 0) const
    {
        for (const CDrawRecord& record : m_records)
        {
            if (record.strOp == lpszOp && nIndex-- == 0)
                return &record;
        }
        return nullptr;
    }

    CKVXPGraphicsManager* CreateBitmapOffScreenManager(const CKVXPRect& rect, CBitmap* pBitmap, BOOL bNoBackgroundCopy = FALSE) override
    {
        if (rect.IsRectEmpty() || pBitmap == nullptr)
            return nullptr;
        CRecordingManager* pManager = new CRecordingManager(rect, pBitmap);
        pManager->m_dwLayerPixel = m_dwLayerPixel;
        pManager->InheritSettings(this, bNoBackgroundCopy);
        return pManager;
    }
    CKVXPGraphicsManager* CreateImageOffScreenManager(const CKVXPRect& /*rect*/, CKVXPImage& /*image*/) override { return nullptr; }
    BOOL IsAvailable() const override { return TRUE; }
    void BindDCWithRect(CDC* /*pDC*/, const CKVXPRect& /*rect*/) override {}
    void BindDC(CDC* /*pDC*/, BOOL /*bDoubleBuffering*/ = TRUE) override {}
    BOOL BeginDraw() override { return TRUE; }
    // A layer manager delivers a uniform bitmap of its rectangle.
    void EndDraw() override
    {
        if (m_pBitmapDest == nullptr || m_pBitmapDest->GetSafeHandle() != nullptr)
            return;
        LPVOID pBits = nullptr;
        const int cx = static_cast<int>(m_rectDest.Width());
        const int cy = static_cast<int>(m_rectDest.Height());
        const HBITMAP hbmp = CKVXPDrawHelper::CreateDib32(CSize(cx, cy), &pBits);
        if (hbmp == nullptr)
            return;
        for (int i = 0; i < cx * cy; i++)
            static_cast<DWORD*>(pBits)[i] = m_dwLayerPixel;
        m_pBitmapDest->Attach(hbmp);
    }
    void Clear(const CKVXPColor& /*color*/ = CKVXPColor()) override { Add(_T("Clear")); }
    void DrawLine(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                  const CKVXPStrokeStyle* pStrokeStyle = NULL) override
    {
        CDrawRecord& record = Add(_T("DrawLine"), &brush, dblLineWidth, pStrokeStyle);
        record.points = {ptFrom, ptTo};
    }
    void DrawLines(const CKVXPPointsArray& arPoints, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                   const CKVXPStrokeStyle* pStrokeStyle = NULL) override
    {
        CDrawRecord& record = Add(_T("DrawLines"), &brush, dblLineWidth, pStrokeStyle);
        record.points.assign(arPoints.GetData(), arPoints.GetData() + arPoints.GetSize());
    }
    void DrawScatter(const CKVXPPointsArray& /*arPoints*/, const CKVXPBrush& brush, double /*dblPointSize*/, UINT /*nStyle*/ = 0) override
    {
        Add(_T("DrawScatter"), &brush);
    }
    void DrawRectangle(const CKVXPRect& rect, const CKVXPBrush& brush, double dblLineWidth = 1.0, const CKVXPStrokeStyle* pStrokeStyle = NULL) override
    {
        Add(_T("DrawRectangle"), &brush, dblLineWidth, pStrokeStyle).rect = rect;
    }
    void FillRectangle(const CKVXPRect& rect, const CKVXPBrush& brush) override { Add(_T("FillRectangle"), &brush).rect = rect; }
    void DrawRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                              const CKVXPStrokeStyle* pStrokeStyle = NULL) override
    {
        Add(_T("DrawRoundedRectangle"), &brush, dblLineWidth, pStrokeStyle).rect = rect.rect;
    }
    void FillRoundedRectangle(const CKVXPRoundedRect& rect, const CKVXPBrush& brush) override
    {
        Add(_T("FillRoundedRectangle"), &brush).rect = rect.rect;
    }
    void DrawEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                     const CKVXPStrokeStyle* pStrokeStyle = NULL) override
    {
        Add(_T("DrawEllipse"), &brush, dblLineWidth, pStrokeStyle).ellipse = ellipse;
    }
    void FillEllipse(const CKVXPEllipse& ellipse, const CKVXPBrush& brush) override { Add(_T("FillEllipse"), &brush).ellipse = ellipse; }
    void DrawArcBetweenPoints(const CKVXPPoint& ptFrom, const CKVXPPoint& ptTo, CKVXPSize sizeRadius, BOOL bIsClockwise, BOOL bIsLargeArc,
                              const CKVXPBrush& brush, double dblLineWidth = 1.0, const CKVXPStrokeStyle* pStrokeStyle = NULL) override
    {
        CDrawRecord& record = Add(_T("DrawArcBetweenPoints"), &brush, dblLineWidth, pStrokeStyle);
        record.points = {ptFrom, ptTo};
        record.sizeArc = sizeRadius;
        record.bClockwise = bIsClockwise;
        record.bLargeArc = bIsLargeArc;
    }
    void DrawArc(const CKVXPEllipse& ellipse, double /*dblStartAngle*/, double /*dblFinishAngle*/, BOOL /*bIsClockwise*/, const CKVXPBrush& brush,
                 double dblLineWidth = 1.0, const CKVXPStrokeStyle* pStrokeStyle = NULL) override
    {
        Add(_T("DrawArc"), &brush, dblLineWidth, pStrokeStyle).ellipse = ellipse;
    }
    void DrawGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush, double dblLineWidth = 1.0,
                      const CKVXPStrokeStyle* pStrokeStyle = NULL) override
    {
        Describe(Add(_T("DrawGeometry"), &brush, dblLineWidth, pStrokeStyle), geometry);
    }
    void FillGeometry(const CKVXPGeometry& geometry, const CKVXPBrush& brush) override { Describe(Add(_T("FillGeometry"), &brush), geometry); }
    void DrawImage(const CKVXPImage& /*image*/, const CKVXPPoint& ptDest, const CKVXPSize& /*sizeDest*/ = CKVXPSize(), double /*dblOpacity*/ = 1.0,
                   int /*nInterpolationMode*/ = 1, const CKVXPRect& /*rectSrc*/ = CKVXPRect()) override
    {
        Add(_T("DrawImage")).points = {ptDest};
    }
    void DrawText(const CString& /*strText*/, const CKVXPRect& rect, const CKVXPTextFormat& /*textFormat*/, const CKVXPBrush& brush) override
    {
        Add(_T("DrawText"), &brush).rect = rect;
    }
    CKVXPSize GetTextSize(const CString& strText, const CKVXPTextFormat& /*textFormat*/, double /*dblMaxWidth*/ = 0.0,
                          BOOL /*bIgnoreTextRotation*/ = FALSE) override
    {
        return CKVXPSize(strText.GetLength(), 1.0);
    }
    BOOL SetClipArea(const CKVXPGeometry& geometry, int nCombineMode = RGN_AND) override
    {
        Describe(Add(_T("SetClipArea")), geometry).nCombineMode = nCombineMode;
        return TRUE;
    }
    void ReleaseClipArea() override { Add(_T("ReleaseClipArea")); }
    void PushGeometryLayer(const CKVXPGeometry& /*geometry*/, double /*dblOpacity*/ = 1.0, const CKVXPTransform* /*pTransform*/ = NULL) override {}
    void PushBrushLayer(const CKVXPGeometry& /*geometry*/, const CKVXPBrush& /*brOpacity*/, const CKVXPTransform* /*pTransform*/ = NULL) override {}
    void PopLayer() override {}
    BOOL CombineGeometry(CKVXPGeometry& /*geometryDest*/, const CKVXPGeometry& /*geometrySrc1*/, const CKVXPGeometry& /*geometrySrc2*/,
                         int nCombineMode) override
    {
        Add(_T("CombineGeometry")).nCombineMode = nCombineMode;
        return TRUE;
    }
    BOOL GetGeometryBoundingRect(const CKVXPGeometry& geometry, CKVXPRect& rect) override
    {
        rect = geometry.GetBoundingRect();
        return TRUE;
    }
    LPVOID CreateGeometry(const CKVXPGeometry& geometry) override { return Create(geometry); }
    BOOL DestroyGeometry(const CKVXPGeometry& geometry) override { return Release(geometry); }
    LPVOID CreateTextFormat(const CKVXPTextFormat& textFormat) override { return Create(textFormat); }
    BOOL DestroyTextFormat(const CKVXPTextFormat& textFormat) override { return Release(textFormat); }
    LPVOID CreateBrush(const CKVXPBrush& brush) override { return Create(brush); }
    BOOL DestroyBrush(const CKVXPBrush& brush) override { return Release(brush); }
    void SetBrushOpacity(const CKVXPBrush& /*brush*/) override {}
    LPVOID CreateImage(const CKVXPImage& image) override { return Create(image); }
    BOOL DestroyImage(const CKVXPImage& image) override { return Release(image); }
    CKVXPSize GetImageSize(const CKVXPImage& /*image*/) override { return CKVXPSize(); }
    BOOL CopyImage(const CKVXPImage& /*imageSrc*/, CKVXPImage& /*imageDest*/, const CKVXPRect& /*rectSrc*/) override { return FALSE; }
    HBITMAP ExportImageToBitmap(const CKVXPImage& /*image*/) override { return nullptr; }
    LPVOID CreateStrokeStyle(const CKVXPStrokeStyle& strokeStyle) override { return Create(strokeStyle); }
    BOOL DestroyStrokeStyle(const CKVXPStrokeStyle& strokeStyle) override { return Release(strokeStyle); }
    void EnableAntialiasing(BOOL bEnable = TRUE) override { m_bAntialiasing = bEnable; }
    BOOL IsAntialiasingEnabled() const override { return m_bAntialiasing; }

    void PushTransform() override { m_transformCalls.push_back(_T("Push")); }
    BOOL PopTransform() override
    {
        m_transformCalls.push_back(_T("Pop"));
        return TRUE;
    }
    void ResetTransform() override
    {
        m_transformCalls.push_back(_T("Reset"));
        CKVXPGraphicsManager::ResetTransform();
    }
    BOOL ApplyTransform(const CKVXPTransform& transform) override
    {
        m_transformCalls.push_back(_T("Apply"));
        m_worldTransform = transform;
        return TRUE;
    }
    void GetTransform(CKVXPTransform& transform) override { transform = m_worldTransform; }
    BOOL SetMirrorTransform(const CKVXPRect& /*rect*/) override
    {
        m_transformCalls.push_back(_T("Mirror"));
        return m_bMirrorSucceeds;
    }

private:
    CDrawRecord& Add(LPCTSTR lpszOp, const CKVXPBrush* pBrush = nullptr, double dblLineWidth = 0.0, const CKVXPStrokeStyle* pStrokeStyle = nullptr)
    {
        CDrawRecord& record = m_records.emplace_back();
        record.strOp = lpszOp;
        record.dblLineWidth = dblLineWidth;
        record.bStrokeStyle = pStrokeStyle != nullptr;
        record.rectGradientBounds = m_rectGradientBounds;
        if (pBrush != nullptr)
        {
            record.bBrushEmpty = pBrush->IsEmpty();
            record.color = pBrush->GetColor();
            record.dblOpacity = pBrush->GetOpacity();
            record.nGradientType = pBrush->GetGradientType();
            if (!pBrush->IsEmpty() && pBrush->GetManager() != (m_pParent != nullptr ? m_pParent : this))
                CreateBrush(*pBrush);
        }
        return record;
    }

    static CDrawRecord& Describe(CDrawRecord& record, const CKVXPGeometry& geometry)
    {
        if (const CKVXPComplexGeometry* pPath = DYNAMIC_DOWNCAST(CKVXPComplexGeometry, const_cast<CKVXPGeometry*>(&geometry)))
        {
            record.points.push_back(pPath->GetStart());
            for (int i = 0; i < pPath->GetSegmentCount(); i++)
            {
                CKVXPSegment* pSegment = pPath->GetSegment(i);
                if (CKVXPArcSegment* pArc = DYNAMIC_DOWNCAST(CKVXPArcSegment, pSegment))
                {
                    if (record.nArcs++ == 0)
                    {
                        record.sizeArc = pArc->m_Radius;
                        record.bClockwise = pArc->m_bIsClockwise;
                        record.bLargeArc = pArc->m_bIsLargeArc;
                    }
                    record.points.push_back(pArc->m_Point);
                }
                else if (CKVXPLineSegment* pLine = DYNAMIC_DOWNCAST(CKVXPLineSegment, pSegment))
                {
                    record.points.push_back(pLine->m_Point);
                }
            }
        }
        else if (const CKVXPPolygonGeometry* pPolygon = DYNAMIC_DOWNCAST(CKVXPPolygonGeometry, const_cast<CKVXPGeometry*>(&geometry)))
        {
            const CKVXPPointsArray& arr = pPolygon->GetPoints();
            record.points.assign(arr.GetData(), arr.GetData() + arr.GetSize());
        }
        else if (const CKVXPEllipseGeometry* pEllipse = DYNAMIC_DOWNCAST(CKVXPEllipseGeometry, const_cast<CKVXPGeometry*>(&geometry)))
        {
            record.ellipse = CKVXPEllipse(pEllipse->m_ptCenter, pEllipse->m_dblRadiusX, pEllipse->m_dblRadiusY);
        }
        else if (const CKVXPRectangleGeometry* pRect = DYNAMIC_DOWNCAST(CKVXPRectangleGeometry, const_cast<CKVXPGeometry*>(&geometry)))
        {
            record.rect = pRect->m_rect;
        }
        else if (const CKVXPGeometryGroup* pGroup = DYNAMIC_DOWNCAST(CKVXPGeometryGroup, const_cast<CKVXPGeometry*>(&geometry)))
        {
            record.nCombineMode = static_cast<int>(pGroup->GetGeometries().GetSize());
            if (!pGroup->GetGeometries().IsEmpty())
                Describe(record, *pGroup->GetGeometries()[0]);
        }
        return record;
    }

    LPVOID Create(const CKVXPGraphicsResource& resource)
    {
        resource.SetNativeHandle(this, reinterpret_cast<LPVOID>(static_cast<INT_PTR>(1)));
        return resource.GetNativeHandle();
    }
    static BOOL Release(const CKVXPGraphicsResource& resource)
    {
        resource.ClearNativeHandle();
        return TRUE;
    }
};
