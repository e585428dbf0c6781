#include "mfc/mfc.h"

IMPLEMENT_DYNAMIC(COleException, CException)
IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

namespace
{
constexpr DWORD kAllMedia = TYMED_HGLOBAL | TYMED_FILE | TYMED_ISTREAM | TYMED_ISTORAGE | TYMED_GDI |
                            TYMED_MFPICT | TYMED_ENHMF;

void FillFormatEtc(LPFORMATETC lpFormatEtc, CLIPFORMAT cfFormat, FORMATETC& formatEtc, DWORD tymed)
{
    if (lpFormatEtc != nullptr)
    {
        formatEtc = *lpFormatEtc;
        formatEtc.cfFormat = cfFormat;
        return;
    }
    formatEtc = {cfFormat, nullptr, DVASPECT_CONTENT, -1, tymed};
}

// A copy of the medium the caller owns outright (no pUnkForRelease).
HRESULT CopyStgMedium(CLIPFORMAT cfFormat, const STGMEDIUM& source, LPSTGMEDIUM lpDest)
{
    STGMEDIUM copy = {};
    copy.tymed = source.tymed;
    switch (source.tymed)
    {
    case TYMED_HGLOBAL:
        // Copied byte for byte whatever the format: OleDuplicateData would treat CF_BITMAP etc. as GDI handles.
        copy.hGlobal = OleDuplicateData(source.hGlobal, 0, GMEM_MOVEABLE);
        if (copy.hGlobal == nullptr)
            return E_OUTOFMEMORY;
        break;
    case TYMED_GDI:
    case TYMED_MFPICT:
    case TYMED_ENHMF:
        copy.hGlobal = OleDuplicateData(source.hGlobal, cfFormat, 0);
        if (copy.hGlobal == nullptr)
            return E_OUTOFMEMORY;
        break;
    case TYMED_ISTREAM:
    case TYMED_ISTORAGE:
        copy.pstm = source.pstm;
        copy.pstm->AddRef();
        break;
    case TYMED_FILE:
    {
        const size_t nBytes = (wcslen(source.lpszFileName) + 1) * sizeof(WCHAR);
        copy.lpszFileName = static_cast<LPOLESTR>(CoTaskMemAlloc(nBytes));
        if (copy.lpszFileName == nullptr)
            return E_OUTOFMEMORY;
        memcpy(copy.lpszFileName, source.lpszFileName, nBytes);
        break;
    }
    default:
        return DV_E_TYMED;
    }
    *lpDest = copy;
    return S_OK;
}

// The formats a data source offers, as a snapshot taken when the enumerator is made.
class CFormatEnumerator : public IEnumFORMATETC
{
public:
    explicit CFormatEnumerator(std::vector<FORMATETC> formats, ULONG nNext = 0)
        : m_formats(std::move(formats)), m_nNext(nNext) {}

    STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(InterlockedIncrement(&m_nRef)); }
    STDMETHOD_(ULONG, Release)() override
    {
        const LONG nRef = InterlockedDecrement(&m_nRef);
        if (nRef == 0)
            delete this;
        return static_cast<ULONG>(nRef);
    }
    STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override
    {
        if (ppvObj == nullptr)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IEnumFORMATETC))
        {
            *ppvObj = static_cast<IEnumFORMATETC*>(this);
            AddRef();
            return S_OK;
        }
        *ppvObj = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD(Next)(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override
    {
        if (rgelt == nullptr || (celt != 1 && pceltFetched == nullptr))
            return E_POINTER;
        ULONG nFetched = 0;
        while (nFetched < celt && m_nNext < m_formats.size())
            rgelt[nFetched++] = m_formats[m_nNext++];
        if (pceltFetched != nullptr)
            *pceltFetched = nFetched;
        return nFetched == celt ? S_OK : S_FALSE;
    }
    STDMETHOD(Skip)(ULONG celt) override
    {
        const size_t nLeft = m_formats.size() - m_nNext;
        m_nNext += static_cast<ULONG>(celt < nLeft ? celt : nLeft);
        return celt <= nLeft ? S_OK : S_FALSE;
    }
    STDMETHOD(Reset)() override
    {
        m_nNext = 0;
        return S_OK;
    }
    STDMETHOD(Clone)(IEnumFORMATETC** ppenum) override
    {
        if (ppenum == nullptr)
            return E_POINTER;
        *ppenum = new (std::nothrow) CFormatEnumerator(m_formats, m_nNext);
        return *ppenum != nullptr ? S_OK : E_OUTOFMEMORY;
    }

private:
    virtual ~CFormatEnumerator() = default;

    std::vector<FORMATETC> m_formats;
    ULONG m_nNext;
    LONG m_nRef = 1;
};

// The thread's source last put on the clipboard; it may have been replaced there since.
thread_local COleDataSource* t_pClipboardSource = nullptr;

// An effect the source allows: a copy may become a move and the other way round, a link may not.
DROPEFFECT FilterDropEffect(DROPEFFECT dropEffect, DROPEFFECT dwAllowed)
{
    const DROPEFFECT dropScroll = dropEffect & DROPEFFECT_SCROLL;
    dropEffect &= ~DROPEFFECT_SCROLL;
    if (dropEffect == DROPEFFECT_NONE || (dropEffect & dwAllowed) == dropEffect)
        return dropEffect | dropScroll;
    if (dropEffect == DROPEFFECT_COPY && (dwAllowed & DROPEFFECT_MOVE) != 0)
        return DROPEFFECT_MOVE | dropScroll;
    if (dropEffect == DROPEFFECT_MOVE && (dwAllowed & DROPEFFECT_COPY) != 0)
        return DROPEFFECT_COPY | dropScroll;
    return DROPEFFECT_NONE | dropScroll;
}
}  // namespace

// COleException

SCODE PASCAL COleException::Process(const CException* pAnyException)
{
    if (pAnyException == nullptr)
        return E_UNEXPECTED;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CInvalidArgException)))
        return E_INVALIDARG;
    return E_UNEXPECTED;
}

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    const DWORD nLength = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(m_sc), 0, lpszError, nMaxError, nullptr);
    if (nLength == 0)
    {
        lpszError[0] = 0;
        return FALSE;
    }
    return TRUE;
}

void AFXAPI AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}

// COleDataObject

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

LPDATAOBJECT COleDataObject::Detach()
{
    LPDATAOBJECT lpDataObject = m_lpDataObject;
    m_lpDataObject = nullptr;
    Release();
    return lpDataObject;
}

void COleDataObject::Release()
{
    if (m_lpEnumerator != nullptr)
    {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    if (m_lpDataObject != nullptr && m_bAutoRelease)
        m_lpDataObject->Release();
    m_lpDataObject = nullptr;
    m_bAutoRelease = TRUE;
}

BOOL COleDataObject::AttachClipboard()
{
    LPDATAOBJECT lpDataObject = nullptr;
    if (FAILED(OleGetClipboard(&lpDataObject)) || lpDataObject == nullptr)
        return FALSE;
    Attach(lpDataObject, TRUE);
    return TRUE;
}

void COleDataObject::BeginEnumFormats()
{
    if (m_lpEnumerator != nullptr)
    {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    if (m_lpDataObject != nullptr && FAILED(m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator)))
        m_lpEnumerator = nullptr;
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    if (m_lpEnumerator == nullptr || lpFormatEtc == nullptr)
        return FALSE;
    ULONG nFetched = 0;
    if (m_lpEnumerator->Next(1, lpFormatEtc, &nFetched) != S_OK || nFetched != 1)
        return FALSE;
    // Only the format is reported: the caller has nothing to free.
    if (lpFormatEtc->ptd != nullptr)
    {
        CoTaskMemFree(lpFormatEtc->ptd);
        lpFormatEtc->ptd = nullptr;
    }
    return TRUE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr)
        return FALSE;
    FORMATETC formatEtc;
    FillFormatEtc(lpFormatEtc, cfFormat, formatEtc, kAllMedia);
    // S_FALSE also means no.
    return m_lpDataObject->QueryGetData(&formatEtc) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr || lpStgMedium == nullptr)
        return FALSE;
    FORMATETC formatEtc;
    FillFormatEtc(lpFormatEtc, cfFormat, formatEtc, kAllMedia);
    *lpStgMedium = {};
    return SUCCEEDED(m_lpDataObject->GetData(&formatEtc, lpStgMedium));
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr)
        return nullptr;
    FORMATETC formatEtc;
    FillFormatEtc(lpFormatEtc, cfFormat, formatEtc, TYMED_HGLOBAL);
    formatEtc.tymed = TYMED_HGLOBAL;
    STGMEDIUM stgMedium = {};
    if (FAILED(m_lpDataObject->GetData(&formatEtc, &stgMedium)))
        return nullptr;
    if (stgMedium.tymed != TYMED_HGLOBAL)
    {
        ReleaseStgMedium(&stgMedium);
        return nullptr;
    }
    if (stgMedium.pUnkForRelease == nullptr)
        return stgMedium.hGlobal;
    // The block still belongs to the data object: the caller gets a copy.
    HGLOBAL hCopy = OleDuplicateData(stgMedium.hGlobal, 0, GMEM_MOVEABLE);
    ReleaseStgMedium(&stgMedium);
    return hCopy;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr)
        return nullptr;
    FORMATETC formatEtc;
    FillFormatEtc(lpFormatEtc, cfFormat, formatEtc, TYMED_HGLOBAL | TYMED_ISTREAM);
    formatEtc.tymed &= TYMED_HGLOBAL | TYMED_ISTREAM;
    STGMEDIUM stgMedium = {};
    if (formatEtc.tymed == 0 || FAILED(m_lpDataObject->GetData(&formatEtc, &stgMedium)))
        return nullptr;

    auto pFile = new CSharedFile(GMEM_MOVEABLE);
    if (stgMedium.tymed == TYMED_HGLOBAL)
    {
        HGLOBAL hGlobal = stgMedium.hGlobal;
        if (stgMedium.pUnkForRelease != nullptr)
        {
            hGlobal = OleDuplicateData(stgMedium.hGlobal, 0, GMEM_MOVEABLE);
            ReleaseStgMedium(&stgMedium);
        }
        if (hGlobal == nullptr)
        {
            delete pFile;
            return nullptr;
        }
        pFile->SetHandle(hGlobal, FALSE);
        return pFile;
    }
    if (stgMedium.tymed == TYMED_ISTREAM)
    {
        // The stream is read from where the source left it to its end.
        BYTE buffer[4096];
        ULONG nRead = 0;
        while (SUCCEEDED(stgMedium.pstm->Read(buffer, sizeof(buffer), &nRead)) && nRead != 0)
            pFile->Write(buffer, nRead);
        ReleaseStgMedium(&stgMedium);
        pFile->SeekToBegin();
        return pFile;
    }
    ReleaseStgMedium(&stgMedium);
    delete pFile;
    return nullptr;
}

LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef)
{
    if (m_lpDataObject != nullptr && bAddRef)
        m_lpDataObject->AddRef();
    return m_lpDataObject;
}

// COleDataSource

BEGIN_INTERFACE_MAP(COleDataSource, CCmdTarget)
    INTERFACE_PART(COleDataSource, IID_IDataObject, DataObject)
END_INTERFACE_MAP()

COleDataSource::~COleDataSource()
{
    if (t_pClipboardSource == this)
        t_pClipboardSource = nullptr;
    Empty();
}

COleDataSource::CacheEntry* COleDataSource::Lookup(const FORMATETC& formatEtc)
{
    for (CacheEntry& entry : m_cache)
    {
        if (entry.formatEtc.cfFormat == formatEtc.cfFormat && entry.formatEtc.dwAspect == formatEtc.dwAspect &&
            entry.formatEtc.lindex == formatEtc.lindex && (entry.formatEtc.tymed & formatEtc.tymed) != 0)
            return &entry;
    }
    return nullptr;
}

COleDataSource::CacheEntry& COleDataSource::GetCacheEntry(const FORMATETC& formatEtc)
{
    // A format offered again replaces its earlier entry.
    for (CacheEntry& entry : m_cache)
    {
        if (entry.formatEtc.cfFormat == formatEtc.cfFormat && entry.formatEtc.dwAspect == formatEtc.dwAspect &&
            entry.formatEtc.lindex == formatEtc.lindex)
        {
            ReleaseStgMedium(&entry.stgMedium);
            entry.stgMedium = {};
            entry.formatEtc = formatEtc;
            entry.formatEtc.ptd = nullptr;
            return entry;
        }
    }
    CacheEntry entry = {formatEtc, {}};
    // Target devices are not kept: every format is offered for the screen.
    entry.formatEtc.ptd = nullptr;
    m_cache.push_back(entry);
    return m_cache.back();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    ENSURE(hGlobal != nullptr);
    FORMATETC formatEtc;
    FillFormatEtc(lpFormatEtc, cfFormat, formatEtc, TYMED_HGLOBAL);
    formatEtc.tymed = TYMED_HGLOBAL;
    CacheEntry& entry = GetCacheEntry(formatEtc);
    entry.stgMedium.tymed = TYMED_HGLOBAL;
    entry.stgMedium.hGlobal = hGlobal;
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    ENSURE(lpStgMedium != nullptr && lpStgMedium->tymed != TYMED_NULL);
    FORMATETC formatEtc;
    FillFormatEtc(lpFormatEtc, cfFormat, formatEtc, lpStgMedium->tymed);
    formatEtc.tymed = lpStgMedium->tymed;
    CacheEntry& entry = GetCacheEntry(formatEtc);
    entry.stgMedium = *lpStgMedium;
}

void COleDataSource::DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    FORMATETC formatEtc;
    FillFormatEtc(lpFormatEtc, cfFormat, formatEtc, TYMED_HGLOBAL);
    GetCacheEntry(formatEtc);
}

void COleDataSource::DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    FORMATETC formatEtc;
    FillFormatEtc(lpFormatEtc, cfFormat, formatEtc, TYMED_HGLOBAL | TYMED_ISTREAM);
    GetCacheEntry(formatEtc);
}

void COleDataSource::Empty()
{
    for (CacheEntry& entry : m_cache)
        ReleaseStgMedium(&entry.stgMedium);
    m_cache.clear();
}

void COleDataSource::SetClipboard()
{
    const HRESULT hr = OleSetClipboard(&m_xDataObject);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    t_pClipboardSource = this;
    // The clipboard's reference keeps the source now.
    InternalRelease();
}

void PASCAL COleDataSource::FlushClipboard()
{
    if (GetClipboardOwner() != nullptr)
        OleFlushClipboard();
}

COleDataSource* PASCAL COleDataSource::GetClipboardOwner()
{
    COleDataSource* pSource = t_pClipboardSource;
    if (pSource == nullptr || OleIsCurrentClipboard(&pSource->m_xDataObject) != S_OK)
        return nullptr;
    return pSource;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    COleDropSource dropSource;
    if (pDropSource == nullptr)
        pDropSource = &dropSource;

    // The button down now is the one whose release drops; the other one cancels.
    if (GetKeyState(VK_RBUTTON) < 0 && GetKeyState(VK_LBUTTON) >= 0)
    {
        pDropSource->m_dwButtonDrop = MK_RBUTTON;
        pDropSource->m_dwButtonCancel = MK_LBUTTON;
    }
    else
    {
        pDropSource->m_dwButtonDrop = MK_LBUTTON;
        pDropSource->m_dwButtonCancel = MK_RBUTTON;
    }
    if (lpRectStartDrag != nullptr)
        pDropSource->m_rectStartDrag = *lpRectStartDrag;
    else
    {
        CPoint point;
        GetCursorPos(&point);
        pDropSource->m_rectStartDrag.SetRect(point.x, point.y, point.x, point.y);
        pDropSource->m_rectStartDrag.InflateRect(GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG));
    }

    pDropSource->m_bDragStarted = FALSE;
    if (!pDropSource->OnBeginDrag(CWnd::GetFocus()))
        return DROPEFFECT_NONE;
    pDropSource->m_bDragStarted = TRUE;

    DWORD dwResult = DROPEFFECT_NONE;
    const HRESULT hr = ::DoDragDrop(&m_xDataObject, &pDropSource->m_xDropSource, dwEffects, &dwResult);
    return hr == DRAGDROP_S_DROP ? dwResult : DROPEFFECT_NONE;
}

BOOL COleDataSource::OnRenderGlobalData(LPFORMATETC /*lpFormatEtc*/, HGLOBAL* /*phGlobal*/)
{
    return FALSE;
}

BOOL COleDataSource::OnRenderFileData(LPFORMATETC /*lpFormatEtc*/, CFile* /*pFile*/)
{
    return FALSE;
}

BOOL COleDataSource::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    const BOOL bHere = lpStgMedium->tymed != TYMED_NULL;
    if ((lpFormatEtc->tymed & TYMED_HGLOBAL) != 0 && (!bHere || lpStgMedium->tymed == TYMED_HGLOBAL))
    {
        HGLOBAL hGlobal = bHere ? lpStgMedium->hGlobal : nullptr;
        if (OnRenderGlobalData(lpFormatEtc, &hGlobal))
        {
            lpStgMedium->tymed = TYMED_HGLOBAL;
            lpStgMedium->hGlobal = hGlobal;
            lpStgMedium->pUnkForRelease = nullptr;
            return TRUE;
        }
    }
    if (bHere || (lpFormatEtc->tymed & (TYMED_HGLOBAL | TYMED_ISTREAM)) == 0)
        return FALSE;

    CSharedFile file(GMEM_MOVEABLE);
    if (!OnRenderFileData(lpFormatEtc, &file))
        return FALSE;
    // The file's block is as large as it grew; readers take its size for the data's.
    const SIZE_T nLength = static_cast<SIZE_T>(file.GetLength());
    HGLOBAL hGlobal = file.Detach();
    const SIZE_T nSize = nLength != 0 ? nLength : 1;
    if (hGlobal == nullptr)
        hGlobal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize);
    else if (GlobalSize(hGlobal) != nSize)
    {
        HGLOBAL hShrunk = GlobalReAlloc(hGlobal, nSize, GMEM_MOVEABLE);
        if (hShrunk != nullptr)
            hGlobal = hShrunk;
    }
    if (hGlobal == nullptr)
        return FALSE;
    if ((lpFormatEtc->tymed & TYMED_HGLOBAL) != 0)
    {
        lpStgMedium->tymed = TYMED_HGLOBAL;
        lpStgMedium->hGlobal = hGlobal;
        lpStgMedium->pUnkForRelease = nullptr;
        return TRUE;
    }
    LPSTREAM lpStream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(hGlobal, TRUE, &lpStream)))
    {
        GlobalFree(hGlobal);
        return FALSE;
    }
    lpStgMedium->tymed = TYMED_ISTREAM;
    lpStgMedium->pstm = lpStream;
    lpStgMedium->pUnkForRelease = nullptr;
    return TRUE;
}

BOOL COleDataSource::OnSetData(LPFORMATETC /*lpFormatEtc*/, LPSTGMEDIUM /*lpStgMedium*/, BOOL /*bRelease*/)
{
    return FALSE;
}

HRESULT COleDataSource::RenderEntry(CacheEntry& entry, const FORMATETC& request, LPSTGMEDIUM lpStgMedium)
{
    if (entry.stgMedium.tymed != TYMED_NULL)
        return CopyStgMedium(entry.formatEtc.cfFormat, entry.stgMedium, lpStgMedium);
    FORMATETC formatEtc = entry.formatEtc;
    formatEtc.tymed = entry.formatEtc.tymed & request.tymed;
    formatEtc.ptd = request.ptd;
    *lpStgMedium = {};
    try
    {
        return OnRenderData(&formatEtc, lpStgMedium) ? S_OK : DV_E_FORMATETC;
    }
    catch (CException* pException)
    {
        const SCODE sc = COleException::Process(pException);
        pException->Delete();
        return sc;
    }
}

IMPLEMENT_IUNKNOWN_PART(COleDataSource, DataObject)

STDMETHODIMP COleDataSource::XDataObject::GetData(LPFORMATETC pformatetcIn, LPSTGMEDIUM pmedium)
{
    METHOD_PROLOGUE_EX_(COleDataSource, DataObject)
    if (pformatetcIn == nullptr || pmedium == nullptr)
        return E_POINTER;
    CacheEntry* pEntry = pThis->Lookup(*pformatetcIn);
    if (pEntry == nullptr)
        return DV_E_FORMATETC;
    return pThis->RenderEntry(*pEntry, *pformatetcIn, pmedium);
}

STDMETHODIMP COleDataSource::XDataObject::GetDataHere(LPFORMATETC pformatetc, LPSTGMEDIUM pmedium)
{
    METHOD_PROLOGUE_EX_(COleDataSource, DataObject)
    if (pformatetc == nullptr || pmedium == nullptr)
        return E_POINTER;
    if (pmedium->tymed != TYMED_HGLOBAL || pmedium->hGlobal == nullptr)
        return DV_E_TYMED;
    FORMATETC request = *pformatetc;
    request.tymed = TYMED_HGLOBAL;
    CacheEntry* pEntry = pThis->Lookup(request);
    if (pEntry == nullptr)
        return DV_E_FORMATETC;
    if (pEntry->stgMedium.tymed == TYMED_NULL)
    {
        // Rendered straight into the caller's block.
        STGMEDIUM stgMedium = *pmedium;
        request = pEntry->formatEtc;
        request.tymed = TYMED_HGLOBAL;
        try
        {
            if (!pThis->OnRenderData(&request, &stgMedium))
                return DV_E_FORMATETC;
        }
        catch (CException* pException)
        {
            const SCODE sc = COleException::Process(pException);
            pException->Delete();
            return sc;
        }
        if (stgMedium.hGlobal != pmedium->hGlobal)
        {
            ReleaseStgMedium(&stgMedium);
            return STG_E_MEDIUMFULL;
        }
        return S_OK;
    }
    if (pEntry->stgMedium.tymed != TYMED_HGLOBAL)
        return DV_E_TYMED;
    const SIZE_T nSize = GlobalSize(pEntry->stgMedium.hGlobal);
    if (GlobalSize(pmedium->hGlobal) < nSize)
        return STG_E_MEDIUMFULL;
    const void* pSource = GlobalLock(pEntry->stgMedium.hGlobal);
    void* pDest = GlobalLock(pmedium->hGlobal);
    if (pSource != nullptr && pDest != nullptr)
        memcpy(pDest, pSource, nSize);
    GlobalUnlock(pmedium->hGlobal);
    GlobalUnlock(pEntry->stgMedium.hGlobal);
    return pSource != nullptr && pDest != nullptr ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP COleDataSource::XDataObject::QueryGetData(LPFORMATETC pformatetc)
{
    METHOD_PROLOGUE_EX_(COleDataSource, DataObject)
    if (pformatetc == nullptr)
        return E_POINTER;
    return pThis->Lookup(*pformatetc) != nullptr ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP COleDataSource::XDataObject::GetCanonicalFormatEtc(LPFORMATETC pformatectIn,
    LPFORMATETC pformatetcOut)
{
    if (pformatectIn == nullptr || pformatetcOut == nullptr)
        return E_POINTER;
    *pformatetcOut = *pformatectIn;
    pformatetcOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP COleDataSource::XDataObject::SetData(LPFORMATETC pformatetc, LPSTGMEDIUM pmedium, BOOL fRelease)
{
    METHOD_PROLOGUE_EX_(COleDataSource, DataObject)
    if (pformatetc == nullptr || pmedium == nullptr)
        return E_POINTER;
    return pThis->OnSetData(pformatetc, pmedium, fRelease) ? S_OK : E_NOTIMPL;
}

STDMETHODIMP COleDataSource::XDataObject::EnumFormatEtc(DWORD dwDirection, LPENUMFORMATETC* ppenumFormatEtc)
{
    METHOD_PROLOGUE_EX_(COleDataSource, DataObject)
    if (ppenumFormatEtc == nullptr)
        return E_POINTER;
    *ppenumFormatEtc = nullptr;
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    formats.reserve(pThis->m_cache.size());
    for (const CacheEntry& entry : pThis->m_cache)
        formats.push_back(entry.formatEtc);
    *ppenumFormatEtc = new (std::nothrow) CFormatEnumerator(std::move(formats));
    return *ppenumFormatEtc != nullptr ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP COleDataSource::XDataObject::DAdvise(LPFORMATETC, DWORD, LPADVISESINK, DWORD* pdwConnection)
{
    if (pdwConnection != nullptr)
        *pdwConnection = 0;
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP COleDataSource::XDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP COleDataSource::XDataObject::EnumDAdvise(LPENUMSTATDATA* ppenumAdvise)
{
    if (ppenumAdvise != nullptr)
        *ppenumAdvise = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

// COleDropSource

UINT COleDropSource::nDragDelay = DD_DEFDRAGDELAY;

BEGIN_INTERFACE_MAP(COleDropSource, CCmdTarget)
    INTERFACE_PART(COleDropSource, IID_IDropSource, DropSource)
END_INTERFACE_MAP()

SCODE COleDropSource::GiveFeedback(DROPEFFECT /*dropEffect*/)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0)
        return DRAGDROP_S_CANCEL;
    if ((dwKeyState & m_dwButtonDrop) == 0)
        return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
    return S_OK;
}

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd != nullptr)
        SetCapture(hWnd);
    const DWORD dwStart = GetTickCount();
    BOOL bResult = TRUE;
    for (;;)
    {
        const DWORD dwElapsed = GetTickCount() - dwStart;
        if (dwElapsed >= nDragDelay)
            break;
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, nDragDelay - dwElapsed, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT)
        {
            PostQuitMessage(static_cast<int>(msg.wParam));
            bResult = FALSE;
            break;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP || msg.message == WM_MBUTTONUP ||
            (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
        {
            bResult = FALSE;
            break;
        }
        if (msg.message == WM_MOUSEMOVE)
        {
            CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            ClientToScreen(msg.hwnd, &point);
            if (!m_rectStartDrag.PtInRect(point))
                break;
            continue;
        }
        // Other input waits for the drag to settle; everything else (painting, timers) goes on.
        if (msg.message < WM_KEYFIRST || msg.message > WM_MOUSELAST)
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    if (hWnd != nullptr && GetCapture() == hWnd)
        ReleaseCapture();
    return bResult;
}

IMPLEMENT_IUNKNOWN_PART(COleDropSource, DropSource)

STDMETHODIMP COleDropSource::XDropSource::QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState)
{
    METHOD_PROLOGUE_EX_(COleDropSource, DropSource)
    return pThis->QueryContinueDrag(fEscapePressed, grfKeyState);
}

STDMETHODIMP COleDropSource::XDropSource::GiveFeedback(DWORD dwEffect)
{
    METHOD_PROLOGUE_EX_(COleDropSource, DropSource)
    return pThis->GiveFeedback(dwEffect);
}

// COleDropTarget

BEGIN_INTERFACE_MAP(COleDropTarget, CCmdTarget)
    INTERFACE_PART(COleDropTarget, IID_IDropTarget, DropTarget)
END_INTERFACE_MAP()

COleDropTarget::~COleDropTarget()
{
    // Called here, not virtually: a derived Revoke is already gone.
    COleDropTarget::Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    if (FAILED(RegisterDragDrop(hWnd, &m_xDropTarget)))
        return FALSE;
    m_hWnd = hWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_lpDataObject != nullptr)
    {
        m_lpDataObject->Release();
        m_lpDataObject = nullptr;
    }
    if (m_hWnd == nullptr)
        return;
    RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return static_cast<DROPEFFECT>(-1);
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

void COleDropTarget::OnDragLeave(CWnd*)
{
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

CPoint COleDropTarget::ClientPoint(POINTL pt) const
{
    CPoint point(pt.x, pt.y);
    ScreenToClient(m_hWnd, &point);
    return point;
}

DROPEFFECT COleDropTarget::TrackDrag(BOOL bEnter, DWORD dwKeyState, POINTL pt, DROPEFFECT dwAllowed)
{
    CWnd* pWnd = CWnd::FromHandle(m_hWnd);
    const CPoint point = ClientPoint(pt);
    DROPEFFECT dropEffect = OnDragScroll(pWnd, dwKeyState, point);
    if ((dropEffect & DROPEFFECT_SCROLL) == 0)
    {
        COleDataObject dataObject;
        dataObject.Attach(m_lpDataObject, FALSE);
        dropEffect = bEnter ? OnDragEnter(pWnd, &dataObject, dwKeyState, point)
                            : OnDragOver(pWnd, &dataObject, dwKeyState, point);
    }
    return FilterDropEffect(dropEffect, dwAllowed);
}

IMPLEMENT_IUNKNOWN_PART(COleDropTarget, DropTarget)

STDMETHODIMP COleDropTarget::XDropTarget::DragEnter(LPDATAOBJECT pDataObj, DWORD grfKeyState, POINTL pt,
    DWORD* pdwEffect)
{
    METHOD_PROLOGUE_EX_(COleDropTarget, DropTarget)
    if (pdwEffect == nullptr || pDataObj == nullptr)
        return E_INVALIDARG;
    if (pThis->m_hWnd == nullptr)
    {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    pDataObj->AddRef();
    if (pThis->m_lpDataObject != nullptr)
        pThis->m_lpDataObject->Release();
    pThis->m_lpDataObject = pDataObj;
    *pdwEffect = pThis->TrackDrag(TRUE, grfKeyState, pt, *pdwEffect);
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    METHOD_PROLOGUE_EX_(COleDropTarget, DropTarget)
    if (pdwEffect == nullptr)
        return E_INVALIDARG;
    if (pThis->m_hWnd == nullptr || pThis->m_lpDataObject == nullptr)
    {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    *pdwEffect = pThis->TrackDrag(FALSE, grfKeyState, pt, *pdwEffect);
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragLeave()
{
    METHOD_PROLOGUE_EX_(COleDropTarget, DropTarget)
    if (pThis->m_lpDataObject == nullptr)
        return S_OK;
    if (pThis->m_hWnd != nullptr)
        pThis->OnDragLeave(CWnd::FromHandle(pThis->m_hWnd));
    pThis->m_lpDataObject->Release();
    pThis->m_lpDataObject = nullptr;
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::Drop(LPDATAOBJECT pDataObj, DWORD grfKeyState, POINTL pt,
    DWORD* pdwEffect)
{
    METHOD_PROLOGUE_EX_(COleDropTarget, DropTarget)
    if (pdwEffect == nullptr || pDataObj == nullptr)
        return E_INVALIDARG;
    if (pThis->m_hWnd == nullptr)
    {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    // The drop's own data object is the one read, whatever the enter gave.
    pDataObj->AddRef();
    if (pThis->m_lpDataObject != nullptr)
        pThis->m_lpDataObject->Release();
    pThis->m_lpDataObject = pDataObj;

    const DROPEFFECT dropList = *pdwEffect;
    CWnd* pWnd = CWnd::FromHandle(pThis->m_hWnd);
    const CPoint point = pThis->ClientPoint(pt);
    COleDataObject dataObject;
    dataObject.Attach(pDataObj, FALSE);
    DROPEFFECT dropEffect =
        FilterDropEffect(pThis->OnDragOver(pWnd, &dataObject, grfKeyState, point), dropList) & ~DROPEFFECT_SCROLL;
    const DROPEFFECT dropResult = pThis->OnDropEx(pWnd, &dataObject, dropEffect, dropList, point);
    if (dropResult != static_cast<DROPEFFECT>(-1))
        dropEffect = dropResult;
    else if (dropEffect != DROPEFFECT_NONE)
    {
        if (!pThis->OnDrop(pWnd, &dataObject, dropEffect, point))
            dropEffect = DROPEFFECT_NONE;
    }
    else
        pThis->OnDragLeave(pWnd);

    pThis->m_lpDataObject->Release();
    pThis->m_lpDataObject = nullptr;
    *pdwEffect = dropEffect;
    return S_OK;
}
