#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarFontCombo.h"

#include "controls/ComboBox.h"
#include "controls/extended/FontComboBox.h"
#include "core/XmlDom.h"
#include "toolbars/ToolBar.h"

IMPLEMENT_SERIAL(CKVXPToolbarFontCombo, CKVXPToolbarComboBoxButton, 1)
IMPLEMENT_SERIAL(CKVXPToolbarFontSizeCombo, CKVXPToolbarComboBoxButton, 1)

CObList CKVXPToolbarFontCombo::s_lstFonts(10);
int CKVXPToolbarFontCombo::s_nFontUsers = 0;
int CKVXPToolbarFontCombo::s_nSharedEnumerations = 0;
BOOL CKVXPToolbarFontCombo::s_bIncludePrinterFonts = TRUE;

namespace
{
constexpr int kAllFontTypes = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE;
constexpr int kStandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

VARIANT IntVariant(int nValue)
{
    VARIANT var;
    ::VariantInit(&var);
    var.vt = VT_I4;
    var.lVal = nValue;
    return var;
}

// Ordinal, by face name and then by script: the order the font list keeps.
int CompareFonts(const CKVXPFontDescription& a, const CKVXPFontDescription& b)
{
    const int nByName = ::wcscmp(a.m_strName, b.m_strName);
    return nByName != 0 ? nByName : ::wcscmp(a.m_strScript, b.m_strScript);
}

// Stops a visible window's redrawing for the life of the scope and redraws it afterwards if it still exists.
class CRedrawOff
{
public:
    explicit CRedrawOff(CWnd* pWnd)
    {
        const HWND hWnd = AfxGetSafeHwnd(pWnd);
        if (hWnd != nullptr && ::IsWindowVisible(hWnd))
        {
            m_hWnd = hWnd;
            ::SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
        }
    }
    ~CRedrawOff()
    {
        if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
            return;
        ::SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    CRedrawOff(const CRedrawOff&) = delete;
    CRedrawOff& operator=(const CRedrawOff&) = delete;

private:
    HWND m_hWnd = nullptr;
};
} // namespace

// --- The description ---

CString CKVXPFontDescription::GetFullName() const
{
    if (m_strScript.IsEmpty())
        return m_strName;
    return m_strName + L" (" + m_strScript + L")";
}

// --- The font combo ---

CKVXPToolbarFontCombo::CKVXPToolbarFontCombo()
    : m_nFontType(kAllFontTypes), m_nCharSet(DEFAULT_CHARSET), m_nPitchAndFamily(DEFAULT_PITCH), m_pLstFonts(nullptr)
{
    s_nFontUsers++;
}

CKVXPToolbarFontCombo::CKVXPToolbarFontCombo(UINT uiID, int iImage, int nFontType, BYTE nCharSet, DWORD dwStyle,
                                             int iWidth, BYTE nPitchAndFamily)
    : CKVXPToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth), m_nFontType(nFontType), m_nCharSet(nCharSet),
      m_nPitchAndFamily(nPitchAndFamily), m_pLstFonts(nullptr)
{
    s_nFontUsers++;
    UseSharedList();
    FillFontItems();
}

CKVXPToolbarFontCombo::CKVXPToolbarFontCombo(CObList* pLstFonts, int nFontType, BYTE nCharSet,
                                             BYTE nPitchAndFamily)
    : m_nFontType(nFontType), m_nCharSet(nCharSet), m_nPitchAndFamily(nPitchAndFamily), m_pLstFonts(pLstFonts)
{
    if (m_pLstFonts != nullptr)
        EnumerateFonts();
    else
        s_nFontUsers++;
}

CKVXPToolbarFontCombo::~CKVXPToolbarFontCombo()
{
    // The window's rows point into the shared list: the window goes before the list may.
    DestroyWindows();
    if (m_pLstFonts != nullptr)
        return;
    if (--s_nFontUsers <= 0)
    {
        s_nFontUsers = 0;
        ClearSharedFonts();
    }
}

void CKVXPToolbarFontCombo::UseSharedList()
{
    // An empty list is enumerated whoever asks first, so that a combo made before it never finds it empty.
    if (m_pLstFonts == nullptr && s_lstFonts.IsEmpty())
    {
        EnumerateFonts();
        s_nSharedEnumerations++;
    }
}

void CKVXPToolbarFontCombo::ClearSharedFonts()
{
    while (!s_lstFonts.IsEmpty())
        delete static_cast<CKVXPFontDescription*>(s_lstFonts.RemoveHead());
}

int CALLBACK CKVXPToolbarFontCombo::EnumScreenFontProc(const LOGFONTW* plf, const TEXTMETRICW* ptm, DWORD dwType,
                                                      LPARAM lParam)
{
    auto* pThis = reinterpret_cast<CKVXPToolbarFontCombo*>(lParam);
    const auto* pelf = reinterpret_cast<const ENUMLOGFONTEXW*>(plf);
    // EnumFontFamiliesEx hands every font its extended metrics, whose flags tell the outline technology.
    const DWORD dwFlags = reinterpret_cast<const NEWTEXTMETRICEXW*>(ptm)->ntmTm.ntmFlags;
    int nType = (int)dwType;
    if ((dwType & TRUETYPE_FONTTYPE) != 0 || (dwFlags & (NTM_PS_OPENTYPE | NTM_TT_OPENTYPE | NTM_TYPE1)) != 0)
    {
        nType = TRUETYPE_FONTTYPE;
        if ((dwFlags & NTM_PS_OPENTYPE) != 0)
            nType |= 0x10000;
        if ((dwFlags & NTM_TT_OPENTYPE) != 0)
            nType |= 0x20000;
        if ((dwFlags & NTM_TYPE1) != 0)
            nType |= 0x40000;
    }
    pThis->AddFont(pelf, nType, reinterpret_cast<LPCWSTR>(pelf->elfScript));
    return 1;
}

int CALLBACK CKVXPToolbarFontCombo::EnumPrinterFontProc(const LOGFONTW* plf, const TEXTMETRICW* /*ptm*/,
                                                       DWORD dwType, LPARAM lParam)
{
    auto* pThis = reinterpret_cast<CKVXPToolbarFontCombo*>(lParam);
    const auto* pelf = reinterpret_cast<const ENUMLOGFONTEXW*>(plf);
    pThis->AddFont(pelf, (int)dwType, reinterpret_cast<LPCWSTR>(pelf->elfScript));
    return 1;
}

void CKVXPToolbarFontCombo::EnumerateFonts()
{
    LOGFONTW lf{};
    lf.lfCharSet = m_nCharSet;
    {
        CWindowDC dc(nullptr);
        ::EnumFontFamiliesExW(dc.GetSafeHdc(), &lf, EnumScreenFontProc, reinterpret_cast<LPARAM>(this), 0);
    }

    CWinApp* pApp = AfxGetApp();
    if (!s_bIncludePrinterFonts || pApp == nullptr)
        return;
    CPrintDialog dlg(FALSE);
    if (!pApp->GetPrinterDeviceDefaults(&dlg.m_pd))
        return;
    const HDC hdcPrinter = dlg.CreatePrinterDC();
    if (hdcPrinter == nullptr)
        return;
    ::EnumFontFamiliesExW(hdcPrinter, &lf, EnumPrinterFontProc, reinterpret_cast<LPARAM>(this), 0);
    ::DeleteDC(hdcPrinter);
    dlg.m_pd.hDC = nullptr;
}

BOOL CKVXPToolbarFontCombo::AddFont(const ENUMLOGFONTEX* pelf, int nType, LPCWSTR lpszScript)
{
    if (pelf == nullptr)
        return FALSE;
    const LOGFONTW& lf = pelf->elfLogFont;
    if (lf.lfCharSet == MAC_CHARSET)
        return FALSE;
    if (m_nPitchAndFamily != 0 && (lf.lfPitchAndFamily & m_nPitchAndFamily) == 0)
        return FALSE;

    // The enumeration's name field need not be terminated.
    WCHAR szFace[LF_FACESIZE + 1] = {};
    ::wcsncpy(szFace, lf.lfFaceName, LF_FACESIZE);
    CObList& lst = FontList();
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
    {
        if (static_cast<CKVXPFontDescription*>(lst.GetNext(pos))->m_strName == szFace)
            return FALSE;
    }
    // Vertical variants of East Asian fonts only matter to vertical text.
    if (::GetSystemMetrics(SM_DBCSENABLED) && szFace[0] == L'@')
        return FALSE;

    WCHAR szScript[LF_FACESIZE + 1] = {};
    if (lpszScript != nullptr)
        ::wcsncpy(szScript, lpszScript, LF_FACESIZE);
    auto* pDesc = new CKVXPFontDescription(szFace, szScript, lf.lfCharSet, lf.lfPitchAndFamily, nType & 7,
                                           nType & 0x70000);
    for (POSITION pos = lst.GetTailPosition(); pos != nullptr;)
    {
        const POSITION posCur = pos;
        if (CompareFonts(*static_cast<CKVXPFontDescription*>(lst.GetPrev(pos)), *pDesc) < 0)
        {
            lst.InsertAfter(posCur, pDesc);
            return TRUE;
        }
    }
    lst.AddHead(pDesc);
    return TRUE;
}

int CKVXPToolbarFontCombo::CountFaceName(const CString& strFaceName)
{
    int nCount = 0;
    for (POSITION pos = s_lstFonts.GetHeadPosition(); pos != nullptr;)
    {
        if (static_cast<CKVXPFontDescription*>(s_lstFonts.GetNext(pos))->m_strName == strFaceName)
            nCount++;
    }
    return nCount;
}

void CKVXPToolbarFontCombo::FillFontItems()
{
    for (POSITION pos = s_lstFonts.GetHeadPosition(); pos != nullptr;)
    {
        auto* pDesc = static_cast<CKVXPFontDescription*>(s_lstFonts.GetNext(pos));
        if ((pDesc->m_nType & m_nFontType) == 0)
            continue;
        const CString strText = CountFaceName(pDesc->m_strName) > 1 ? pDesc->GetFullName() : pDesc->m_strName;
        AddItem(strText, reinterpret_cast<DWORD_PTR>(pDesc));
    }
}

BOOL CKVXPToolbarFontCombo::SelectFont(LPCWSTR lpszName, BYTE nCharSet, BOOL bExact)
{
    if (lpszName == nullptr)
        return FALSE;
    CString strName(lpszName);
    strName.MakeLower();
    for (POSITION pos = m_lstItemData.GetHeadPosition(); pos != nullptr;)
    {
        auto* pDesc = reinterpret_cast<CKVXPFontDescription*>(m_lstItemData.GetNext(pos));
        if (pDesc == nullptr)
            continue;
        CString strFull = pDesc->GetFullName();
        strFull.MakeLower();
        const BOOL bCharSet = nCharSet == DEFAULT_CHARSET || nCharSet == pDesc->m_nCharSet;
        const BOOL bMatch = bExact ? (strFull == strName || (pDesc->m_strName.CompareNoCase(lpszName) == 0 && bCharSet))
                                   : (strFull.Find(strName) == 0 && bCharSet);
        if (bMatch)
        {
            SelectItemByData(reinterpret_cast<DWORD_PTR>(pDesc));
            return TRUE;
        }
    }
    return FALSE;
}

void CKVXPToolbarFontCombo::Serialize(CArchive& ar)
{
    // The items are the system's fonts, rebuilt on loading: only the value and the filter are stored.
    CKVXPToolbarButton::Serialize(ar);
    if (ar.IsLoading())
    {
        RemoveAllItems();
        int iSelIndex = -1;
        DWORD dwStyle = 0;
        ar >> m_iWidth;
        m_rect.right = m_rect.left + m_iWidth;
        ar >> dwStyle;
        m_dwStyle = dwStyle;
        ar >> iSelIndex;
        ar >> m_strEdit;
        ar >> m_nDropDownHeight;
        ar >> m_nFontType;
        ar >> m_nCharSet;
        UseSharedList();
        FillFontItems();
        SelectItem(iSelIndex, TRUE);
        return;
    }
    ar << m_iWidth;
    ar << m_dwStyle;
    ar << m_iSelIndex;
    ar << m_strEdit;
    ar << m_nDropDownHeight;
    ar << m_nFontType;
    ar << m_nCharSet;
}

void CKVXPToolbarFontCombo::CopyButtonFrom(const CKVXPToolbarButton& s)
{
    CKVXPToolbarComboBoxButton::CopyButtonFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKVXPToolbarFontCombo, const_cast<CKVXPToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_nCharSet = pSrc->m_nCharSet;
    m_nFontType = pSrc->m_nFontType;
    m_nPitchAndFamily = pSrc->m_nPitchAndFamily;
}

void CKVXPToolbarFontCombo::WriteXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarComboBoxButton::WriteXmlAttributes(elem);
    if (m_nFontType != kAllFontTypes)
        elem.SetAttribute(L"fontType", IntVariant(m_nFontType));
    if (m_nCharSet != DEFAULT_CHARSET)
        elem.SetAttribute(L"charSet", IntVariant(m_nCharSet));
    if (m_nPitchAndFamily != DEFAULT_PITCH)
        elem.SetAttribute(L"pitchAndFamily", IntVariant(m_nPitchAndFamily));
}

void CKVXPToolbarFontCombo::WriteXmlChildren(CKVXPXmlDocument& doc, CKVXPXmlElement& elem)
{
    // No "items": the fonts come from the system.
    CKVXPToolbarButton::WriteXmlChildren(doc, elem);
}

CString CKVXPToolbarFontCombo::GetXmlText()
{
    return CKVXPToolbarButton::GetXmlText();
}

void CKVXPToolbarFontCombo::ReadXmlChild(CKVXPXmlElement& elem)
{
    CKVXPToolbarButton::ReadXmlChild(elem);
}

void CKVXPToolbarFontCombo::ReadXmlAttributes(CKVXPXmlElement& elem)
{
    CKVXPToolbarComboBoxButton::ReadXmlAttributes(elem);
    m_nFontType = elem.GetIntAttribute(L"fontType", kAllFontTypes);
    m_nCharSet = (BYTE)elem.GetIntAttribute(L"charSet", DEFAULT_CHARSET);
    m_nPitchAndFamily = (BYTE)elem.GetIntAttribute(L"pitchAndFamily", DEFAULT_PITCH);
    UseSharedList();
    FillFontItems();
    // The text follows the described selection rather than the first font.
    if (m_iSelIndex >= 0 && m_iSelIndex < GetCount())
        m_strEdit = GetItem(m_iSelIndex);
}

CKVXPComboBox* CKVXPToolbarFontCombo::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    if (pWndParent == nullptr)
        return nullptr;
    auto* pCombo = new CKVXPFontComboBox;
    pCombo->SetOwnerButton(this);
    pCombo->SetHostedByButton(TRUE, m_bCreatingForDialog);
    if ((m_dwStyle & 0x3) == CBS_DROPDOWNLIST)
        pCombo->SetRestoreSelectionOnCancel(TRUE);
    pCombo->SetAutoDropWidth(m_nDropDownAutoWidth);
    pCombo->SetSelectionBar(m_nSelectionBarMode);
    pCombo->SetVisualManagerStyle(s_bOwnerDrawnLists);

    DWORD dwStyle = m_dwStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    if (s_bFlat && pWndParent->IsKindOf(RUNTIME_CLASS(CKVXPToolBar)))
        dwStyle &= ~WS_VISIBLE;
    if (!pCombo->Create(dwStyle, rect, pWndParent, m_nID))
    {
        delete pCombo;
        return nullptr;
    }
    return pCombo;
}

// --- The font-size combo ---

CKVXPToolbarFontSizeCombo::CKVXPToolbarFontSizeCombo() : m_nLogPixelsY(0)
{
}

CKVXPToolbarFontSizeCombo::CKVXPToolbarFontSizeCombo(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CKVXPToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth), m_nLogPixelsY(0)
{
}

CKVXPToolbarFontSizeCombo::~CKVXPToolbarFontSizeCombo() = default;

CString CKVXPToolbarFontSizeCombo::TwipsToPointText(int nTwips)
{
    CString str;
    if (nTwips < 0)
        return str;
    const long nTenths = (nTwips + 5) / 10;
    if (nTenths % 2 == 0)
        str.Format(L"%ld", (long)((nTwips + 5) / 20));
    else
        str.Format(L"%.1f", nTenths * 0.5);
    return str;
}

int CALLBACK CKVXPToolbarFontSizeCombo::EnumSizeProc(const LOGFONTW* /*plf*/, const TEXTMETRICW* ptm, DWORD dwType,
                                                    LPARAM lParam)
{
    auto* pThis = reinterpret_cast<CKVXPToolbarFontSizeCombo*>(lParam);
    if ((dwType & TRUETYPE_FONTTYPE) != 0 || (dwType & RASTER_FONTTYPE) == 0)
    {
        for (const int nSize : kStandardSizes)
        {
            CString str;
            str.Format(L"%d", nSize);
            pThis->AddItem(str, 0);
        }
        return 0;
    }
    if (ptm != nullptr && pThis->m_nLogPixelsY > 0)
        pThis->AddTwipSize(::MulDiv(ptm->tmHeight - ptm->tmInternalLeading, 1440, pThis->m_nLogPixelsY));
    return 1;
}

void CKVXPToolbarFontSizeCombo::RebuildFontSizes(const CString& strFontName)
{
    if (strFontName.IsEmpty())
        return;

    CString strText = m_strEdit;
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        strText = GetWindowTextOf(m_pWndEdit);
    else if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
        strText = GetWindowTextOf(m_pWndCombo);

    {
        CRedrawOff redrawOff(m_pWndCombo);
        RemoveAllItems();
        m_iSelIndex = -1;
        {
            CWindowDC dc(nullptr);
            m_nLogPixelsY = dc.GetDeviceCaps(LOGPIXELSY);
            ::EnumFontFamiliesW(dc.GetSafeHdc(), strFontName, EnumSizeProc, reinterpret_cast<LPARAM>(this));
        }
        if (!SelectItemByText(strText))
            ShowUnlistedText(strText);
    }

    CObList lstButtons;
    CKVXPToolBar::FindButtonsInAllToolbars(m_nID, lstButtons);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        auto* pOther = DYNAMIC_DOWNCAST(CKVXPToolbarComboBoxButton, lstButtons.GetNext(pos));
        if (pOther == nullptr || pOther == this)
            continue;
        CRedrawOff redrawOff(pOther->GetComboBox());
        pOther->RemoveAllItems();
        POSITION posData = m_lstItemData.GetHeadPosition();
        for (POSITION posItem = m_lstItems.GetHeadPosition(); posItem != nullptr && posData != nullptr;)
        {
            const CString& strItem = m_lstItems.GetNext(posItem);
            pOther->AddItem(strItem, m_lstItemData.GetNext(posData));
        }
        // Adding moves a window's selection along; the twin shows the same value as this button.
        if (auto* pSizes = DYNAMIC_DOWNCAST(CKVXPToolbarFontSizeCombo, pOther))
        {
            if (m_iSelIndex < 0 || !pSizes->SelectItem(m_iSelIndex, FALSE))
                pSizes->ShowUnlistedText(m_strEdit);
        }
    }
}

void CKVXPToolbarFontSizeCombo::ShowUnlistedText(const CString& strText)
{
    m_iSelIndex = -1;
    m_strEdit = strText;
    if (AfxGetSafeHwnd(m_pWndCombo) != nullptr)
    {
        m_pWndCombo->SetCurSel(-1);
        m_pWndCombo->SetWindowText(m_strEdit);
    }
    if (AfxGetSafeHwnd(m_pWndEdit) != nullptr)
        m_pWndEdit->SetWindowText(m_strEdit);
}

CKVXPComboBox* CKVXPToolbarFontSizeCombo::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    CKVXPComboBox* pCombo = CKVXPToolbarComboBoxButton::CreateCombo(pWndParent, rect);
    if (pCombo != nullptr)
        pCombo->EnableAutoDropWidth();
    return pCombo;
}
