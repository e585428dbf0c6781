#include "docking/BaseControlBar.h"
#include "docking/BaseTabWnd.h"

#include "core/GlobalData.h"
#include "core/PaintDC.h"
#include "core/Registry.h"
#include "core/Utilities.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "themes/VisualManager.h"

const UINT KVXM_POSTDPICHANGED = ::RegisterWindowMessageW(L"KVXM_POSTDPICHANGED");
const UINT KVXM_ROUNDED_CORNERS_ALLOWED = ::RegisterWindowMessageW(L"KVXM_ROUNDED_CORNERS_ALLOWED");
const UINT KVXM_IS_CONTROL_ACTIVE = ::RegisterWindowMessageW(L"KVXM_IS_CONTROL_ACTIVE");
const UINT KVXTOOLBAR_POPUPMENU = ::RegisterWindowMessageW(L"KVXTOOLBAR_POPUPMENU");

BOOL CKVXPBaseControlBar::m_bDialogHost = FALSE;
LPCWSTR CKVXPBaseControlBar::m_lpszBarsSection = L"KVXPBaseControlBars";

IMPLEMENT_DYNCREATE(CKVXPBaseControlBar, CKVXPWnd)

BEGIN_MESSAGE_MAP(CKVXPBaseControlBar, CKVXPWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(WM_SETICON, OnSetIcon)
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CKVXPBaseControlBar::CKVXPBaseControlBar()
    : m_dwStyle(0), m_dwDerivedOption(0), m_dwEnabledAlignment(0), m_dwBarStyle(0), m_dwBarFlags(0),
      m_bRecentVisibleState(FALSE), m_bRestoredFromRegistry(FALSE), m_pParentDockBar(nullptr),
      m_pDockBarRow(nullptr), m_pDockSite(nullptr), m_dwDragMode(0), m_rectLayout(0, 0, 0, 0),
      m_bIsDlgControl(FALSE), m_bTabbedDocument(FALSE), m_hThemedIconSmall(nullptr), m_hThemedIconLarge(nullptr)
{
}

CKVXPBaseControlBar::~CKVXPBaseControlBar()
{
    DestroyThemedIcons();
}

void CKVXPBaseControlBar::DestroyThemedIcons()
{
    if (m_hThemedIconSmall != nullptr)
        ::DestroyIcon(m_hThemedIconSmall);
    if (m_hThemedIconLarge != nullptr)
        ::DestroyIcon(m_hThemedIconLarge);
    m_hThemedIconSmall = nullptr;
    m_hThemedIconLarge = nullptr;
}

BOOL CKVXPBaseControlBar::CreateBaseBarEx(DWORD dwStyleEx, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
    DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwBarFlags, CCreateContext* pContext)
{
    m_bIsDlgControl = pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog));

    m_dwStyle &= 0x10000000;
    SetBarStyleWord(m_dwBarStyle | dwStyle);
    m_dwBarFlags = dwBarFlags;

    if (!CWnd::CreateEx(dwStyleEx, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;

    CWnd* pSite = nullptr;
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        pSite = pParentWnd;
    else
        pSite = GetTopLevelParentFrame(this, FALSE);
    m_pDockSite = (pSite != nullptr && pSite->IsKindOf(RUNTIME_CLASS(CFrameWnd))) ? static_cast<CFrameWnd*>(pSite)
                                                                                  : nullptr;
    m_bIsDlgControl = pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog));
    return TRUE;
}

CFrameWnd* CKVXPBaseControlBar::GetDockSiteFrame() const
{
    if (m_pDockSite == nullptr && m_hWnd != nullptr)
    {
        CWnd* pParent = GetParent();
        if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
            m_bDialogHost = TRUE;
    }
    return m_pDockSite;
}

CKVXPDockManager* CKVXPBaseControlBar::GetDockManagerOfSite() const
{
    CFrameWnd* pSite = GetDockSiteFrame();
    if (m_bDialogHost || pSite == nullptr)
        return nullptr;
    return CKVXPDockManager::FindForFrame(pSite);
}

BOOL CKVXPBaseControlBar::IsDocked() const
{
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    return pMiniFrame == nullptr || pMiniFrame->GetBarCount() != 1;
}

// Tab windows come with the tabbed panes; until then no bar sits in a tab.
BOOL CKVXPBaseControlBar::IsTabbed() const
{
    const HWND hParent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    CWnd* pParent = hParent != nullptr ? CWnd::FromHandlePermanent(hParent) : nullptr;
    return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKVXPBaseTabWnd));
}

BOOL CKVXPBaseControlBar::IsBarVisible() const
{
    if (m_hWnd == nullptr)
        return FALSE;
    if (CKVXPDockManager::m_bRestoringDockState)
        return m_bRecentVisibleState;
    return (GetStyle() & WS_VISIBLE) != 0;
}

BOOL CKVXPBaseControlBar::CanFloat() const
{
    return (m_dwBarFlags & KVXP_CBRS_FLAG_FLOAT) != 0;
}

DWORD CKVXPBaseControlBar::GetDragMode() const
{
    return m_dwDragMode != 0 ? m_dwDragMode : CKVXPDockManager::m_nDockMode;
}

void AFXAPI CKVXPBaseControlBar::SetDefaultDragMode(DWORD dwMode)
{
    CKVXPDockManager::m_nDockMode = dwMode;
}

HICON CKVXPBaseControlBar::GetBarIcon(BOOL bLarge)
{
    if (m_hWnd == nullptr)
        return nullptr;
    return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_GETICON, bLarge ? ICON_BIG : ICON_SMALL, 0));
}

CKVXPMiniFrameWnd* CKVXPBaseControlBar::GetParentMiniFrame(BOOL /*bNoAssert*/) const
{
    if (m_hWnd == nullptr)
        return nullptr;
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd != nullptr; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKVXPMiniFrameWnd)))
            return static_cast<CKVXPMiniFrameWnd*>(pWnd);
    }
    return nullptr;
}

void CKVXPBaseControlBar::ShowBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (m_hWnd == nullptr)
        return;

    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (IsFloating() && !IsTabbed() && pMiniFrame != nullptr)
    {
        ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        pMiniFrame->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        pMiniFrame->PostMessageW(KVXPMSG_CHECKEMPTYMINIFRAME, 0, 0);
    }
    else if (m_pParentDockBar != nullptr)
    {
        m_pParentDockBar->ShowControlBar(this, bShow, bDelay, bActivate);
    }
    else
    {
        ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        if (!bDelay)
            RecalcDockSiteLayout();
    }

    if (m_pDockBarRow != nullptr)
        m_pDockBarRow->RestoreRecordedPositions(FALSE, nullptr);
}

CString CKVXPBaseControlBar::BuildBarKey(LPCWSTR lpszSection, LPCWSTR lpszKeyName, LPCWSTR lpszProfileName,
    int nIndex, UINT uiID)
{
    CString strPrefix;
    BuildRegistryPath(&strPrefix, lpszSection, lpszProfileName);
    if (nIndex == -1)
        nIndex = m_hWnd != nullptr ? GetDlgCtrlID() : 0;

    CString strKey;
    if (uiID == static_cast<UINT>(-1))
        strKey.Format(L"%s%s-%d", strPrefix.GetString(), lpszKeyName, nIndex);
    else
        strKey.Format(L"%s%s-%d%x", strPrefix.GetString(), lpszKeyName, nIndex, uiID);
    return strKey;
}

CKVXPRegistry* AFXAPI CKVXPBaseControlBar::OpenBarKey(CKVXPRegistryProvider& provider, const CString& strKey,
                                                      BOOL bReadOnly)
{
    if (!KVXPIsUsableRegistryPath(strKey))
        return nullptr;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, bReadOnly);
    if (pRegistry == nullptr || !(bReadOnly ? pRegistry->Open(strKey) : pRegistry->CreateKey(strKey)))
        return nullptr;
    return pRegistry;
}

// Answers FALSE when the key cannot be created or the value not written, so that a caller learns the state is lost.
BOOL CKVXPBaseControlBar::SaveBarState(LPCWSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = BuildBarKey(m_lpszBarsSection, L"KVXPBaseControlBar", lpszProfileName, nIndex, uiID);
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = OpenBarKey(provider, strKey, FALSE);
    if (pRegistry == nullptr)
        return FALSE;
    return pRegistry->WriteInt(L"IsVisible", IsBarVisible());
}

BOOL CKVXPBaseControlBar::LoadBarState(LPCWSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = BuildBarKey(m_lpszBarsSection, L"KVXPBaseControlBar", lpszProfileName, nIndex, uiID);
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = OpenBarKey(provider, strKey, TRUE);
    if (pRegistry == nullptr)
        return FALSE;

    int nVisible = m_bRecentVisibleState;
    if (pRegistry->ReadInt(L"IsVisible", nVisible))
        m_bRecentVisibleState = nVisible;
    m_bRestoredFromRegistry = TRUE;
    DestroyThemedIcons();
    return TRUE;
}

HDWP CKVXPBaseControlBar::MoveWindowDeferred(CRect& rect, BOOL bRepaint, HDWP hdwp)
{
    if (m_hWnd == nullptr)
        return hdwp;

    // Compared in the coordinates MoveWindow takes, the parent's: a docked bar's parent is its dock bar.
    CRect rectOld;
    GetWindowRect(rectOld);
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->ScreenToClient(rectOld);
    if (rectOld == rect)
        return hdwp;

    if (hdwp == nullptr)
    {
        MoveWindow(rect, bRepaint);
        return nullptr;
    }
    return SetWindowPosDeferred(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
        SWP_NOACTIVATE | SWP_NOZORDER, hdwp);
}

// A failed DeferWindowPos frees the whole set: this window is placed at once and NULL tells the caller to place
// the rest of its windows at once too.
HDWP CKVXPBaseControlBar::SetWindowPosDeferred(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy,
    UINT nFlags, HDWP hdwp)
{
    if (hdwp == nullptr)
    {
        CWnd::SetWindowPos(pWndInsertAfter, x, y, cx, cy, nFlags);
        return nullptr;
    }
    HDWP hdwpNew = ::DeferWindowPos(hdwp, m_hWnd, nullptr, x, y, cx, cy, nFlags);
    if (hdwpNew == nullptr)
        ::SetWindowPos(m_hWnd, nullptr, x, y, cx, cy, nFlags);
    return hdwpNew;
}

void CKVXPBaseControlBar::CopyStateFrom(CKVXPBaseControlBar* pOther)
{
    if (pOther == nullptr)
        return;
    m_dwEnabledAlignment = pOther->m_dwEnabledAlignment;
    m_bRecentVisibleState = pOther->m_bRecentVisibleState;
    m_bRestoredFromRegistry = pOther->m_bRestoredFromRegistry;
    m_pDockSite = pOther->m_pDockSite;
    m_rectLayout = pOther->m_rectLayout;
    m_dwBarStyle = pOther->m_dwBarStyle;
    m_dwBarFlags = pOther->m_dwBarFlags;
    m_bIsDlgControl = pOther->m_bIsDlgControl;
}

void CKVXPBaseControlBar::ShowBarContextMenu(CWnd* pFrame, int x, int y)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr || m_hWnd == nullptr)
        return;
    if (pFrame->SendMessageW(KVXTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(x, y)) == 0)
        return;
    if (m_bDialogHost)
        return;
    CKVXPDockManager* pManager = CKVXPDockManager::FindForFrame(GetParentFrame());
    if (pManager != nullptr)
        pManager->ShowBarsMenu(CPoint(x, y));
}

CSize CKVXPBaseControlBar::ComputeStretchSize(BOOL bStretch, BOOL bHorz)
{
    return CSize(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
}

void CKVXPBaseControlBar::FillBarBackground(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CKVXPVisualManager::GetCurrent()->FillBarBackground(pDC, this, rectClient, rectClip);
}

// The library's frame classes lay out through their dock manager; the frame is asked for it until they exist.
void CKVXPBaseControlBar::RecalcDockSiteLayout(LPARAM /*lParam*/)
{
    CKVXPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != nullptr)
    {
        pMiniFrame->OnFrameSized();
        return;
    }
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (pManager != nullptr)
        pManager->RecalcLayout(TRUE);
}

CFont* CKVXPBaseControlBar::SelectBarFont(CDC* pDC)
{
    if (pDC == nullptr)
        return nullptr;
    HFONT hFont = m_hFont;
    if (hFont != nullptr && CKVXPUtilities::ValidateFontHandle(&hFont) && hFont != nullptr)
        return CFont::FromHandle(reinterpret_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), hFont)));
    CFont* pFont = m_bIsDlgControl ? GetUtilities()->GetDialogFont(this, TRUE) : GetUtilities()->GetRegularFont(this, TRUE);
    return pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
}

void CKVXPBaseControlBar::Serialize(CArchive& ar)
{
    CKVXPWnd::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << static_cast<DWORD>(m_dwBarStyle & KVXP_CBRS_ALIGN_ANY);
        ar << static_cast<DWORD>(IsBarVisible());
    }
    else
    {
        DWORD dwAlignment = 0;
        DWORD dwVisible = 0;
        ar >> dwAlignment;
        ar >> dwVisible;
        m_dwBarStyle |= dwAlignment;
        m_bRecentVisibleState = static_cast<BOOL>(dwVisible);
    }
}

BOOL CKVXPBaseControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;

    CFrameWnd* pTopFrame = GetTopLevelFrame();
    if (pTopFrame != nullptr && pTopFrame->InModalState())
        return FALSE;

    const HWND hWndSelf = m_hWnd;
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner->m_hWnd != nullptr && pOwner->PreTranslateMessage(pMsg))
        return TRUE;
    for (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr && ::IsWindow(hWndSelf);
         pFrame = pFrame->GetParentFrame())
    {
        if (pFrame->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

LRESULT CKVXPBaseControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_NOTIFY:
    case WM_COMMAND:
        break;
    default:
        return CKVXPWnd::WindowProc(message, wParam, lParam);
    }

    LRESULT lResult = 0;
    if (OnWndMsg(message, wParam, lParam, &lResult))
        return lResult;

    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr || pOwner->m_hWnd == nullptr || pOwner->m_hWnd == m_hWnd)
        return DefWindowProc(message, wParam, lParam);

    lResult = pOwner->SendMessageW(message, wParam, lParam);
    if (message == WM_NOTIFY && lParam != 0)
    {
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        if (pHdr->code == TTN_GETDISPINFOW)
        {
            const NMTTDISPINFOW* pInfo = reinterpret_cast<const NMTTDISPINFOW*>(lParam);
            if (pInfo->hinst == nullptr && (pInfo->lpszText == nullptr || pInfo->lpszText[0] == L'\0') &&
                pInfo->szText[0] == L'\0')
                return DefWindowProc(message, wParam, lParam);
        }
        else if (pHdr->code == TTN_GETDISPINFOA)
        {
            const NMTTDISPINFOA* pInfo = reinterpret_cast<const NMTTDISPINFOA*>(lParam);
            if (pInfo->hinst == nullptr && (pInfo->lpszText == nullptr || pInfo->lpszText[0] == '\0') &&
                pInfo->szText[0] == '\0')
                return DefWindowProc(message, wParam, lParam);
        }
    }
    return lResult;
}

void CKVXPBaseControlBar::OnPaint()
{
    CKVXPPaintDC dc(this);
    if ((GetStyle() & WS_VISIBLE) != 0)
        FillBarBackground(&dc);
}

void CKVXPBaseControlBar::OnSize(UINT nType, int cx, int cy)
{
    CKVXPWnd::OnSize(nType, cx, cy);
    if (m_pDockBarRow != nullptr)
        m_pDockBarRow->OnBarSized(this);
}

void CKVXPBaseControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CKVXPWnd::OnSettingChange(uFlags, lpszSection);
    GetGlobalData()->OnSettingChange(lpszSection, nullptr);
}

LRESULT CKVXPBaseControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM /*lParam*/)
{
    if (!IsBarVisible())
        return 0;
    if (m_pParentDockBar != nullptr && (m_pParentDockBar->GetStyle() & WS_VISIBLE) == 0)
        return 0;

    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr || !pTarget->IsFrameWnd())
        pTarget = GetTopLevelParentFrame(this, FALSE);
    if (pTarget != nullptr && pTarget->IsFrameWnd())
        UpdateCommandUI(static_cast<CFrameWnd*>(pTarget), static_cast<BOOL>(wParam));
    return 0;
}

LRESULT CKVXPBaseControlBar::OnHelpHitTest(WPARAM /*wParam*/, LPARAM lParam)
{
    const INT_PTR nHit = OnToolHitTest(CPoint(static_cast<DWORD>(lParam)), nullptr);
    if (nHit != -1)
        return static_cast<LRESULT>(nHit) + 0x10000;
    const UINT nID = LOWORD(GetDlgCtrlID());
    return nID != 0 ? static_cast<LRESULT>(nID | 0x50000) : 0;
}

LRESULT CKVXPBaseControlBar::OnSetIcon(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    (void)wParam;
    (void)lParam;
    DestroyThemedIcons();
    if (IsAutoHideMode())
        UpdateAutoHideButton(FALSE);
    return lResult;
}

LRESULT CKVXPBaseControlBar::OnPrint(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_NONCLIENT) != 0)
    {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        DrawNonClientArea(pDC);
    }
    return Default();
}

LRESULT CKVXPBaseControlBar::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if ((lParam & PRF_ERASEBKGND) != 0)
        SendMessageW(WM_ERASEBKGND, wParam, 0);
    if ((lParam & PRF_CLIENT) != 0)
        FillBarBackground(pDC);
    return Default();
}

void CKVXPBaseControlBar::AddToDockManager(CKVXPBaseControlBar* pBar)
{
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (pManager != nullptr)
        pManager->AddBar(pBar);
}

void CKVXPBaseControlBar::RemoveFromDockManager(CKVXPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
    BOOL bAutoHide, CKVXPBaseControlBar* pBarReplacement)
{
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (pManager != nullptr)
        pManager->RemoveBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

CKVXPBaseControlBar* CKVXPBaseControlBar::FindDockTargetAtPoint(CPoint point, int nSensitivity,
    BOOL bExclusiveBar, CRuntimeClass* pRTCBarType)
{
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (pManager == nullptr)
        return nullptr;
    return pManager->FindBarAtPoint(point, nSensitivity, bExclusiveBar, pRTCBarType);
}

BOOL CKVXPBaseControlBar::InsertIntoDockManager(CKVXPBaseControlBar* pBar, CKVXPBaseControlBar* pTarget,
    BOOL bAfter)
{
    CKVXPDockManager* pManager = GetDockManagerOfSite();
    if (pManager == nullptr)
        return TRUE;
    return pManager->InsertBar(pBar, pTarget, bAfter);
}

void CKVXPBaseControlBar::DockBarToFrame(BOOL bUseDockSite)
{
    if (m_bDialogHost)
        return;
    CWnd* pFrame = bUseDockSite ? GetDockSiteFrame() : GetTopLevelParentFrame(this, FALSE);
    CKVXPDockManager* pManager = pFrame != nullptr ? CKVXPDockManager::FindForFrame(pFrame) : nullptr;
    if (pManager != nullptr)
        pManager->DockBarToSite(this);
}
