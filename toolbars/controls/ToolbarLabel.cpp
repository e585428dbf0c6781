#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarLabel.h"

#include "core/Accessibility.h"
#include "core/LocalizationManager.h"
#include "core/Utilities.h"
#include "docking/BaseControlBar.h"

IMPLEMENT_SERIAL(CKVXPToolbarLabel, CKVXPToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace
{
// Hides the image of a label while the base button draws or measures it.
class CNoImageScope
{
public:
    explicit CNoImageScope(CKVXPToolbarButton& button)
        : m_button(button), m_iImage(button.m_iImage), m_iUserImage(button.m_iUserImage)
    {
        button.m_iImage = -1;
        button.m_iUserImage = -1;
    }
    ~CNoImageScope()
    {
        m_button.m_iImage = m_iImage;
        m_button.m_iUserImage = m_iUserImage;
    }
    CNoImageScope(const CNoImageScope&) = delete;
    CNoImageScope& operator=(const CNoImageScope&) = delete;

private:
    CKVXPToolbarButton& m_button;
    int m_iImage;
    int m_iUserImage;
};
} // namespace

CKVXPToolbarLabel::CKVXPToolbarLabel(UINT nID, LPCWSTR lpszText)
{
    if (lpszText != nullptr)
        m_strText = lpszText;
    m_nID = nID;
    m_bText = TRUE;
    m_iImage = -1;
}

void CKVXPToolbarLabel::DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz,
                                   BOOL /*bCustomizeMode*/, BOOL /*bHighlight*/, BOOL /*bDrawBorder*/,
                                   BOOL /*bGrayDisabledButtons*/)
{
    // A label reads the same whatever its command's state.
    const UINT nOldStyle = m_nStyle;
    m_nStyle &= ~TBBS_DISABLED;
    {
        CNoImageScope noImage(*this);
        CKVXPToolbarButton::DrawButton(pDC, rect, pImages, bHorz, FALSE, FALSE, FALSE, FALSE);
    }
    m_nStyle = nOldStyle;
}

CSize CKVXPToolbarLabel::ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (m_strText.IsEmpty())
        return CSize(0, 0);
    CNoImageScope noImage(*this);
    return CKVXPToolbarButton::ComputeButtonSize(pDC, sizeDefault, bHorz);
}

BOOL CKVXPToolbarLabel::FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data)
{
    data.Clear();
    CString strName = m_strText;
    CKVXPLocalizationContext context;
    context.nID = m_nID;
    context.pOwner = this;
    context.nIndex = -1;
    GetLocalizationManager()->TranslateText(strName, 0, &context, TRUE);
    GetUtilities()->RemoveMnemonic(strName, FALSE);
    data.m_strItemName = strName;
    data.m_bItemFound = 1;
    data.m_nItemRole = ROLE_SYSTEM_STATICTEXT;
    auto* pBar = DYNAMIC_DOWNCAST(CKVXPBaseControlBar, m_pWndParent);
    if (m_bHiddenByLayout || !m_bVisible || (pBar != nullptr && !pBar->IsBarVisible()))
        data.m_dwItemState = STATE_SYSTEM_INVISIBLE;
    else
        data.m_dwItemState = STATE_SYSTEM_READONLY;
    CRect rect = m_rect;
    if (AfxGetSafeHwnd(pWnd) != nullptr)
        pWnd->ClientToScreen(&rect);
    data.m_rectItem = rect;
    return TRUE;
}
