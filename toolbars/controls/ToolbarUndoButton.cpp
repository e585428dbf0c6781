#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarUndoButton.h"

#include "core/CommandManager.h"
#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "resources/library/LibraryResources.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/ToolBar.h"

const UINT KVXM_ON_BEFORE_SHOW_UNDO_ACTIONS_LIST = ::RegisterWindowMessageW(L"KVXM_ON_BEFORE_SHOW_UNDO_ACTIONS_LIST");
const UINT KVXM_ON_SELECT_UNDO_ACTIONS = ::RegisterWindowMessageW(L"KVXM_ON_SELECT_UNDO_ACTIONS");

namespace
{
constexpr int kUndoPopupWidth = 160;
constexpr int kUndoPopupHeight = 120;
constexpr int kUndoBarMargin = 5;
constexpr int kUndoLabelSpacing = 2;
constexpr UINT kUndoListId = 1;
constexpr DWORD kUndoListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS |
                                 LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL | LBS_NOTIFY;
}  // namespace

// ---- The button ----

IMPLEMENT_SERIAL(CKVXPToolbarUndoButton, CKVXPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CKVXPToolbarUndoButton::CKVXPToolbarUndoButton() : m_nSelectedCount(0)
{
}

CKVXPToolbarUndoButton::CKVXPToolbarUndoButton(UINT uiCmdID, LPCWSTR lpszText, int iImage)
    : CKVXPToolbarMenuButton(uiCmdID, nullptr, iImage < 0 ? GetCmdImage(uiCmdID, FALSE) : iImage, lpszText),
      m_nSelectedCount(0)
{
}

CKVXPToolbarUndoButton::~CKVXPToolbarUndoButton() = default;

void CKVXPToolbarUndoButton::AttachToParent(CWnd* pWndParent)
{
    CKVXPToolbarMenuButton::AttachToParent(pWndParent);
    m_bDrawDownArrow = TRUE;
}

CWnd* CKVXPToolbarUndoButton::GetNotifyWindow() const
{
    auto* pBar = DYNAMIC_DOWNCAST(CKVXPToolBar, m_pWndParent);
    if (pBar == nullptr)
        return nullptr;
    if (CWnd* pOwner = pBar->GetOwner(); pOwner != nullptr)
        return pOwner;
    return pBar->GetParent();
}

CKVXPPopupMenu* CKVXPToolbarUndoButton::CreatePopupMenuObject()
{
    if (CKVXPToolBar::IsCustomizeMode() || (m_nStyle & TBBS_DISABLED) != 0 || AfxGetSafeHwnd(m_pWndParent) == nullptr)
        return nullptr;
    m_nSelectedCount = 0;
    m_lstActions.RemoveAll();
    if (CWnd* pOwner = GetNotifyWindow(); pOwner != nullptr &&
        pOwner->SendMessage(KVXM_ON_BEFORE_SHOW_UNDO_ACTIONS_LIST, m_nID, reinterpret_cast<LPARAM>(this)) != 0)
        return nullptr;
    if (m_lstActions.IsEmpty())
        return nullptr;
    return new CKVXPUndoPopupMenu;
}

BOOL CKVXPToolbarUndoButton::OnSelectActions(int nActions)
{
    m_nSelectedCount = nActions;
    CWnd* pOwner = AfxGetSafeHwnd(m_pWndParent) != nullptr ? GetNotifyWindow() : nullptr;
    if (pOwner == nullptr)
        return FALSE;
    // Inside a popup menu the owner must hear of it before the popup goes away.
    if (m_pWndParent->IsKindOf(RUNTIME_CLASS(CKVXPPopupMenuBar)))
        pOwner->SendMessage(KVXM_ON_SELECT_UNDO_ACTIONS, m_nID, reinterpret_cast<LPARAM>(this));
    else
        pOwner->PostMessage(KVXM_ON_SELECT_UNDO_ACTIONS, m_nID, reinterpret_cast<LPARAM>(this));
    return TRUE;
}

// ---- The list ----

BEGIN_MESSAGE_MAP(CKVXPUndoListBox, CKVXPListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CKVXPUndoListBox::CKVXPUndoListBox(CKVXPUndoMenuBar& bar)
    : m_bar(bar),
      m_strOneAction(CKVXPLibraryResourceScope::LoadLibraryString(IDS_KVXP_UNDO_ONE_ACTION, L"Undo 1 Action")),
      m_strSeveralActions(CKVXPLibraryResourceScope::LoadLibraryString(IDS_KVXP_UNDO_ACTIONS, L"Undo %d Actions"))
{
    m_bVisualManagerStyle = TRUE;
}

CKVXPUndoListBox::~CKVXPUndoListBox() = default;

int CKVXPUndoListBox::GetItemAt(CPoint point) const
{
    BOOL bOutside = TRUE;
    const UINT uiItem = ItemFromPoint(point, bOutside);
    return bOutside ? -1 : static_cast<int>(uiItem);
}

void CKVXPUndoListBox::SelectUpTo(CPoint point)
{
    const int nItem = GetItemAt(point);
    if (nItem < 0)
        return;
    // A range of one item always selects, so the items after nItem are cleared with the whole list.
    SetSel(-1, FALSE);
    SelItemRange(TRUE, 0, nItem);
    CString strLabel;
    if (nItem > 0)
        strLabel.Format(m_strSeveralActions, nItem + 1);
    else
        strLabel = m_strOneAction;
    m_bar.SetLabel(strLabel);
}

void CKVXPUndoListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    CKVXPListBox::OnMouseMove(nFlags, point);
    SelectUpTo(point);
}

void CKVXPUndoListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (GetItemAt(point) < 0)
        return;
    CKVXPListBox::OnLButtonDown(nFlags, point);
    SelectUpTo(point);
}

void CKVXPUndoListBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    const HWND hWndSelf = m_hWnd;
    if (GetItemAt(point) >= 0)
    {
        if (CKVXPToolbarUndoButton* pButton = m_bar.GetUndoButton())
        {
            const HWND hWndBar = m_bar.GetSafeHwnd();
            pButton->OnSelectActions(GetSelCount());
            if (::IsWindow(hWndBar))
                ::SendMessage(::GetParent(hWndBar), WM_CLOSE, 0, 0);
        }
    }
    if (::IsWindow(hWndSelf))
        CKVXPListBox::OnLButtonUp(nFlags, point);
}

// ---- The bar ----

BEGIN_MESSAGE_MAP(CKVXPUndoMenuBar, CKVXPPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CKVXPUndoMenuBar::CKVXPUndoMenuBar() : m_wndList(*this), m_nLabelHeight(0)
{
    m_rectLabel.SetRectEmpty();
}

CKVXPUndoMenuBar::~CKVXPUndoMenuBar() = default;

CKVXPToolbarUndoButton* CKVXPUndoMenuBar::GetUndoButton() const
{
    CKVXPPopupMenu* pPopup = GetHostPopup();
    return pPopup != nullptr ? DYNAMIC_DOWNCAST(CKVXPToolbarUndoButton, pPopup->GetParentButton()) : nullptr;
}

void CKVXPUndoMenuBar::SetLabel(const CString& strLabel)
{
    m_strLabel = strLabel;
    if (GetSafeHwnd() == nullptr)
        return;
    InvalidateRect(m_rectLabel);
    UpdateWindow();
}

int CKVXPUndoMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CFont* pFont = GetUtilities()->GetRegularFont(this, TRUE);
    {
        CClientDC dc(this);
        CFont* pOldFont = dc.SelectObject(pFont);
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOldFont);
        m_nLabelHeight = tm.tmHeight + GetUtilities()->ScaleByDpi(kUndoLabelSpacing, this);
    }
    if (!m_wndList.Create(kUndoListStyle, CRect(0, 0, 0, 0), this, kUndoListId))
        return -1;
    m_wndList.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    m_wndList.SetFont(pFont);
    if (CKVXPToolbarUndoButton* pButton = GetUndoButton())
    {
        const CStringList& lstActions = pButton->GetActions();
        for (POSITION pos = lstActions.GetHeadPosition(); pos != nullptr;)
            m_wndList.AddString(lstActions.GetNext(pos));
    }
    return 0;
}

void CKVXPUndoMenuBar::OnSize(UINT nType, int cx, int cy)
{
    CKVXPPopupMenuBar::OnSize(nType, cx, cy);
    const int nMargin = GetUtilities()->ScaleByDpi(kUndoBarMargin, this);
    CRect rect;
    GetClientRect(rect);
    rect.DeflateRect(nMargin, nMargin);
    m_rectLabel = rect;
    m_rectLabel.top = m_rectLabel.bottom - m_nLabelHeight;
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.MoveWindow(rect.left, rect.top, rect.Width(), m_rectLabel.top - nMargin - rect.top);
}

void CKVXPUndoMenuBar::ComputeContentSize(CSize& size, BOOL /*bVert*/)
{
    CPoint point;
    GetUtilities()->ScalePointByDpi(&point, kUndoPopupWidth, kUndoPopupHeight, this);
    size = CSize(point.x, point.y);
}

void CKVXPUndoMenuBar::DrawRarelyUsedBands(CDC* pDC, const CRect& rectClient)
{
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    pDC->FillRect(rectClient, pManager->GetDialogBackgroundBrush(this));
    if (m_strLabel.IsEmpty())
        return;
    CFont* pOldFont = pDC->SelectObject(GetUtilities()->GetRegularFont(this, TRUE));
    const COLORREF clrOld = pDC->SetTextColor(pManager->GetDialogTextColor(this));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = m_rectLabel;
    rectText.DeflateRect(1, 1);
    pDC->DrawText(m_strLabel, rectText, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}

// ---- The popup ----

IMPLEMENT_DYNAMIC(CKVXPUndoPopupMenu, CKVXPPopupMenu)

BEGIN_MESSAGE_MAP(CKVXPUndoPopupMenu, CKVXPPopupMenu)
    ON_WM_CREATE()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CKVXPUndoPopupMenu::CKVXPUndoPopupMenu() = default;

CKVXPUndoPopupMenu::~CKVXPUndoPopupMenu() = default;

int CKVXPUndoPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKVXPPopupMenu::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_wndUndoBar.SetOwner(GetParent());
    m_wndUndoBar.SetBarStyleWord(m_wndUndoBar.GetBarStyle() | CBRS_TOOLTIPS);
    PrepareBeforeShow(GetTopLevelFrame(), this);
    RecalcLayout();
    return 0;
}

BOOL CKVXPUndoPopupMenu::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    CKVXPUndoListBox& list = m_wndUndoBar.GetListBox();
    if (list.GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rectList;
    list.GetWindowRect(rectList);
    if (!rectList.PtInRect(pt))
        return FALSE;
    return static_cast<BOOL>(list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y)));
}
