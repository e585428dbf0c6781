#include "mfc/mfc.h"

#include "controls/extended/ColorComboBox.h"

#include <iterator>
#include <map>

#include "core/GlobalData.h"

IMPLEMENT_DYNAMIC(CKVXPColorComboBox, CKVXPComboBox)

namespace
{
std::map<int, CString>& SystemColorNames()
{
    static std::map<int, CString> s_mapNames;
    return s_mapNames;
}

std::map<int, CString>& PaletteColorNames()
{
    static std::map<int, CString> s_mapNames;
    return s_mapNames;
}
} // namespace

CKVXPColorComboBox::CKVXPColorComboBox() : m_clrDefault(0)
{
}

CKVXPColorComboBox::~CKVXPColorComboBox() = default;

void AFXAPI CKVXPColorComboBox::InitColorNames()
{
    if (!SystemColorNames().empty())
        return;
    static const LPCWSTR s_pszSystemNames[] = {
        L"Scrollbar", L"Desktop", L"Active caption", L"Inactive caption", L"Menu", L"Window", L"Window frame",
        L"Menu text", L"Window text", L"Caption text", L"Active border", L"Inactive border", L"Application workspace",
        L"Highlight", L"Highlight text", L"Button face", L"Button shadow", L"Gray text", L"Button text",
        L"Inactive caption text", L"Button highlight", L"3D dark shadow", L"3D light", L"Info text", L"Info background",
        nullptr, L"Hot light", L"Gradient active caption", L"Gradient inactive caption", L"Menu highlight",
        L"Menu bar"};
    for (int i = 0; i < static_cast<int>(std::size(s_pszSystemNames)); i++)
    {
        if (s_pszSystemNames[i] != nullptr)
            SystemColorNames()[i] = s_pszSystemNames[i];
    }
    static const LPCWSTR s_pszPaletteNames[] = {L"Blue", L"Brown",  L"Green",  L"Lime", L"Magenta",
                                                L"Orange", L"Pink", L"Purple", L"Red",  L"Teal"};
    PaletteColorNames()[-1] = L"Default";
    for (int i = 0; i < static_cast<int>(std::size(s_pszPaletteNames)); i++)
        PaletteColorNames()[i] = s_pszPaletteNames[i];
}

CString AFXAPI CKVXPColorComboBox::GetSystemColorName(int nIndex)
{
    const auto it = SystemColorNames().find(nIndex);
    return it == SystemColorNames().end() ? CString() : it->second;
}

int AFXAPI CKVXPColorComboBox::GetSystemColorNameCount()
{
    return static_cast<int>(SystemColorNames().size());
}

CString AFXAPI CKVXPColorComboBox::GetPaletteColorName(int nIndex)
{
    const auto it = PaletteColorNames().find(nIndex);
    return it == PaletteColorNames().end() ? CString() : it->second;
}

int AFXAPI CKVXPColorComboBox::GetPaletteColorNameCount()
{
    return static_cast<int>(PaletteColorNames().size());
}

void CKVXPColorComboBox::SetDefaultColor(COLORREF clr)
{
    m_clrDefault = clr;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CKVXPColorComboBox::OnDrawItemContent(CDC* pDC, CRect rect, int nIndex, COLORREF clrText, BOOL bSelected,
                                           BOOL bFace)
{
    const COLORREF clrItem = nIndex >= 0 ? static_cast<COLORREF>(GetItemData(nIndex)) : (COLORREF)-1;
    if (nIndex >= 0 && clrItem != (COLORREF)-1)
    {
        CRect rectBox = rect;
        rectBox.DeflateRect(ScaleByDpi(2), ScaleByDpi(2));
        rectBox.right = rectBox.left + rectBox.Height();
        pDC->FillSolidRect(rectBox, clrItem == kAutomaticColor ? m_clrDefault : clrItem);
        CBrush brFrame(GetGlobalData()->m_clrBtnShadow);
        pDC->FrameRect(rectBox, &brFrame);
        rect.left = rectBox.right + ScaleByDpi(4);
    }
    CKVXPComboBox::OnDrawItemContent(pDC, rect, nIndex, clrText, bSelected, bFace);
}
