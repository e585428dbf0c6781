// OLE data transfer: data sources for the clipboard and drag and drop, data objects that read them,
// and the drop source and drop target of a drag.
#pragma once

#include "mfc/cmdtarget.h"
#include "mfc/file.h"
#include "mfc/types.h"

#include <vector>

class CWnd;
class COleDropSource;

// A combination of DROPEFFECT_ flags.
typedef DWORD DROPEFFECT;

// An OLE call failed; m_sc is its result.
class COleException : public CException
{
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = E_UNEXPECTED) : m_sc(sc) {}

    // The SCODE an exception stands for, so that an interface method can report it to its caller.
    static SCODE PASCAL Process(const CException* pAnyException);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    SCODE m_sc;
};

[[noreturn]] void AFXAPI AfxThrowOleException(SCODE sc);

// Reads an IDataObject: one put on the clipboard, or the one a drag carries.
class COleDataObject
{
public:
    COleDataObject() = default;
    ~COleDataObject() { Release(); }
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // bAutoRelease TRUE hands this object the caller's reference.
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();
    BOOL AttachClipboard();

    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // The medium belongs to the caller (ReleaseStgMedium).
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // A block the caller frees, NULL when the format is not there.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // A memory file holding the data (from global memory or a stream); the caller deletes it.
    CFile* GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);

    LPDATAOBJECT GetIDataObject(BOOL bAddRef);

protected:
    LPDATAOBJECT m_lpDataObject = nullptr;
    LPENUMFORMATETC m_lpEnumerator = nullptr;
    BOOL m_bAutoRelease = TRUE;
};

// Offers data in several formats, cached now or rendered when asked, through its IDataObject.
// Created with new: once on the clipboard or in a drag, the references held by OLE keep it alive.
class COleDataSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource() = default;
    ~COleDataSource() override;

    // The source owns hGlobal from now on.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    // The source owns the medium from now on.
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // The format is rendered by OnRenderData and its helpers each time it is asked for.
    void DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    void DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    void Empty();

    // Puts the source on the clipboard, which takes over the creator's reference.
    void SetClipboard();
    // Renders every format into the clipboard and lets go of the source, when this thread's source is there.
    static void PASCAL FlushClipboard();
    // This thread's source while it is still the clipboard's data, else NULL.
    static COleDataSource* PASCAL GetClipboardOwner();

    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
        LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    // Delayed rendering; lpFormatEtc->tymed holds the media the caller accepts. *phGlobal non-NULL asks to
    // render into that block.
    virtual BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal);
    virtual BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile);
    virtual BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);
    virtual BOOL OnSetData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL bRelease);

    BEGIN_INTERFACE_PART(DataObject, IDataObject)
        STDMETHOD(GetData)(LPFORMATETC pformatetcIn, LPSTGMEDIUM pmedium) override;
        STDMETHOD(GetDataHere)(LPFORMATETC pformatetc, LPSTGMEDIUM pmedium) override;
        STDMETHOD(QueryGetData)(LPFORMATETC pformatetc) override;
        STDMETHOD(GetCanonicalFormatEtc)(LPFORMATETC pformatectIn, LPFORMATETC pformatetcOut) override;
        STDMETHOD(SetData)(LPFORMATETC pformatetc, LPSTGMEDIUM pmedium, BOOL fRelease) override;
        STDMETHOD(EnumFormatEtc)(DWORD dwDirection, LPENUMFORMATETC* ppenumFormatEtc) override;
        STDMETHOD(DAdvise)(LPFORMATETC pformatetc, DWORD advf, LPADVISESINK pAdvSink, DWORD* pdwConnection) override;
        STDMETHOD(DUnadvise)(DWORD dwConnection) override;
        STDMETHOD(EnumDAdvise)(LPENUMSTATDATA* ppenumAdvise) override;
    END_INTERFACE_PART(DataObject)

    DECLARE_INTERFACE_MAP()

protected:
    // One offered format; a medium of TYMED_NULL marks delayed rendering.
    struct CacheEntry
    {
        FORMATETC formatEtc;
        STGMEDIUM stgMedium;
    };
    CacheEntry& GetCacheEntry(const FORMATETC& formatEtc);
    CacheEntry* Lookup(const FORMATETC& formatEtc);
    HRESULT RenderEntry(CacheEntry& entry, const FORMATETC& request, LPSTGMEDIUM lpStgMedium);

    std::vector<CacheEntry> m_cache;
};

// The source side of a drag: when it drops or cancels, and which cursor shows.
class COleDropSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource() = default;

    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    // Waits until the mouse leaves m_rectStartDrag (screen coordinates) or nDragDelay passes: TRUE starts
    // the drag; releasing the button or pressing Escape first gives FALSE.
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    BOOL m_bDragStarted = FALSE;
    DWORD m_dwButtonCancel = MK_RBUTTON;
    DWORD m_dwButtonDrop = MK_LBUTTON;
    CRect m_rectStartDrag;

    static UINT nDragDelay;  // milliseconds

    BEGIN_INTERFACE_PART(DropSource, IDropSource)
        STDMETHOD(QueryContinueDrag)(BOOL fEscapePressed, DWORD grfKeyState) override;
        STDMETHOD(GiveFeedback)(DWORD dwEffect) override;
    END_INTERFACE_PART(DropSource)

    DECLARE_INTERFACE_MAP()
};

// Makes a window accept drops. Usually a member of the window's class: the object lives as long as its owner,
// whatever OLE's references; Revoke (or the destructor) before the window is destroyed.
class COleDropTarget : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;

    BOOL Register(CWnd* pWnd);
    virtual void Revoke();
    HWND GetRegisteredHwnd() const { return m_hWnd; }

    // Points are in the window's client coordinates.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    // (DROPEFFECT)-1 leaves the drop to OnDrop.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
        DROPEFFECT dropList, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // An effect with DROPEFFECT_SCROLL set answers the drag position instead of OnDragEnter/OnDragOver.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    BEGIN_INTERFACE_PART(DropTarget, IDropTarget)
        STDMETHOD(DragEnter)(LPDATAOBJECT pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        STDMETHOD(DragOver)(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        STDMETHOD(DragLeave)() override;
        STDMETHOD(Drop)(LPDATAOBJECT pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    END_INTERFACE_PART(DropTarget)

    DECLARE_INTERFACE_MAP()

protected:
    // Asks for the effect at pt (screen coordinates) through OnDragScroll, then OnDragEnter or OnDragOver.
    DROPEFFECT TrackDrag(BOOL bEnter, DWORD dwKeyState, POINTL pt, DROPEFFECT dwAllowed);
    CPoint ClientPoint(POINTL pt) const;

    HWND m_hWnd = nullptr;
    LPDATAOBJECT m_lpDataObject = nullptr;  // the data of the drag in progress
};
