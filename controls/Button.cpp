#include "mfc/mfc.h"

#include "controls/Button.h"

#include <algorithm>

#include "controls/ControlMessages.h"
#include "controls/StdImages.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "core/Wnd.h"
#include "mfc/propsheet.h"
#include "mfc/views.h"
#include "themes/VisualManager.h"

const UINT KVXM_ENABLE_TEMP_DISABLED_BTN = ::RegisterWindowMessageW(L"KVXM_ENABLE_TEMP_DISABLED_BTN");

namespace
{
// Announced by the owner of this message; registering again by name yields the same id.
const UINT s_msgRoundedCornersAllowed = ::RegisterWindowMessageW(L"KVXM_ROUNDED_CORNERS_ALLOWED");

constexpr DWORD kCommandLinkBits = 0x200F;

CKVXPButton* ButtonFromHandle(HWND hWnd)
{
    return hWnd == nullptr ? nullptr : DYNAMIC_DOWNCAST(CKVXPButton, CWnd::FromHandlePermanent(hWnd));
}

BOOL IsLeftButtonDown()
{
    return (::GetKeyState(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) & 0x8000) != 0;
}
} // namespace

IMPLEMENT_DYNCREATE(CKVXPButton, CButton)

BOOL CKVXPButton::s_bThemesAvailable = FALSE;
BOOL CKVXPButton::s_bThemesDecided = FALSE;

BEGIN_MESSAGE_MAP(CKVXPButton, CButton)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_CANCELMODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ENABLE()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_SIZE()
    ON_WM_GETDLGCODE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_DESTROY()
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_SETIMAGE, OnSetImage)
    ON_MESSAGE(BM_GETIMAGE, OnGetImage)
    ON_MESSAGE(BCM_SETNOTE, OnSetNote)
    ON_MESSAGE(BCM_GETNOTE, OnGetNote)
    ON_MESSAGE(BCM_GETNOTELENGTH, OnGetNoteLength)
    ON_MESSAGE(BCM_SETSHIELD, OnSetShield)
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    ON_REGISTERED_MESSAGE(KVXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(KVXM_ONSETCONTROLAERO, OnSetControlAero)
    ON_REGISTERED_MESSAGE(s_msgSetBackstageMode, OnSetControlBackstageMode)
    ON_REGISTERED_MESSAGE(s_msgChangeUnderline, OnChangeUnderline)
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(s_msgRoundedCornersAllowed, OnRoundedCornersAllowed)
    ON_REGISTERED_MESSAGE(s_msgEnableTranslation, OnEnableControlTranslation)
END_MESSAGE_MAP()

CKVXPButton::CKVXPButton()
{
    m_bVisualManagerStyle = GetGlobalData()->m_bControlsUseVisualManager;
    m_bShowAccessKeys = GetGlobalData()->m_bSysKeyboardCues;
}

CKVXPButton::~CKVXPButton()
{
    CKVXPTooltipManager::DeleteToolTip(m_pToolTip);
    for (CKVXPImageStrip& strip : m_arImages)
        strip.Clear();
}

void CKVXPButton::Repaint()
{
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CKVXPButton::NotifyParentClicked()
{
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

BOOL CKVXPButton::IsPopupMenuOfOtherWindowOpen()
{
    // Popup menus of the library do not exist yet, so no popup of another window can be open.
    return FALSE;
}

// ---------------------------------------------------------------------------------------------------------
// Style decoding and creation

void CKVXPButton::InitStyle(DWORD dwStyle)
{
    switch (dwStyle & BS_TYPEMASK)
    {
    case BS_DEFPUSHBUTTON:
        m_bDefaultButton = TRUE;
        break;
    case BS_CHECKBOX:
        m_bCheckBox = TRUE;
        break;
    case BS_AUTOCHECKBOX:
        m_bCheckBox = m_bAutoCheck = TRUE;
        break;
    case BS_3STATE:
        m_bCheckBox = m_bThreeState = TRUE;
        break;
    case BS_AUTO3STATE:
        m_bCheckBox = m_bThreeState = m_bAutoCheck = TRUE;
        break;
    case BS_RADIOBUTTON:
        m_bRadioButton = TRUE;
        break;
    case BS_AUTORADIOBUTTON:
        m_bRadioButton = m_bAutoCheck = TRUE;
        break;
    case BS_DEFCOMMANDLINK:
    case BS_COMMANDLINK:
        if ((dwStyle & BS_TYPEMASK) == BS_DEFCOMMANDLINK)
            m_bDefaultButton = TRUE;
        m_bCommandLink = TRUE;
        m_nTextAlign = 0;
        if (m_hWnd != nullptr)
        {
            int nLength = (int)::SendMessage(m_hWnd, BCM_GETNOTELENGTH, 0, 0);
            if (nLength > 0)
            {
                UINT cch = (UINT)nLength + 1;
                CString strNote;
                ::SendMessage(m_hWnd, BCM_GETNOTE, (WPARAM)&cch, (LPARAM)strNote.GetBuffer(nLength + 1));
                strNote.ReleaseBuffer();
                m_strNote = strNote;
            }
            else if (!GetGlobalData()->m_bIsVistaOrLater)
            {
                CString strText;
                GetWindowText(strText);
                int nBreak = strText.Find(L'\n');
                if (nBreak >= 0)
                {
                    m_strNote = strText.Mid(nBreak + 1);
                    SetWindowText(strText.Left(nBreak));
                }
            }
        }
        BuildCommandLinkImage();
        break;
    default:
        break;
    }

    if ((m_bCheckBox || m_bRadioButton) && (dwStyle & BS_PUSHLIKE) == 0)
    {
        m_bTextOnLeft = (dwStyle & BS_LEFTTEXT) != 0;
        switch (dwStyle & BS_CENTER)
        {
        case BS_RIGHT:
            m_nTextAlign = 1;
            break;
        case BS_CENTER:
            m_nTextAlign = 2;
            break;
        default:
            m_nTextAlign = 0;
            break;
        }
    }

    if (!s_bThemesDecided)
    {
        s_bThemesDecided = TRUE;
        s_bThemesAvailable = ::FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) != nullptr
            || ::FindResourceW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) != nullptr;
    }
}

BOOL CKVXPButton::PreCreateWindow(CREATESTRUCT& cs)
{
    InitStyle(cs.style);
    m_bStyleFromCreate = TRUE;
    if (m_bCommandLink)
        cs.style &= ~kCommandLinkBits;
    cs.style &= ~1u;
    cs.style |= 0xAu;
    return CButton::PreCreateWindow(cs);
}

void CKVXPButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    OnFontChanged();
    if (!m_bStyleFromCreate)
        InitStyle(GetStyle());
    if (m_bCommandLink)
        ModifyStyle(kCommandLinkBits, 0);
    ModifyStyle(1, BS_OWNERDRAW);

    LRESULT nCheck = ::SendMessage(m_hWnd, BM_GETCHECK, 0, 0);
    m_bChecked = nCheck != BST_UNCHECKED;
    m_bIndeterminate = m_bThreeState && nCheck == BST_INDETERMINATE;

    if (m_nDisabledSeconds > 0 && IsWindowEnabled())
        StartTemporaryDisable();
}

int CKVXPButton::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CButton::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_nDisabledSeconds > 0 && IsWindowEnabled())
        StartTemporaryDisable();
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Painting entry points

void CKVXPButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr)
        return;
    DoDrawItem(CDC::FromHandle(lpDIS->hDC), CRect(lpDIS->rcItem), lpDIS->itemState);
}

void CKVXPButton::OnPaint()
{
    const BOOL bSelfPainted = m_bThreeState || (m_bRadioButton && !m_bAutoCheck) || m_bCommandLink;
    if (!bSelfPainted)
    {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    UINT nState = 0;
    if (::GetFocus() == m_hWnd)
        nState |= ODS_FOCUS;
    if (!IsWindowEnabled())
        nState |= ODS_DISABLED;
    if (!GetUtilities()->IsFocusRectVisible(this))
        nState |= ODS_NOFOCUSRECT;
    DoDrawItem(&dc, rectClient, nState);
}

LRESULT CKVXPButton::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0 && (m_bThreeState || m_bCommandLink) && wParam != 0)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        UINT nState = 0;
        if (::GetFocus() == m_hWnd)
            nState |= ODS_FOCUS;
        if (!IsWindowEnabled())
            nState |= ODS_DISABLED;
        DoDrawItem(CDC::FromHandle((HDC)wParam), rectClient, nState);
        return 0;
    }
    return Default();
}

BOOL CKVXPButton::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

CString CKVXPButton::GetDisplayText(BOOL bKeepDoubleAmpersand)
{
    CString strText;
    if (!m_bDrawCaption || m_hWnd == nullptr)
        return strText;
    GetWindowText(strText);
    if (m_bTranslateText)
    {
        CKVXPLocalizationManager* pManager = GetLocalizationManager();
        if (pManager != nullptr)
        {
            CKVXPLocalizationContext context;
            context.nID = (UINT)GetDlgCtrlID();
            context.pOwner = this;
            pManager->TranslateText(strText, 15, &context, TRUE);
        }
    }
    if (strText.IsEmpty() && !m_strNote.IsEmpty())
        strText = L" ";
    if (!m_bShowAccessKeys)
    {
        if (bKeepDoubleAmpersand)
        {
            CString strOut;
            for (int i = 0; i < strText.GetLength(); i++)
            {
                if (strText[i] == L'&')
                {
                    if (i + 1 < strText.GetLength() && strText[i + 1] == L'&')
                    {
                        strOut += L"&&";
                        i++;
                    }
                    continue;
                }
                strOut += strText[i];
            }
            strText = strOut;
        }
        else
        {
            GetUtilities()->RemoveMnemonic(strText, TRUE);
        }
    }
    if (m_nDisabledSeconds > 0 && !m_strCountdownFormat.IsEmpty())
    {
        CString strCount;
        strCount.Format(m_strCountdownFormat, m_nDisabledSeconds);
        strText = m_bAppendCountdown ? strText + strCount : strCount + strText;
    }
    return strText;
}

int CKVXPButton::GetImageHorzMargin()
{
    return GetUtilities()->ScaleByDpi(10, this);
}

int CKVXPButton::GetVertMargin()
{
    return GetUtilities()->ScaleByDpi(5, this);
}

CSize* CKVXPButton::GetImageSize(CSize* pSize)
{
    if (pSize == nullptr)
        return nullptr;
    *pSize = m_sizeImage;
    if (m_bImagesScaled && GetGlobalData()->IsPerMonitorDpiAwareV2() && m_nStdIcon == 0)
    {
        pSize->cx = GetUtilities()->ScaleByDpi(pSize->cx, this);
        pSize->cy = GetUtilities()->ScaleByDpi(pSize->cy, this);
    }
    return pSize;
}

int CKVXPButton::GetContentHeight()
{
    if (m_hWnd == nullptr)
        return -1;
    if (m_nContentBottom < 0)
    {
        m_bMeasuring = TRUE;
        CClientDC dc(this);
        HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
        HGDIOBJ hOld = hFont != nullptr ? ::SelectObject(dc.GetSafeHdc(), hFont) : nullptr;
        CRect rectClient;
        GetClientRect(rectClient);
        OnDraw(&dc, rectClient, 0);
        if (hOld != nullptr)
            ::SelectObject(dc.GetSafeHdc(), hOld);
        m_bMeasuring = FALSE;
    }
    return GetVertMargin() + m_nContentBottom;
}

// ---------------------------------------------------------------------------------------------------------
// Default button and focus

BOOL CKVXPButton::IsDefaultButton(BOOL bCheckFocus)
{
    if (!m_bDefaultButton)
        return FALSE;
    if (bCheckFocus)
    {
        HWND hFocus = ::GetFocus();
        CKVXPButton* pFocus = hFocus != m_hWnd ? ButtonFromHandle(hFocus) : nullptr;
        if (pFocus != nullptr && pFocus->IsPushButton())
            return FALSE;
    }
    return TRUE;
}

void CKVXPButton::SetDefaultButton(BOOL bIsDefault)
{
    m_bDefaultButton = bIsDefault;
    Repaint();
}

void CKVXPButton::RedrawDefaultButton()
{
    CWnd* pWnd = GetParent();
    while (pWnd != nullptr && (pWnd->GetStyle() & WS_CHILD) != 0)
    {
        CWnd* pUp = pWnd->GetParent();
        if (pUp == nullptr
            || !(pUp->IsKindOf(RUNTIME_CLASS(CFormView)) || pUp->IsKindOf(RUNTIME_CLASS(CDialog))
                || pUp->IsKindOf(RUNTIME_CLASS(CPropertyPage)) || pUp->IsKindOf(RUNTIME_CLASS(CPropertySheet))))
            break;
        pWnd = pUp;
    }
    if (pWnd == nullptr)
        return;
    for (HWND hChild = ::GetWindow(pWnd->m_hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        CKVXPButton* pButton = ButtonFromHandle(hChild);
        if (pButton != nullptr && pButton->m_bDefaultButton)
        {
            pButton->Repaint();
            break;
        }
    }
}

void CKVXPButton::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    if (!m_bDefaultButton)
        RedrawDefaultButton();
    Repaint();
}

void CKVXPButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    StopMouseTracking();
    m_bPushed = m_bClickedInside = m_bHighlighted = m_bPointerInside = FALSE;
    Repaint();
    if (IsPushButton() && !m_bDefaultButton)
    {
        CKVXPButton* pNew = ButtonFromHandle(AfxGetSafeHwnd(pNewWnd));
        if (pNew == nullptr || !pNew->IsPushButton() || pNew->m_bDefaultButton)
            RedrawDefaultButton();
    }
}

void CKVXPButton::EnableWindowMovingFocus(BOOL bEnable)
{
    if (!bEnable && m_hWnd != nullptr && ::GetFocus() == m_hWnd)
    {
        CWnd* pParent = GetParent();
        if (pParent != nullptr)
        {
            HWND hNext = ::GetNextDlgTabItem(pParent->m_hWnd, m_hWnd, FALSE);
            if (hNext == nullptr || hNext == m_hWnd)
                hNext = ::GetNextDlgTabItem(pParent->m_hWnd, m_hWnd, TRUE);
            if (hNext != nullptr && hNext != m_hWnd)
                ::SetFocus(hNext);
        }
    }
    EnableWindow(bEnable);
}

// ---------------------------------------------------------------------------------------------------------
// Check state

LRESULT CKVXPButton::OnGetCheck(WPARAM, LPARAM)
{
    if (m_bThreeState && m_bIndeterminate)
        return BST_INDETERMINATE;
    if (m_bCheckBox || m_bRadioButton)
        return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
    return 0;
}

LRESULT CKVXPButton::OnSetCheck(WPARAM wParam, LPARAM)
{
    if (m_bThreeState)
    {
        if (wParam == BST_UNCHECKED || wParam == BST_CHECKED)
        {
            m_bChecked = wParam == BST_CHECKED;
            m_bIndeterminate = FALSE;
        }
        else if (wParam == BST_INDETERMINATE)
        {
            m_bChecked = m_bIndeterminate = TRUE;
        }
        if (m_bRadioButton && m_bChecked)
            UncheckRadioGroup();
        Repaint();
        return 0;
    }
    if (!m_bCheckBox && !m_bRadioButton)
        return 0;
    if (wParam > BST_CHECKED)
        return 0;
    const BOOL bNew = wParam != 0;
    if (bNew == m_bChecked)
        return 0;
    m_bChecked = bNew;
    if (m_bRadioButton && m_bChecked)
        UncheckRadioGroup();
    Repaint();
    return 0;
}

void CKVXPButton::ToggleCheck()
{
    if (m_bRadioButton)
    {
        if (!m_bChecked)
        {
            m_bChecked = TRUE;
            UncheckRadioGroup();
        }
        return;
    }
    if (!m_bCheckBox)
        return;
    if (!m_bThreeState)
    {
        m_bChecked = !m_bChecked;
        return;
    }
    if (!m_bChecked)
    {
        m_bChecked = TRUE;
    }
    else if (!m_bIndeterminate)
    {
        m_bIndeterminate = TRUE;
    }
    else
    {
        m_bChecked = m_bIndeterminate = FALSE;
    }
}

void CKVXPButton::UncheckRadioGroup()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr || !IsWindowEnabled() || !IsWindowVisible())
        return;
    BOOL bTabStopTaken = FALSE;
    HWND hWnd = ::GetNextDlgGroupItem(pParent->m_hWnd, m_hWnd, FALSE);
    for (int nGuard = 0; hWnd != nullptr && hWnd != m_hWnd && nGuard < 1000; nGuard++)
    {
        CKVXPButton* pButton = ButtonFromHandle(hWnd);
        if (pButton != nullptr && pButton->m_bRadioButton)
        {
            if ((pButton->GetStyle() & WS_TABSTOP) != 0)
            {
                pButton->ModifyStyle(WS_TABSTOP, 0);
                bTabStopTaken = TRUE;
            }
            if (pButton->m_bChecked || pButton->m_bIndeterminate)
            {
                pButton->m_bChecked = pButton->m_bIndeterminate = FALSE;
                pButton->Repaint();
            }
        }
        hWnd = ::GetNextDlgGroupItem(pParent->m_hWnd, hWnd, FALSE);
    }
    if (bTabStopTaken)
        ModifyStyle(0, WS_TABSTOP);
}

BOOL CKVXPButton::MoveToRadio(BOOL bNext)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr || IsPopupMenuOfOtherWindowOpen())
        return FALSE;
    HWND hWnd = ::GetNextDlgGroupItem(pParent->m_hWnd, m_hWnd, !bNext);
    for (int nGuard = 0; hWnd != nullptr && hWnd != m_hWnd && nGuard < 1000; nGuard++)
    {
        CKVXPButton* pButton = ButtonFromHandle(hWnd);
        const DWORD dwStyle = (DWORD)::GetWindowLongPtrW(hWnd, GWL_STYLE);
        if (pButton != nullptr && pButton->m_bRadioButton && (dwStyle & WS_VISIBLE) != 0
            && (dwStyle & WS_DISABLED) == 0)
        {
            if (pButton->m_bChecked)
                return FALSE;
            pButton->SendMessage(BM_SETCHECK, BST_CHECKED);
            pButton->SetFocus();
            CWnd* pOwner = pButton->GetParent();
            if (pOwner != nullptr)
                pOwner->SendMessage(WM_COMMAND,
                    MAKEWPARAM((UINT)::GetWindowLongPtrW(hWnd, GWL_ID), BN_CLICKED), (LPARAM)hWnd);
            return TRUE;
        }
        hWnd = ::GetNextDlgGroupItem(pParent->m_hWnd, hWnd, !bNext);
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------------------------
// Keyboard

BOOL CKVXPButton::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP)
    {
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
    }

    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd)
    {
        if (pMsg->wParam == VK_RETURN && !m_bCheckBox && !m_bRadioButton && !IsPopupMenuOfOtherWindowOpen())
        {
            NotifyParentClicked();
            return TRUE;
        }
        if (m_bAutoCheck && GetParent() != nullptr)
        {
            if (pMsg->wParam == VK_SPACE && m_bCheckBox)
            {
                ToggleCheck();
                Repaint();
                if (GetGlobalData()->m_bEnableAccessibility)
                    GetGlobalData()->NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
                GetParent()->SendMessage(WM_COMMAND,
                    MAKEWPARAM((UINT)::GetWindowLongPtrW(m_hWnd, GWL_ID), BN_CLICKED), (LPARAM)m_hWnd);
                return TRUE;
            }
            if (m_bRadioButton)
            {
                if (pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP)
                {
                    if (MoveToRadio(FALSE))
                        return TRUE;
                }
                else if (pMsg->wParam == VK_RIGHT || pMsg->wParam == VK_DOWN)
                {
                    if (MoveToRadio(TRUE))
                        return TRUE;
                }
            }
        }
    }
    return CButton::PreTranslateMessage(pMsg);
}

UINT CKVXPButton::OnGetDlgCode()
{
    UINT nCode = (UINT)Default();
    if (m_bRadioButton)
        nCode |= DLGC_RADIOBUTTON;
    return nCode;
}

// ---------------------------------------------------------------------------------------------------------
// Mouse

void CKVXPButton::StopMouseTracking()
{
    if (m_bCaptured && m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bCaptured = FALSE;
    if (!m_bKeepToolTipOnRelease && m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->Pop();
}

void CKVXPButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    if (m_bClickOnPress)
    {
        NotifyParentClicked();
    }
    else
    {
        m_bPushed = m_bClickedInside = m_bHighlighted = TRUE;
        if (!m_bCaptured)
        {
            SetCapture();
            m_bCaptured = TRUE;
        }
        Invalidate();
        UpdateWindow();
        if (m_nRepeatDelay > 0)
        {
            m_nRepeatCount = 0;
            m_nRepeatInterval = (UINT)m_nRepeatDelay;
            SetTimer(TimerAutoRepeat, m_nRepeatInterval, nullptr);
        }
    }
    CButton::OnLButtonDown(nFlags, point);
}

void CKVXPButton::OnMouseMove(UINT nFlags, CPoint point)
{
    m_bPointerInside = FALSE;
    const BOOL bLButton = (nFlags & MK_LBUTTON) != 0;
    if (bLButton || m_nBorderStyle != 0 || (s_bThemesAvailable && !m_bNoWindowsTheme))
    {
        CRect rectClient;
        GetClientRect(rectClient);
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        const BOOL bWasHot = m_bHighlighted;
        const BOOL bWasPushed = m_bPushed;
        if (rectClient.PtInRect(point) && ::WindowFromPoint(ptScreen) == m_hWnd)
        {
            m_bPointerInside = TRUE;
            m_bHighlighted = TRUE;
            if (bLButton && m_bClickedInside)
                m_bPushed = TRUE;
            if (!m_bCaptured)
            {
                SetCapture();
                m_bCaptured = TRUE;
                Repaint();
                CButton::OnMouseMove(nFlags, point);
                return;
            }
        }
        else
        {
            if (!bLButton)
                m_bHighlighted = FALSE;
            else
                m_bPushed = FALSE;
            if (!bLButton && m_bCaptured)
                StopMouseTracking();
        }
        if (bWasHot != m_bHighlighted || bWasPushed != m_bPushed)
        {
            Invalidate();
            UpdateWindow();
        }
    }
    CButton::OnMouseMove(nFlags, point);
}

void CKVXPButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    const BOOL bClicked = m_bPushed && m_bClickedInside && m_bHighlighted;
    m_bPushed = m_bClickedInside = m_bHighlighted = FALSE;
    if (bClicked && m_bAutoCheck)
        ToggleCheck();

    const HWND hWnd = m_hWnd;
    if (m_bDoubleClickPending)
    {
        m_bDoubleClickPending = FALSE;
        NotifyParentClicked();
    }
    // The command may have destroyed the window, and with it this object.
    if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != this)
        return;
    Repaint();
    CButton::OnLButtonUp(nFlags, point);
    if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != this)
        return;
    StopMouseTracking();
    if (m_nRepeatDelay > 0)
        KillTimer(TimerAutoRepeat);
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
    {
        m_pToolTip->Pop();
        m_pToolTip->UpdateTipText(m_strToolTip, this);
    }
}

void CKVXPButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    m_bPushed = m_bClickedInside = m_bHighlighted = TRUE;
    Repaint();
    CButton::OnLButtonDblClk(nFlags, point);
    if (m_bDoubleClickAsClick)
        m_bDoubleClickPending = TRUE;
}

LRESULT CKVXPButton::OnMouseLeave(WPARAM, LPARAM)
{
    m_bPointerInside = FALSE;
    BOOL bChanged = FALSE;
    if (ResetsStateOnMouseLeave())
    {
        if (IsLeftButtonDown())
        {
            bChanged = m_bPushed;
            m_bPushed = FALSE;
        }
        else
        {
            bChanged = m_bHighlighted;
            m_bHighlighted = FALSE;
        }
    }
    if (m_bCaptured && !IsLeftButtonDown())
    {
        StopMouseTracking();
        Repaint();
    }
    else if (bChanged)
    {
        Repaint();
    }
    return 0;
}

void CKVXPButton::OnCancelMode()
{
    CButton::OnCancelMode();
    if (m_bCaptured)
    {
        StopMouseTracking();
        m_bPushed = m_bClickedInside = m_bHighlighted = m_bPointerInside = FALSE;
        Repaint();
    }
    if (m_nRepeatDelay >= 0)
        KillTimer(TimerAutoRepeat);
}

BOOL CKVXPButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hCursor != nullptr)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        CRect rectClient;
        GetClientRect(rectClient);
        if (rectClient.PtInRect(pt))
        {
            ::SetCursor(m_hCursor);
            return TRUE;
        }
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void CKVXPButton::SetMouseCursorHand()
{
    SetMouseCursor(GetGlobalData()->GetHandCursor());
}

// ---------------------------------------------------------------------------------------------------------
// Timers, enabling and the temporary disable

void CKVXPButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerAutoRepeat)
    {
        if (m_bPushed && m_bHighlighted)
        {
            const HWND hWnd = m_hWnd;
            NotifyParentClicked();
            if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != this)
                return;
            if (m_nRepeatStep > 0)
            {
                m_nRepeatCount++;
                m_nRepeatInterval = (UINT)std::max(1, m_nRepeatDelay - m_nRepeatStep * m_nRepeatCount);
                SetTimer(TimerAutoRepeat, m_nRepeatInterval, nullptr);
            }
        }
        else
        {
            m_nRepeatCount = 0;
        }
    }
    else if (nIDEvent == TimerDisable)
    {
        m_nDisabledSeconds--;
        if (m_nDisabledSeconds <= 0)
            EndTemporaryDisable(TRUE);
        else if (!m_strCountdownFormat.IsEmpty())
            Repaint();
    }
    CButton::OnTimer(nIDEvent);
}

void CKVXPButton::DisableTemporarily(int nSeconds, LPCTSTR lpszFormat, BOOL bAppend, BOOL bHide)
{
    if (nSeconds == 0)
        return;
    if (m_hWnd != nullptr && !IsWindowEnabled())
        return;
    m_nDisabledSeconds = nSeconds;
    m_bHideWhileDisabled = bHide;
    if (lpszFormat != nullptr)
    {
        m_strCountdownFormat = lpszFormat;
        m_bAppendCountdown = bAppend;
    }
    if (m_hWnd != nullptr)
        StartTemporaryDisable();
}

void CKVXPButton::StartTemporaryDisable()
{
    m_bRestoreFocus = ::GetFocus() == m_hWnd;
    EnableWindow(FALSE);
    Repaint();
    SetTimer(TimerDisable, 1000, nullptr);
}

void CKVXPButton::EndTemporaryDisable(BOOL bReEnable)
{
    m_nDisabledSeconds = 0;
    m_strCountdownFormat.Empty();
    KillTimer(TimerDisable);
    if (bReEnable)
        EnableWindow(TRUE);
    if (m_bRestoreFocus)
    {
        m_bRestoreFocus = FALSE;
        SetFocus();
    }
    Repaint();
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->PostMessage(KVXM_ENABLE_TEMP_DISABLED_BTN, (WPARAM)GetDlgCtrlID(), (LPARAM)m_hWnd);
}

void CKVXPButton::OnEnable(BOOL bEnable)
{
    if (!bEnable)
    {
        m_bPushed = m_bClickedInside = m_bHighlighted = FALSE;
        StopMouseTracking();
    }
    else if (m_nDisabledSeconds > 0)
    {
        EndTemporaryDisable(FALSE);
    }
    if (m_bCommandLink && !m_bShield)
        BuildCommandLinkImage();

    const BOOL bVisible = IsWindowVisible();
    if (bVisible)
        SetRedraw(FALSE);
    CButton::OnEnable(bEnable);
    if (bVisible)
        SetRedraw(TRUE);
    Repaint();
}

// ---------------------------------------------------------------------------------------------------------
// Fonts, sizes, system and theme changes

LRESULT CKVXPButton::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = (HFONT)wParam;
    OnFontChanged();
    if (LOWORD(lParam) != 0)
        Repaint();
    return 0;
}

LRESULT CKVXPButton::OnGetFont(WPARAM, LPARAM)
{
    return (LRESULT)m_hFont;
}

void CKVXPButton::OnSize(UINT nType, int cx, int cy)
{
    m_bCheckTextFit = m_bAutoTextToolTip;
    CButton::OnSize(nType, cx, cy);
}

void CKVXPButton::OnSysColorChange()
{
    CButton::OnSysColorChange();
    Repaint();
}

void CKVXPButton::OnDestroy()
{
    CKVXPTooltipManager::DeleteToolTip(m_pToolTip);
    KillTimer(TimerAutoRepeat);
    KillTimer(TimerDisable);
    CButton::OnDestroy();
    m_hFont = nullptr;
    OnFontChanged();
}

LRESULT CKVXPButton::OnDpiChangedAfterParent(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    if (m_nStdImage >= 0)
        m_sizeImage = CKVXPStdImages::GetImageSize();
    else if (m_nStdIcon != 0)
        SetStdIcon(m_nStdIcon, m_bStdIconLarge);
    if (m_bCommandLink && !m_bOwnLinkImage && !m_bNoLinkImage)
        BuildCommandLinkImage();
    Repaint();
    return lResult;
}

LRESULT CKVXPButton::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wParam;
    return 0;
}

LRESULT CKVXPButton::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = (BOOL)wParam;
    return 0;
}

LRESULT CKVXPButton::OnSetControlBackstageMode(WPARAM, LPARAM)
{
    m_bBackstageMode = TRUE;
    return 0;
}

LRESULT CKVXPButton::OnChangeUnderline(WPARAM wParam, LPARAM lParam)
{
    const BOOL bShow = wParam != 0;
    if (bShow != m_bShowAccessKeys)
    {
        m_bShowAccessKeys = bShow;
        if (lParam != 0)
            Repaint();
    }
    return 0;
}

LRESULT CKVXPButton::OnChangeVisualManager(WPARAM, LPARAM)
{
    BOOL bChanged = FALSE;
    if (m_bCommandLink && !m_bShield && !m_bOwnLinkImage && !m_bNoLinkImage)
    {
        BuildCommandLinkImage();
        bChanged = TRUE;
    }
    if (m_bThemeImages || m_bDarkImages)
    {
        for (CKVXPImageStrip& strip : m_arImages)
            strip.ReloadImages();
        bChanged = TRUE;
    }
    if (bChanged)
        Repaint();
    return 0;
}

LRESULT CKVXPButton::OnRoundedCornersAllowed(WPARAM, LPARAM)
{
    return !m_bNoRoundedCorners;
}

LRESULT CKVXPButton::OnEnableControlTranslation(WPARAM wParam, LPARAM)
{
    m_bTranslateText = (BOOL)wParam;
    Repaint();
    return 0;
}

void CKVXPButton::SetDrawCaption(BOOL bDrawCaption, BOOL bRedraw)
{
    m_bDrawCaption = bDrawCaption;
    if (bRedraw)
        Repaint();
}

// ---------------------------------------------------------------------------------------------------------
// Notes of command links

void CKVXPButton::SetNote(LPCTSTR lpszNote)
{
    m_strNote = lpszNote == nullptr ? L"" : lpszNote;
    m_nTextAlign = m_strNote.IsEmpty() ? 2 : 0;
}

LRESULT CKVXPButton::OnSetNote(WPARAM, LPARAM lParam)
{
    if (!m_bCommandLink)
        return FALSE;
    m_strNote = lParam == 0 ? L"" : (LPCWSTR)lParam;
    Repaint();
    return TRUE;
}

LRESULT CKVXPButton::OnGetNote(WPARAM wParam, LPARAM lParam)
{
    if (!m_bCommandLink || wParam == 0)
        return FALSE;
    UINT* pcch = (UINT*)wParam;
    const UINT nNeeded = (UINT)m_strNote.GetLength() + 1;
    if (lParam == 0 || *pcch < nNeeded)
    {
        *pcch = nNeeded;
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    wcscpy_s((LPWSTR)lParam, *pcch, m_strNote);
    return TRUE;
}

LRESULT CKVXPButton::OnGetNoteLength(WPARAM, LPARAM)
{
    return m_bCommandLink ? m_strNote.GetLength() : 0;
}

LRESULT CKVXPButton::OnSetShield(WPARAM, LPARAM lParam)
{
    if (!m_bCommandLink)
        return FALSE;
    m_bShield = lParam != 0;
    m_bOwnLinkImage = m_bNoLinkImage = FALSE;
    BuildCommandLinkImage();
    Repaint();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Images

void CKVXPButton::ClearImageSet(BOOL bChecked)
{
    const int nFirst = bChecked ? ImageChecked : ImageNormal;
    for (int i = nFirst; i < nFirst + 4; i++)
        m_arImages[i].Clear();
    m_nStdImage = m_nStdImageDisabled = -1;
    m_nStdIcon = 0;
    m_sizeImage = CSize(0, 0);
}

void CKVXPButton::CleanUp()
{
    for (CKVXPImageStrip& strip : m_arImages)
        strip.Clear();
    m_nStdImage = m_nStdImageDisabled = -1;
    m_nStdIcon = 0;
    m_bStdIconLarge = FALSE;
    m_sizeImage = CSize(0, 0);
}

BOOL CKVXPButton::SetImage(HICON hIcon, BOOL bAutoDestroy, HICON hIconHot, BOOL bChecked, HICON hIconDisabled,
    BOOL bAlpha, HICON hIconPressed)
{
    ClearImageSet(bChecked);
    m_bOwnLinkImage = FALSE;
    if (hIcon == nullptr)
        return FALSE;
    m_bOwnLinkImage = m_bCommandLink;

    const int nFirst = bChecked ? ImageChecked : ImageNormal;
    const HICON arIcons[4] = {hIcon, hIconHot, hIconDisabled, hIconPressed};
    const BOOL bScale = NeedsImageScaling();
    for (int i = 0; i < 4; i++)
    {
        if (arIcons[i] == nullptr)
            continue;
        CKVXPImageStrip& strip = m_arImages[nFirst + i];
        ICONINFO info = {};
        CSize size(0, 0);
        if (::GetIconInfo(arIcons[i], &info))
        {
            BITMAP bm = {};
            HBITMAP hbmSize = info.hbmColor != nullptr ? info.hbmColor : info.hbmMask;
            ::GetObject(hbmSize, sizeof(bm), &bm);
            size = CSize(bm.bmWidth, info.hbmColor != nullptr ? bm.bmHeight : bm.bmHeight / 2);
            if (info.hbmColor != nullptr)
                ::DeleteObject(info.hbmColor);
            if (info.hbmMask != nullptr)
                ::DeleteObject(info.hbmMask);
        }
        strip.m_sizeImage = size;
        strip.m_sizeImageOriginal = size;
        if (i == 0)
            m_sizeImage = size;
        if (!bAlpha)
        {
            const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
            if (strip.m_clrTransparent != clrFace)
            {
                strip.m_clrTransparent = clrFace;
                strip.DeleteDerivedBitmaps();
            }
        }
        strip.AddIcon(arIcons[i], bAlpha);
        if (bScale)
            ScaleLoadedImage(strip, i == 0);
    }
    if (bAutoDestroy)
    {
        for (HICON h : arIcons)
            if (h != nullptr)
                ::DestroyIcon(h);
    }
    return TRUE;
}

// Images loaded for a system-DPI process are scaled to the window's DPI once, as they arrive.
BOOL CKVXPButton::NeedsImageScaling()
{
    return m_bImagesScaled && !GetGlobalData()->IsPerMonitorDpiAwareV2() && m_hWnd != nullptr &&
           GetUtilities()->GetDpiScale(this) != 1.0;
}

void CKVXPButton::ScaleLoadedImage(CKVXPImageStrip& strip, BOOL bFirst)
{
    strip.Scale(GetUtilities()->GetDpiScale(this));
    if (bFirst)
        strip.GetImageSize(&m_sizeImage);
}

BOOL CKVXPButton::SetImage(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP hBitmapHot, BOOL bMap3dColors,
    BOOL bChecked, HBITMAP hBitmapDisabled, HBITMAP hBitmapPressed)
{
    ClearImageSet(bChecked);
    m_bOwnLinkImage = FALSE;
    if (hBitmap == nullptr)
        return FALSE;
    m_bOwnLinkImage = m_bCommandLink;

    const int nFirst = bChecked ? ImageChecked : ImageNormal;
    const HBITMAP arBitmaps[4] = {hBitmap, hBitmapHot, hBitmapDisabled, hBitmapPressed};
    const BOOL bScale = NeedsImageScaling();
    for (int i = 0; i < 4; i++)
    {
        if (arBitmaps[i] == nullptr)
            continue;
        CKVXPImageStrip& strip = m_arImages[nFirst + i];
        BITMAP bm = {};
        ::GetObject(arBitmaps[i], sizeof(bm), &bm);
        BOOL bPremultiply = FALSE;
        if (bMap3dColors || (bm.bmBitsPixel > 8 && bm.bmBitsPixel < 32))
            strip.m_clrTransparent = RGB(192, 192, 192);
        else if (bm.bmBitsPixel == 32 && CKVXPImageStrip::IsBlendingSupported())
        {
            strip.m_clrTransparent = (COLORREF)-1;
            bPremultiply = TRUE;
        }
        else
            strip.m_clrTransparent = ::GetSysColor(COLOR_BTNFACE);
        const CSize size(bm.bmWidth, std::abs(bm.bmHeight));
        strip.m_sizeImage = size;
        strip.m_sizeImageOriginal = size;
        if (i == 0)
            m_sizeImage = size;
        // The strip keeps its own copy, so the caller's bitmap may be deleted below.
        HBITMAP hCopy = CKVXPImageStrip::CopyBitmap(arBitmaps[i]);
        if (hCopy != nullptr && strip.AddImage(hCopy, TRUE, FALSE, bPremultiply) < 0)
            ::DeleteObject(hCopy);
        else if (hCopy != nullptr)
            ::DeleteObject(hCopy);
        if (bScale)
            ScaleLoadedImage(strip, i == 0);
    }
    if (bAutoDestroy)
    {
        for (HBITMAP h : arBitmaps)
            if (h != nullptr)
                ::DeleteObject(h);
    }
    return TRUE;
}

BOOL CKVXPButton::SetImage(UINT uiBmpResId, UINT uiBmpHotResId, BOOL bChecked, UINT uiBmpDsblResID,
    UINT uiBmpPressedResId)
{
    ClearImageSet(bChecked);
    if (m_bCommandLink && uiBmpResId == 0)
        m_bNoLinkImage = TRUE;
    if (uiBmpResId == 0)
        return FALSE;

    const int nFirst = bChecked ? ImageChecked : ImageNormal;
    const UINT arIds[4] = {uiBmpResId, uiBmpHotResId, uiBmpDsblResID, uiBmpPressedResId};
    BOOL bAllSingleSvg = TRUE;
    for (int i = 0; i < 4; i++)
    {
        if (arIds[i] == 0)
            continue;
        CKVXPImageStrip& strip = m_arImages[nFirst + i];
        if (!strip.Load(arIds[i]) || strip.GetCount() != 1 || !strip.IsAllSvg())
            bAllSingleSvg = FALSE;
    }
    if (bAllSingleSvg)
    {
        for (int i = 0; i < 4; i++)
        {
            if (arIds[i] == 0)
                continue;
            m_arImages[nFirst + i].SetSingleImage();
        }
        m_arImages[nFirst].GetImageSize(&m_sizeImage);
        m_bOwnLinkImage = m_bCommandLink;
        return TRUE;
    }

    // Not a set of single vector images: load each id as a plain bitmap resource instead.
    ClearImageSet(bChecked);
    HBITMAP arBitmaps[4] = {};
    for (int i = 0; i < 4; i++)
    {
        if (arIds[i] != 0)
            arBitmaps[i] = (HBITMAP)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(arIds[i]), IMAGE_BITMAP, 0,
                0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
    }
    if (arBitmaps[0] == nullptr)
    {
        for (HBITMAP h : arBitmaps)
            if (h != nullptr)
                ::DeleteObject(h);
        return FALSE;
    }
    return SetImage(arBitmaps[0], TRUE, arBitmaps[1], FALSE, bChecked, arBitmaps[2], arBitmaps[3]);
}

void CKVXPButton::SetStdImage(int nID, int nScheme, int nIDDisabled, int nSchemeDisabled, int nSchemeHot,
    int nSchemePressed)
{
    CleanUp();
    m_nStdImage = nID;
    m_nStdScheme = nScheme;
    m_nStdImageDisabled = nIDDisabled;
    m_nStdSchemeDisabled = nSchemeDisabled;
    m_nStdSchemeHot = nSchemeHot;
    m_nStdSchemePressed = nSchemePressed;
    m_sizeImage = nID >= 0 ? CKVXPStdImages::GetImageSize() : CSize(0, 0);
}

void CKVXPButton::SetStdIcon(int nIconID, BOOL bLarge)
{
    CleanUp();
    // The system-style icon set of the DPI metrics is not built yet: only the choice is kept.
    m_nStdIcon = nIconID;
    m_bStdIconLarge = bLarge;
}

void CKVXPButton::ScaleImagesForDpi()
{
    if (m_bImagesScaled || m_hWnd == nullptr)
        return;
    m_bImagesScaled = TRUE;
    if (GetGlobalData()->IsPerMonitorDpiAwareV2())
        return;
    const double dblScale = GetUtilities()->GetDpiScale(this);
    if (dblScale == 1.0 || m_arImages[ImageNormal].GetCount() == 0)
        return;
    for (CKVXPImageStrip& strip : m_arImages)
        if (strip.GetCount() > 0)
            strip.Scale(dblScale);
    m_arImages[ImageNormal].GetImageSize(&m_sizeImage);
}

void CKVXPButton::BuildCommandLinkImage()
{
    if (!m_bCommandLink || m_bOwnLinkImage || m_bNoLinkImage)
        return;
    CKVXPImageStrip strip;
    strip.m_sizeImage = CSize(16, 16);
    strip.m_sizeImageOriginal = CSize(16, 16);
    const BOOL bLoaded = strip.Load(m_bShield ? 17321 : 17328);
    for (CKVXPImageStrip& image : m_arImages)
        image.Clear();
    m_sizeImage = CSize(0, 0);
    if (!bLoaded || strip.GetCount() == 0)
        return;
    if (GetGlobalData()->IsPerMonitorDpiAwareV2())
        m_bImagesScaled = TRUE;
    else if (m_hWnd != nullptr)
        strip.Scale(GetUtilities()->GetDpiScale(this));

    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    const int nImage = m_bShield ? 2 : 1;
    if (nImage >= strip.GetCount())
        return;
    if (!m_bShield && pManager != nullptr)
    {
        COLORREF clrLink = pManager->GetLinkButtonTextColor(this, FALSE, FALSE);
        strip.RecolorImages(RGB(0, 0, 0), clrLink);
        m_arImages[ImageNormal].AddImageFromStrip(&strip, nImage);
        COLORREF clrPressed = pManager->GetLinkButtonTextColor(this, TRUE, TRUE);
        strip.RecolorImages(clrLink, clrPressed);
        m_arImages[ImagePressed].AddImageFromStrip(&strip, nImage);
        COLORREF clrHot = pManager->GetLinkButtonTextColor(this, TRUE, FALSE);
        strip.RecolorImages(clrPressed, clrHot);
        m_arImages[ImageHot].AddImageFromStrip(&strip, nImage);
    }
    else
    {
        m_arImages[ImageNormal].AddImageFromStrip(&strip, nImage);
    }
    m_arImages[ImageNormal].GetImageSize(&m_sizeImage);
}

LRESULT CKVXPButton::OnSetImage(WPARAM wParam, LPARAM lParam)
{
    if (wParam == IMAGE_BITMAP)
        SetImage((HBITMAP)lParam, FALSE, nullptr, TRUE);
    else if (wParam == IMAGE_ICON)
        SetImage((HICON)lParam, FALSE);
    return 0;
}

LRESULT CKVXPButton::OnGetImage(WPARAM wParam, LPARAM)
{
    if (wParam == IMAGE_BITMAP)
        return (LRESULT)m_arImages[ImageNormal].GetImageWell();
    if (wParam == IMAGE_ICON && m_arImages[ImageNormal].GetCount() > 0)
        return (LRESULT)m_arImages[ImageNormal].CreateImageIcon(0);
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Tool tip

void CKVXPButton::SetTooltipText(LPCTSTR lpszToolTipText, LPCTSTR lpszDescription, BOOL bImageInToolTip)
{
    m_strToolTipDescription.Empty();
    if (lpszToolTipText == nullptr)
    {
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->Activate(FALSE);
        m_strToolTip.Empty();
        return;
    }
    m_strToolTip = lpszToolTipText;
    m_strToolTipDescription = lpszDescription == nullptr ? L"" : lpszDescription;
    m_bImageInToolTip = bImageInToolTip;
    if (m_hWnd == nullptr)
        return;
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
    {
        m_pToolTip->UpdateTipText(m_strToolTip, this);
    }
    else
    {
        if (!CKVXPTooltipManager::CreateToolTip(m_pToolTip, this, KVXPTooltipKindVisualHost) || m_pToolTip == nullptr)
            return;
        m_pToolTip->AddTool(this, m_strToolTip);
    }
    m_pToolTip->Activate(TRUE);
}

LRESULT CKVXPButton::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr || (wParam & KVXPTooltipKindVisualHost) == 0)
        return 0;
    if (CKVXPTooltipManager::CreateToolTip(m_pToolTip, this, KVXPTooltipKindVisualHost) && m_pToolTip != nullptr)
        m_pToolTip->AddTool(this, m_strToolTip);
    return 0;
}

BOOL CKVXPButton::GetToolTipImageSize(CSize* pSize)
{
    if (pSize == nullptr)
        return FALSE;
    if (m_bImageInToolTip)
        GetImageSize(pSize);
    else
        *pSize = CSize(0, 0);
    return TRUE;
}

BOOL CKVXPButton::DrawToolTipImage(CDC* pDC, CRect rect)
{
    if (!m_bImageInToolTip || pDC == nullptr)
        return FALSE;
    const BOOL bChecked = m_bChecked, bHot = m_bHighlighted, bPushed = m_bPushed, bContrast = m_bAskImageContrast;
    m_bChecked = m_bHighlighted = m_bPushed = m_bAskImageContrast = FALSE;
    OnDrawImage(pDC, rect, 0);
    m_bChecked = bChecked;
    m_bHighlighted = bHot;
    m_bPushed = bPushed;
    m_bAskImageContrast = bContrast;
    return TRUE;
}
