#include "mfc/mfc.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace
{
CImageList* ConstructTempImageList(HANDLE h)
{
    CImageList* pImageList = new CImageList;
    pImageList->m_hImageList = static_cast<HIMAGELIST>(h);
    return pImageList;
}

void DetachTempImageList(CImageList* pImageList)
{
    pImageList->m_hImageList = nullptr;
}

CHandleMap<CImageList>* ImageListMap(BOOL bCreate = TRUE)
{
    return AfxGetThreadHandleMap<CImageList>(ConstructTempImageList, DetachTempImageList, bCreate);
}
}

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    return ImageListMap()->FromHandle(hImageList);
}

CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    CHandleMap<CImageList>* pMap = ImageListMap(FALSE);
    return pMap != nullptr && hImageList != nullptr ? pMap->FromHandlePermanent(hImageList) : nullptr;
}

void PASCAL CImageList::DeleteTempMap()
{
    if (CHandleMap<CImageList>* pMap = ImageListMap(FALSE))
        pMap->DeleteTemp();
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    ASSERT(m_hImageList == nullptr);
    if (hImageList == nullptr)
        return FALSE;
    // A wrapper attached twice lets go of the first list rather than leave it mapped to this object.
    if (m_hImageList != nullptr)
        Detach();
    m_hImageList = hImageList;
    ImageListMap()->SetPermanent(hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    if (hImageList != nullptr)
    {
        if (CHandleMap<CImageList>* pMap = ImageListMap(FALSE); pMap != nullptr &&
            pMap->FromHandlePermanent(hImageList) == this)
        {
            pMap->RemoveHandle(hImageList);
        }
        m_hImageList = nullptr;
    }
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    return ::ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, RT_BITMAP);
    return Attach(::ImageList_LoadImage(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy)
{
    return Attach(::ImageList_Merge(imagelist1.m_hImageList, nImage1, imagelist2.m_hImageList, nImage2, dx, dy));
}

BOOL CImageList::Create(CImageList* pImageList)
{
    HIMAGELIST hSource = AfxGetSafeHimagelist(pImageList);
    return hSource != nullptr && Attach(::ImageList_Duplicate(hSource));
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ::ImageList_Add(m_hImageList, static_cast<HBITMAP>(AfxGetSafeHandle(pbmImage)),
        static_cast<HBITMAP>(AfxGetSafeHandle(pbmMask)));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ::ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(AfxGetSafeHandle(pbmImage)), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ::ImageList_Replace(m_hImageList, nImage, static_cast<HBITMAP>(AfxGetSafeHandle(pbmImage)),
        static_cast<HBITMAP>(AfxGetSafeHandle(pbmMask)));
}

BOOL CImageList::Copy(int iDst, CImageList* pSrc, int iSrc, UINT uFlags)
{
    HIMAGELIST hSource = AfxGetSafeHimagelist(pSrc);
    return hSource != nullptr && ::ImageList_Copy(m_hImageList, iDst, hSource, iSrc, uFlags);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ::ImageList_Draw(m_hImageList, nImage, AfxGetSafeHdc(pDC), pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
{
    return ::ImageList_DrawEx(m_hImageList, nImage, AfxGetSafeHdc(pDC), pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg,
        nStyle);
}

BOOL CImageList::DrawIndirect(IMAGELISTDRAWPARAMS* pimldp)
{
    pimldp->cbSize = sizeof(IMAGELISTDRAWPARAMS);
    pimldp->himl = m_hImageList;
    return ::ImageList_DrawIndirect(pimldp);
}

BOOL CImageList::DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle, DWORD dwRop,
    COLORREF rgbBack, COLORREF rgbFore, DWORD fState, DWORD Frame, COLORREF crEffect)
{
    IMAGELISTDRAWPARAMS drawing = {};
    drawing.hdcDst = AfxGetSafeHdc(pDC);
    drawing.i = nImage;
    drawing.x = pt.x;
    drawing.y = pt.y;
    drawing.cx = sz.cx;
    drawing.cy = sz.cy;
    drawing.xBitmap = ptOrigin.x;
    drawing.yBitmap = ptOrigin.y;
    drawing.fStyle = fStyle;
    drawing.dwRop = dwRop;
    drawing.rgbBk = rgbBack;
    drawing.rgbFg = rgbFore;
    drawing.fState = fState;
    drawing.Frame = Frame;
    drawing.crEffect = crEffect;
    return DrawIndirect(&drawing);
}
