#include "mfc/mfc.h"

#include "toolbars/controls/CalculatorPopup.h"

IMPLEMENT_DYNAMIC(CKVXPCalculatorPopup, CKVXPPopupMenu)

BEGIN_MESSAGE_MAP(CKVXPCalculatorPopup, CKVXPPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace
{
constexpr DWORD kCalculatorTearOffStyle = 0x50402808;
constexpr int kCalculatorPopupBarId = 1;
}  // namespace

CKVXPCalculatorPopup::CKVXPCalculatorPopup(double dblValue, UINT nCommandID, CKVXPEdit* pEdit)
    : m_wndCalculator(dblValue, nCommandID, pEdit)
{
}

CKVXPCalculatorPopup::~CKVXPCalculatorPopup() = default;

int CKVXPCalculatorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd* pParent = GetParent(); pParent != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // The popup menu creates its bar, the calculator, which then takes the mouse.
    if (CKVXPPopupMenu::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_wndCalculator.SetOwner(GetParent());
    m_wndCalculator.SetBarStyleWord(m_wndCalculator.GetBarStyle() | CBRS_TOOLTIPS);
    PrepareBeforeShow(GetTopLevelFrame(), this);
    RecalcLayout();
    return 0;
}

BOOL CKVXPCalculatorPopup::CreatePopupWindow(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL /*bLocked*/,
                                             BOOL bOwnMessage)
{
    return CKVXPPopupMenu::CreatePopupWindow(pWndParent, x, y, hMenu, TRUE, bOwnMessage);
}

CWnd* CKVXPCalculatorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName)
{
    auto* pCalculator = new CKVXPCalculator;
    if (!pCalculator->CreateToolbar(pWndMain, kCalculatorTearOffStyle, uiID))
    {
        delete pCalculator;
        return nullptr;
    }
    pCalculator->SetCommandID(kCalculatorPopupBarId);
    pCalculator->CopyStateFrom(m_wndCalculator);
    pCalculator->SetWindowText(lpszName);
    pCalculator->SetBarStyleWord(pCalculator->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    pCalculator->SetEnabledAlignment(0);
    return pCalculator;
}
