#include "dialogs/Dialog.h"
#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "core/LocalizationManager.h"
#include "dialogs/ControlsLayout.h"
#include "dialogs/PopupDlgOwner.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"

#include <exception>

const UINT KVXM_CLOSEFINDREPLACEDLG = ::RegisterWindowMessageW(L"KVXM_CLOSEFINDREPLACEDLG");
const UINT KVXM_PRECLOSEFINDREPLACEDLG = ::RegisterWindowMessageW(L"KVXM_PRECLOSEFINDREPLACEDLG");

namespace
{
constexpr int kButtonsAreaMargin = 8;

// Keeps the window on the global data's paint-window stack, so DPI-dependent sizes use its DPI.
class CPaintWindowEntry
{
public:
    explicit CPaintWindowEntry(HWND hWnd) : m_hWnd(hWnd) { GetGlobalData()->PushPaintDC(m_hWnd); }
    ~CPaintWindowEntry() { GetGlobalData()->PopPaintDC(m_hWnd); }
    CPaintWindowEntry(const CPaintWindowEntry&) = delete;
    CPaintWindowEntry& operator=(const CPaintWindowEntry&) = delete;

private:
    HWND m_hWnd;
};
} // namespace

IMPLEMENT_DYNAMIC(CKVXPDialog, CDialog)

CKVXPDialog::CKVXPDialog() : m_Impl(this)
{
}

CKVXPDialog::CKVXPDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent), m_Impl(this)
{
}

CKVXPDialog::CKVXPDialog(LPCTSTR lpszTemplateName, CWnd* pParent)
    : CDialog(lpszTemplateName, pParent), m_Impl(this)
{
}

CKVXPDialog::~CKVXPDialog()
{
    delete m_pPopupHost;
    delete m_pResourceScope;
}

BEGIN_MESSAGE_MAP(CKVXPDialog, CDialog)
    ON_MESSAGE(WM_ACTIVATE, OnActivateMsg)
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivateMsg)
    ON_MESSAGE(WM_ENABLE, OnEnableMsg)
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_NCMOUSEMOVE, OnNcMouseMoveMsg)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpMsg)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMsg)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMsg)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMsg)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMsg)
    ON_MESSAGE(WM_WINDOWPOSCHANGED, OnWindowPosChangedMsg)
    ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfoMsg)
    ON_MESSAGE(WM_CREATE, OnCreateMsg)
    ON_MESSAGE(WM_SHOWWINDOW, OnShowWindowMsg)
    ON_MESSAGE(WM_SYSCOMMAND, OnSysCommandMsg)
    ON_MESSAGE(WM_SETCURSOR, OnSetCursorMsg)
    ON_MESSAGE(WM_STYLECHANGED, OnStyleChangedMsg)
    ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, OnDwmCompositionChangedMsg)
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMsg)
    ON_MESSAGE(WM_POWERBROADCAST, OnPowerBroadcastMsg)
    ON_REGISTERED_MESSAGE(KVXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedTipText)
    ON_MESSAGE(WM_DPICHANGED, OnDpiChangedMsg)
    ON_MESSAGE(WM_THEMECHANGED, OnThemeChangedMsg)
    ON_REGISTERED_MESSAGE(KVXM_ONUPDATECAPTION, OnUpdateCaption)
    ON_MESSAGE(WM_NCUAHDRAWCAPTION, OnThemedNcPaintMsg)
    ON_MESSAGE(WM_NCUAHDRAWFRAME, OnThemedNcPaintMsg)
    ON_REGISTERED_MESSAGE(KVXM_ONERASECHILDCONTROLBACKGROUND, OnEraseChildBackground)
    ON_REGISTERED_MESSAGE(KVXM_AFTER_CHANGE_UI_LANGUAGE, OnAfterChangeUILanguage)
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParentMsg)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMsg)
    ON_MESSAGE(WM_NCMOUSELEAVE, OnMouseLeaveMsg)
    ON_MESSAGE(WM_GETOBJECT, OnGetObjectMsg)
END_MESSAGE_MAP()

// ---- creation and running ----

void CKVXPDialog::OpenResourceScope()
{
    if (m_bUseLibraryResources && m_pResourceScope == nullptr)
        m_pResourceScope = new CKVXPLibraryResourceScope;
}

void CKVXPDialog::CloseResourceScope()
{
    delete m_pResourceScope;
    m_pResourceScope = nullptr;
}

// A dialog that never reaches initialisation (its template is missing) would otherwise leave the scope open.
BOOL CKVXPDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    OpenResourceScope();
    const BOOL bCreated = CDialog::Create(lpszTemplateName, pParentWnd);
    CloseResourceScope();
    return bCreated;
}

INT_PTR CKVXPDialog::DoModal()
{
    OpenResourceScope();
    const INT_PTR nResult = CDialog::DoModal();
    CloseResourceScope();
    return nResult;
}

void CKVXPDialog::PreInitDialog()
{
    CloseResourceScope();
    CDialog::PreInitDialog();
}

LRESULT CKVXPDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CKVXPDialogHelper::CallGuarded(L"CKVXPDialog", message,
                                          [&] { return CDialog::WindowProc(message, wParam, lParam); });
}

BOOL CKVXPDialog::IsMainWindow() const
{
    const CWnd* pMainWnd = AfxGetMainWnd();
    return pMainWnd != nullptr && pMainWnd->GetSafeHwnd() == m_hWnd;
}

BOOL CKVXPDialog::OnInitDialog()
{
    m_nCreationDpi = GetGlobalData()->GetWindowDpi(m_hWnd);
    if (IsMainWindow())
        OnLayoutRTLChanged((GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    if (m_bCancelCaptureAtInit)
    {
        const HWND hwndCapture = ::GetCapture();
        if (hwndCapture != nullptr)
            ::SendMessageW(hwndCapture, WM_CANCELMODE, 0, 0);
    }

    CDialog::OnInitDialog();

    const DWORD dwStyle = GetStyle();
    m_Impl.m_bHadThinBorder = (dwStyle & WS_BORDER) != 0;
    m_Impl.m_bHadCaption = (dwStyle & WS_CAPTION) == WS_CAPTION;

    if (m_Impl.m_bVisualManagerStyle)
        m_Impl.ApplyVisualManagerLook(TRUE, m_Impl.m_bVisualManagerNCArea);
    if (m_Impl.m_bControlTranslation)
    {
        m_Impl.EnableControlTranslation(TRUE);
        m_Impl.TranslateWindowText();
    }
    const CRect rectGlass(m_Impl.m_nGlassLeft, m_Impl.m_nGlassTop, m_Impl.m_nGlassRight, m_Impl.m_nGlassBottom);
    if (rectGlass != CRect(0, 0, 0, 0))
        m_Impl.SetGlassMargins(rectGlass);
    if (m_Impl.m_bBackstageMode)
        m_Impl.SetBackstageMode();

    if (m_Impl.IsCaptionOwnerDrawn() && (!m_Impl.m_bHadThinBorder || !m_Impl.m_bHadCaption))
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);

    m_Impl.OnAfterInitDialog();
    m_Impl.LoadDialogLayoutResource(m_lpszTemplateName);
    return TRUE;
}

void CKVXPDialog::OnLayoutRTLChanged(BOOL bRTL)
{
    if (!IsMainWindow())
        return;
    GetGlobalData()->m_bRightToLeft = bRTL;
    CKVXPImageStrip::SetRightToLeft(bRTL);
}

void CKVXPDialog::OnOK()
{
    if (m_pPopupHost != nullptr && !m_bHostNotified)
    {
        m_bHostNotified = TRUE;
        m_pPopupHost->Close(nullptr, TRUE, 0);
        return;
    }
    if (m_Impl.m_bBackstageMode)
        return;
    CDialog::OnOK();
}

void CKVXPDialog::OnCancel()
{
    if (m_Impl.m_pInfoToolTip != nullptr && m_Impl.m_pInfoToolTip->GetSafeHwnd() != nullptr)
        m_Impl.m_pInfoToolTip->Pop();
    if (m_pPopupHost != nullptr && !m_bHostNotified)
    {
        m_bHostNotified = TRUE;
        m_pPopupHost->Close(nullptr, FALSE, 0);
        return;
    }
    if (m_Impl.m_bBackstageMode)
    {
        CWnd* pParent = GetParent();
        if (pParent != nullptr)
            pParent->SendMessage(WM_CLOSE);
        return;
    }
    CDialog::OnCancel();
}

BOOL CKVXPDialog::PreTranslateMessage(MSG* pMsg)
{
    return m_Impl.PreTranslateMessage(pMsg) || CDialog::PreTranslateMessage(pMsg);
}

BOOL CKVXPDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_hwndExpandButton != nullptr && reinterpret_cast<HWND>(lParam) == m_hwndExpandButton &&
        HIWORD(wParam) == BN_CLICKED)
    {
        Expand(!m_bExpanded);
        return TRUE;
    }
    return m_Impl.OnCommand(wParam, lParam) || CDialog::OnCommand(wParam, lParam);
}

// ---- options ----

void CKVXPDialog::UseVisualManagerLook(BOOL bEnable, BOOL bNonClientArea,
                                       const CList<UINT, UINT>* plstNonSubclassedItems)
{
    const BOOL bFrameLook = bEnable && bNonClientArea && !SkipsFrameTheming();
    m_Impl.ApplyVisualManagerLook(bEnable, bFrameLook, plstNonSubclassedItems);
    if (bFrameLook)
        m_Impl.OnChangeVisualManager();
}

void CKVXPDialog::EnableControlsLayout(BOOL bEnable, CRuntimeClass* pRTC, BOOL bSizeGrip, BOOL bFromResource)
{
    m_Impl.SetupControlsLayout(bEnable, pRTC, bSizeGrip && !SkipsFrameTheming(), bFromResource);
}

void CKVXPDialog::SetBackgroundFill(COLORREF clr, BOOL bRedraw)
{
    m_brBackground.DeleteObject();
    if (clr != static_cast<COLORREF>(-1))
        m_brBackground.CreateSolidBrush(clr);
    if (bRedraw && GetSafeHwnd() != nullptr)
    {
        Invalidate();
        UpdateWindow();
    }
}

void CKVXPDialog::SetGroupBoxPainting(BOOL bOwnerPaints)
{
    ASSERT(GetSafeHwnd() == nullptr);
    m_Impl.m_bGroupBoxesPaintedByOwner = bOwnerPaints;
}

BOOL CKVXPDialog::UsesSystemFrameMetrics()
{
    return GetGlobalData()->m_bDialogSystemFrameMetrics;
}

BOOL CKVXPDialog::OwnerDrawsComboAndListBoxes()
{
    return GetGlobalData()->m_bDialogOwnerDrawComboAndListBoxes;
}

// ---- expand/collapse section and buttons area ----

void CKVXPDialog::SetupExpandSection(HWND hwndExpandButton, const CList<HWND, HWND>& lstExpansionControls,
                                     int nExpansionHeight, int nButtonsAreaHeight, LPCTSTR lpszCollapsedLabel,
                                     LPCTSTR lpszExpandedLabel)
{
    m_hwndExpandButton = hwndExpandButton;
    m_lstExpansionControls.RemoveAll();
    m_lstExpansionControls.AddTail(const_cast<CList<HWND, HWND>*>(&lstExpansionControls));
    m_nExpansionHeight = nExpansionHeight;
    m_nButtonsAreaHeight = nButtonsAreaHeight;
    m_strCollapsedLabel = lpszCollapsedLabel != nullptr ? lpszCollapsedLabel : L"";
    m_strExpandedLabel = lpszExpandedLabel != nullptr ? lpszExpandedLabel : L"";
    if (hwndExpandButton != nullptr && CWnd::FromHandlePermanent(hwndExpandButton) == nullptr)
        m_btnExpand.SubclassWindow(hwndExpandButton);
}

int CKVXPDialog::ScaleByCreationDpi(int nValue) const
{
    if (GetSafeHwnd() == nullptr)
        return nValue;
    const UINT nDpi = GetGlobalData()->GetWindowDpi(m_hWnd);
    return CKVXPUtilities::MulDivRounded(nValue, m_nCreationDpi, nDpi);
}

CRect CKVXPDialog::GetButtonsAreaRect() const
{
    CRect rect;
    if (m_nExpansionHeight <= 0 || m_nButtonsAreaHeight <= 0 || !m_bAutoButtonsArea || GetSafeHwnd() == nullptr)
        return rect;
    GetClientRect(rect);
    const UINT nDpi = GetGlobalData()->GetWindowDpi(m_hWnd);
    const int nMargin = CKVXPUtilities::MulDivRounded(kButtonsAreaMargin, 96, nDpi);
    int nHeight = ScaleByCreationDpi(m_nButtonsAreaHeight) + 2 * nMargin;
    if (m_bExpanded)
        nHeight += ScaleByCreationDpi(m_nExpansionHeight);
    rect.top = rect.bottom - nHeight;
    return rect;
}

void CKVXPDialog::SetButtonsAreaRect(const CRect& rect, BOOL bRedraw)
{
    m_rectButtonsArea = rect;
    if (!rect.IsRectEmpty())
        m_bAutoButtonsArea = FALSE;
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

void CKVXPDialog::ShowExpansionControls(BOOL bShow)
{
    const HWND hwndFocus = ::GetFocus();
    for (POSITION pos = m_lstExpansionControls.GetHeadPosition(); pos != nullptr;)
    {
        const HWND hwnd = m_lstExpansionControls.GetNext(pos);
        if (!::IsWindow(hwnd))
            continue;
        if (!bShow && (hwnd == hwndFocus || ::IsChild(hwnd, hwndFocus)) && m_hwndExpandButton != nullptr)
            ::SetFocus(m_hwndExpandButton);
        ::ShowWindow(hwnd, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
}

BOOL CKVXPDialog::Expand(BOOL bExpand)
{
    if (m_lstExpansionControls.IsEmpty() || m_nExpansionHeight <= 0 || m_bExpanded == bExpand ||
        GetSafeHwnd() == nullptr)
        return TRUE;

    OnBeforeExpand();
    const int nDelta = bExpand ? ScaleByCreationDpi(m_nExpansionHeight) : -ScaleByCreationDpi(m_nExpansionHeight);
    if (CKVXPControlsLayout* pLayout = m_Impl.GetControlsLayout())
    {
        CSize sizeMin;
        pLayout->GetMinSize(&sizeMin);
        sizeMin.cy += nDelta;
        pLayout->SetMinSize(sizeMin);
    }
    m_Impl.m_nMinWindowHeight += nDelta;
    m_bExpanded = bExpand;

    CRect rectWindow;
    GetWindowRect(rectWindow);
    SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height() + nDelta,
                 SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    ShowExpansionControls(bExpand);

    if (m_hwndExpandButton != nullptr)
    {
        ::SendMessageW(m_hwndExpandButton, BM_SETCHECK, bExpand, 0);
        const CString& strLabel = bExpand ? m_strExpandedLabel : m_strCollapsedLabel;
        if (!strLabel.IsEmpty())
            ::SetWindowTextW(m_hwndExpandButton, strLabel);
        if (auto pButton = DYNAMIC_DOWNCAST(CKVXPButton, CWnd::FromHandlePermanent(m_hwndExpandButton)))
            pButton->SizeToContent();
    }
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    OnAfterExpand();
    return TRUE;
}

// ---- background ----

BOOL CKVXPDialog::IsThemedBackground() const
{
    return m_brBackground.GetSafeHandle() != nullptr || HasBackgroundPicture() || m_Impl.m_bVisualManagerStyle;
}

// The client fill of a themed dialog, shared by the erase and by visual managers that ask for it.
void CKVXPDialog::FillThemedBackground(CDC* pDC, const CRect& rect, BOOL bBuffered)
{
    CKVXPVisualManager* pVM = CKVXPVisualManager::GetCurrent();
    if (m_Impl.m_bBackstageMode)
    {
        if (!bBuffered)
        {
            pVM->FillDialogClientBackground(pDC, this, rect);
            return;
        }
        CKVXPBufferedDC dcBuffer(*pDC, this);
        CDC* pDCDraw = dcBuffer.GetDC();
        pVM->FillDialogClientBackground(pDCDraw, this, rect);
        if (!IsHighContrast() && !m_rectBackstagePicture.IsRectEmpty())
        {
            if (m_pBackstagePicture != nullptr)
                m_pBackstagePicture->DrawAligned(pDCDraw, m_rectBackstagePicture, 0);
            else
                DrawBackstagePicture(pDCDraw, m_rectBackstagePicture);
        }
        return;
    }
    if (m_Impl.UsesWhiteBackground())
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
    else if (!pVM->FillDialogBackground(pDC, this, rect))
        pDC->FillRect(rect, pVM->GetDialogBackgroundBrush(this));
}

BOOL CKVXPDialog::OnEraseBkgnd(CDC* pDC)
{
    CPaintWindowEntry paintEntry(m_hWnd);
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectButtons = GetButtonsAreaRect();
    if (rectButtons.IsRectEmpty())
        rectButtons = m_rectButtonsArea;

    BOOL bResult = TRUE;
    if (IsThemedBackground())
    {
        const BOOL bTiledPicture = HasBackgroundPicture() && m_Impl.m_nBackgroundLocation == 0;
        if (!bTiledPicture)
        {
            if (m_brBackground.GetSafeHandle() != nullptr)
                pDC->FillRect(rectClient, &m_brBackground);
            else if (!m_Impl.m_bVisualManagerStyle)
                Default();
            else if (m_Impl.m_bBackstageMode)
                FillThemedBackground(pDC, rectClient, TRUE);
            else if (m_Impl.UsesWhiteBackground())
                pDC->FillSolidRect(rectClient, RGB(255, 255, 255));
            else if (!CKVXPVisualManager::GetCurrent()->FillDialogBackground(pDC, this, rectClient))
                Default();
        }
        CSize sizeScroll;
        GetScrollOffset(sizeScroll);
        CRect rectPicture = rectClient;
        rectPicture.OffsetRect(-sizeScroll.cx, -sizeScroll.cy);
        m_Impl.DrawBackgroundImage(pDC, rectPicture);
        if (!rectButtons.IsRectEmpty())
        {
            CKVXPVisualManager* pVM = m_Impl.m_bVisualManagerStyle ? CKVXPVisualManager::GetCurrent() : nullptr;
            if (pVM != nullptr)
                pVM->DrawDialogButtonsArea(pDC, this, rectButtons);
            else
                CKVXPVisualManager::GetCurrent()->CKVXPVisualManager::DrawDialogButtonsArea(pDC, this, rectButtons);
        }
    }
    else
    {
        bResult = static_cast<BOOL>(Default());
        if (!rectButtons.IsRectEmpty() && !IsHighContrast())
        {
            const COLORREF clrFace = GetGlobalData()->m_clrBtnFace;
            pDC->FillSolidRect(rectButtons.left, rectButtons.top, rectButtons.Width(), 1,
                               CKVXPDrawHelper::DarkenColor(clrFace, 0.1, FALSE));
            pDC->FillSolidRect(rectButtons.left, rectButtons.top + 1, rectButtons.Width(), 1,
                               CKVXPDrawHelper::LightenColor(clrFace, 0.1, FALSE));
        }
    }

    m_Impl.DrawSizeGrip(pDC);
    m_Impl.FillGlassMargins(pDC);
    m_Impl.DrawGroupBoxes(pDC);
    m_Impl.DrawInfoTips(pDC);
    return bResult;
}

BOOL CKVXPDialog::FillBackground(CDC* pDC, const CRect& rect)
{
    if (!IsThemedBackground())
        return FALSE;
    if (HasBackgroundPicture() && m_Impl.m_nBackgroundLocation == 0)
        return TRUE;
    if (m_brBackground.GetSafeHandle() != nullptr)
        pDC->FillRect(rect, &m_brBackground);
    else if (!m_Impl.m_bVisualManagerStyle)
        pDC->FillRect(rect, CKVXPVisualManager::GetCurrent()->GetDialogBackgroundBrush(this));
    else
        FillThemedBackground(pDC, rect, FALSE);
    return TRUE;
}

HBRUSH CKVXPDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (IsThemedBackground())
    {
        if (HBRUSH hBrush = m_Impl.OnCtlColor(pDC, pWnd, nCtlColor))
            return hBrush;
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

// ---- window messages routed to the helper ----

LRESULT CKVXPDialog::OnActivateMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    m_Impl.OnActivate(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    return lResult;
}

LRESULT CKVXPDialog::OnNcActivateMsg(WPARAM wParam, LPARAM lParam)
{
    m_Impl.PrepareNcActivate(WM_NCACTIVATE, lParam);
    const LRESULT lResult = DefWindowProc(WM_NCACTIVATE, wParam, lParam);
    if (lResult != 0)
        m_Impl.OnNcActivate(static_cast<BOOL>(wParam));
    return lResult;
}

LRESULT CKVXPDialog::OnEnableMsg(WPARAM wParam, LPARAM)
{
    const LRESULT lResult = Default();
    m_Impl.OnNcActivate(static_cast<BOOL>(wParam));
    return lResult;
}

void CKVXPDialog::OnDestroy()
{
    if (m_pPopupHost != nullptr)
    {
        if (!m_bHostNotified)
        {
            m_bHostNotified = TRUE;
            m_pPopupHost->Close(nullptr, FALSE, 0);
        }
        delete m_pPopupHost;
        m_pPopupHost = nullptr;
    }
    m_Impl.OnDestroy();
    CWnd::OnDestroy();
}

void CKVXPDialog::OnSysColorChange()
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

void CKVXPDialog::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    m_Impl.DeleteFonts();
    if (IsMainWindow() || (AfxGetMainWnd() == nullptr && GetParent() == nullptr))
    {
        CKVXPGlobalData* pData = GetGlobalData();
        pData->UpdateMetrics();
        pData->OnSettingChange(lpszSection, this);
    }
}

void CKVXPDialog::OnSize(UINT nType, int cx, int cy)
{
    const BOOL bWasInSize = m_Impl.m_bInSizeHandler;
    m_Impl.m_bInSizeHandler = TRUE;
    if (m_Impl.IsCaptionOwnerDrawn())
    {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        WINDOWPOS wp{m_hWnd, nullptr, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(),
                     SWP_FRAMECHANGED};
        m_Impl.OnWindowPosChanged(&wp);
        PostMessage(KVXM_ONUPDATECAPTION, 1, 0);
    }
    m_Impl.RepositionInfoTips();
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized)
    {
        CDialog::OnSize(nType, cx, cy);
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
    }
    AdjustControlsLayout();
    if (m_hwndExpandButton != nullptr && m_bAutoButtonsArea)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    m_Impl.m_bInSizeHandler = bWasInSize;
}

void CKVXPDialog::OnNcPaint()
{
    if (!m_Impl.OnNcPaint())
        Default();
    if (GetStyle() & (WS_HSCROLL | WS_VSCROLL))
        return;
    const BOOL bOwnBackground = m_brBackground.GetSafeHandle() != nullptr || HasBackgroundPicture();
    if (m_bPaintNcBackground && bOwnBackground && m_Impl.m_bVisualManagerStyle)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        m_Impl.m_hbrTempBackground = static_cast<HBRUSH>(m_brBackground.GetSafeHandle());
        m_Impl.DrawNcSpecialArea(rectClient, 3);
        m_Impl.m_hbrTempBackground = nullptr;
    }
    const CRect rectButtons = m_bAutoButtonsArea ? GetButtonsAreaRect() : m_rectButtonsArea;
    if (!rectButtons.IsRectEmpty())
        m_Impl.DrawNcSpecialArea(rectButtons, 2);
}

LRESULT CKVXPDialog::OnNcMouseMoveMsg(WPARAM wParam, LPARAM lParam)
{
    m_Impl.OnNcMouseMove(static_cast<UINT>(wParam), CPoint(lParam));
    return Default();
}

LRESULT CKVXPDialog::OnLButtonUpMsg(WPARAM, LPARAM lParam)
{
    m_Impl.OnLButtonUp(CPoint(lParam));
    return Default();
}

LRESULT CKVXPDialog::OnLButtonDownMsg(WPARAM, LPARAM lParam)
{
    m_Impl.OnLButtonDown(CPoint(lParam));
    return Default();
}

LRESULT CKVXPDialog::OnMouseMoveMsg(WPARAM, LPARAM lParam)
{
    m_Impl.OnMouseMove(CPoint(lParam));
    return Default();
}

LRESULT CKVXPDialog::OnNcHitTestMsg(WPARAM, LPARAM lParam)
{
    const LRESULT nHit = m_Impl.OnNcHitTest(CPoint(lParam));
    return nHit != 0 ? nHit : Default();
}

LRESULT CKVXPDialog::OnNcCalcSizeMsg(WPARAM, LPARAM lParam)
{
    if (m_Impl.OnNcCalcSize(reinterpret_cast<LPRECT>(lParam)))
        return 0;
    return Default();
}

LRESULT CKVXPDialog::OnWindowPosChangedMsg(WPARAM, LPARAM lParam)
{
    auto lpwndpos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (lpwndpos->flags & SWP_FRAMECHANGED)
        m_Impl.OnWindowPosChanged(lpwndpos);
    return Default();
}

LRESULT CKVXPDialog::OnGetMinMaxInfoMsg(WPARAM, LPARAM lParam)
{
    m_Impl.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
    return Default();
}

LRESULT CKVXPDialog::OnCreateMsg(WPARAM, LPARAM)
{
    m_nCreationDpi = GetGlobalData()->GetWindowDpi(m_hWnd);
    m_Impl.m_bNoFrameShadow = m_bNoFrameShadow;
    if (Default() == -1)
        return -1;
    return m_Impl.OnCreateWindow();
}

LRESULT CKVXPDialog::OnShowWindowMsg(WPARAM wParam, LPARAM)
{
    m_Impl.LoadPlacement();
    const LRESULT lResult = Default();
    if (!wParam && m_Impl.m_bBackstageMode)
        SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL));
    return lResult;
}

LRESULT CKVXPDialog::OnSysCommandMsg(WPARAM wParam, LPARAM)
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

LRESULT CKVXPDialog::OnSetCursorMsg(WPARAM, LPARAM)
{
    return m_Impl.OnSetCursor() ? TRUE : Default();
}

LRESULT CKVXPDialog::OnStyleChangedMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    auto lpStyle = reinterpret_cast<const STYLESTRUCT*>(lParam);
    if (wParam == static_cast<WPARAM>(GWL_EXSTYLE) && ((lpStyle->styleOld ^ lpStyle->styleNew) & WS_EX_LAYOUTRTL))
        OnLayoutRTLChanged((lpStyle->styleNew & WS_EX_LAYOUTRTL) != 0);
    m_Impl.UpdateCaption(TRUE, TRUE);
    return lResult;
}

LRESULT CKVXPDialog::OnDwmCompositionChangedMsg(WPARAM, LPARAM)
{
    m_Impl.OnDwmCompositionChanged();
    return 0;
}

LRESULT CKVXPDialog::OnChangeVisualManager(WPARAM, LPARAM)
{
    m_Impl.OnChangeVisualManager();
    return 0;
}

LRESULT CKVXPDialog::OnSetTextMsg(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    if (lResult && m_Impl.m_bVisualManagerStyle && m_Impl.m_bVisualManagerNCArea)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_INVALIDATE);
    return lResult;
}

LRESULT CKVXPDialog::OnPowerBroadcastMsg(WPARAM wParam, LPARAM)
{
    const LRESULT lResult = Default();
    if (wParam == PBT_APMRESUMESUSPEND && IsMainWindow())
        GetGlobalData()->OnResume();
    return lResult;
}

LRESULT CKVXPDialog::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if (wParam & 1)
        m_Impl.InitInfoTips();
    return 0;
}

BOOL CKVXPDialog::OnNeedTipText(UINT nId, NMHDR* pNMH, LRESULT* pResult)
{
    return m_Impl.OnNeedTipText(nId, pNMH, pResult);
}

LRESULT CKVXPDialog::OnDpiChangedMsg(WPARAM wParam, LPARAM)
{
    const LRESULT lResult = Default();
    CKVXPGlobalData* pData = GetGlobalData();
    if (pData->IsPerMonitorDpiAwareV2())
    {
        const UINT nDpi = HIWORD(wParam);
        m_Impl.OnDpiChanged(nDpi);
        m_Impl.OnChangeVisualManager();
        if (!m_rectButtonsArea.IsRectEmpty() && m_nLastDpi != 0)
        {
            CRect rectClient;
            GetClientRect(rectClient);
            const int nHeight = CKVXPUtilities::MulDivRounded(m_rectButtonsArea.Height(), m_nLastDpi, nDpi);
            m_rectButtonsArea = rectClient;
            m_rectButtonsArea.top = rectClient.bottom - nHeight;
        }
        m_nLastDpi = nDpi;
    }
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    return lResult;
}

LRESULT CKVXPDialog::OnThemeChangedMsg(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    CKVXPVisualManager::GetCurrent()->RefreshSystemColors();
    m_Impl.OnChangeVisualManager();
    return lResult;
}

LRESULT CKVXPDialog::OnUpdateCaption(WPARAM, LPARAM)
{
    m_Impl.UpdateCaption(TRUE, FALSE);
    return 0;
}

LRESULT CKVXPDialog::OnThemedNcPaintMsg(WPARAM, LPARAM)
{
    return m_Impl.IsCaptionOwnerDrawn() ? 0 : Default();
}

LRESULT CKVXPDialog::OnEraseChildBackground(WPARAM wParam, LPARAM lParam)
{
    return m_Impl.OnEraseChildBackground(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                         CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
}

LRESULT CKVXPDialog::OnAfterChangeUILanguage(WPARAM, LPARAM)
{
    m_Impl.OnAfterChangeUILanguage();
    return 0;
}

LRESULT CKVXPDialog::OnDpiChangedAfterParentMsg(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    if (GetStyle() & WS_CHILD)
        m_Impl.OnDpiChanged(GetGlobalData()->GetWindowDpi(m_hWnd));
    return lResult;
}

LRESULT CKVXPDialog::OnMouseLeaveMsg(WPARAM, LPARAM)
{
    m_Impl.OnMouseLeave();
    return 0;
}

LRESULT CKVXPDialog::OnGetObjectMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = m_Impl.OnGetObject(wParam, lParam);
    return lResult != 0 ? lResult : DefWindowProc(WM_GETOBJECT, wParam, lParam);
}
