#include "dialogs/PropertySheet.h"
#include "core/GlobalData.h"
#include "core/FlagScope.h"
#include "core/PaintDC.h"
#include "core/Utilities.h"
#include "dialogs/ControlsLayout.h"
#include "dialogs/PropertyPage.h"
#include "themes/VisualManager.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CKVXPPropertySheet, CPropertySheet)

namespace
{
// The standard buttons in the order they are moved and rescaled.
constexpr UINT kLayoutOrderButtons[] = {IDOK, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL,
                                        CKVXPPropertySheet::ID_APPLY_NOW, IDHELP};

CKVXPPropertyPage* AsLibraryPage(CPropertyPage* pPage)
{
    return DYNAMIC_DOWNCAST(CKVXPPropertyPage, pPage);
}

CRect ChildRect(CWnd* pParent, CWnd* pChild)
{
    CRect rect;
    pChild->GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    return rect;
}

CSize ClientSize(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetClientRect(rect);
    return rect.Size();
}

} // namespace

BEGIN_MESSAGE_MAP(CKVXPPropertySheet, CPropertySheet)
    ON_MESSAGE(WM_CREATE, OnCreateMsg)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SHOWWINDOW, OnShowWindowMsg)
    ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfoMsg)
    ON_MESSAGE(WM_WINDOWPOSCHANGED, OnWindowPosChangedMsg)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMsg)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMsg)
    ON_MESSAGE(WM_NCMOUSEMOVE, OnNcMouseMoveMsg)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMsg)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpMsg)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMsg)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMsg)
    ON_MESSAGE(WM_NCMOUSELEAVE, OnMouseLeaveMsg)
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivateMsg)
    ON_MESSAGE(WM_ACTIVATE, OnActivateMsg)
    ON_MESSAGE(WM_ENABLE, OnEnableMsg)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMsg)
    ON_MESSAGE(WM_SYSCOMMAND, OnSysCommandMsg)
    ON_MESSAGE(WM_STYLECHANGED, OnStyleChangedMsg)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_THEMECHANGED, OnThemeChangedMsg)
    ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, OnDwmCompositionChangedMsg)
    ON_MESSAGE(WM_NCUAHDRAWCAPTION, OnThemedNcPaintMsg)
    ON_MESSAGE(WM_NCUAHDRAWFRAME, OnThemedNcPaintMsg)
    ON_MESSAGE(WM_GETOBJECT, OnGetObjectMsg)
    ON_MESSAGE(WM_DPICHANGED, OnDpiChangedMsg)
    ON_MESSAGE(WM_KVXP_OPENING_TRANSITION, OnOpeningTransition)
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROBACKSTAGEMMODE, OnBackstageMode)
    ON_REGISTERED_MESSAGE(KVXM_ONUPDATECAPTION, OnUpdateCaption)
END_MESSAGE_MAP()

CKVXPPropertySheet::CKVXPPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_Impl(this)
{
}

CKVXPPropertySheet::CKVXPPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage), m_Impl(this)
{
}

CKVXPPropertySheet::~CKVXPPropertySheet()
{
    // The transition's end step belongs to this class: it must not run from the base's destructor.
    CKVXPPageTransition::Stop(FALSE);
    if (m_hWnd != nullptr)
        DestroyWindow();
}

LRESULT CKVXPPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CKVXPDialogHelper::CallGuarded(L"CKVXPPropertySheet", message,
                                          [&] { return CPropertySheet::WindowProc(message, wParam, lParam); });
}

// ---- options ----

void CKVXPPropertySheet::SetNavigationLook(int nLook, int nNavigationWidth, BOOL bGlassAllowed,
                                           BOOL bStandardBackImage)
{
    if (nLook < LookTabs || nLook > LookTabWindowStyle10)
    {
        TRACE(L"CKVXPPropertySheet::SetNavigationLook: unknown look %d ignored\n", nLook);
        return;
    }
    m_nLook = nLook;
    m_nNavigationWidth = nNavigationWidth;
    m_bGlassAllowed = bGlassAllowed;
    m_bStandardBackImage = bStandardBackImage;
    if (nLook == LookWizard || nLook == LookAeroWizard)
        m_psh.dwFlags |= PSH_WIZARD;
    if (nLook == LookAeroWizard && m_Impl.m_lstNonSubclassedItems.Find(ID_WIZBACK) == nullptr)
        m_Impl.m_lstNonSubclassedItems.AddTail(ID_WIZBACK);
}

void CKVXPPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage == nullptr)
        return;
    CPropertySheet::AddPage(pPage);
    if (CKVXPPropertyPage* pLibraryPage = AsLibraryPage(pPage))
    {
        pLibraryPage->UseVisualManagerLook(m_Impl.m_bVisualManagerStyle);
        if (m_bBackstageMode)
            pLibraryPage->m_Impl.SetBackstageMode();
        pLibraryPage->m_Impl.m_bEraseChildBackground = m_Impl.m_bEraseChildBackground;
        pLibraryPage->EnableControlTranslation(m_bPageTextTranslation);
    }
}

void CKVXPPropertySheet::AddPageGroup(LPCTSTR lpszCaption)
{
    m_arGroupCaptions.Add(lpszCaption);
    m_arGroupStarts.Add(GetPageCount());
}

void CKVXPPropertySheet::UseVisualManagerLook(BOOL bEnable, BOOL bNonClientArea)
{
    m_Impl.ApplyVisualManagerLook(bEnable, bEnable && bNonClientArea);
    for (int i = 0; i < GetPageCount(); ++i)
    {
        if (CKVXPPropertyPage* pPage = AsLibraryPage(GetPage(i)))
            pPage->UseVisualManagerLook(bEnable);
    }
}

void CKVXPPropertySheet::EnableControlsLayout(BOOL bEnable, CRuntimeClass* pLayoutClass, BOOL bSizeGrip,
                                              BOOL bFromResource)
{
    m_Impl.SetupControlsLayout(bEnable, pLayoutClass, bSizeGrip, bFromResource);
    if (bEnable && m_hWnd != nullptr && m_bClipChildren)
    {
        SetClipStyles(TRUE);
        for (int i = 0; i < GetPageCount(); ++i)
        {
            if (GetPage(i)->GetSafeHwnd() != nullptr)
                GetPage(i)->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
        }
    }
}

void CKVXPPropertySheet::SetPageTransition(int nEffect, int nDuration, int nOption, const void* pEasing,
                                           BOOL bAnimateStartPage)
{
    if (!IsValidEffect(nEffect))
    {
        TRACE(L"CKVXPPropertySheet::SetPageTransition: unknown effect %d, pages change at once\n", nEffect);
        nEffect = EffectNone;
    }
    m_nEffect = nEffect;
    m_nDuration = nDuration;
    m_nEasingType = nOption;
    if (pEasing != nullptr)
        memcpy(m_dEasing, pEasing, sizeof(m_dEasing));
    m_bAnimateStartPage = bAnimateStartPage;
}

CWnd* CKVXPPropertySheet::GetNavigationControl() const
{
    // The pane, tree and list of the navigation looks are created by those looks.
    return nullptr;
}

int CKVXPPropertySheet::GetNavigationWidth() const
{
    return m_nLook == LookOutlookPane || m_nLook == LookTree || m_nLook == LookList ? m_nNavigationWidth : 0;
}

CWnd* CKVXPPropertySheet::CreateNavigationControl()
{
    return GetNavigationControl();
}

BOOL CKVXPPropertySheet::OnTreePageRemoved(CPropertyPage* /*pPage*/)
{
    return FALSE;
}

void CKVXPPropertySheet::DrawPageImage(CDC* pDC, CWnd* pWnd)
{
    CKVXPPropertyPage* pPage = AsLibraryPage(GetActivePage());
    if (pDC == nullptr || pWnd == nullptr || pPage == nullptr || pPage->m_pPageImage == nullptr ||
        pPage->m_rectPageImage.IsRectEmpty() || pPage->GetSafeHwnd() == nullptr)
        return;
    CRect rect = pPage->m_rectPageImage;
    pPage->MapWindowPoints(pWnd, rect);
    pPage->m_pPageImage->DrawAligned(pDC, rect, 0, 1, 1, CRect(), 255);
}

void CKVXPPropertySheet::UpdatePageBadge(CPropertyPage* pPage, int nNumber, COLORREF clr)
{
    CKVXPPropertyPage* pLibraryPage = AsLibraryPage(pPage);
    if (pLibraryPage == nullptr || GetPageIndex(pPage) < 0)
        return;
    pLibraryPage->SetBadge(nNumber, clr);
    if (CWnd* pNavigation = GetNavigationControl())
        pNavigation->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CKVXPPropertySheet::OnDrawPageBadge(CDC* pDC, CRect rect, int /*nPage*/, int nNumber, COLORREF clr)
{
    CKVXPVisualManager::GetCurrent()->DrawBadge(pDC, rect, nNumber, clr);
}

CSize* CKVXPPropertySheet::GetPageBadgeSize(CSize* pOut, int /*nPage*/, int /*nNumber*/, CSize sizeProposed)
{
    *pOut = sizeProposed;
    return pOut;
}

BOOL CKVXPPropertySheet::UsesSystemFrameMetrics()
{
    return GetGlobalData()->m_bDialogSystemFrameMetrics;
}

BOOL CKVXPPropertySheet::OwnerDrawsComboAndListBoxes()
{
    return GetGlobalData()->m_bDialogOwnerDrawComboAndListBoxes;
}

BOOL CKVXPPropertySheet::UseVisualManagerForNavigation()
{
    return m_Impl.m_bVisualManagerStyle || !CKVXPVisualManager::GetCurrent()->IsDarkTheme();
}

void CKVXPPropertySheet::OnLayoutRTLChanged(BOOL bRTL)
{
    if (!IsMainWindow())
        return;
    GetGlobalData()->m_bRightToLeft = bRTL;
    CKVXPImageStrip::SetRightToLeft(bRTL);
}

BOOL CKVXPPropertySheet::ApplySavedPlacement(const WINDOWPLACEMENT* pwp)
{
    if (pwp == nullptr || !m_Impl.ApplyPlacement(*pwp))
        return FALSE;
    if (HasLayout())
    {
        // The layout runs only on a real size change.
        CRect rect;
        GetWindowRect(rect);
        const UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
        SetWindowPos(nullptr, 0, 0, rect.Width() - 1, rect.Height(), nFlags);
        SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), nFlags);
    }
    return TRUE;
}

void CKVXPPropertySheet::UpdateNavigationFont()
{
    m_fontList.DeleteObject();
}

void CKVXPPropertySheet::ResetLayoutSize()
{
    CKVXPControlsLayout* pLayout = m_Impl.GetControlsLayout();
    if (pLayout == nullptr || m_hWnd == nullptr)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    m_Impl.m_nMinWindowWidth = rectWindow.Width();
    m_Impl.m_nMinWindowHeight = rectWindow.Height();
    pLayout->SetMinSize(ClientSize(this));
    RepositionButtons(TRUE);
}

BOOL CKVXPPropertySheet::SetTrackedPopupMenu(CKVXPPopupMenu* pMenu)
{
    m_Impl.SetTrackedPopupMenu(pMenu);
    return TRUE;
}

void CKVXPPropertySheet::PostButtonsRefresh()
{
    if (m_hWnd != nullptr)
        PostMessage(WM_KVXP_WIZARD_BUTTONS_REFRESH);
}

BOOL CKVXPPropertySheet::IsMainWindow() const
{
    const CWnd* pMainWnd = AfxGetMainWnd();
    return pMainWnd != nullptr && pMainWnd->GetSafeHwnd() == m_hWnd;
}

void CKVXPPropertySheet::SetClipStyles(BOOL bSet)
{
    if (bSet)
        ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    else
        ModifyStyle(WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0);
}

// ---- initialisation and commands ----

BOOL CKVXPPropertySheet::OnInitDialog()
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (pData->IsPerMonitorDpiAwareV2() && m_nLook != LookAeroWizard &&
        pData->SetDialogDpiChangeBehavior(m_hWnd, DDC_DISABLE_RESIZE, DDC_DISABLE_RESIZE))
        m_bSystemResizesOnDpiChange = FALSE;
    if (IsMainWindow())
        pData->m_bRightToLeft = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;

    const BOOL bResult = CPropertySheet::OnInitDialog();

    const DWORD dwStyle = GetStyle();
    m_Impl.m_bHadThinBorder = (dwStyle & WS_BORDER) != 0;
    m_Impl.m_bHadCaption = (dwStyle & WS_CAPTION) != 0;
    CreateNavigationControl();

    if (m_Impl.m_bVisualManagerStyle)
    {
        if ((m_psh.dwFlags & PSH_WIZARD97) && m_Impl.m_lstNonSubclassedClasses.Find(L"Static") == nullptr)
            m_Impl.m_lstNonSubclassedClasses.AddTail(L"Static");
        m_Impl.ApplyVisualManagerLook(TRUE, m_Impl.m_bVisualManagerNCArea);
        if (m_Impl.m_bControlTranslation)
        {
            m_Impl.EnableControlTranslation(TRUE);
            m_Impl.TranslateWindowText();
        }
    }
    if (m_nLook != LookAeroWizard)
        m_bPageHeaderInWizardBand = FALSE;
    const BOOL bPlainWizard = (m_psh.dwFlags & PSH_WIZARD) && !(m_psh.dwFlags & PSH_WIZARD97);
    if (m_nPageHeaderHeight == 0 && bPlainWizard && m_Impl.m_bVisualManagerStyle)
        m_nPageHeaderHeight = 1;

    const CSize sizeClient = ClientSize(this);
    m_nLastClientWidth = m_nInitialClientWidth = sizeClient.cx;
    m_nLastClientHeight = m_nInitialClientHeight = sizeClient.cy;
    if (CKVXPControlsLayout* pLayout = m_Impl.GetControlsLayout())
    {
        m_Impl.NormalizeInitialSize();
        CRect rectWindow;
        GetWindowRect(rectWindow);
        m_Impl.m_nMinWindowWidth = rectWindow.Width();
        m_Impl.m_nMinWindowHeight = rectWindow.Height();
        pLayout->SetMinSize(sizeClient);
        if (m_Impl.m_bSizeGrip)
            RepositionButtons(TRUE);
    }

    for (int i = 0; i < GetPageCount(); ++i)
    {
        CKVXPPropertyPage* pPage = AsLibraryPage(GetPage(i));
        if (pPage != nullptr && pPage->GetBadgeNumber() > 0)
            UpdatePageBadge(pPage, pPage->GetBadgeNumber(), pPage->GetBadgeColor());
    }

    const BOOL bStartingWithPlacement = m_psh.nStartPage != 0 && m_Impl.m_bSavePlacement;
    if (m_nEffect != EffectNone && m_Impl.m_bVisualManagerStyle && m_bAnimateStartPage && !bStartingWithPlacement)
    {
        CPropertyPage* pActive = GetActivePage();
        if (pActive != nullptr && pActive->GetSafeHwnd() != nullptr)
            PostMessage(WM_KVXP_OPENING_TRANSITION, static_cast<WPARAM>(GetActiveIndex()));
    }

    m_nDpi = pData->GetWindowDpi(m_hWnd);
    m_bInitialized = TRUE;
    return bResult;
}

BOOL CKVXPPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (m_Impl.PreTranslateMessage(pMsg))
        return TRUE;
    // A push button reads the second press of a double click as another click: Next or Back would move twice.
    if (pMsg->message == WM_LBUTTONDBLCLK && ::GetParent(pMsg->hwnd) == m_hWnd)
    {
        const int nID = ::GetDlgCtrlID(pMsg->hwnd);
        if (nID == ID_WIZNEXT || nID == ID_WIZBACK)
            return TRUE;
    }
    if (pMsg->message == PSM_SETWIZBUTTONS || pMsg->message == PSM_SETFINISHTEXT)
        PostButtonsRefresh();
    return CPropertySheet::PreTranslateMessage(pMsg);
}

int CKVXPPropertySheet::FindPageByTemplate(LRESULT nTemplateId) const
{
    for (int i = 0; i < GetPageCount(); ++i)
    {
        LPCTSTR lpszTemplate = GetPage(i)->m_lpszTemplateName;
        if (IS_INTRESOURCE(lpszTemplate) &&
            reinterpret_cast<ULONG_PTR>(lpszTemplate) == static_cast<ULONG_PTR>(nTemplateId))
            return i;
    }
    return -1;
}

BOOL CKVXPPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    const BOOL bWizardMove = nID == ID_WIZNEXT || nID == ID_WIZBACK;
    // The sheet reads any notification of a button as a press: a double click would move twice.
    if (bWizardMove && nCode == BN_DOUBLECLICKED)
        return TRUE;
    if (bWizardMove && nCode == BN_CLICKED && m_nEffect != EffectNone)
    {
        const int nActive = GetActiveIndex();
        CPropertyPage* pActive = GetActivePage();
        if (pActive == nullptr)
            return TRUE;
        const BOOL bNext = nID == ID_WIZNEXT;
        const LRESULT nAnswer = bNext ? pActive->OnWizardNext() : pActive->OnWizardBack();
        int nTarget = -1;
        if (nAnswer == 0)
            nTarget = bNext ? nActive + 1 : nActive - 1;
        else if (nAnswer != -1)
            nTarget = FindPageByTemplate(nAnswer);
        if (nTarget >= 0 && nTarget < GetPageCount())
            ActivatePageWithTransition(nTarget);
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

// ---- page changes ----

BOOL CKVXPPropertySheet::ActivatePageWithTransition(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (IsRunning())
        return FALSE;
    // Without the offset animation every change happens at once.
    return SetActivePage(nPage);
}

BOOL CKVXPPropertySheet::ActivateAdjacentPage(CPropertyPage* pPage, BOOL bNext)
{
    const int nPage = GetPageIndex(pPage);
    if (nPage < 0)
        return FALSE;
    return ActivatePageWithTransition(bNext ? nPage + 1 : nPage - 1);
}

void CKVXPPropertySheet::OnPageActivated(CPropertyPage* /*pPage*/)
{
    // The navigation looks keep their control in line with the active page here.
}

void CKVXPPropertySheet::OnFinished()
{
    const BOOL bApplyPending = m_nPendingPage >= 0 && m_nPendingPage < GetPageCount();
    if (bApplyPending)
    {
        const BOOL bVisible = IsWindowVisible();
        if (bVisible)
            SetRedraw(FALSE);
        SetActivePage(m_nPendingPage);
        if (bVisible)
            SetRedraw(TRUE);
    }
    m_nPendingPage = -1;
    CPropertyPage* pActive = GetActivePage();
    if (pActive != nullptr && pActive->GetSafeHwnd() != nullptr && !pActive->IsWindowVisible())
    {
        pActive->ShowWindow(SW_SHOWNA);
        if (bApplyPending)
            pActive->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    if (HasLayout() && m_bClipChildren)
        SetClipStyles(TRUE);
    if (CWnd* pTab = GetTabControl(); pTab != nullptr && pTab->GetSafeHwnd() != nullptr)
        pTab->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    if (HasLayout())
    {
        if (m_psh.dwFlags & PSH_WIZARD)
            PostMessage(WM_KVXP_WIZARD_PAGE_RESIZE, 0);
        else if (IsChildSheet())
        {
            CRect rect;
            GetWindowRect(rect);
            PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.Width(), rect.Height()));
        }
    }
}

LRESULT CKVXPPropertySheet::OnOpeningTransition(WPARAM wParam, LPARAM)
{
    m_bOpeningTransition = TRUE;
    ActivatePageWithTransition(static_cast<int>(wParam));
    m_bOpeningTransition = FALSE;
    return 0;
}

// ---- swipes between pages ----

void CKVXPPropertySheet::BeginPageSwipe()
{
    const int nActive = GetActiveIndex();
    if (GetPageCount() < 2 || nActive < 0 || IsRunning())
        return;
    const int nFirst = std::max(0, nActive - 1);
    const int nLast = std::min(GetPageCount() - 1, nActive + 1);
    CArray<HWND, HWND> arPages;
    {
        CKVXPFlagScope suppress(m_bNavigationSyncSuppressed, TRUE);
        for (int i = nFirst; i <= nLast; ++i)
        {
            if (GetPage(i)->GetSafeHwnd() == nullptr || HasLayout())
                SetActivePage(i);
        }
        SetActivePage(nActive);
    }
    for (int i = nFirst; i <= nLast; ++i)
        arPages.Add(GetPage(i)->GetSafeHwnd());
    // The swipe follows the finger: the owner moves the offset itself.
    m_bAnimated = FALSE;
    CArray<HWND, HWND> arStart;
    arStart.Copy(arPages);
    // The capture hides the first window of the list; the active page is the one that must go.
    if (!StartPages(m_hWnd, arStart, FALSE))
    {
        m_bAnimated = TRUE;
        return;
    }
    GetActivePage()->ShowWindow(SW_HIDE);
    if (nFirst < nActive)
        m_nOffset = m_rect.Width();
    RedrawWindow(m_rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CKVXPPropertySheet::UpdatePageSwipe(CPoint ptPrevious, CPoint ptCurrent)
{
    if (!IsRunning())
        return FALSE;
    const int nOffset = std::clamp<int>(m_nOffset + (ptPrevious.x - ptCurrent.x), 0, m_nMaxOffset);
    if (nOffset == m_nOffset)
        return FALSE;
    m_nOffset = nOffset;
    RedrawWindow(m_rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

void CKVXPPropertySheet::EndPageSwipe()
{
    if (!IsRunning())
        return;
    const int nActive = GetActiveIndex();
    const int nWidth = m_rect.Width();
    const int nRest = nActive == 0 ? 0 : nWidth;
    int nTarget = nActive;
    if (m_nOffset < nRest - nWidth / 2)
        nTarget = std::max(0, nActive - 1);
    else if (m_nOffset > nRest + nWidth / 2)
        nTarget = std::min(GetPageCount() - 1, nActive + 1);
    // Without the offset animation the swipe ends on its target at once.
    m_nPendingPage = nTarget;
    m_bAnimated = TRUE;
    CKVXPPageTransition::Stop(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// ---- layout ----

int CKVXPPropertySheet::RepositionButtons(BOOL bRedraw)
{
    if (m_hWnd == nullptr)
        return 0;
    const UINT nDpi = GetGlobalData()->GetWindowDpi(m_hWnd);
    const int nMargin = CKVXPUtilities::MulDivRounded(5, 96, nDpi == 0 ? 96 : nDpi);
    CRect rectClient;
    GetClientRect(rectClient);
    if (m_Impl.m_bSizeGrip && !m_Impl.m_rectSizeGrip.IsRectEmpty())
        rectClient.right -= m_Impl.m_rectSizeGrip.Width();

    std::vector<CWnd*> arMoved;
    int nMaxRight = 0;
    int nMaxHeight = 0;
    for (UINT nID : kLayoutOrderButtons)
    {
        CWnd* pButton = GetDlgItem(static_cast<int>(nID));
        if (pButton == nullptr)
            continue;
        const BOOL bUnusedHelp = nID == IDHELP && !(m_psh.dwFlags & PSH_HASHELP);
        const BOOL bUnusedApply = nID == ID_APPLY_NOW && (m_psh.dwFlags & PSH_NOAPPLYNOW);
        if (bUnusedHelp || bUnusedApply)
        {
            // Hidden, but its mnemonic must not steal a key from the visible buttons.
            CString strText;
            pButton->GetWindowText(strText);
            if (strText.Remove(L'&') > 0)
                pButton->SetWindowText(strText);
            continue;
        }
        CRect rect = ChildRect(this, pButton);
        rect.OffsetRect(0, rectClient.bottom - nMargin - rect.bottom);
        pButton->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        nMaxRight = std::max<int>(nMaxRight, rect.right);
        nMaxHeight = std::max<int>(nMaxHeight, rect.Height());
        arMoved.push_back(pButton);
    }
    const int nShift = rectClient.right - nMaxRight - nMargin;
    for (CWnd* pButton : arMoved)
    {
        CRect rect = ChildRect(this, pButton);
        rect.OffsetRect(nShift, 0);
        pButton->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_nButtonRowTop = rect.top;
        if (bRedraw)
            pButton->RedrawWindow();
    }
    return nMaxHeight;
}

// The buttons keep their order from the right edge; Back touches Next as the wizard shows them.
void CKVXPPropertySheet::RescaleButtons(UINT nOldDpi)
{
    if (nOldDpi == 0 || nOldDpi == m_nDpi)
        return;
    std::vector<std::pair<CWnd*, CRect>> arButtons;
    for (UINT nID : kLayoutOrderButtons)
    {
        CWnd* pButton = GetDlgItem(static_cast<int>(nID));
        if (pButton == nullptr || !pButton->IsWindowVisible())
            continue;
        arButtons.emplace_back(pButton, ChildRect(this, pButton));
    }
    std::sort(arButtons.begin(), arButtons.end(),
              [](const auto& a, const auto& b) { return a.second.left > b.second.left; });
    const int nGap = CKVXPUtilities::MulDivRounded(10, 96, m_nDpi);
    int x = ClientSize(this).cx;
    for (const auto& [pButton, rect] : arButtons)
    {
        const int cx = CKVXPUtilities::MulDivRounded(rect.Width(), nOldDpi, m_nDpi);
        const int cy = CKVXPUtilities::MulDivRounded(rect.Height(), nOldDpi, m_nDpi);
        x -= cx + nGap;
        pButton->SetWindowPos(nullptr, x, rect.top, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        if (pButton->GetDlgCtrlID() == static_cast<int>(ID_WIZBACK))
            x += nGap;
    }
}

void CKVXPPropertySheet::AdjustLayout()
{
    m_Impl.AdjustLayout();
    if (m_hWnd == nullptr)
        return;
    if (HasLayout() && (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)))
    {
        if (CWnd* pDivider = GetDlgItem(ID_WIZARD_DIVIDER))
            pDivider->ShowWindow(SW_HIDE);
    }
    if (!m_bInitialized || IsIconic())
        return;
    if (!HasLayout())
        return;

    CKVXPFlagScope suppress(m_bNavigationSyncSuppressed, TRUE);
    RepositionButtons(TRUE);
    const CSize sizeClient = ClientSize(this);
    const int nDeltaX = sizeClient.cx - m_nLastClientWidth;
    const int nDeltaY = sizeClient.cy - m_nLastClientHeight;
    CPropertyPage* pActive = GetActivePage();
    CRect rectOldPage;
    if (pActive != nullptr && pActive->GetSafeHwnd() != nullptr)
    {
        pActive->GetWindowRect(rectOldPage);
        ScreenToClient(rectOldPage);
    }
    {
        CKVXPDrawingFreeze freeze(m_hWnd, !IsChildSheet());
        HWND hwndFocus = ::GetFocus();
        const BOOL bChild = IsChildSheet();
        if (bChild)
            m_bInitialized = FALSE;
        if (pActive != nullptr)
            SetActivePage(pActive);
        if (m_bKeepFocusOnRelayout && hwndFocus != nullptr && pActive != nullptr &&
            ::IsChild(pActive->m_hWnd, hwndFocus))
            ::SetFocus(hwndFocus);
        if (!(m_psh.dwFlags & PSH_WIZARD))
        {
            CWnd* pTab = GetTabControl();
            if (pTab != nullptr && pTab->GetSafeHwnd() != nullptr)
            {
                CRect rectTab = ChildRect(this, pTab);
                rectTab.right += nDeltaX;
                rectTab.bottom += nDeltaY;
                if (m_nButtonRowTop >= 0 && rectTab.bottom >= m_nButtonRowTop)
                    rectTab.bottom = m_nButtonRowTop - 1;
                pTab->SetWindowPos(nullptr, 0, 0, rectTab.Width(), rectTab.Height(),
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                // Activating the page again fits it into the resized tab control.
                if (pActive != nullptr)
                    SetActivePage(pActive);
            }
        }
        if (bChild)
            m_bInitialized = TRUE;
    }
    m_nLastClientWidth = sizeClient.cx;
    m_nLastClientHeight = sizeClient.cy;
    if (m_bSeparatorUnderPage && !rectOldPage.IsRectEmpty())
    {
        CRect rectUnder(0, rectOldPage.bottom, sizeClient.cx, sizeClient.cy);
        InvalidateRect(rectUnder);
        const int nInflate = CKVXPUtilities::MulDivRounded(5, 96, std::max(96u, m_nDpi));
        rectOldPage.InflateRect(nInflate, nInflate);
        InvalidateRect(rectOldPage);
    }
    Invalidate();
}

// ---- messages ----

LRESULT CKVXPPropertySheet::OnCreateMsg(WPARAM, LPARAM)
{
    m_Impl.m_bNoFrameShadow = m_bNoFrameShadow;
    if (Default() == -1)
        return -1;
    if (m_Impl.OnCreateWindow() == -1)
        return -1;
    if (HasLayout() && m_bClipChildren)
        SetClipStyles(TRUE);
    return 0;
}

void CKVXPPropertySheet::OnDestroy()
{
    CKVXPPageTransition::Stop(FALSE);
    m_Impl.OnDestroy();
    m_bInitialized = FALSE;
    CWnd::OnDestroy();
}

void CKVXPPropertySheet::OnSize(UINT nType, int cx, int cy)
{
    CKVXPFlagScope inSize(m_Impl.m_bInSizeHandler, TRUE);
    if (IsRunning())
        CKVXPPageTransition::Stop(TRUE);
    if (m_Impl.IsCaptionOwnerDrawn())
    {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        WINDOWPOS wp{m_hWnd, nullptr, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(),
                     SWP_FRAMECHANGED};
        m_Impl.OnWindowPosChanged(&wp);
        PostMessage(KVXM_ONUPDATECAPTION, 1, 0);
    }
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized)
    {
        CPropertySheet::OnSize(nType, cx, cy);
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
    }
    AdjustLayout();
}

LRESULT CKVXPPropertySheet::OnShowWindowMsg(WPARAM, LPARAM)
{
    if (m_Impl.LoadPlacement())
    {
        if (!HasLayout())
        {
            const CSize sizeClient = ClientSize(this);
            m_nLastClientWidth = sizeClient.cx;
            m_nLastClientHeight = sizeClient.cy;
        }
    }
    else if (HasLayout())
        AdjustLayout();
    return Default();
}

LRESULT CKVXPPropertySheet::OnGetMinMaxInfoMsg(WPARAM, LPARAM lParam)
{
    m_Impl.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
    return Default();
}

LRESULT CKVXPPropertySheet::OnWindowPosChangedMsg(WPARAM, LPARAM lParam)
{
    auto lpwndpos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (lpwndpos->flags & SWP_FRAMECHANGED)
        m_Impl.OnWindowPosChanged(lpwndpos);
    return Default();
}

BOOL CKVXPPropertySheet::FillSheetBackground(CDC* pDC, const CRect& rect)
{
    return CKVXPVisualManager::GetCurrent()->FillDialogBackground(pDC, this, rect);
}

void CKVXPPropertySheet::DrawWizardDecorations(CDC* pDC)
{
    // The wizard looks add their lines and band here.
    m_Impl.DrawSizeGrip(pDC);
}

BOOL CKVXPPropertySheet::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CKVXPGlobalData* pData = GetGlobalData();
    pData->PushPaintDC(m_hWnd);
    BOOL bResult = TRUE;
    BOOL bThemed = FALSE;
    if (m_bBackstageMode)
    {
        CKVXPVisualManager::GetCurrent()->FillDialogClientBackground(pDC, this, rectClient);
        DrawPageImage(pDC, this);
        bThemed = TRUE;
    }
    else if (m_Impl.m_bVisualManagerStyle)
        bThemed = FillSheetBackground(pDC, rectClient);

    if (bThemed)
    {
        CPropertyPage* pActive = GetActivePage();
        if (m_bSeparatorUnderPage && pActive != nullptr && pActive->GetSafeHwnd() != nullptr)
        {
            CRect rectPage = ChildRect(this, pActive);
            pDC->FillSolidRect(0, rectPage.bottom + 1, rectClient.Width(), 1, pData->m_clrBarShadow);
        }
        DrawWizardDecorations(pDC);
    }
    else
    {
        bResult = CPropertySheet::OnEraseBkgnd(pDC);
        DrawWizardDecorations(pDC);
    }
    pData->PopPaintDC(m_hWnd);
    return bResult;
}

void CKVXPPropertySheet::OnPaint()
{
    if (!IsRunning())
    {
        Default();
        return;
    }
    CPaintDC dc(this);
    if (m_nLook == LookWizard)
    {
        CWnd* pTab = GetTabControl();
        if (pTab != nullptr && pTab->GetSafeHwnd() != nullptr && pTab->IsWindowVisible())
            pTab->ShowWindow(SW_HIDE);
    }
    CKVXPBufferedDC dcBuffered(dc, m_rect, 255, 1.0);
    CDC* pDC = dcBuffered.GetDC();
    if (m_bBackstageMode)
        CKVXPVisualManager::GetCurrent()->FillDialogClientBackground(pDC, this, m_rect);
    else if (!m_Impl.m_bVisualManagerStyle || !FillSheetBackground(pDC, m_rect))
        pDC->FillRect(m_rect, &GetGlobalData()->m_brBarFace);
    Draw(pDC);
}

HBRUSH CKVXPPropertySheet::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (m_bPageHeaderInWizardBand)
    {
        if (HBRUSH hbr = m_Impl.OnCtlColor(pDC, pWnd, nCtlColor))
            return hbr;
    }
    return CPropertySheet::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CKVXPPropertySheet::OnNcPaint()
{
    if (!m_Impl.OnNcPaint())
        Default();
}

LRESULT CKVXPPropertySheet::OnNcCalcSizeMsg(WPARAM, LPARAM lParam)
{
    return m_Impl.OnNcCalcSize(reinterpret_cast<LPRECT>(lParam)) ? 0 : Default();
}

LRESULT CKVXPPropertySheet::OnNcHitTestMsg(WPARAM, LPARAM lParam)
{
    const LRESULT nHit = m_Impl.OnNcHitTest(CPoint(lParam));
    return nHit != 0 ? nHit : Default();
}

LRESULT CKVXPPropertySheet::OnNcMouseMoveMsg(WPARAM wParam, LPARAM lParam)
{
    m_Impl.OnNcMouseMove(static_cast<UINT>(wParam), CPoint(lParam));
    return Default();
}

LRESULT CKVXPPropertySheet::OnMouseMoveMsg(WPARAM, LPARAM lParam)
{
    m_Impl.OnMouseMove(CPoint(lParam));
    return Default();
}

LRESULT CKVXPPropertySheet::OnLButtonUpMsg(WPARAM, LPARAM lParam)
{
    m_Impl.OnLButtonUp(CPoint(lParam));
    return Default();
}

LRESULT CKVXPPropertySheet::OnLButtonDownMsg(WPARAM, LPARAM lParam)
{
    const CPoint point(lParam);
    if (m_nWizardHeaderHeight > 0 && point.y >= 0 && point.y < m_nWizardHeaderHeight)
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
        return 0;
    }
    m_Impl.OnLButtonDown(point);
    return Default();
}

LRESULT CKVXPPropertySheet::OnMouseLeaveMsg(WPARAM, LPARAM)
{
    m_Impl.OnMouseLeave();
    return 0;
}

LRESULT CKVXPPropertySheet::OnNcActivateMsg(WPARAM wParam, LPARAM lParam)
{
    m_Impl.PrepareNcActivate(WM_NCACTIVATE, lParam);
    const LRESULT lResult = DefWindowProc(WM_NCACTIVATE, wParam, lParam);
    if (lResult != 0)
        m_Impl.OnNcActivate(static_cast<BOOL>(wParam));
    return lResult;
}

LRESULT CKVXPPropertySheet::OnActivateMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    m_Impl.OnActivate(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    return lResult;
}

LRESULT CKVXPPropertySheet::OnEnableMsg(WPARAM wParam, LPARAM)
{
    const LRESULT lResult = Default();
    m_Impl.OnNcActivate(static_cast<BOOL>(wParam));
    return lResult;
}

LRESULT CKVXPPropertySheet::OnSetTextMsg(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    if (m_Impl.m_bVisualManagerStyle && m_Impl.m_bVisualManagerNCArea)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_INVALIDATE);
    return lResult;
}

LRESULT CKVXPPropertySheet::OnSysCommandMsg(WPARAM wParam, LPARAM)
{
    const UINT nCommand = static_cast<UINT>(wParam & 0xFFF0);
    if (nCommand == SC_CONTEXTHELP)
        SendMessageToDescendants(KVXM_ONCCONTEXTHELPMODE, 1, 0, TRUE, TRUE);
    m_Impl.OnSysCommand(static_cast<UINT>(wParam));
    const LRESULT lResult = Default();
    if (nCommand == SC_CONTEXTHELP)
        SendMessageToDescendants(KVXM_ONCCONTEXTHELPMODE, 0, 0, TRUE, TRUE);
    return lResult;
}

LRESULT CKVXPPropertySheet::OnStyleChangedMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    auto lpStyle = reinterpret_cast<const STYLESTRUCT*>(lParam);
    if (wParam == static_cast<WPARAM>(GWL_EXSTYLE) && ((lpStyle->styleOld ^ lpStyle->styleNew) & WS_EX_LAYOUTRTL))
        OnLayoutRTLChanged((lpStyle->styleNew & WS_EX_LAYOUTRTL) != 0);
    m_Impl.UpdateCaption(TRUE, TRUE);
    return lResult;
}

void CKVXPPropertySheet::OnSysColorChange()
{
    CKVXPGlobalData* pData = GetGlobalData();
    if (pData->m_bSuppressSysColorChange)
        return;
    CWnd::OnSysColorChange();
    if (IsMainWindow())
    {
        pData->UpdateSysColors();
        CKVXPVisualManager::GetCurrent()->RefreshSystemColors();
    }
}

void CKVXPPropertySheet::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    if (IsMainWindow() || (AfxGetMainWnd() == nullptr && GetParent() == nullptr))
    {
        CKVXPGlobalData* pData = GetGlobalData();
        pData->UpdateMetrics();
        pData->OnSettingChange(lpszSection, this);
    }
    UpdateNavigationFont();
}

LRESULT CKVXPPropertySheet::OnThemeChangedMsg(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    CKVXPVisualManager::GetCurrent()->RefreshSystemColors();
    OnChangeVisualManager(0, 0);
    return lResult;
}

LRESULT CKVXPPropertySheet::OnChangeVisualManager(WPARAM, LPARAM)
{
    m_Impl.OnChangeVisualManager();
    UpdateNavigationFont();
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return 0;
}

LRESULT CKVXPPropertySheet::OnBackstageMode(WPARAM, LPARAM)
{
    m_bBackstageMode = TRUE;
    m_bSeparatorUnderPage = FALSE;
    for (int i = 0; i < GetPageCount(); ++i)
    {
        if (CKVXPPropertyPage* pPage = AsLibraryPage(GetPage(i)))
            pPage->m_Impl.SetBackstageMode();
    }
    return 0;
}

LRESULT CKVXPPropertySheet::OnUpdateCaption(WPARAM, LPARAM)
{
    m_Impl.UpdateCaption(TRUE, FALSE);
    return 0;
}

LRESULT CKVXPPropertySheet::OnDwmCompositionChangedMsg(WPARAM, LPARAM)
{
    m_Impl.OnDwmCompositionChanged();
    return 0;
}

LRESULT CKVXPPropertySheet::OnThemedNcPaintMsg(WPARAM, LPARAM)
{
    return m_Impl.IsCaptionOwnerDrawn() ? 0 : Default();
}

LRESULT CKVXPPropertySheet::OnGetObjectMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = m_Impl.OnGetObject(wParam, lParam);
    return lResult != 0 ? lResult : DefWindowProc(WM_GETOBJECT, wParam, lParam);
}

LRESULT CKVXPPropertySheet::OnDpiChangedMsg(WPARAM wParam, LPARAM lParam)
{
    const UINT nNewDpi = HIWORD(wParam);
    if (HasLayout())
    {
        const UINT nOldDpi = m_nDpi;
        m_nDpi = nNewDpi;
        if (nOldDpi == nNewDpi || nOldDpi == 0)
            return 0;
        m_nNavigationWidth = CKVXPUtilities::MulDivRounded(m_nNavigationWidth, nOldDpi, nNewDpi);
        RescaleButtons(nOldDpi);
        if (m_nPageHeaderHeight > 1)
            m_nPageHeaderHeight = CKVXPUtilities::MulDivRounded(m_nPageHeaderHeight, nOldDpi, nNewDpi);
        UpdateNavigationFont();
        CRect rect;
        GetWindowRect(rect);
        PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.Width(), rect.Height()));
        return 0;
    }
    const LRESULT lResult = Default();
    if (!m_bInitialized || m_bInDpiChange || m_nDpi == 0 || nNewDpi == m_nDpi)
        return lResult;
    CKVXPFlagScope inChange(m_bInDpiChange, TRUE);
    const UINT nOldDpi = m_nDpi;
    m_nDpi = nNewDpi;
    m_bIgnoreWizardBandOnPlacement = TRUE;
    const auto scale = [&](int& nValue) { nValue = CKVXPUtilities::MulDivRounded(nValue, nOldDpi, nNewDpi); };
    scale(m_nNavigationWidth);
    scale(m_nBackAreaWidth);
    scale(m_nInitialClientWidth);
    scale(m_nInitialClientHeight);
    scale(m_nLastClientWidth);
    scale(m_nLastClientHeight);
    if (m_nPageHeaderHeight > 1)
        scale(m_nPageHeaderHeight);
    auto lpSuggested = reinterpret_cast<const RECT*>(lParam);
    if (!m_bSystemResizesOnDpiChange && lpSuggested != nullptr && !::IsRectEmpty(lpSuggested))
        SetWindowPos(nullptr, lpSuggested->left, lpSuggested->top, lpSuggested->right - lpSuggested->left,
                     lpSuggested->bottom - lpSuggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    AdjustLayout();
    m_Impl.OnDpiChanged(nNewDpi);
    OnChangeVisualManager(0, 0);
    return lResult;
}
