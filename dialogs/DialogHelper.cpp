#include "mfc/mfc.h"

#include "dialogs/DialogHelper.h"
#include "dialogs/ControlsLayout.h"
#include "dialogs/Dialog.h"
#include "dialogs/PropertyPage.h"
#include "dialogs/PropertySheet.h"
#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/ProgressCtrl.h"
#include "controls/ScrollBar.h"
#include "controls/ToolTipCtrl.h"
#include "controls/extended/SliderCtrl.h"
#include "controls/extended/SpinButtonCtrl.h"
#include "controls/extended/Static.h"
#include "core/CaptionAccessibleObject.h"
#include "core/GlobalData.h"
#include "core/LocalizationManager.h"
#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "core/Wnd.h"
#include "core/Workspace.h"
#include "frames/FrameShadow.h"
#include "themes/VisualManager.h"
#include "toolbars/LibraryResourceScope.h"
#include "toolbars/PopupMenu.h"
#include "toolbars/ToolBar.h"

const UINT KVXM_ONCLICKINFOTIP = ::RegisterWindowMessageW(L"KVXM_ONCLICKINFOTIP");
const UINT KVXM_ONDRAWCUSTOMINFOTIP = ::RegisterWindowMessageW(L"KVXM_ONDRAWCUSTOMINFOTIP");
const UINT KVXM_ONCHANGEUNDERLINE = ::RegisterWindowMessageW(L"KVXM_ONCHANGEUNDERLINE");
const UINT KVXM_ONGETGESTURECONFIG = ::RegisterWindowMessageW(L"KVXM_ONGETGESTURECONFIG");
const UINT KVXM_ONUPDATECAPTION = ::RegisterWindowMessageW(L"KVXM_ONUPDATECAPTION");
const UINT KVXM_SCROLLONCHANGEFOCUS = ::RegisterWindowMessageW(L"KVXM_SCROLLONCHANGEFOCUS");
const UINT KVXM_ONDRAWNCSPECIALAREA = ::RegisterWindowMessageW(L"KVXM_ONDRAWNCSPECIALAREA");
const UINT KVXM_ONCCONTEXTHELPMODE = ::RegisterWindowMessageW(L"KVXM_ONCCONTEXTHELPMODE");
const UINT KVXM_ENABLECONTROLTRANSLATION = ::RegisterWindowMessageW(L"KVXM_ENABLECONTROLTRANSLATION");
const UINT KVXM_ONSETCONTROBACKSTAGEMMODE = ::RegisterWindowMessageW(L"KVXM_ONSETCONTROBACKSTAGEMMODE");

namespace
{
constexpr UINT_PTR kInfoTipToolId = 101;
constexpr int kInfoTipOwnerDrawn = 999;

CList<HWND, HWND> s_lstTopLevelWindows;
CMap<int, int, CRuntimeClass*, CRuntimeClass*> s_mapReplacementClasses(10);
HHOOK s_hMouseHook = nullptr;
CKVXPDialogHelper* s_pHookOwner = nullptr;

// One row of the table of standard controls a themed dialog takes over.
struct CControlKind
{
    LPCWSTR lpszClass;
    int nKind;
    DWORD dwMaskBit;
    CWnd* (*pfnCreate)(); // NULL: the library has no class for the kind
};

template <class TControl>
CWnd* CreateControl()
{
    return new TControl;
}

const CControlKind kControlKinds[] = {
    {L"Static", 8, 1, &CreateControl<CKVXPStatic>},
    {L"Button", 1, 4096, nullptr}, // group boxes
    {L"Button", 0, 2, &CreateControl<CKVXPButton>},
    {L"msctls_progress32", 2, 64, &CreateControl<CKVXPProgressCtrl>},
    {L"msctls_trackbar32", 3, 128, &CreateControl<CKVXPSliderCtrl>},
    {L"Edit", 4, 4, &CreateControl<CKVXPEdit>},
    {L"ComboBox", 5, 8, &CreateControl<CKVXPComboBox>},
    {L"ScrollBar", 6, 16, &CreateControl<CKVXPScrollBar>},
    {L"msctls_updown32", 7, 2048, &CreateControl<CKVXPSpinButtonCtrl>},
    {L"SysIPAddress32", 9, 32, nullptr},
    {L"ListBox", 10, 256, nullptr},
    {L"SysTreeView32", 11, 512, nullptr},
    {L"SysListView32", 12, 1024, nullptr},
};

CString GetClassNameOf(HWND hwnd)
{
    WCHAR szClass[256] = {};
    ::GetClassNameW(hwnd, szClass, 255);
    return szClass;
}

BOOL IsGroupBox(HWND hwnd)
{
    return (::GetWindowLongW(hwnd, GWL_STYLE) & 0xF) == BS_GROUPBOX;
}

const CControlKind* FindControlKind(HWND hwnd)
{
    const CString strClass = GetClassNameOf(hwnd);
    for (const CControlKind& kind : kControlKinds)
    {
        if (strClass != kind.lpszClass)
            continue;
        if (strClass == L"Button" && (kind.nKind == 1) != IsGroupBox(hwnd))
            continue;
        return &kind;
    }
    return nullptr;
}

BOOL ListContains(const CList<UINT, UINT>& lst, UINT nId)
{
    return lst.Find(nId) != nullptr;
}

void AppendList(CList<UINT, UINT>& lstTo, const CList<UINT, UINT>* plstFrom)
{
    if (plstFrom == nullptr || !lstTo.IsEmpty())
        return;
    for (POSITION pos = plstFrom->GetHeadPosition(); pos != nullptr;)
        lstTo.AddTail(plstFrom->GetNext(pos));
}

template <class TVisit>
void ForEachChild(CWnd* pOwner, TVisit visit)
{
    for (HWND hwnd = ::GetWindow(pOwner->GetSafeHwnd(), GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        visit(hwnd);
}

// Mouse coordinates are signed: a point left of or above the window is negative.
CPoint PointFromLParam(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

BOOL IsChildOwner(CWnd* pOwner)
{
    return (pOwner->GetStyle() & WS_CHILD) != 0;
}

// A hook procedure is called from Win32 frames: nothing may escape it.
LRESULT CALLBACK DialogMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    try
    {
        if (nCode == HC_ACTION && s_pHookOwner != nullptr)
        {
            switch (wParam)
            {
            case WM_NCLBUTTONDOWN:
            case WM_NCRBUTTONDOWN:
            case WM_NCMBUTTONDOWN:
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
            {
                CPoint ptCursor;
                ::GetCursorPos(&ptCursor);
                CRect rectOwner;
                ::GetWindowRect(s_pHookOwner->GetOwner()->GetSafeHwnd(), &rectOwner);
                if (!rectOwner.PtInRect(ptCursor))
                    s_pHookOwner->ProcessMouseClick(ptCursor, 0);
                break;
            }
            default:
                break;
            }
        }
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
        TRACE(L"Dialog mouse hook: a click outside the dialog failed\n");
    }
    return ::CallNextHookEx(s_hMouseHook, nCode, wParam, lParam);
}
} // namespace

LRESULT AFXAPI CKVXPDialogHelper::CallGuarded(LPCTSTR lpszOwner, UINT message,
                                              const std::function<LRESULT()>& windowProc)
{
    try
    {
        return windowProc();
    }
    catch (CException*)
    {
        throw; // the framework's own handler reports these
    }
    catch (const std::exception& e)
    {
        CString strMessage;
        strMessage.Format(L"%s: message 0x%04X failed: %hs\n", lpszOwner, message, e.what());
        ::OutputDebugStringW(strMessage);
    }
    catch (...)
    {
        CString strMessage;
        strMessage.Format(L"%s: message 0x%04X failed\n", lpszOwner, message);
        ::OutputDebugStringW(strMessage);
    }
    return message == WM_CREATE ? -1 : 0;
}

CKVXPDialogHelper::CKVXPDialogHelper(CWnd* pOwner) : m_pOwner(pOwner)
{
    m_mapInfoTips.InitHashTable(17);
}

CKVXPDialogHelper::~CKVXPDialogHelper()
{
    RemoveCaptionButtons();
    DeleteCaptionButtons();
    delete m_pLayout;
    delete m_pFrameShadow;
    DeleteFonts();
    RemoveAllInfoTips();
    if (s_pHookOwner == this)
        s_pHookOwner = nullptr;
}

// ---- look and control takeover ----

void AFXAPI CKVXPDialogHelper::SetControlReplacementClass(int nKind, CRuntimeClass* pClass)
{
    s_mapReplacementClasses[nKind] = pClass;
}

CWnd* CKVXPDialogHelper::TakeOverControl(HWND hwndChild)
{
    const CControlKind* pKind = FindControlKind(hwndChild);
    if (pKind == nullptr || pKind->pfnCreate == nullptr || (GetGlobalData()->m_dwDialogItemMask & pKind->dwMaskBit) == 0)
        return nullptr;
    if (m_lstNonSubclassedClasses.Find(pKind->lpszClass) != nullptr)
        return nullptr;

    CRuntimeClass*& pReplacement = s_mapReplacementClasses[pKind->nKind];
    CWnd* pControl = nullptr;
    if (pReplacement != nullptr)
        pControl = DYNAMIC_DOWNCAST(CWnd, pReplacement->CreateObject());
    else
        pControl = pKind->pfnCreate();
    if (pControl == nullptr)
        return nullptr;
    if (!pControl->SubclassWindow(hwndChild))
    {
        delete pControl;
        return nullptr;
    }
    m_arSubclassedCtrls.Add(pControl);
    return pControl;
}

void CKVXPDialogHelper::ApplyVisualManagerLook(BOOL bEnable, BOOL bNonClientArea, const CList<UINT, UINT>* plstNonSubclassedItems)
{
    m_bVisualManagerStyle = bEnable;
    m_bVisualManagerNCArea = bNonClientArea;
    AppendList(m_lstNonSubclassedItems, plstNonSubclassedItems);
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return;

    ForEachChild(m_pOwner, [&](HWND hwnd) {
        const UINT nId = static_cast<UINT>(::GetDlgCtrlID(hwnd));
        if ((plstNonSubclassedItems != nullptr && ListContains(*plstNonSubclassedItems, nId)) ||
            ListContains(m_lstNonSubclassedItems, nId))
            return;

        CWnd* pPermanent = CWnd::FromHandlePermanent(hwnd);
        if (CKVXPButton* pButton = DYNAMIC_DOWNCAST(CKVXPButton, pPermanent))
            pButton->m_bVisualManagerStyle = bEnable;
        if (bEnable && pPermanent == nullptr)
            TakeOverControl(hwnd);
        ::SendMessageW(hwnd, KVXM_ONSETCONTROLVMMODE, static_cast<WPARAM>(bEnable), 0);
    });

    if (OwnerDrawsComboAndListBoxes())
        SwitchComboBoxesOwnerDraw(bEnable);

    RefreshInfoTipToolRect();
    if (m_pOwner->IsWindowVisible())
        m_pOwner->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

void CKVXPDialogHelper::SwitchComboBoxesOwnerDraw(BOOL bEnable)
{
    constexpr DWORD dwOwnerDraw = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    ForEachChild(m_pOwner, [&](HWND hwnd) {
        CKVXPComboBox* pCombo = DYNAMIC_DOWNCAST(CKVXPComboBox, CWnd::FromHandlePermanent(hwnd));
        if (pCombo == nullptr)
            return;
        POSITION posSwitched = m_lstOwnerDrawSwitched.Find(hwnd);
        if ((pCombo->GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0 && posSwitched == nullptr)
            return;
        if (bEnable && posSwitched == nullptr && pCombo->ModifyStyle(0, dwOwnerDraw))
            m_lstOwnerDrawSwitched.AddTail(hwnd);
        else if (!bEnable && posSwitched != nullptr && pCombo->ModifyStyle(dwOwnerDraw, 0))
            m_lstOwnerDrawSwitched.RemoveAt(posSwitched);
    });
}

BOOL CKVXPDialogHelper::OwnerDrawsComboAndListBoxes() const
{
    if (CKVXPDialog* pDialog = DYNAMIC_DOWNCAST(CKVXPDialog, m_pOwner))
        return pDialog->OwnerDrawsComboAndListBoxes();
    if (CKVXPPropertySheet* pSheet = DYNAMIC_DOWNCAST(CKVXPPropertySheet, m_pOwner))
        return pSheet->OwnerDrawsComboAndListBoxes();
    if (CKVXPPropertyPage* pPage = DYNAMIC_DOWNCAST(CKVXPPropertyPage, m_pOwner))
        return pPage->OwnerDrawsComboAndListBoxes();
    return FALSE;
}

void CKVXPDialogHelper::EnableControlTranslation(BOOL bEnable, const CList<UINT, UINT>* plstExcluded)
{
    m_bControlTranslation = bEnable;
    AppendList(m_lstNonTranslatedItems, plstExcluded);
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return;
    ForEachChild(m_pOwner, [&](HWND hwnd) {
        const UINT nId = static_cast<UINT>(::GetDlgCtrlID(hwnd));
        if ((plstExcluded != nullptr && ListContains(*plstExcluded, nId)) || ListContains(m_lstNonTranslatedItems, nId))
            return;
        ::SendMessageW(hwnd, KVXM_ENABLECONTROLTRANSLATION, static_cast<WPARAM>(bEnable), 0);
        ::PostMessageW(hwnd, KVXM_ENABLECONTROLTRANSLATION, static_cast<WPARAM>(bEnable), 0);
    });
}

void CKVXPDialogHelper::TranslateWindowText()
{
    if (!m_bControlTranslation || m_pOwner->GetSafeHwnd() == nullptr)
        return;
    CString strText;
    m_pOwner->GetWindowText(strText);
    CString strTranslated = strText;
    CKVXPLocalizationContext context{0, m_pOwner, -1};
    GetLocalizationManager()->TranslateText(strTranslated, KVXPLocalizedDialogCaption, &context, TRUE);
    if (strTranslated != strText)
        m_pOwner->SetWindowText(strTranslated);
}

void CKVXPDialogHelper::OnAfterChangeUILanguage()
{
    if (m_bControlTranslation)
        AutoFitControls(TRUE);
}

// ---- glass margins ----

BOOL CKVXPDialogHelper::HasGlassMargins() const
{
    return m_nGlassLeft != 0 || m_nGlassRight != 0 || m_nGlassTop != 0 || m_nGlassBottom != 0;
}

BOOL CKVXPDialogHelper::SetGlassMargins(const CRect& rectMargins)
{
    m_nGlassLeft = rectMargins.left;
    m_nGlassRight = rectMargins.right;
    m_nGlassTop = rectMargins.top;
    m_nGlassBottom = rectMargins.bottom;
    if (HasGlassMargins() && !m_bVisualManagerStyle)
        ApplyVisualManagerLook(TRUE, FALSE);
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return FALSE;

    const MARGINS margins{m_nGlassLeft, m_nGlassRight, m_nGlassTop, m_nGlassBottom};
    const BOOL bResult = GetGlobalData()->DwmExtendFrameIntoClientArea(m_pOwner->GetSafeHwnd(), &margins, 0);

    const BOOL bGlass = HasGlassMargins() && GetGlobalData()->IsDwmCompositionEnabled();
    CRect rectClient;
    m_pOwner->GetClientRect(rectClient);
    const CRect arBands[] = {
        CRect(rectClient.left, rectClient.top, rectClient.left + m_nGlassLeft, rectClient.bottom),
        CRect(rectClient.right - m_nGlassRight, rectClient.top, rectClient.right, rectClient.bottom),
        CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + m_nGlassTop),
        CRect(rectClient.left, rectClient.bottom - m_nGlassBottom, rectClient.right, rectClient.bottom),
    };
    ForEachChild(m_pOwner, [&](HWND hwnd) {
        CRect rectChild;
        ::GetWindowRect(hwnd, &rectChild);
        m_pOwner->ScreenToClient(rectChild);
        BOOL bOnGlass = FALSE;
        for (const CRect& rectBand : arBands)
        {
            CRect rectCommon;
            bOnGlass |= bGlass && !rectBand.IsRectEmpty() && rectCommon.IntersectRect(rectBand, rectChild);
        }
        ::SendMessageW(hwnd, KVXM_ONSETCONTROLAERO, static_cast<WPARAM>(bOnGlass), 0);
    });
    if (m_pOwner->IsWindowVisible())
        m_pOwner->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    return bResult;
}

void CKVXPDialogHelper::FillGlassMargins(CDC* pDC)
{
    if (pDC == nullptr || m_pOwner->GetSafeHwnd() == nullptr || !HasGlassMargins() || !GetGlobalData()->IsDwmCompositionEnabled())
        return;
    CRect rectClient;
    m_pOwner->GetClientRect(rectClient);
    const COLORREF clrGlass = RGB(0, 0, 0);
    if (m_nGlassLeft != 0)
        pDC->FillSolidRect(rectClient.left, rectClient.top, m_nGlassLeft, rectClient.Height(), clrGlass);
    if (m_nGlassRight != 0)
        pDC->FillSolidRect(rectClient.right - m_nGlassRight, rectClient.top, m_nGlassRight, rectClient.Height(), clrGlass);
    if (m_nGlassTop != 0)
        pDC->FillSolidRect(rectClient.left, rectClient.top, rectClient.Width(), m_nGlassTop, clrGlass);
    if (m_nGlassBottom != 0)
        pDC->FillSolidRect(rectClient.left, rectClient.bottom - m_nGlassBottom, rectClient.Width(), m_nGlassBottom, clrGlass);
}

void CKVXPDialogHelper::OnDwmCompositionChanged()
{
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return;
    RefreshInfoTipToolRect();
    SetGlassMargins(CRect(m_nGlassLeft, m_nGlassTop, m_nGlassRight, m_nGlassBottom));
    m_pOwner->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE | RDW_FRAME);
}

// ---- background ----

BOOL CKVXPDialogHelper::UsesWhiteBackground() const
{
    return m_bWhiteBackgroundAllowed && CKVXPVisualManager::GetCurrent()->CanUseWhiteDialogBackground(m_pOwner);
}

HBRUSH CKVXPDialogHelper::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pDC == nullptr || AfxGetSafeHwnd(pWnd) == nullptr)
        return nullptr;
    if (m_bVisualManagerStyle && ListContains(m_lstNonSubclassedItems, static_cast<UINT>(pWnd->GetDlgCtrlID())))
        return nullptr;
    if (nCtlColor != CTLCOLOR_STATIC)
        return nullptr;
    const CString strClass = GetClassNameOf(AfxGetSafeHwnd(pWnd));
    if (m_lstNonSubclassedClasses.Find(strClass) != nullptr)
        return nullptr;

    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    const DWORD dwStyle = pWnd->GetStyle();
    if (strClass == L"Static")
    {
        pDC->SetBkMode(TRANSPARENT);
        if (m_bVisualManagerStyle)
            pDC->SetTextColor(pManager->GetDialogTextColor(m_pOwner));
        if (m_bTransparentStaticCtrls && (dwStyle & 3) != SS_ICON)
            return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
        if (UsesWhiteBackground())
            return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        CBrush* pBrush = pManager->GetDialogBackgroundBrush(m_pOwner);
        return pBrush != nullptr ? static_cast<HBRUSH>(pBrush->GetSafeHandle()) : nullptr;
    }
    if (strClass == L"Button")
    {
        if (IsGroupBox(AfxGetSafeHwnd(pWnd)) && m_bVisualManagerStyle)
        {
            pDC->SetTextColor(GetGlobalData()->m_clrBarText);
            pDC->SetBkMode(TRANSPARENT);
            CBrush* pBrush = pManager->GetDialogBackgroundBrush(m_pOwner);
            return pBrush != nullptr ? static_cast<HBRUSH>(pBrush->GetSafeHandle()) : nullptr;
        }
        if ((dwStyle & 2) == 0)
            pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(UsesWhiteBackground() ? WHITE_BRUSH : HOLLOW_BRUSH));
    }
    return nullptr;
}

void CKVXPDialogHelper::DrawGroupBoxes(CDC* pDC)
{
    // Group boxes are themed buttons that paint themselves until the library has a group-box class that the
    // owner paints; then the visible ones meeting the clip box are drawn here.
    if (pDC == nullptr || !m_bGroupBoxesPaintedByOwner)
        return;
}

void CKVXPDialogHelper::DrawBackgroundImage(CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return;
    if (m_Background.GetCount() == 0)
    {
        if (m_hbrTempBackground != nullptr)
            ::FillRect(pDC->GetSafeHdc(), rect, m_hbrTempBackground);
        return;
    }
    CWnd* pParent = m_pOwner->GetParent();
    if (pParent != nullptr && pParent == CKVXPPopupMenu::GetCurrentPopup())
    {
        CBrush* pBrush = CKVXPVisualManager::GetCurrent()->GetDialogBackgroundBrush(m_pOwner);
        if (pBrush != nullptr)
            pDC->FillRect(rect, pBrush);
    }
    rect.OffsetRect(m_ptBackgroundOffset);

    const CSize sizeImage = m_Background.m_sizeImage;
    if (sizeImage.cx <= 0 || sizeImage.cy <= 0)
        return;
    const int nLocation = m_pLayout != nullptr ? 1 : m_nBackgroundLocation;
    if (nLocation == 0)
    {
        for (int y = rect.top; y < rect.bottom; y += sizeImage.cy)
            for (int x = rect.left; x < rect.right; x += sizeImage.cx)
                m_Background.DrawAligned(pDC, CRect(CPoint(x, y), sizeImage), 0, 0, 0);
        return;
    }
    // Alignment 0 is left or top, 2 right or bottom.
    const int nHorzAlign = nLocation == 2 || nLocation == 4 ? 2 : 0;
    const int nVertAlign = nLocation == 3 || nLocation == 4 ? 2 : 0;
    m_Background.DrawAligned(pDC, rect, 0, nHorzAlign, nVertAlign);
}

BOOL CKVXPDialogHelper::OnEraseChildBackground(CDC* pDC, CWnd* pChild)
{
    if (!m_bEraseChildBackground || !m_bVisualManagerStyle || pDC == nullptr || AfxGetSafeHwnd(pChild) == nullptr)
        return FALSE;
    CRect rectChild;
    pChild->GetClientRect(rectChild);
    if (UsesWhiteBackground())
        pDC->FillSolidRect(rectChild, RGB(255, 255, 255));
    else if (CBrush* pBrush = CKVXPVisualManager::GetCurrent()->GetDialogBackgroundBrush(m_pOwner))
        pDC->FillRect(rectChild, pBrush);
    return TRUE;
}

void CKVXPDialogHelper::SetBackstageMode()
{
    m_bBackstageMode = TRUE;
    m_bTransparentStaticCtrls = FALSE;
    m_bWhiteBackgroundAllowed = CKVXPVisualManager::GetCurrent()->UseWhiteDialogBackground();
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return;
    ForEachChild(m_pOwner, [](HWND hwnd) { ::SendMessageW(hwnd, KVXM_ONSETCONTROBACKSTAGEMMODE, 0, 0); });
}

// ---- information tips ----

BOOL CKVXPDialogHelper::AttachInfoTip(CWnd* pControl, LPCTSTR lpszText, int nPlacement, BOOL bRedraw, int nImage,
                                      BOOL bClickable, CPoint ptOffset)
{
    const HWND hwndControl = AfxGetSafeHwnd(pControl);
    if (hwndControl == nullptr)
        return FALSE;

    CKVXPInfoTip* pTip = nullptr;
    const BOOL bExisted = m_mapInfoTips.Lookup(hwndControl, pTip);
    CRect rectOld = bExisted ? pTip->m_rectIcon : CRect();
    if (lpszText == nullptr || *lpszText == 0)
    {
        if (bExisted)
        {
            m_mapInfoTips.RemoveKey(hwndControl);
            delete pTip;
            if (m_mapInfoTips.IsEmpty())
                m_mapInfoTips.RemoveAll();
        }
    }
    else
    {
        if (!bExisted)
        {
            pTip = new CKVXPInfoTip;
            m_mapInfoTips[hwndControl] = pTip;
        }
        const CString strText(lpszText);
        const int nLineFeed = strText.Find(L'\n');
        pTip->m_hwndControl = hwndControl;
        pTip->m_strText = nLineFeed < 0 ? strText : strText.Left(nLineFeed);
        pTip->m_strDescription = nLineFeed < 0 ? CString() : strText.Mid(nLineFeed + 1);
        pTip->m_nPlacement = nPlacement;
        pTip->m_nImage = nImage;
        pTip->m_bClickable = bClickable;
        pTip->m_ptOffset = ptOffset;
        pTip->m_rectIcon = GetInfoTipRect(*pTip);
    }

    if (bRedraw && m_pOwner->GetSafeHwnd() != nullptr)
    {
        CRect rectRedraw = rectOld;
        if (FindInfoTip(hwndControl) != nullptr)
            rectRedraw.UnionRect(rectRedraw, GetInfoTipRect(*FindInfoTip(hwndControl)));
        m_pOwner->RedrawWindow(rectRedraw, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    }
    return TRUE;
}

void CKVXPDialogHelper::RemoveAllInfoTips()
{
    for (POSITION pos = m_mapInfoTips.GetStartPosition(); pos != nullptr;)
    {
        HWND hwnd = nullptr;
        CKVXPInfoTip* pTip = nullptr;
        m_mapInfoTips.GetNextAssoc(pos, hwnd, pTip);
        delete pTip;
    }
    m_mapInfoTips.RemoveAll();
    m_hwndHoveredInfoTip = nullptr;
}

const CKVXPInfoTip* CKVXPDialogHelper::FindInfoTip(HWND hwndControl) const
{
    CKVXPInfoTip* pTip = nullptr;
    return m_mapInfoTips.Lookup(hwndControl, pTip) ? pTip : nullptr;
}

CRect CKVXPDialogHelper::GetInfoTipRect(const CKVXPInfoTip& tip) const
{
    if (m_pOwner->GetSafeHwnd() == nullptr || !::IsWindow(tip.m_hwndControl))
        return CRect();
    const int nSize = static_cast<int>(16 * GetGlobalData()->GetDpiScale(m_pOwner));
    CRect rectControl;
    ::GetWindowRect(tip.m_hwndControl, &rectControl);
    m_pOwner->ScreenToClient(rectControl);

    const int x = rectControl.right + nSize / 3 + tip.m_ptOffset.x;
    int y = rectControl.top;
    if (tip.m_nPlacement == 1 || tip.m_nPlacement == 4)
        y += static_cast<int>((rectControl.Height() - nSize + 1) * 0.5);
    else if (tip.m_nPlacement == 8)
        y = rectControl.bottom - nSize;
    y += tip.m_ptOffset.y;
    return CRect(x, y, x + nSize, y + nSize);
}

void CKVXPDialogHelper::RefreshInfoTipToolRect()
{
    if (AfxGetSafeHwnd(m_pInfoToolTip) == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    m_pOwner->GetClientRect(rectClient);
    m_pInfoToolTip->SetToolRect(m_pOwner, kInfoTipToolId, rectClient);
}

void CKVXPDialogHelper::InitInfoTips()
{
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return;
    CKVXPTooltipManager::DeleteToolTip(m_pInfoToolTip);
    if (!CKVXPTooltipManager::CreateToolTip(m_pInfoToolTip, m_pOwner, KVXPTooltipKindDefault) ||
        AfxGetSafeHwnd(m_pInfoToolTip) == nullptr)
        return;
    m_pInfoToolTip->SetMaxTipWidth(640);
    CRect rectClient;
    m_pOwner->GetClientRect(rectClient);
    m_pInfoToolTip->AddTool(m_pOwner, LPSTR_TEXTCALLBACK, rectClient, kInfoTipToolId);
}

void CKVXPDialogHelper::LoadInfoTipImages()
{
    if (m_InfoTipImages.GetCount() > 0)
        return;
    CKVXPLibraryResourceScope scope;
    const double dblScale = GetGlobalData()->GetDpiScale(m_pOwner);
    const int nSvgSize = static_cast<int>(16 * dblScale);
    m_InfoTipImages.m_sizeImage = CSize(nSvgSize, nSvgSize);
    if (m_InfoTipImages.Load(17321, nullptr, FALSE, L"SVG") && m_InfoTipImages.GetCount() > 0)
        return;

    struct
    {
        double dblAbove;
        UINT nResId;
        int nSize;
    } const kPngSets[] = {{1.51, 17315, 32}, {1.26, 17314, 24}, {1.1, 17313, 20}, {0.0, 17312, 16}};
    UINT nResId = 17317;
    int nSize = 16;
    if (GetGlobalData()->m_nBitsPerPixel > 15)
    {
        for (const auto& set : kPngSets)
        {
            if (dblScale > set.dblAbove || set.dblAbove == 0.0)
            {
                nResId = set.nResId;
                nSize = set.nSize;
                break;
            }
        }
    }
    m_InfoTipImages.m_sizeImage = CSize(nSize, nSize);
    m_InfoTipImages.m_clrTransparent = RGB(255, 0, 255);
    m_InfoTipImages.Load(nResId);
}

void CKVXPDialogHelper::DrawInfoTips(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    for (POSITION pos = m_mapInfoTips.GetStartPosition(); pos != nullptr;)
    {
        HWND hwnd = nullptr;
        CKVXPInfoTip* pTip = nullptr;
        m_mapInfoTips.GetNextAssoc(pos, hwnd, pTip);
        if (!::IsWindowVisible(hwnd))
            continue;
        pTip->m_rectIcon = GetInfoTipRect(*pTip);
        if (pTip->m_nImage == kInfoTipOwnerDrawn)
        {
            m_pOwner->SendMessage(KVXM_ONDRAWCUSTOMINFOTIP, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()),
                                  reinterpret_cast<LPARAM>(pTip));
            continue;
        }
        LoadInfoTipImages();
        if (m_InfoTipImages.GetCount() > pTip->m_nImage)
            m_InfoTipImages.DrawAligned(pDC, pTip->m_rectIcon, pTip->m_nImage);
    }
}

BOOL CKVXPDialogHelper::RepositionInfoTips(BOOL bInvalidate)
{
    BOOL bAnyVisible = FALSE;
    for (POSITION pos = m_mapInfoTips.GetStartPosition(); pos != nullptr;)
    {
        HWND hwnd = nullptr;
        CKVXPInfoTip* pTip = nullptr;
        m_mapInfoTips.GetNextAssoc(pos, hwnd, pTip);
        if (!::IsWindowVisible(hwnd))
            continue;
        bAnyVisible = TRUE;
        const CRect rectOld = pTip->m_rectIcon;
        pTip->m_rectIcon = GetInfoTipRect(*pTip);
        if (bInvalidate && m_pOwner->GetSafeHwnd() != nullptr)
        {
            if (rectOld != pTip->m_rectIcon)
                m_pOwner->InvalidateRect(rectOld);
            m_pOwner->InvalidateRect(pTip->m_rectIcon);
        }
    }
    return bAnyVisible;
}

HWND CKVXPDialogHelper::HitTestInfoTip(CPoint ptScreen) const
{
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return nullptr;
    CPoint ptClient = ptScreen;
    m_pOwner->ScreenToClient(&ptClient);
    for (POSITION pos = m_mapInfoTips.GetStartPosition(); pos != nullptr;)
    {
        HWND hwnd = nullptr;
        CKVXPInfoTip* pTip = nullptr;
        m_mapInfoTips.GetNextAssoc(pos, hwnd, pTip);
        if (::IsWindowVisible(hwnd) && pTip->m_rectIcon.PtInRect(ptClient))
            return hwnd;
    }
    return nullptr;
}

BOOL CKVXPDialogHelper::GetInfoTipTexts(HWND hwndControl, CString& strText, CString& strDescription) const
{
    const CKVXPInfoTip* pTip = FindInfoTip(hwndControl);
    if (pTip == nullptr)
        return FALSE;
    strText = pTip->m_strText;
    strDescription = pTip->m_strDescription;
    CKVXPLocalizationContext context{static_cast<UINT>(::GetDlgCtrlID(hwndControl)), m_pOwner, -1};
    GetLocalizationManager()->TranslateText(strText, KVXPLocalizedControlValue, &context, TRUE);
    GetLocalizationManager()->TranslateText(strDescription, KVXPLocalizedMessage, &context, TRUE);
    return TRUE;
}

BOOL CKVXPDialogHelper::OnNeedTipText(UINT /*nId*/, NMHDR* pNMH, LRESULT* pResult)
{
    if (pNMH == nullptr || m_mapInfoTips.IsEmpty() || AfxGetSafeHwnd(m_pInfoToolTip) == nullptr ||
        pNMH->hwndFrom != AfxGetSafeHwnd(m_pInfoToolTip) || CKVXPPopupMenu::GetCurrentPopup() != nullptr)
        return FALSE;

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    const HWND hwndHit = HitTestInfoTip(ptCursor);
    static CString s_strTipText; // the tool tip reads the text after this returns
    CString strDescription;
    if (hwndHit == nullptr || !GetInfoTipTexts(hwndHit, s_strTipText, strDescription))
        return FALSE;
    if (pResult != nullptr)
        *pResult = 0;
    if (s_strTipText.IsEmpty())
        return TRUE;
    if (CKVXPToolTipCtrl* pToolTip = DYNAMIC_DOWNCAST(CKVXPToolTipCtrl, m_pInfoToolTip))
        pToolTip->SetDescription(strDescription);
    reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>(s_strTipText.GetString());
    return TRUE;
}

BOOL CKVXPDialogHelper::OnClickInfoTip(CPoint ptClient)
{
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return FALSE;
    CPoint ptScreen = ptClient;
    m_pOwner->ClientToScreen(&ptScreen);
    const HWND hwndHit = HitTestInfoTip(ptScreen);
    const CKVXPInfoTip* pTip = FindInfoTip(hwndHit);
    if (pTip == nullptr || !pTip->m_bClickable)
        return FALSE;
    m_pOwner->SendMessage(KVXM_ONCLICKINFOTIP, 0, reinterpret_cast<LPARAM>(hwndHit));
    return TRUE;
}

BOOL CKVXPDialogHelper::OnSetCursor()
{
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    const CKVXPInfoTip* pTip = FindInfoTip(HitTestInfoTip(ptCursor));
    if (pTip == nullptr || !pTip->m_bClickable)
        return FALSE;
    ::SetCursor(GetGlobalData()->GetHandCursor());
    return TRUE;
}

void CKVXPDialogHelper::PopInfoTipOnHoverChange(CPoint ptScreen)
{
    const HWND hwndHovered = HitTestInfoTip(ptScreen);
    if (hwndHovered == m_hwndHoveredInfoTip)
        return;
    m_hwndHoveredInfoTip = hwndHovered;
    if (AfxGetSafeHwnd(m_pInfoToolTip) != nullptr)
        m_pInfoToolTip->SendMessage(TTM_POP);
}

// ---- popup menus tracked in the dialog, keyboard and commands ----

void CKVXPDialogHelper::SetTrackedPopupMenu(CKVXPPopupMenu* pMenu)
{
    CKVXPPopupMenu::SetCurrentPopup(pMenu);
    if (pMenu != nullptr)
    {
        if (s_hMouseHook == nullptr)
            s_hMouseHook = ::SetWindowsHookExW(WH_MOUSE, DialogMouseHookProc, nullptr, ::GetCurrentThreadId());
        s_pHookOwner = this;
        return;
    }
    if (s_hMouseHook != nullptr)
        ::UnhookWindowsHookEx(s_hMouseHook);
    s_hMouseHook = nullptr;
    s_pHookOwner = nullptr;
}

void CKVXPDialogHelper::CloseMenuAndFocusOwner(CKVXPPopupMenu* pMenu)
{
    pMenu->SendMessage(WM_CLOSE);
    if (m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->SetFocus();
}

BOOL CKVXPDialogHelper::ProcessMouseClick(POINT ptScreen, UINT nMessage)
{
    CKVXPPopupMenu* pMenu = CKVXPPopupMenu::GetCurrentPopup();
    if (!CKVXPToolBar::IsCustomizeMode() && pMenu != nullptr)
    {
        const int nHit = pMenu->HitTestScreen(ptScreen);
        if (nHit == CKVXPPopupMenu::HIT_RIGHT_SHADOW || nHit == CKVXPPopupMenu::HIT_BOTTOM_SHADOW)
        {
            CloseMenuAndFocusOwner(pMenu);
            return TRUE;
        }
        if (nHit == CKVXPPopupMenu::HIT_OUTSIDE)
        {
            CRect rectItem;
            CWnd* pItemWnd = pMenu->GetOwnerItemRect(rectItem);
            const BOOL bInMenuBar = DYNAMIC_DOWNCAST(CKVXPPopupMenuBar, pItemWnd) != nullptr;
            const BOOL bHosted = pMenu->GetParentRibbonElement() != nullptr;
            if (AfxGetSafeHwnd(pItemWnd) != nullptr)
            {
                CPoint ptItem = ptScreen;
                pItemWnd->ScreenToClient(&ptItem);
                if (rectItem.PtInRect(ptItem))
                {
                    if (!bInMenuBar && !bHosted)
                        pMenu->SendMessage(WM_CLOSE);
                    return TRUE;
                }
                if (bInMenuBar)
                {
                    // A submenu: its bar forgets the pending submenu and the parent menu decides.
                    pMenu->CancelItemPopups();
                    CKVXPPopupMenu* pParentMenu = pMenu->GetParentPopup();
                    if (pParentMenu == nullptr)
                        return FALSE;
                    const int nParentHit = pParentMenu->HitTestScreen(ptScreen);
                    if (nParentHit == CKVXPPopupMenu::HIT_RIGHT_SHADOW || nParentHit == CKVXPPopupMenu::HIT_BOTTOM_SHADOW)
                    {
                        CloseMenuAndFocusOwner(pParentMenu);
                        return TRUE;
                    }
                    if (nParentHit != CKVXPPopupMenu::HIT_OUTSIDE)
                        return FALSE;
                }
            }
            if (!bHosted)
            {
                pMenu->SendMessage(WM_CLOSE);
                CWnd* pFocus = CWnd::GetFocus();
                if (DYNAMIC_DOWNCAST(CKVXPToolBar, pFocus) != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
                    m_pOwner->SetFocus();
            }
        }
    }
    if (nMessage == WM_NCLBUTTONDOWN || nMessage == WM_NCLBUTTONUP)
        return ProcessNcButton(ptScreen, nMessage == WM_NCLBUTTONUP);
    return FALSE;
}

BOOL CKVXPDialogHelper::ProcessPopupKey(MSG* pMsg)
{
    CKVXPPopupMenu* pMenu = CKVXPPopupMenu::GetCurrentPopup();
    if (CKVXPToolBar::IsCustomizeMode() || pMenu == nullptr || !pMenu->IsWindowVisible())
        return FALSE;
    if (pMenu == m_pOwner->GetParent())
        return ProcessEditShortcut(static_cast<TCHAR>(pMsg->wParam));
    if (pMenu->IsDropDownListMode() && pMsg->wParam != VK_UP && pMsg->wParam != VK_DOWN)
    {
        CWnd* pFocus = CWnd::GetFocus();
        if (DYNAMIC_DOWNCAST(CKVXPEdit, pFocus) != nullptr)
            return FALSE;
    }
    pMenu->SendMessage(WM_KEYDOWN, pMsg->wParam, 0);
    return TRUE;
}

BOOL CKVXPDialogHelper::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return FALSE;
    const UINT nMessage = pMsg->message;
    const BOOL bMouseButton = (nMessage >= WM_LBUTTONDOWN && nMessage <= WM_MBUTTONDBLCLK);
    const BOOL bNcButton = (nMessage >= WM_NCLBUTTONDOWN && nMessage <= WM_NCMBUTTONDBLCLK);
    if (nMessage == WM_KEYDOWN || nMessage == WM_SYSKEYDOWN || nMessage == WM_MOUSEMOVE || bMouseButton)
    {
        if (AfxGetSafeHwnd(m_pInfoToolTip) != nullptr)
            m_pInfoToolTip->RelayEvent(pMsg);
    }
    if ((nMessage == WM_KEYDOWN || nMessage == WM_SYSKEYDOWN || nMessage == WM_MOUSEMOVE || bMouseButton ||
         nMessage == WM_NCMOUSEMOVE || bNcButton) &&
        AfxGetSafeHwnd(m_pCaptionToolTip) != nullptr)
        m_pCaptionToolTip->RelayEvent(pMsg);

    CKVXPPopupMenu* pMenu = CKVXPPopupMenu::GetCurrentPopup();
    switch (nMessage)
    {
    case WM_CONTEXTMENU:
    case WM_SYSKEYDOWN:
        if (pMenu != nullptr && pMsg->wParam == VK_MENU)
        {
            pMenu->SendMessage(WM_CLOSE);
            return TRUE;
        }
        ChangeUnderline(TRUE, 1);
        return nMessage == WM_SYSKEYDOWN && (HIWORD(pMsg->lParam) & KF_ALTDOWN) != 0 &&
               ProcessMnemonic(static_cast<TCHAR>(pMsg->wParam));

    case WM_KEYDOWN:
        return ProcessPopupKey(pMsg);

    case WM_SYSKEYUP:
        return pMenu != nullptr;

    case WM_MOUSEMOVE:
    {
        CPoint ptScreen = PointFromLParam(pMsg->lParam);
        ::ClientToScreen(pMsg->hwnd, &ptScreen);
        if (pMsg->hwnd == m_pOwner->GetSafeHwnd())
            PopInfoTipOnHoverChange(ptScreen);
        if (m_bBackstageMode && m_pOwner->GetParent() != nullptr)
            m_pOwner->GetParent()->SendMessage(WM_MOUSEMOVE, 0, static_cast<LPARAM>(-1));
        return !CKVXPToolBar::IsCustomizeMode() && pMenu != nullptr && IsOutsideMenuChain(pMenu, ptScreen);
    }

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    {
        CPoint ptScreen = PointFromLParam(pMsg->lParam);
        ::ClientToScreen(pMsg->hwnd, &ptScreen);
        const HWND hwndTarget = pMsg->hwnd;
        return ProcessMouseClick(ptScreen, 0) || !::IsWindow(hwndTarget);
    }

    case WM_MOUSEWHEEL:
        return ProcessMouseWheel(pMsg, pMenu);

    default:
        break;
    }

    if (bNcButton)
    {
        const CPoint ptScreen = PointFromLParam(pMsg->lParam);
        if (ProcessMouseClick(ptScreen, nMessage))
            return TRUE;
        return nMessage == WM_NCRBUTTONUP && OpenSystemMenu(pMsg, ptScreen);
    }
    return FALSE;
}

BOOL CKVXPDialogHelper::IsOutsideMenuChain(CKVXPPopupMenu* pMenu, CPoint ptScreen) const
{
    for (CKVXPPopupMenu* pLevel = pMenu; pLevel != nullptr; pLevel = pLevel->GetParentPopup())
    {
        CRect rect;
        pLevel->GetWindowRect(rect);
        if (rect.PtInRect(ptScreen))
            return FALSE;
    }
    return TRUE;
}

BOOL CKVXPDialogHelper::OpenSystemMenu(MSG* pMsg, CPoint ptScreen)
{
    if (pMsg->hwnd != m_pOwner->GetSafeHwnd() || !IsCaptionOwnerDrawn() || (m_pOwner->GetStyle() & WS_SYSMENU) == 0 ||
        (pMsg->wParam != HTCAPTION && pMsg->wParam != HTSYSMENU))
        return FALSE;
    CMenu* pSysMenu = m_pOwner->GetSystemMenu(FALSE);
    if (pSysMenu == nullptr)
        return FALSE;
    const UINT nCommand = static_cast<UINT>(::TrackPopupMenu(pSysMenu->GetSafeHmenu(), TPM_RETURNCMD | TPM_LEFTBUTTON,
                                                             ptScreen.x, ptScreen.y, 0, m_pOwner->GetSafeHwnd(), nullptr));
    if (nCommand != 0)
        m_pOwner->SendMessage(WM_SYSCOMMAND, nCommand);
    return TRUE;
}

BOOL CKVXPDialogHelper::ProcessMouseWheel(MSG* pMsg, CKVXPPopupMenu* pMenu)
{
    if (pMenu != nullptr)
    {
        if (!pMenu->CanScrollUp() && !pMenu->CanScrollDown())
            return FALSE;
        pMenu->SendMessage(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    if (!m_pOwner->IsWindowEnabled())
        return TRUE;
    if (GetWorkspace() != nullptr && GetWorkspace()->m_bRouteMouseWheel)
        return GetUtilities()->ForwardMouseWheel(pMsg->wParam, pMsg->lParam);
    return FALSE;
}

BOOL CKVXPDialogHelper::ProcessMnemonic(TCHAR nChar)
{
    if (!m_bControlTranslation || m_pOwner->GetSafeHwnd() == nullptr || !::IsCharAlphaNumericW(nChar))
        return FALSE;
    const WCHAR chKey = static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(nChar)))));

    BOOL bHandled = FALSE;
    BOOL bStop = FALSE;
    ForEachChild(m_pOwner, [&](HWND hwnd) {
        if (bStop || !::IsWindowVisible(hwnd))
            return;
        const CString strClass = GetClassNameOf(hwnd);
        if (strClass != L"Static" && strClass != L"Button")
            return;
        CString strText;
        CWnd::FromHandle(hwnd)->GetWindowText(strText);
        CKVXPLocalizationContext context{static_cast<UINT>(::GetDlgCtrlID(hwnd)), m_pOwner, -1};
        GetLocalizationManager()->TranslateText(strText, KVXPLocalizedControlValue, &context, TRUE);
        const WCHAR chMnemonic = GetUtilities()->GetMnemonicChar(strText);
        if (chMnemonic == 0 ||
            static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(chMnemonic))))) != chKey)
            return;
        bStop = TRUE;
        if (!::IsWindowEnabled(hwnd))
            return;
        if (strClass == L"Static" || IsGroupBox(hwnd))
        {
            m_pOwner->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hwnd), TRUE);
            m_pOwner->SendMessage(WM_NEXTDLGCTL, 0, FALSE);
        }
        else
        {
            ::SendMessageW(hwnd, BM_CLICK, 0, 0);
        }
        bHandled = TRUE;
    });
    return bHandled;
}

BOOL CKVXPDialogHelper::ProcessEditShortcut(TCHAR nChar)
{
    if (m_pOwner->GetSafeHwnd() == nullptr || !IsChildOwner(m_pOwner))
        return FALSE;
    CWnd* pFocus = CWnd::GetFocus();
    if (pFocus == nullptr || !m_pOwner->IsChild(pFocus) || GetClassNameOf(pFocus->GetSafeHwnd()) != L"Edit")
        return FALSE;
    return GetUtilities()->ProcessEditShortcut(pFocus, nChar, (pFocus->GetStyle() & ES_READONLY) == 0);
}

BOOL CKVXPDialogHelper::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != 1 || lParam != 0)
        return FALSE;
    CKVXPToolBar::AddCommandUsage(LOWORD(wParam));
    CKVXPPopupMenu* pMenu = CKVXPPopupMenu::GetCurrentPopup();
    if (pMenu != nullptr && pMenu != m_pOwner->GetParent())
    {
        pMenu->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        return TRUE;
    }
    return FALSE;
}

void CKVXPDialogHelper::ChangeUnderline(BOOL bShow, int nFlag)
{
    if (GetGlobalData()->m_bSysKeyboardCues || m_pOwner->GetSafeHwnd() == nullptr)
        return;
    CWnd* pRoot = m_pOwner;
    CWnd* pParent = m_pOwner->GetParent();
    if (IsChildOwner(m_pOwner) && pParent != nullptr &&
        (pParent->IsKindOf(RUNTIME_CLASS(CKVXPDialog)) || pParent->IsKindOf(RUNTIME_CLASS(CKVXPPropertyPage)) ||
         pParent->IsKindOf(RUNTIME_CLASS(CFormView))))
        pRoot = pParent;
    pRoot->SendMessageToDescendants(KVXM_ONCHANGEUNDERLINE, static_cast<WPARAM>(bShow), static_cast<LPARAM>(nFlag), TRUE, TRUE);
}

void CKVXPDialogHelper::SetGestureConfig(BOOL bScrolling)
{
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return;
    GESTURECONFIG arOwner[] = {
        {GID_PAN, bScrolling ? 30u : 0u, bScrolling ? 0u : 24u},
        {GID_ZOOM, 0, GC_ZOOM},
        {GID_ROTATE, 0, GC_ROTATE},
        {GID_TWOFINGERTAP, 0, GC_TWOFINGERTAP},
        {GID_PRESSANDTAP, 0, GC_PRESSANDTAP},
    };
    const UINT nOwnerCount = bScrolling ? 1 : static_cast<UINT>(std::size(arOwner));
    ::SetGestureConfig(m_pOwner->GetSafeHwnd(), 0, nOwnerCount, arOwner, sizeof(GESTURECONFIG));

    ForEachChild(m_pOwner, [&](HWND hwnd) {
        GESTURECONFIG config{GID_PAN, bScrolling ? 24u : 0u, bScrolling ? 0u : 24u};
        if (::SendMessageW(hwnd, KVXM_ONGETGESTURECONFIG, 0, reinterpret_cast<LPARAM>(&config)) == 0)
            ::SetGestureConfig(hwnd, 0, 1, &config, sizeof(GESTURECONFIG));
    });
}

// ---- edits, fonts and fitting ----

void CKVXPDialogHelper::ForEachEdit(const std::function<void(CKVXPEdit*)>& apply)
{
    ForEachChild(m_pOwner, [&](HWND hwnd) {
        if (CKVXPEdit* pEdit = DYNAMIC_DOWNCAST(CKVXPEdit, CWnd::FromHandlePermanent(hwnd)))
            apply(pEdit);
    });
}

void CKVXPDialogHelper::SetEditsVerticalAlignment(int nAlignment)
{
    m_nPendingEditAlignment = nAlignment;
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return;
    ForEachEdit([nAlignment](CKVXPEdit* pEdit) { pEdit->SetVerticalTextAlignment(nAlignment); });
    m_nPendingEditAlignment = -1;
}

void CKVXPDialogHelper::SetEditsImageFlag(int nFlag)
{
    m_nPendingEditImageFlag = nFlag;
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return;
    ForEachEdit([nFlag](CKVXPEdit* pEdit) { pEdit->SetMonochromeBrowseImages(nFlag != 0); });
    m_nPendingEditImageFlag = -1;
}

CFont* CKVXPDialogHelper::GetFont(int nKind, LPCTSTR lpszFaceName)
{
    if (nKind < 0 || nKind >= static_cast<int>(std::size(m_Fonts)))
        return nullptr;
    CFont& font = m_Fonts[nKind];
    if (font.GetSafeHandle() != nullptr)
        return &font;
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return nullptr;
    const HFONT hOwnerFont = reinterpret_cast<HFONT>(m_pOwner->SendMessage(WM_GETFONT));
    LOGFONTW lf = {};
    if (hOwnerFont == nullptr || ::GetObjectW(hOwnerFont, sizeof(lf), &lf) == 0)
        return nullptr;
    if (lpszFaceName != nullptr)
        wcsncpy_s(lf.lfFaceName, lpszFaceName, _TRUNCATE);

    const int nSign = lf.lfHeight < 0 ? -1 : 1;
    const int h = abs(lf.lfHeight);
    switch (nKind)
    {
    case 1:
    case 9:
        lf.lfWeight = FW_BOLD;
        break;
    case 2:
    case 8:
        lf.lfUnderline = TRUE;
        break;
    case 3:
        lf.lfHeight = nSign * ((h + 1) * 2 / 3);
        break;
    case 4:
        lf.lfHeight = nSign * static_cast<int>((h + 2) * 1.5);
        break;
    case 5:
        lf.lfHeight = nSign * ((h + 2) * 3);
        break;
    case 6:
        lf.lfHeight = nSign * static_cast<int>((h + 2) * 1.25);
        break;
    default:
        break;
    }
    if (!font.CreateFontIndirect(&lf))
        return nullptr;
    return &font;
}

void CKVXPDialogHelper::DeleteFonts()
{
    for (CFont& font : m_Fonts)
        font.DeleteObject();
}

void CKVXPDialogHelper::AutoFitControls(BOOL bOnlyNewTexts)
{
    if (!m_bAutoFitControls || m_pOwner->GetSafeHwnd() == nullptr)
        return;
    // Controls remember no fitting of their own, so only a full fitting resizes them.
    if (!bOnlyNewTexts)
    {
        ForEachChild(m_pOwner, [&](HWND hwnd) {
            if (ListContains(m_lstNonAutoFitItems, static_cast<UINT>(::GetDlgCtrlID(hwnd))))
                return;
            CWnd* pControl = CWnd::FromHandlePermanent(hwnd);
            if (CKVXPButton* pButton = DYNAMIC_DOWNCAST(CKVXPButton, pControl))
            {
                if (pButton->IsCheckBox() || pButton->IsRadioButton())
                    pButton->SizeToContent();
            }
            else if (CKVXPStatic* pStatic = DYNAMIC_DOWNCAST(CKVXPStatic, pControl))
            {
                pStatic->SizeToContent(0);
            }
        });
    }
    if (RepositionInfoTips(TRUE))
        m_pOwner->UpdateWindow();
}

void CKVXPDialogHelper::OnAfterInitDialog()
{
    InitInfoTips();
    AutoFitControls(FALSE);
    if (m_nPendingEditAlignment != -1)
        SetEditsVerticalAlignment(m_nPendingEditAlignment);
    if (m_nPendingEditImageFlag != -1)
        SetEditsImageFlag(m_nPendingEditImageFlag);
    NormalizeInitialSize();
}

void CKVXPDialogHelper::OnDestroy()
{
    CKVXPTooltipManager::DeleteToolTip(m_pCaptionToolTip);
    CKVXPCaptionAccessibleObject::ReleaseForOwner(m_pAccessibleTitleBar);
    RemoveAllInfoTips();
    for (INT_PTR i = 0; i < m_arSubclassedCtrls.GetSize(); i++)
    {
        CWnd* pControl = m_arSubclassedCtrls[i];
        if (AfxGetSafeHwnd(pControl) != nullptr)
            pControl->UnsubclassWindow();
        delete pControl;
    }
    m_arSubclassedCtrls.RemoveAll();
    m_lstOwnerDrawSwitched.RemoveAll();
    if (s_pHookOwner == this)
        s_pHookOwner = nullptr;
    CKVXPVisualManager::GetCurrent()->OnFrameDestroyed(m_pOwner);
    SavePlacement();
    CKVXPTooltipManager::DeleteToolTip(m_pInfoToolTip);
    RemoveTopLevelWindow(m_pOwner->GetSafeHwnd());
}

// ---- top-level themed windows ----

const CList<HWND, HWND>& AFXAPI CKVXPDialogHelper::GetTopLevelWindows()
{
    return s_lstTopLevelWindows;
}

void AFXAPI CKVXPDialogHelper::AddTopLevelWindow(HWND hwnd)
{
    if (hwnd != nullptr && s_lstTopLevelWindows.Find(hwnd) == nullptr)
        s_lstTopLevelWindows.AddTail(hwnd);
}

void AFXAPI CKVXPDialogHelper::RemoveTopLevelWindow(HWND hwnd)
{
    POSITION pos = s_lstTopLevelWindows.Find(hwnd);
    if (pos != nullptr)
        s_lstTopLevelWindows.RemoveAt(pos);
    if (s_lstTopLevelWindows.IsEmpty())
        s_lstTopLevelWindows.RemoveAll();
}

CPoint CKVXPDialogHelper::GetFocusScrollOffset()
{
    CWnd* pFocus = CWnd::GetFocus();
    if (m_pOwner->GetSafeHwnd() == nullptr || pFocus == nullptr || pFocus->GetParent() != m_pOwner ||
        pFocus->GetSafeHwnd() == m_hwndLastFocus)
        return CPoint(0, 0);
    m_hwndLastFocus = pFocus->GetSafeHwnd();

    CRect rectClient;
    m_pOwner->GetClientRect(rectClient);
    CRect rectControl;
    pFocus->GetWindowRect(rectControl);
    m_pOwner->ScreenToClient(rectControl);

    CPoint ptOffset(0, 0);
    if (rectControl.left < rectClient.left ||
        (rectControl.left > rectClient.right && rectControl.Width() > rectClient.Width()))
        ptOffset.x = rectControl.left - rectClient.left;
    else if (rectControl.right > rectClient.right && rectControl.left > rectClient.CenterPoint().x)
        ptOffset.x = rectControl.right - rectClient.right;

    if (rectControl.top < rectClient.top ||
        (rectControl.top > rectClient.bottom && rectControl.Height() > rectClient.Height()))
        ptOffset.y = rectControl.top - rectClient.top;
    else if (rectControl.bottom > rectClient.bottom && rectControl.top > rectClient.CenterPoint().y)
        ptOffset.y = rectControl.bottom - rectClient.bottom;
    return ptOffset;
}
