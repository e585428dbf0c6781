#include "mfc/mfc.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace
{
COccManager g_defaultOccManager;
COccManager* g_pOccManager = nullptr;

// Template walking. Every field is read with memcpy: templates from memory need not be aligned.
WORD ReadWord(const BYTE* p)
{
    WORD w;
    std::memcpy(&w, p, sizeof(w));
    return w;
}

// A menu, class or title field: an ordinal (0xFFFF, value) or a NUL-terminated UTF-16 string.
const BYTE* SkipSzOrOrd(const BYTE* p)
{
    if (ReadWord(p) == 0xFFFF)
        return p + 2 * sizeof(WORD);
    while (ReadWord(p) != 0)
        p += sizeof(WORD);
    return p + sizeof(WORD);
}

const BYTE* SkipSz(const BYTE* p)
{
    while (ReadWord(p) != 0)
        p += sizeof(WORD);
    return p + sizeof(WORD);
}

const BYTE* AlignDword(const BYTE* pBase, const BYTE* p)
{
    const size_t offset = static_cast<size_t>(p - pBase);
    return pBase + ((offset + 3) & ~static_cast<size_t>(3));
}

// The header's fixed part: DLGTEMPLATEEX is dlgVer, signature, helpID, exStyle, style, cDlgItems, x, y, cx, cy.
constexpr size_t kHeaderSizeEx = 2 * sizeof(WORD) + 3 * sizeof(DWORD) + sizeof(WORD) + 4 * sizeof(short);
constexpr size_t kHeaderSize = 2 * sizeof(DWORD) + sizeof(WORD) + 4 * sizeof(short);
constexpr size_t kItemSizeEx = 3 * sizeof(DWORD) + 4 * sizeof(short) + sizeof(DWORD);
constexpr size_t kItemSize = 2 * sizeof(DWORD) + 4 * sizeof(short) + sizeof(WORD);

DWORD GetTemplateStyle(const DLGTEMPLATE* pTemplate)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(pTemplate);
    DWORD dwStyle;
    std::memcpy(&dwStyle, CDialogTemplate::IsDialogEx(pTemplate) ? p + 2 * sizeof(WORD) + 2 * sizeof(DWORD) : p,
        sizeof(dwStyle));
    return dwStyle;
}

void SetTemplateStyle(BYTE* p, DWORD dwStyle)
{
    std::memcpy(CDialogTemplate::IsDialogEx(reinterpret_cast<const DLGTEMPLATE*>(p)) ? p + 2 * sizeof(WORD) + 2 * sizeof(DWORD) : p,
        &dwStyle, sizeof(dwStyle));
}

WORD GetItemCount(const DLGTEMPLATE* pTemplate)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(pTemplate);
    return ReadWord(CDialogTemplate::IsDialogEx(pTemplate) ? p + 2 * sizeof(WORD) + 3 * sizeof(DWORD) : p + 2 * sizeof(DWORD));
}

// Past the title: where the font record is, if DS_SETFONT says there is one.
const BYTE* GetFontRecord(const DLGTEMPLATE* pTemplate)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(pTemplate);
    p += CDialogTemplate::IsDialogEx(pTemplate) ? kHeaderSizeEx : kHeaderSize;
    p = SkipSzOrOrd(p);  // menu
    p = SkipSzOrOrd(p);  // class
    return SkipSz(p);    // title
}

// The first item, DWORD aligned after the font record.
const BYTE* GetFirstItem(const DLGTEMPLATE* pTemplate)
{
    const BYTE* pBase = reinterpret_cast<const BYTE*>(pTemplate);
    const BYTE* p = GetFontRecord(pTemplate);
    if (CDialogTemplate::HasFont(pTemplate))
    {
        p += sizeof(WORD);
        if (CDialogTemplate::IsDialogEx(pTemplate))
            p += sizeof(WORD) + 2 * sizeof(BYTE);
        p = SkipSz(p);
    }
    return AlignDword(pBase, p);
}
}

const DLGTEMPLATE* COccManager::PreCreateDialog(_AFX_OCC_DIALOG_INFO* pOccDialogInfo, const DLGTEMPLATE* pOrigTemplate)
{
    pOccDialogInfo->m_hNewTemplate = nullptr;
    pOccDialogInfo->m_pNewTemplate = nullptr;
    return pOrigTemplate;
}

void COccManager::PostCreateDialog(_AFX_OCC_DIALOG_INFO* pOccDialogInfo)
{
    if (pOccDialogInfo->m_hNewTemplate != nullptr)
    {
        ::GlobalUnlock(pOccDialogInfo->m_hNewTemplate);
        ::GlobalFree(pOccDialogInfo->m_hNewTemplate);
        pOccDialogInfo->m_hNewTemplate = nullptr;
    }
    pOccDialogInfo->m_pNewTemplate = nullptr;
}

void AFXAPI AfxEnableControlContainer(COccManager* pOccManager)
{
    g_pOccManager = pOccManager != nullptr ? pOccManager : &g_defaultOccManager;
}

COccManager* AFXAPI AfxGetOccManager()
{
    return g_pOccManager;
}

// CDialogTemplate

CDialogTemplate::CDialogTemplate(const DLGTEMPLATE* pTemplate)
{
    if (pTemplate != nullptr)
        SetTemplate(pTemplate, GetTemplateSize(pTemplate));
}

CDialogTemplate::CDialogTemplate(HGLOBAL hGlobal)
{
    if (hGlobal == nullptr)
        return;
    auto pTemplate = static_cast<const DLGTEMPLATE*>(::GlobalLock(hGlobal));
    if (pTemplate != nullptr)
    {
        SetTemplate(pTemplate, GetTemplateSize(pTemplate));
        ::GlobalUnlock(hGlobal);
    }
}

CDialogTemplate::~CDialogTemplate()
{
    if (m_hTemplate != nullptr)
        ::GlobalFree(m_hTemplate);
}

BOOL CDialogTemplate::Load(LPCTSTR lpDialogTemplateID)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpDialogTemplateID, RT_DIALOG);
    HRSRC hRsrc = ::FindResource(hInst, lpDialogTemplateID, RT_DIALOG);
    if (hRsrc == nullptr)
        return FALSE;
    HGLOBAL hResource = ::LoadResource(hInst, hRsrc);
    auto pTemplate = static_cast<const DLGTEMPLATE*>(::LockResource(hResource));
    if (pTemplate == nullptr)
        return FALSE;
    return SetTemplate(pTemplate, GetTemplateSize(pTemplate));
}

BOOL CDialogTemplate::SetTemplate(const DLGTEMPLATE* pTemplate, UINT cb)
{
    HGLOBAL hNew = ::GlobalAlloc(GPTR, cb);
    if (hNew == nullptr)
        return FALSE;
    std::memcpy(::GlobalLock(hNew), pTemplate, cb);
    ::GlobalUnlock(hNew);
    if (m_hTemplate != nullptr)
        ::GlobalFree(m_hTemplate);
    m_hTemplate = hNew;
    m_dwTemplateSize = cb;
    CString strFace;
    WORD nSize = 0;
    m_bSystemFont = !GetFont(pTemplate, strFace, nSize);
    return TRUE;
}

HGLOBAL CDialogTemplate::Detach()
{
    HGLOBAL hTemplate = m_hTemplate;
    m_hTemplate = nullptr;
    m_dwTemplateSize = 0;
    return hTemplate;
}

BOOL AFXAPI CDialogTemplate::HasFont(const DLGTEMPLATE* pTemplate)
{
    return (GetTemplateStyle(pTemplate) & DS_SETFONT) != 0;
}

const BYTE* AFXAPI CDialogTemplate::GetFontSizeField(const DLGTEMPLATE* pTemplate)
{
    return GetFontRecord(pTemplate);
}

UINT AFXAPI CDialogTemplate::GetTemplateSize(const DLGTEMPLATE* pTemplate)
{
    const BYTE* pBase = reinterpret_cast<const BYTE*>(pTemplate);
    const BOOL bEx = IsDialogEx(pTemplate);
    const BYTE* p = GetFirstItem(pTemplate);
    for (WORD nItem = GetItemCount(pTemplate); nItem > 0; --nItem)
    {
        p = AlignDword(pBase, p);
        p += bEx ? kItemSizeEx : kItemSize;
        p = SkipSzOrOrd(p);  // class
        p = SkipSzOrOrd(p);  // title
        const WORD cbExtra = ReadWord(p);
        p += sizeof(WORD) + cbExtra;
    }
    return static_cast<UINT>(p - pBase);
}

BOOL AFXAPI CDialogTemplate::GetFont(const DLGTEMPLATE* pTemplate, CString& strFaceName, WORD& nFontSize)
{
    if (!HasFont(pTemplate))
        return FALSE;
    const BYTE* p = GetFontSizeField(pTemplate);
    nFontSize = ReadWord(p);
    p += sizeof(WORD);
    if (IsDialogEx(pTemplate))
        p += sizeof(WORD) + 2 * sizeof(BYTE);
    strFaceName.Empty();
    for (WORD ch; (ch = ReadWord(p)) != 0; p += sizeof(WORD))
        strFaceName += static_cast<TCHAR>(ch);
    return TRUE;
}

BOOL CDialogTemplate::GetFont(CString& strFaceName, WORD& nFontSize) const
{
    if (m_hTemplate == nullptr)
        return FALSE;
    auto pTemplate = static_cast<const DLGTEMPLATE*>(::GlobalLock(m_hTemplate));
    const BOOL bResult = GetFont(pTemplate, strFaceName, nFontSize);
    ::GlobalUnlock(m_hTemplate);
    return bResult;
}

BOOL CDialogTemplate::SetFont(LPCTSTR lpFaceName, WORD nFontSize)
{
    if (m_hTemplate == nullptr)
        return FALSE;
    auto pOld = static_cast<const DLGTEMPLATE*>(::GlobalLock(m_hTemplate));
    const BYTE* pOldBase = reinterpret_cast<const BYTE*>(pOld);
    const BOOL bEx = IsDialogEx(pOld);
    const BOOL bHadFont = HasFont(pOld);
    const BYTE* pFontRecord = GetFontRecord(pOld);
    const BYTE* pItems = GetFirstItem(pOld);
    const size_t cbHeader = static_cast<size_t>(pFontRecord - pOldBase);
    const size_t cbItems = m_dwTemplateSize - static_cast<size_t>(pItems - pOldBase);

    // An extended template keeps its weight, italic and charset fields.
    BYTE extra[sizeof(WORD) + 2 * sizeof(BYTE)] = {0, 0, 0, DEFAULT_CHARSET};
    if (bEx && bHadFont)
        std::memcpy(extra, pFontRecord + sizeof(WORD), sizeof(extra));
    const CStringW strFace(lpFaceName);
    const size_t cbFace = (static_cast<size_t>(strFace.GetLength()) + 1) * sizeof(WCHAR);
    size_t cbNewHeader = cbHeader + sizeof(WORD) + (bEx ? sizeof(extra) : 0) + cbFace;
    cbNewHeader = (cbNewHeader + 3) & ~static_cast<size_t>(3);
    const size_t cbNew = cbNewHeader + cbItems;

    HGLOBAL hNew = ::GlobalAlloc(GPTR, cbNew);
    if (hNew == nullptr)
    {
        ::GlobalUnlock(m_hTemplate);
        return FALSE;
    }
    BYTE* pNew = static_cast<BYTE*>(::GlobalLock(hNew));
    std::memcpy(pNew, pOldBase, cbHeader);
    BYTE* p = pNew + cbHeader;
    std::memcpy(p, &nFontSize, sizeof(WORD));
    p += sizeof(WORD);
    if (bEx)
    {
        std::memcpy(p, extra, sizeof(extra));
        p += sizeof(extra);
    }
    std::memcpy(p, static_cast<LPCWSTR>(strFace), cbFace);
    std::memcpy(pNew + cbNewHeader, pItems, cbItems);
    SetTemplateStyle(pNew, GetTemplateStyle(pOld) | DS_SETFONT);
    ::GlobalUnlock(hNew);
    ::GlobalUnlock(m_hTemplate);
    ::GlobalFree(m_hTemplate);
    m_hTemplate = hNew;
    m_dwTemplateSize = static_cast<DWORD>(cbNew);
    m_bSystemFont = FALSE;
    return TRUE;
}

BOOL CDialogTemplate::SetSystemFont(WORD nFontSize)
{
    LOGFONT lf = {};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    if (nFontSize == 0)
    {
        HDC hDC = ::GetDC(nullptr);
        const int nLogPixelsY = ::GetDeviceCaps(hDC, LOGPIXELSY);
        ::ReleaseDC(nullptr, hDC);
        const int nHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
        nFontSize = static_cast<WORD>(::MulDiv(nHeight, 72, nLogPixelsY));
        if (nFontSize == 0)
            nFontSize = 8;
    }
    const BOOL bResult = SetFont(lf.lfFaceName, nFontSize);
    m_bSystemFont = bResult;
    return bResult;
}

void CDialogTemplate::GetSizeInDialogUnits(SIZE* pSize) const
{
    pSize->cx = pSize->cy = 0;
    if (m_hTemplate == nullptr)
        return;
    auto pTemplate = static_cast<const DLGTEMPLATE*>(::GlobalLock(m_hTemplate));
    const BYTE* p = reinterpret_cast<const BYTE*>(pTemplate);
    // cx and cy are the last two shorts of either header.
    const size_t offset = (IsDialogEx(pTemplate) ? kHeaderSizeEx : kHeaderSize) - 2 * sizeof(short);
    short cx;
    short cy;
    std::memcpy(&cx, p + offset, sizeof(cx));
    std::memcpy(&cy, p + offset + sizeof(short), sizeof(cy));
    pSize->cx = cx;
    pSize->cy = cy;
    ::GlobalUnlock(m_hTemplate);
}

void CDialogTemplate::GetSizeInPixels(SIZE* pSize) const
{
    GetSizeInDialogUnits(pSize);
    // Dialog units of the system font: a quarter of the average width, an eighth of the height.
    const LONG nBase = ::GetDialogBaseUnits();
    pSize->cx = ::MulDiv(pSize->cx, LOWORD(nBase), 4);
    pSize->cy = ::MulDiv(pSize->cy, HIWORD(nBase), 8);
}

// CDialog

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    auto pDlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
    return pDlg != nullptr ? pDlg->OnInitDialog() : TRUE;
}

CDialog::CDialog()
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResource(hInst, lpszTemplateName, RT_DIALOG);
    if (hResource == nullptr)
        return FALSE;
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    auto lpTemplate = static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate));
    if (lpTemplate == nullptr)
        return FALSE;
    return CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    m_lpDialogInit = lpDialogInit;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, AfxGetResourceHandle());
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    auto lpTemplate = static_cast<LPCDLGTEMPLATE>(::GlobalLock(hDialogTemplate));
    if (lpTemplate == nullptr)
        return FALSE;
    const BOOL bResult = CreateDlgIndirect(lpTemplate, pParentWnd, AfxGetResourceHandle());
    ::GlobalUnlock(hDialogTemplate);
    return bResult;
}

BOOL CWnd::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (lpDialogTemplate == nullptr)
        return FALSE;
    if (hInst == nullptr)
        hInst = AfxGetResourceHandle();

    _AFX_OCC_DIALOG_INFO occDialogInfo;
    COccManager* pOccManager = AfxGetOccManager();
    const DLGTEMPLATE* pTemplate = lpDialogTemplate;
    if (pOccManager != nullptr)
    {
        pTemplate = pOccManager->PreCreateDialog(&occDialogInfo, lpDialogTemplate);
        if (pTemplate == nullptr)
            return FALSE;
    }

    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParam(hInst, pTemplate, AfxGetSafeHwnd(pParentWnd), AfxDlgProc, 0);
    const BOOL bHookUsed = AfxUnhookWindowCreate();
    if (pOccManager != nullptr)
        pOccManager->PostCreateDialog(&occDialogInfo);

    if (hWnd == nullptr)
    {
        // An attached window that failed was destroyed and cleaned up by OnNcDestroy.
        if (!bHookUsed)
            PostNcDestroy();
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpszTemplateName = nullptr;
    m_hDialogTemplate = nullptr;
    m_lpDialogInit = lpDialogInit;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    m_hDialogTemplate = hDialogTemplate;
    m_lpDialogTemplate = nullptr;
    m_lpszTemplateName = nullptr;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

HWND CDialog::PreModal()
{
    return CWnd::GetSafeOwner_(AfxGetSafeHwnd(m_pParentWnd), &m_hWndTop);
}

void CDialog::PostModal()
{
    if (m_hWndTop != nullptr)
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = nullptr;
}

INT_PTR CDialog::DoModal()
{
    LPCDLGTEMPLATE lpDialogTemplate = m_lpDialogTemplate;
    HGLOBAL hDialogTemplate = m_hDialogTemplate;
    BOOL bUnlock = FALSE;
    HINSTANCE hInst = AfxGetResourceHandle();
    if (m_lpszTemplateName != nullptr)
    {
        hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
        HRSRC hResource = ::FindResource(hInst, m_lpszTemplateName, RT_DIALOG);
        if (hResource == nullptr)
            return -1;
        lpDialogTemplate = static_cast<LPCDLGTEMPLATE>(::LockResource(::LoadResource(hInst, hResource)));
    }
    else if (hDialogTemplate != nullptr)
    {
        lpDialogTemplate = static_cast<LPCDLGTEMPLATE>(::GlobalLock(hDialogTemplate));
        bUnlock = TRUE;
    }
    if (lpDialogTemplate == nullptr)
        return -1;

    HWND hWndParent = PreModal();
    BOOL bEnableParent = FALSE;
    if (hWndParent != nullptr && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent))
    {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }

    try
    {
        m_nModalResult = -1;
        m_nFlags |= WF_CONTINUEMODAL;
        if (CreateDlgIndirect(lpDialogTemplate, CWnd::FromHandle(hWndParent), hInst))
        {
            // EndDialog in OnInitDialog ends the dialog before its loop starts.
            if (m_nFlags & WF_CONTINUEMODAL)
            {
                DWORD dwFlags = MLF_SHOWONIDLE;
                if (GetStyle() & DS_NOIDLEMSG)
                    dwFlags |= MLF_NOIDLEMSG;
                RunModalLoop(dwFlags);
            }
        }
    }
    catch (CException* e)
    {
        e->Delete();
        m_nModalResult = -1;
    }
    m_nFlags &= ~WF_CONTINUEMODAL;

    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    PostModal();
    if (bUnlock)
        ::GlobalUnlock(hDialogTemplate);
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    else
        ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    PreInitDialog();
    // The dialog procedure answers WM_INITDIALOG with OnInitDialog's result.
    return Default();
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM)
{
    OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
    return Default();
}

void CDialog::PreInitDialog()
{
}

BOOL CDialog::OnInitDialog()
{
    if (m_lpDialogInit != nullptr)
        ExecuteDlgInit(m_lpDialogInit);
    else
        ExecuteDlgInit(m_lpszTemplateName);
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnSetFont(CFont*)
{
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    HWND hWndCtrl = AfxGetSafeHwnd(pWndCtrl);
    if (hWndCtrl != nullptr)
        ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hWndCtrl), 1);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Keyboard and mouse input gets the dialog manager's navigation (tab, arrows, default button, mnemonics).
    const BOOL bInput = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
        (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    if (!bInput || m_hWnd == nullptr)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}
