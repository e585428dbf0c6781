#include "dialogs/PropertyPage.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/PaintDC.h"
#include "core/TooltipManager.h"
#include "dialogs/ControlsLayout.h"
#include "dialogs/PropertySheet.h"
#include "themes/VisualManager.h"

namespace
{
// Posted to a page to redraw its header band, and to a wizard sheet to refresh its band after a page change.
constexpr UINT WM_KVXP_REDRAWHEADER = WM_USER + 1003;

BOOL IsButtonClassGroupBox(HWND hwnd)
{
    wchar_t szClass[16] = {};
    ::GetClassNameW(hwnd, szClass, static_cast<int>(std::size(szClass)));
    return ::lstrcmpiW(szClass, L"BUTTON") == 0 && (::GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}
} // namespace

IMPLEMENT_DYNCREATE(CKVXPPropertyPage, CPropertyPage)

CKVXPPropertyPage::CKVXPPropertyPage() : m_Impl(this)
{
}

CKVXPPropertyPage::CKVXPPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption), m_Impl(this)
{
}

CKVXPPropertyPage::~CKVXPPropertyPage()
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

BEGIN_MESSAGE_MAP(CKVXPPropertyPage, CPropertyPage)
    ON_MESSAGE(WM_CREATE, OnCreateMsg)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_ACTIVATE, OnActivateMsg)
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivateMsg)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMsg)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpMsg)
    ON_MESSAGE(WM_SETCURSOR, OnSetCursorMsg)
    ON_WM_SETTINGCHANGE()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedTipText)
    ON_MESSAGE(WM_GESTURE, OnGestureMsg)
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParentMsg)
    ON_MESSAGE(WM_KVXP_REDRAWHEADER, OnRedrawHeaderBand)
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(KVXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_REGISTERED_MESSAGE(KVXM_ONERASECHILDCONTROLBACKGROUND, OnEraseChildBackground)
    ON_REGISTERED_MESSAGE(KVXM_AFTER_CHANGE_UI_LANGUAGE, OnAfterChangeUILanguage)
END_MESSAGE_MAP()

// ---- options ----

void CKVXPPropertyPage::UseVisualManagerLook(BOOL bEnable)
{
    m_Impl.ApplyVisualManagerLook(bEnable, FALSE);
}

void CKVXPPropertyPage::EnableControlTranslation(BOOL bEnable)
{
    m_Impl.EnableControlTranslation(bEnable);
}

void CKVXPPropertyPage::EnableControlsLayout(BOOL bEnable, CRuntimeClass* pLayoutClass, BOOL bFromResource)
{
    m_Impl.SetupControlsLayout(bEnable, pLayoutClass, FALSE, bFromResource);
}

void CKVXPPropertyPage::SetGroupBoxPainting(BOOL bOwnerPaints)
{
    if (GetSafeHwnd() == nullptr)
        m_Impl.m_bGroupBoxesPaintedByOwner = bOwnerPaints;
}

BOOL CKVXPPropertyPage::SetTrackedPopupMenu(CKVXPPopupMenu* pMenu)
{
    m_Impl.SetTrackedPopupMenu(pMenu);
    return TRUE;
}

void CKVXPPropertyPage::SetIcon(HICON hIcon)
{
    if (m_hIcon != nullptr && m_hIcon != hIcon)
        ::DestroyIcon(m_hIcon);
    m_hIcon = hIcon;
}

void CKVXPPropertyPage::SetBadge(int nNumber, COLORREF clr)
{
    m_nBadgeNumber = nNumber;
    m_clrBadge = clr;
}

void CKVXPPropertyPage::SetPageImage(CKVXPImageStrip* pImage, const CRect& rect)
{
    m_pPageImage = pImage;
    m_rectPageImage = rect;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

CKVXPPropertySheet* CKVXPPropertyPage::GetParentLibrarySheet() const
{
    return DYNAMIC_DOWNCAST(CKVXPPropertySheet, GetParentSheet());
}

BOOL CKVXPPropertyPage::OwnerDrawsComboAndListBoxes()
{
    if (CKVXPPropertySheet* pSheet = GetParentLibrarySheet())
        return pSheet->OwnerDrawsComboAndListBoxes();
    return GetGlobalData()->m_bDialogOwnerDrawComboAndListBoxes;
}

BOOL CKVXPPropertyPage::ClipsChildren()
{
    CKVXPPropertySheet* pSheet = GetParentLibrarySheet();
    return pSheet == nullptr || pSheet->m_bClipChildren;
}

// ---- exception boundary ----

LRESULT CKVXPPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CKVXPDialogHelper::CallGuarded(L"CKVXPPropertyPage", message,
                                          [&] { return CPropertyPage::WindowProc(message, wParam, lParam); });
}

// ---- initialisation and activation ----

int CKVXPPropertyPage::GetHeaderOffset(CKVXPPropertySheet* pSheet) const
{
    if (m_bSheetHasBand && pSheet->m_bPageHeaderInWizardBand)
        return 0;
    return pSheet->m_nPageHeaderHeight;
}

void CKVXPPropertyPage::MoveControlsBelowHeader(int nHeaderOffset, BOOL bClip)
{
    for (HWND hwnd = ::GetWindow(m_hWnd, GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
    {
        if (bClip && IsButtonClassGroupBox(hwnd))
            ::SetWindowLongW(hwnd, GWL_EXSTYLE, ::GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
        if (nHeaderOffset <= 1)
            continue;
        CRect rect;
        ::GetWindowRect(hwnd, rect);
        ScreenToClient(rect);
        ::SetWindowPos(hwnd, nullptr, rect.left, rect.top + nHeaderOffset, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CKVXPPropertyPage::OnInitDialog()
{
    const BOOL bResult = CPropertyPage::OnInitDialog();

    if (m_Impl.m_bVisualManagerStyle)
        m_Impl.ApplyVisualManagerLook(TRUE, FALSE);
    if (m_Impl.m_bControlTranslation)
        m_Impl.EnableControlTranslation(TRUE);
    if (m_Impl.m_bBackstageMode)
        m_Impl.SetBackstageMode();
    m_Impl.OnAfterInitDialog();

    CKVXPPropertySheet* pSheet = GetParentLibrarySheet();
    if (pSheet == nullptr)
        return bResult;

    const BOOL bHighContrast = IsHighContrast();
    m_bPlainWizardPage = pSheet->GetLook() == CKVXPPropertySheet::LookWizard;
    m_bSheetHasBand = pSheet->m_nWizardHeaderHeight > 0;
    if (m_bSheetHasBand && bHighContrast)
        m_Impl.ApplyVisualManagerLook(TRUE, FALSE);
    if (!m_Impl.m_bBackstageMode)
        m_Impl.m_bWhiteBackgroundAllowed = m_bSheetHasBand && !bHighContrast;

    const int nHeaderOffset = GetHeaderOffset(pSheet);
    if (CKVXPControlsLayout* pLayout = m_Impl.GetControlsLayout())
    {
        CRect rectClient;
        GetClientRect(rectClient);
        if (pSheet->GetLook() != CKVXPPropertySheet::LookTabs)
            rectClient.top += nHeaderOffset;
        pLayout->SetMinSize(rectClient.Size());
    }

    const BOOL bClip = ClipsChildren();
    if (nHeaderOffset > 1 || bClip)
        MoveControlsBelowHeader(nHeaderOffset, bClip);

    if (pSheet->m_bSwipeNavigation)
    {
        CKVXPGestureConfig config;
        config.EnablePan(TRUE, GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY | GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA);
        CKVXPGestureSupport::Get().SetGestureConfig(m_hWnd, &config, FALSE);
    }

    m_Impl.LoadDialogLayoutResource(m_lpszTemplateName);
    return bResult;
}

BOOL CKVXPPropertyPage::OnSetActive()
{
    if (CKVXPPropertySheet* pSheet = GetParentLibrarySheet())
        pSheet->OnPageActivated(this);
    AdjustControlsLayout();
    if (!m_rectHeaderBand.IsRectEmpty())
        PostMessage(WM_KVXP_REDRAWHEADER);
    return CPropertyPage::OnSetActive();
}

BOOL CKVXPPropertyPage::OnKillActive()
{
    m_Impl.ChangeUnderline(FALSE, 0);
    return CPropertyPage::OnKillActive();
}

BOOL CKVXPPropertyPage::OnApply()
{
    const BOOL bResult = CPropertyPage::OnApply();
    if (CKVXPPropertySheet* pSheet = GetParentLibrarySheet())
        pSheet->PostButtonsRefresh();
    return bResult;
}

BOOL CKVXPPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    CKVXPPropertySheet* pSheet = GetParentLibrarySheet();
    // The sheet asks its first page to let go while it is still building itself: nothing to check yet.
    if (pSheet != nullptr && pNMHDR->code == PSN_KILLACTIVE && pNMHDR->hwndFrom == pSheet->GetSafeHwnd() &&
        !pSheet->m_bInitialized)
    {
        *pResult = 0;
        return TRUE;
    }

    const BOOL bResult = CPropertyPage::OnNotify(wParam, lParam, pResult);

    if (pSheet != nullptr && (pNMHDR->code == PSN_WIZNEXT || pNMHDR->code == PSN_WIZBACK) &&
        (pSheet->m_psh.dwFlags & PSH_WIZARD) && m_Impl.GetControlsLayout() != nullptr)
        pSheet->PostMessage(CKVXPPropertySheet::WM_KVXP_WIZARD_PAGE_RESIZE,
                            static_cast<WPARAM>(pSheet->GetActiveIndex() + 1));
    return bResult;
}

BOOL CKVXPPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return m_Impl.OnCommand(wParam, lParam) || CWnd::OnCommand(wParam, lParam);
}

BOOL CKVXPPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    return m_Impl.PreTranslateMessage(pMsg) || CPropertyPage::PreTranslateMessage(pMsg);
}

// ---- window messages ----

LRESULT CKVXPPropertyPage::OnCreateMsg(WPARAM, LPARAM)
{
    if (Default() == -1)
        return -1;
    CKVXPPropertySheet* pSheet = GetParentLibrarySheet();
    CKVXPControlsLayout* pSheetLayout = pSheet != nullptr ? pSheet->GetHelper().GetControlsLayout() : nullptr;
    if (pSheetLayout != nullptr)
    {
        m_Impl.SetupControlsLayout(TRUE, pSheetLayout->GetRuntimeClass(), FALSE,
                                   pSheet->GetHelper().m_bLayoutFromResource);
        if (ClipsChildren())
            ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    }
    return m_Impl.OnCreateWindow();
}

void CKVXPPropertyPage::OnDestroy()
{
    m_Impl.OnDestroy();
    CWnd::OnDestroy();
}

void CKVXPPropertyPage::UpdateHeaderBand()
{
    m_rectHeaderBand.SetRectEmpty();
    CKVXPPropertySheet* pSheet = GetParentLibrarySheet();
    if (pSheet == nullptr || pSheet->m_nPageHeaderHeight <= 0 || pSheet->m_bPageHeaderInWizardBand)
        return;

    GetClientRect(m_rectHeaderBand);
    m_rectHeaderBand.bottom = m_rectHeaderBand.top + pSheet->m_nPageHeaderHeight;
    // The looks with a navigation column beside the pages run the band to the sheet's right frame edge.
    const int nLook = pSheet->GetLook();
    if (nLook != CKVXPPropertySheet::LookOutlookPane && nLook != CKVXPPropertySheet::LookTree &&
        nLook != CKVXPPropertySheet::LookList)
        return;

    CRect rectSheet;
    pSheet->GetWindowRect(rectSheet);
    ScreenToClient(rectSheet);
    CKVXPGlobalData* pData = GetGlobalData();
    const int nFrameMetric = pSheet->GetHelper().GetControlsLayout() != nullptr ? SM_CXFRAME : SM_CXDLGFRAME;
    m_rectHeaderBand.right =
        rectSheet.right - pData->GetSystemMetricsForDpi(nFrameMetric, pData->GetWindowDpi(pSheet->GetSafeHwnd()));
}

void CKVXPPropertyPage::OnSize(UINT nType, int cx, int cy)
{
    CPropertyPage::OnSize(nType, cx, cy);
    const BOOL bWasInSize = m_Impl.m_bInSizeHandler;
    m_Impl.m_bInSizeHandler = TRUE;

    CKVXPPropertySheet* pSheet = GetParentLibrarySheet();
    if (pSheet == nullptr || pSheet->m_bInitialized)
        AdjustControlsLayout();
    const CRect rectOldBand = m_rectHeaderBand;
    UpdateHeaderBand();
    m_Impl.RefreshInfoTipToolRect();
    if (!m_rectHeaderBand.IsRectEmpty() && m_rectHeaderBand != rectOldBand)
        PostMessage(WM_KVXP_REDRAWHEADER);

    m_Impl.m_bInSizeHandler = bWasInSize;
}

void CKVXPPropertyPage::DrawCommonBackground(CDC* pDC, const CRect& rectClient)
{
    m_Impl.DrawBackgroundImage(pDC, rectClient);
    CKVXPPropertySheet* pSheet = GetParentLibrarySheet();
    if (pSheet != nullptr && m_rectHeaderBand.Height() > 1)
        pSheet->OnPaintPageHeader(pDC, pSheet->GetPageIndex(this), m_rectHeaderBand);
    m_Impl.DrawGroupBoxes(pDC);
    m_Impl.DrawInfoTips(pDC);
}

BOOL CKVXPPropertyPage::OnEraseBkgnd(CDC* pDC)
{
    CKVXPGlobalData* pData = GetGlobalData();
    pData->PushPaintDC(m_hWnd);
    CRect rectClient;
    GetClientRect(rectClient);
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    BOOL bResult = TRUE;

    if (m_Impl.m_bVisualManagerStyle && m_Impl.m_bBackstageMode)
    {
        CKVXPBufferedDC dcBuffer(*pDC, this);
        CDC* pDCDraw = dcBuffer.GetDC();
        pVM->FillDialogClientBackground(pDCDraw, this, rectClient);
        if (!m_rectPageImage.IsRectEmpty() && m_pPageImage != nullptr && !IsHighContrast())
            m_pPageImage->DrawAligned(pDCDraw, m_rectPageImage, 0);
        DrawCommonBackground(pDCDraw, rectClient);
    }
    else
    {
        if (m_Impl.m_bVisualManagerStyle)
        {
            if (!pVM->FillDialogBackground(pDC, this, rectClient))
                bResult = static_cast<BOOL>(Default());
        }
        else if (m_bSheetHasBand && !IsHighContrast())
            pDC->FillSolidRect(rectClient, RGB(255, 255, 255));
        else
            bResult = static_cast<BOOL>(Default());
        DrawCommonBackground(pDC, rectClient);
    }

    pData->PopPaintDC(m_hWnd);
    return bResult;
}

HBRUSH CKVXPPropertyPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (m_Impl.m_bVisualManagerStyle || m_bSheetHasBand)
    {
        if (HBRUSH hBrush = m_Impl.OnCtlColor(pDC, pWnd, nCtlColor))
            return hBrush;
    }
    return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CKVXPPropertyPage::OnNcPaint()
{
    if (!m_Impl.m_bVisualManagerStyle)
        Default();
}

LRESULT CKVXPPropertyPage::OnActivateMsg(WPARAM wParam, LPARAM lParam)
{
    m_Impl.OnActivate(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    return Default();
}

LRESULT CKVXPPropertyPage::OnNcActivateMsg(WPARAM wParam, LPARAM lParam)
{
    m_Impl.OnNcActivate(static_cast<BOOL>(wParam));
    m_Impl.PrepareNcActivate(WM_NCACTIVATE, lParam);
    return DefWindowProc(WM_NCACTIVATE, wParam, lParam);
}

// A press on the page's bare area drags the sheet when the sheet allows it.
LRESULT CKVXPPropertyPage::OnLButtonDownMsg(WPARAM, LPARAM lParam)
{
    CKVXPPropertySheet* pSheet = GetParentLibrarySheet();
    CPoint ptScreen(lParam);
    ClientToScreen(&ptScreen);
    if (pSheet != nullptr && pSheet->GetHelper().m_bDragClientArea && m_Impl.HitTestInfoTip(ptScreen) == nullptr)
    {
        pSheet->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
        return 0;
    }
    return Default();
}

LRESULT CKVXPPropertyPage::OnLButtonUpMsg(WPARAM, LPARAM lParam)
{
    return m_Impl.OnClickInfoTip(CPoint(lParam)) ? 0 : Default();
}

LRESULT CKVXPPropertyPage::OnSetCursorMsg(WPARAM, LPARAM)
{
    return m_Impl.OnSetCursor() ? TRUE : Default();
}

void CKVXPPropertyPage::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    m_Impl.DeleteFonts();
}

BOOL CKVXPPropertyPage::OnNeedTipText(UINT nId, NMHDR* pNMH, LRESULT* pResult)
{
    return m_Impl.OnNeedTipText(nId, pNMH, pResult);
}

LRESULT CKVXPPropertyPage::OnGestureMsg(WPARAM wParam, LPARAM lParam)
{
    CKVXPPropertySheet* pSheet = GetParentLibrarySheet();
    if (pSheet != nullptr && pSheet->m_bSwipeNavigation && !ProcessGestureEvent(this, wParam, lParam))
        return 0;
    return Default();
}

LRESULT CKVXPPropertyPage::OnDpiChangedAfterParentMsg(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    m_Impl.OnDpiChanged(GetGlobalData()->GetWindowDpi(m_hWnd));
    RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    return lResult;
}

void CKVXPPropertyPage::RedrawHeaderBand()
{
    RedrawWindow(m_rectHeaderBand, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

LRESULT CKVXPPropertyPage::OnRedrawHeaderBand(WPARAM, LPARAM)
{
    RedrawHeaderBand();
    return 0;
}

LRESULT CKVXPPropertyPage::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (m_Impl.m_bVisualManagerStyle)
        m_Impl.OnChangeVisualManager();
    return 0;
}

LRESULT CKVXPPropertyPage::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if (wParam & 1)
        m_Impl.InitInfoTips();
    return 0;
}

LRESULT CKVXPPropertyPage::OnEraseChildBackground(WPARAM wParam, LPARAM lParam)
{
    if (m_bSheetHasBand && !IsHighContrast() && m_Impl.m_bVisualManagerStyle)
        return 0;
    return m_Impl.OnEraseChildBackground(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                         CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
}

LRESULT CKVXPPropertyPage::OnAfterChangeUILanguage(WPARAM, LPARAM)
{
    m_Impl.OnAfterChangeUILanguage();
    return 0;
}

// ---- page swipes ----

void CKVXPPropertyPage::OnGestureSequenceBegin()
{
    if (CKVXPPropertySheet* pSheet = GetParentLibrarySheet())
        pSheet->BeginPageSwipe();
}

void CKVXPPropertyPage::OnGestureSequenceEnd()
{
    if (CKVXPPropertySheet* pSheet = GetParentLibrarySheet())
        pSheet->EndPageSwipe();
}

BOOL CKVXPPropertyPage::HandlePanGesture(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan)
{
    CKVXPPropertySheet* pSheet = GetParentLibrarySheet();
    if (pSheet == nullptr)
        return FALSE;
    if (pSheet->UpdatePageSwipe(ptFrom, ptTo))
        return TRUE;
    sizeOverPan.cx = ptTo.x - ptFrom.x;
    return FALSE;
}
