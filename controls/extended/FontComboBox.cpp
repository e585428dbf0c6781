#include "mfc/mfc.h"

#include "controls/extended/FontComboBox.h"

#include <algorithm>

#include "core/Utilities.h"
#include "toolbars/controls/ToolbarFontCombo.h"

IMPLEMENT_DYNAMIC(CKVXPFontComboBox, CKVXPComboBox)

BOOL CKVXPFontComboBox::s_bDrawUsingFont = FALSE;

namespace
{
constexpr int kTypeImageWidth = 16;
constexpr int kTypeImageHeight = 15;

// Printer and outline fonts carry a technology image; raster fonts have none.
BOOL HasTypeImage(const CKVXPFontDescription& desc)
{
    return (desc.m_nType & (DEVICE_FONTTYPE | TRUETYPE_FONTTYPE)) != 0;
}
} // namespace

BEGIN_MESSAGE_MAP(CKVXPFontComboBox, CKVXPComboBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKVXPFontComboBox::CKVXPFontComboBox() = default;

CKVXPFontComboBox::~CKVXPFontComboBox() = default;

const CKVXPFontDescription* CKVXPFontComboBox::GetFontDesc(int nIndex) const
{
    if (GetSafeHwnd() == nullptr || nIndex < 0)
        return nullptr;
    const DWORD_PTR dwData = GetItemData(nIndex);
    if (dwData == (DWORD_PTR)CB_ERR)
        return nullptr;
    return reinterpret_cast<const CKVXPFontDescription*>(dwData);
}

BOOL CKVXPFontComboBox::Setup(int nFontType, BYTE nCharSet, BYTE nPitchAndFamily)
{
    if (!OwnsItems())
        return FALSE;
    m_nFontType = nFontType;
    m_nCharSet = nCharSet;
    m_nPitchAndFamily = nPitchAndFamily;
    if (GetSafeHwnd() == nullptr)
        return TRUE;

    ClearFonts();
    // The button's construction filters and sorts the shared list; the box keeps copies of what it lists.
    CKVXPToolbarFontCombo button(0, -1, nFontType, nCharSet, CBS_DROPDOWN, 0, nPitchAndFamily);
    for (int i = 0; i < button.GetCount(); i++)
    {
        const LPCWSTR lpszText = button.GetItem(i);
        if (lpszText == nullptr || FindStringExact(-1, lpszText) != CB_ERR)
            continue;
        const int nIndex = AddString(lpszText);
        if (nIndex < 0)
            continue;
        const auto* pDesc = reinterpret_cast<const CKVXPFontDescription*>(button.GetItemData(i));
        if (pDesc != nullptr)
            SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(new CKVXPFontDescription(*pDesc)));
    }
    return TRUE;
}

void CKVXPFontComboBox::ClearFonts()
{
    if (!OwnsItems() || GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < GetCount(); i++)
    {
        delete GetFontDesc(i);
        SetItemData(i, 0);
    }
    ResetContent();
}

BOOL CKVXPFontComboBox::PreCreateWindow(CREATESTRUCT& cs)
{
    m_bCreatedHere = TRUE;
    return CKVXPComboBox::PreCreateWindow(cs);
}

void CKVXPFontComboBox::SetupOnCreation()
{
    m_bToolBarMode = IsOnToolbar();
    if (OwnsItems())
        Setup(m_nFontType, m_nCharSet, m_nPitchAndFamily);
}

int CKVXPFontComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetupOnCreation();
    return 0;
}

void CKVXPFontComboBox::PreSubclassWindow()
{
    CKVXPComboBox::PreSubclassWindow();
    if (!m_bCreatedHere)
        SetupOnCreation();
}

void CKVXPFontComboBox::OnDestroy()
{
    ClearFonts();
    CKVXPComboBox::OnDestroy();
}

BOOL CKVXPFontComboBox::CreateRowFont(const CKVXPFontDescription* pDesc, CFont& font)
{
    if (pDesc == nullptr || !s_bDrawUsingFont || pDesc->m_nCharSet == SYMBOL_CHARSET)
        return FALSE;
    CFont* pRegular = GetUtilities()->GetRegularFont(this);
    CFont* pFont = GetFont();
    if (AfxGetSafeHandle(pFont) == nullptr || AfxGetSafeHandle(pFont) == AfxGetSafeHandle(pRegular))
        pFont = pRegular;
    if (AfxGetSafeHandle(pFont) == nullptr)
        return FALSE;
    LOGFONTW lf{};
    pFont->GetLogFont(&lf);
    ::wcsncpy(lf.lfFaceName, pDesc->m_strName, LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
    if (pDesc->m_nCharSet != DEFAULT_CHARSET)
        lf.lfCharSet = pDesc->m_nCharSet;
    lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight - 4 : lf.lfHeight + 4;
    return font.CreateFontIndirect(&lf);
}

void CKVXPFontComboBox::OnDrawItemContent(CDC* pDC, CRect rect, int nIndex, COLORREF clrText, BOOL bSelected,
                                          BOOL bFace)
{
    const CKVXPFontDescription* pDesc = GetFontDesc(nIndex);
    if (pDesc == nullptr)
    {
        CKVXPComboBox::OnDrawItemContent(pDC, rect, nIndex, clrText, bSelected, bFace);
        return;
    }
    // The technology image's column; the images themselves are not part of the library's resources yet.
    if (HasTypeImage(*pDesc))
        rect.left += ScaleByDpi(kTypeImageWidth) + ScaleByDpi(2);

    CFont font;
    CFont* pOldFont = CreateRowFont(pDesc, font) ? pDC->SelectObject(&font) : nullptr;
    CString strText;
    GetLBText(nIndex, strText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

CSize CKVXPFontComboBox::GetItemSize(CDC* pDC, int nIndex)
{
    const CKVXPFontDescription* pDesc = GetFontDesc(nIndex);
    CSize sizeImage(0, 0);
    if (pDesc != nullptr && HasTypeImage(*pDesc))
        sizeImage = CSize(kTypeImageWidth + ScaleByDpi(2), kTypeImageHeight);

    CString strText;
    if (nIndex >= 0)
        GetLBText(nIndex, strText);
    CFont font;
    CFont* pOldFont = CreateRowFont(pDesc, font) ? pDC->SelectObject(&font) : nullptr;
    const CSize sizeText = pDC->GetTextExtent(strText);
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);

    const int cx = sizeText.cx + std::max(0, GetItemIndent(nIndex)) + 2 * m_nTextMargin + tm.tmAveCharWidth +
                   sizeImage.cx;
    return CSize(cx, std::max((int)sizeImage.cy, (int)sizeText.cy));
}

void CKVXPFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    CKVXPComboBox::MeasureItem(lpMIS);
    int nHeight = (int)lpMIS->itemHeight;
    if (s_bDrawUsingFont)
        nHeight += 4;
    lpMIS->itemHeight = (UINT)std::max(nHeight, ScaleByDpi(kTypeImageHeight));
}

int CKVXPFontComboBox::CompareItem(LPCOMPAREITEMSTRUCT lpCIS)
{
    CString str1;
    CString str2;
    if ((int)lpCIS->itemID1 >= 0)
        GetLBText((int)lpCIS->itemID1, str1);
    if ((int)lpCIS->itemID2 >= 0)
        GetLBText((int)lpCIS->itemID2, str2);
    return ::wcscoll(str1, str2);
}

BOOL CKVXPFontComboBox::PreTranslateMessage(MSG* pMsg)
{
    // Flat toolbar combos keep their windows hidden: the keys belong to the flat edit then.
    if (!m_bToolBarMode || pMsg->message != WM_KEYDOWN || CKVXPToolbarComboBoxButton::s_bFlat)
        return CKVXPComboBox::PreTranslateMessage(pMsg);

    switch (pMsg->wParam)
    {
    case VK_TAB:
        if (CWnd* pParent = GetParent())
        {
            if (CWnd* pNext = pParent->GetNextDlgTabItem(this))
                pNext->SetFocus();
        }
        return TRUE;

    case VK_ESCAPE:
        // In-place OLE frames are not supported: the focus goes back to the frame.
        if (CFrameWnd* pFrame = GetTopLevelFrame())
            pFrame->SetFocus();
        return TRUE;

    case VK_UP:
    case VK_DOWN:
        if (::GetKeyState(VK_MENU) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 && !GetDroppedState())
        {
            ShowDropDown();
            return TRUE;
        }
        break;

    default:
        break;
    }
    return CKVXPComboBox::PreTranslateMessage(pMsg);
}
