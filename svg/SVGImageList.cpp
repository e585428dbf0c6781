#include "svg/SVGImageList.h"

#include "dialogs/ResourceData.h"
#include "themes/DrawHelper.h"

#include <algorithm>
#include <vector>

const LPCWSTR CKVXPSVGImageList::s_lpszResourceType = L"SVGLIST";

CKVXPSVGImageList::CKVXPSVGImageList(UINT nResID, HINSTANCE hInst)
{
    if (nResID != 0)
        Load(nResID, hInst);
}

CKVXPSVGImageList::~CKVXPSVGImageList()
{
    RemoveAll();
}

void CKVXPSVGImageList::RemoveAll()
{
    for (INT_PTR i = 0; i < GetSize(); i++)
        delete GetAt(i);
    CArray::RemoveAll();
}

BOOL CKVXPSVGImageList::Load(LPCWSTR lpszResName, HINSTANCE hInst)
{
    RemoveAll();
    {
        const CKVXPResourceData document(lpszResName, CKVXPSVGImage::s_lpszResourceType, hInst);
        if (document.GetData() != nullptr && document.GetSize() > 0 &&
            LoadDocument(static_cast<const BYTE*>(document.GetData()), document.GetSize(), TRUE))
            return TRUE;
    }
    const CKVXPResourceData list(lpszResName, s_lpszResourceType, hInst);
    const char* pText = static_cast<const char*>(list.GetData());
    if (pText == nullptr)
        return FALSE;
    CString strItem;
    for (UINT i = 0; i < list.GetSize(); i++)
    {
        const TCHAR ch = static_cast<TCHAR>(static_cast<BYTE>(pText[i]));
        if (!CKVXPSVGBase::IsWhiteSpace(ch))
        {
            strItem += ch;
            continue;
        }
        if (!strItem.IsEmpty())
            AddItem(strItem, hInst);
        strItem.Empty();
    }
    if (!strItem.IsEmpty())
        AddItem(strItem, list.GetModule());
    return GetSize() > 0;
}

BOOL CKVXPSVGImageList::AddItem(const CString& strItem, HINSTANCE hInst)
{
    CKVXPSVGImage* pImage = new CKVXPSVGImage;
    UINT nId = 0;
    if (strItem.GetLength() > 2 && (strItem.Left(2) == _T("0x") || strItem.Left(2) == _T("0X")))
        nId = static_cast<UINT>(_tcstoul(strItem.Mid(2), NULL, 16));
    else if (strItem.SpanIncluding(_T("0123456789")) == strItem)
        nId = static_cast<UINT>(_tcstoul(strItem, NULL, 10));
    const BOOL bLoaded = nId != 0 ? pImage->Load(nId, hInst) : pImage->Load(strItem, hInst);
    if (!bLoaded)
    {
        delete pImage;
        pImage = NULL;
    }
    Add(pImage);
    return bLoaded;
}

BOOL CKVXPSVGImageList::LoadFromFile(const CString& strPath)
{
    RemoveAll();
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::typeBinary))
        return FALSE;
    std::vector<BYTE> buffer;
    try
    {
        buffer.resize(static_cast<size_t>(file.GetLength()));
    }
    catch (const std::bad_alloc&)
    {
        return FALSE;
    }
    if (!buffer.empty() && file.Read(buffer.data(), static_cast<UINT>(buffer.size())) < buffer.size())
        return FALSE;
    if (CKVXPSVGImage::HasEntityDeclaration(buffer.data(), static_cast<UINT>(buffer.size())))
        return FALSE;
    return LoadDocument(buffer.data(), static_cast<UINT>(buffer.size()), FALSE);
}

BOOL CKVXPSVGImageList::LoadFromBuffer(const BYTE* pData, UINT nSize)
{
    return LoadDocument(pData, nSize, TRUE);
}

BOOL CKVXPSVGImageList::LoadDocument(const BYTE* pData, UINT nSize, BOOL bAllowDTD)
{
    m_strLastParseError.Empty();
    CKVXPXmlDocument document;
    if (!CKVXPSVGImage::ParseDocument(document, pData, nSize, bAllowDTD))
    {
        if (!document.IsEmpty())
            m_strLastParseError = document.GetParseError().GetReason();
        return FALSE;
    }
    const CKVXPXmlElement root = document.GetDocumentElement();
    if (root.IsEmpty())
        return FALSE;
    ReadImages(root.GetChildNodes());
    if (GetSize() > 0)
    {
        // Each image draws at its own origin.
        for (INT_PTR i = 0; i < GetSize(); i++)
            GetAt(i)->GetDocument().m_ptPosition = CKVXPPoint();
        return TRUE;
    }
    CKVXPSVGImage* pWhole = new CKVXPSVGImage;
    if (pWhole->LoadFromElement(root))
        Add(pWhole);
    else
        delete pWhole;
    return GetSize() > 0;
}

void CKVXPSVGImageList::ReadImages(const CKVXPXmlNodeList& nodes)
{
    for (long i = 0; i < nodes.GetLength(); i++)
    {
        const CKVXPXmlNode node = nodes.GetItem(i);
        if (node.GetNodeType() != NODE_ELEMENT)
            continue;
        const CKVXPXmlElement element(node);
        const CString strName = element.GetTagName();
        if (strName == _T("defs"))
            ReadImages(element.GetChildNodes());
        else if (strName == _T("svg") || strName == _T("symbol"))
        {
            CKVXPSVGImage* pImage = new CKVXPSVGImage;
            if (pImage->LoadFromElement(element))
                InsertByPosition(pImage);
            else
                delete pImage;
        }
    }
}

void CKVXPSVGImageList::InsertByPosition(CKVXPSVGImage* pImage)
{
    const CKVXPPoint& pt = pImage->GetDocument().m_ptPosition;
    for (INT_PTR i = 0; i < GetSize(); i++)
    {
        const CKVXPPoint& ptOther = GetAt(i)->GetDocument().m_ptPosition;
        if (ptOther.y > pt.y || (ptOther.y == pt.y && ptOther.x > pt.x))
        {
            InsertAt(i, pImage);
            return;
        }
    }
    Add(pImage);
}

void CKVXPSVGImageList::InvertLightness()
{
    for (INT_PTR i = 0; i < GetSize(); i++)
    {
        if (GetAt(i) != NULL)
            GetAt(i)->InvertLightness();
    }
}

HBITMAP CKVXPSVGImageList::ExportToBitmap(double dblScale, COLORREF clrBack, double dblScaleY)
{
    if (GetSize() == 0 || dblScale <= 0.0)
        return NULL;
    const double dblScaleV = dblScaleY > 0.0 ? dblScaleY : dblScale;
    double dblWidth = 0.0;
    double dblHeight = 0.0;
    for (INT_PTR i = 0; i < GetSize(); i++)
    {
        if (GetAt(i) == NULL)
            return NULL;
        const CKVXPSVG& root = GetAt(i)->GetDocument();
        dblWidth += dblScale * root.m_dblWidth;
        dblHeight = std::max(dblHeight, root.m_dblHeight * dblScaleV);
    }
    if (dblWidth == 0.0 || dblHeight == 0.0)
        return NULL;
    const CSize size(static_cast<int>(dblWidth + 0.5), static_cast<int>(dblHeight + 0.5));
    LPVOID pBits = NULL;
    const HBITMAP hResult = clrBack == (COLORREF)-1 ? CKVXPDrawHelper::CreateDib32(size, &pBits) : CKVXPDrawHelper::CreateDib24(size, &pBits);
    if (hResult == NULL)
        return NULL;
    CDC dcDest;
    CDC dcSource;
    if (!dcDest.CreateCompatibleDC(NULL) || !dcSource.CreateCompatibleDC(NULL))
    {
        ::DeleteObject(hResult);
        return NULL;
    }
    CBitmap* pOldDest = dcDest.SelectObject(CBitmap::FromHandle(hResult));
    int x = 0;
    for (INT_PTR i = 0; i < GetSize(); i++)
    {
        CKVXPSVGImage* pImage = GetAt(i);
        const int cx = static_cast<int>(dblScale * pImage->GetDocument().m_dblWidth + 0.5);
        const int cy = static_cast<int>(pImage->GetDocument().m_dblHeight * dblScaleV + 0.5);
        const HBITMAP hImage = pImage->ExportToBitmap(dblScale, clrBack, dblScaleY, FALSE, FALSE);
        if (hImage != NULL)
        {
            CBitmap* pOldSource = dcSource.SelectObject(CBitmap::FromHandle(hImage));
            dcDest.BitBlt(x, 0, cx, cy, &dcSource, 0, 0, SRCCOPY);
            dcSource.SelectObject(pOldSource);
            ::DeleteObject(hImage);
        }
        x += cx;
    }
    dcDest.SelectObject(pOldDest);
    return hResult;
}
