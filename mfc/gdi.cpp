#include "mfc/mfc.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

namespace
{
// A temporary wrapper of the class that matches the object, so that CPen::FromHandle and the
// previous object SelectObject returns really are of the class they claim.
CGdiObject* ConstructGdiObject(HANDLE h)
{
    CGdiObject* pObject = nullptr;
    switch (::GetObjectType(h))
    {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        pObject = new CPen;
        break;
    case OBJ_BRUSH:
        pObject = new CBrush;
        break;
    case OBJ_FONT:
        pObject = new CFont;
        break;
    case OBJ_BITMAP:
        pObject = new CBitmap;
        break;
    case OBJ_REGION:
        pObject = new CRgn;
        break;
    case OBJ_PAL:
        pObject = new CPalette;
        break;
    default:
        pObject = new CGdiObject;
        break;
    }
    pObject->m_hObject = h;
    return pObject;
}

void DetachGdiObject(CGdiObject* pObject)
{
    pObject->m_hObject = nullptr;
}
}  // namespace

CHandleMap<CGdiObject>* AFXAPI afxMapHGDIOBJ(BOOL bCreate)
{
    return AfxGetThreadHandleMap<CGdiObject>(ConstructGdiObject, DetachGdiObject, bCreate);
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return afxMapHGDIOBJ()->FromHandle(hObject);
}

void PASCAL CGdiObject::DeleteTempMap()
{
    if (CHandleMap<CGdiObject>* pMap = afxMapHGDIOBJ(FALSE))
        pMap->DeleteTemp();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    ASSERT(m_hObject == nullptr);
    if (hObject == nullptr)
        return FALSE;
    m_hObject = hObject;
    afxMapHGDIOBJ()->SetPermanent(m_hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject != nullptr)
    {
        if (CHandleMap<CGdiObject>* pMap = afxMapHGDIOBJ(FALSE))
        {
            // Only our own entry: a temporary wrapper of the same handle stays valid.
            if (pMap->LookupPermanent(hObject) == this)
                pMap->RemoveHandle(hObject);
        }
    }
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    return ::DeleteObject(Detach());
}

void CGdiObject::AssertValid() const
{
    CObject::AssertValid();
    ASSERT(m_hObject == nullptr || ::GetObjectType(m_hObject) != 0);
}

void CGdiObject::Dump(CDumpContext& dc) const
{
    CObject::Dump(dc);
    dc << "m_hObject = " << static_cast<const void*>(m_hObject) << "\n";
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    if (!CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle))
        AfxThrowResourceException();
}

CBrush::CBrush(COLORREF crColor)
{
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    if (!CreateHatchBrush(nIndex, crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap)
{
    if (!CreatePatternBrush(pBitmap))
        AfxThrowResourceException();
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    ENSURE_ARG(pBitmap != nullptr);
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject)));
}

BOOL CBrush::CreateDIBPatternBrush(HGLOBAL hPackedDIB, UINT nUsage)
{
    ENSURE_ARG(hPackedDIB != nullptr);
    const void* lpPackedDIB = ::GlobalLock(hPackedDIB);
    if (lpPackedDIB == nullptr)
        return FALSE;
    const BOOL bResult = Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
    ::GlobalUnlock(hPackedDIB);
    return bResult;
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    ENSURE_ARG(lpszFaceName != nullptr);
    LOGFONT logFont = {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    ::lstrcpyn(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    ENSURE_ARG(lpLogFont != nullptr);
    HDC hDC = pDC != nullptr ? pDC->m_hAttribDC : ::GetDC(nullptr);

    // Tenths of a point to device pixels, then to logical units for the DC's mapping mode.
    LOGFONT logFont = *lpLogFont;
    POINT pt = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720)};
    POINT ptOrg = {0, 0};
    ::DPtoLP(hDC, &pt, 1);
    ::DPtoLP(hDC, &ptOrg, 1);
    // Negative: the height of the characters, not of the cells.
    logFont.lfHeight = -std::abs(pt.y - ptOrg.y);

    if (pDC == nullptr)
        ::ReleaseDC(nullptr, hDC);
    return CreateFontIndirect(&logFont);
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    return Attach(::LoadBitmap(hInst, lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    ENSURE_ARG(pDC != nullptr);
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // Discardable bitmaps are long gone from Windows; the call makes a compatible bitmap.
    ENSURE_ARG(pDC != nullptr);
    return Attach(::CreateDiscardableBitmap(pDC->m_hDC, nWidth, nHeight));
}

CSize CBitmap::GetBitmapDimension() const
{
    SIZE size = {0, 0};
    VERIFY(::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size));
    return size;
}

CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight)
{
    SIZE size = {0, 0};
    VERIFY(::SetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), nWidth, nHeight, &size));
    return size;
}

BOOL CRgn::CreateFromPath(CDC* pDC)
{
    ENSURE_ARG(pDC != nullptr);
    return Attach(::PathToRegion(pDC->m_hDC));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    ENSURE_ARG(pDC != nullptr);
    return Attach(::CreateHalftonePalette(pDC->m_hDC));
}

int CPalette::GetEntryCount() const
{
    WORD nEntries = 0;
    // A palette's object data is its entry count.
    if (::GetObject(m_hObject, sizeof(WORD), &nEntries) == 0)
        return 0;
    return nEntries;
}
