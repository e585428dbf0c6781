#include "mfc/mfc.h"

#include "themes/VisualManager.h"

#include "core/ColorValues.h"
#include "core/FlagScope.h"
#include "core/GlobalData.h"
#include "core/TooltipManager.h"
#include "docking/BaseControlBar.h"
#include "docking/DockManager.h"
#include "frames/FrameHelper.h"
#include "toolbars/ToolBar.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"

const UINT KVXM_CHANGEVISUALMANAGER = ::RegisterWindowMessageW(L"KVXM_CHANGEVISUALMANAGER");

CKVXPVisualManager* CKVXPVisualManager::s_pCurrent = nullptr;
CRuntimeClass* CKVXPVisualManager::s_pDefaultClass = nullptr;
BOOL CKVXPVisualManager::s_bInstalled = FALSE;

IMPLEMENT_DYNCREATE(CKVXPVisualManager, CObject)

namespace
{
constexpr UINT kRedrawAllFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;
constexpr UINT kLook2000RedrawFlags = RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME;
constexpr UINT kMapHashSize = 17;
constexpr INT_PTR kMapBlockSize = 10;

// Colours first, then the change notice, as every window expects them in that order.
void SendChangeNotices(CWnd* pWnd, BOOL bSysColorChange)
{
    if (bSysColorChange)
    {
        pWnd->SendMessage(WM_SYSCOLORCHANGE, 0, 0);
        pWnd->SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, FALSE);
    }
    pWnd->SendMessage(KVXM_CHANGEVISUALMANAGER, 0, 0);
}

void RedrawWindowTree(HWND hWnd, UINT nFlags, BOOL bChildren)
{
    if (hWnd == nullptr || !::IsWindowVisible(hWnd))
        return;
    ::RedrawWindow(hWnd, nullptr, nullptr, nFlags);
    if (!bChildren)
        return;
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        RedrawWindowTree(hChild, nFlags, bChildren);
}

// The thread's main window when it has a handle that belongs to a permanent window object.
CWnd* GetPermanentMainWnd()
{
    HWND hWndMain = AfxGetSafeHwnd(AfxGetMainWnd());
    return hWndMain != nullptr ? CWnd::FromHandlePermanent(hWndMain) : nullptr;
}

// Calls fn for every listed frame that is still a live window object; TRUE when the main window was one.
template <typename Fn> BOOL ForEachLiveFrame(Fn fn)
{
    const HWND hWndMain = AfxGetSafeHwnd(AfxGetMainWnd());
    BOOL bMainListed = FALSE;
    const CList<CFrameWnd*, CFrameWnd*>& lstFrames = CKVXPFrameHelper::GetFrameList();
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != nullptr;)
    {
        const HWND hWndFrame = AfxGetSafeHwnd(lstFrames.GetNext(pos));
        CWnd* pFrame = hWndFrame != nullptr ? CWnd::FromHandlePermanent(hWndFrame) : nullptr;
        if (pFrame == nullptr)
            continue;
        if (hWndFrame == hWndMain)
            bMainListed = TRUE;
        fn(pFrame);
    }
    return bMainListed;
}
}  // namespace

CKVXPVisualManager::CKVXPVisualManager(BOOL bTemporary)
    : m_bControlButtonMode(FALSE), m_bLook2000(FALSE), m_nMenuShadowDepth(6), m_bFlatMenuLook(FALSE),
      m_bShadowHighlightedImage(FALSE), m_bEmbossDisabledImage(TRUE), m_bFadeInactiveImage(FALSE),
      m_bDitherCheckedButtons(TRUE), m_nMenuCheckStyle(0), m_bRibbonOption1(TRUE), m_nRibbonOption2(0),
      m_nRibbonOption3(0), m_nRibbonOption4(0), m_bTemporary(bTemporary), m_nVertMargin(12), m_nHorzMargin(12),
      m_nGroupVertOffset(15), m_nGroupCaptionHeight(25), m_nTaskTextHorzOffset(13), m_nTaskTextVertOffset(7),
      m_nTasksHorzOffset(0), m_nTasksVertOffset(0), m_nTasksIconHorzOffset(12), m_nCaptionIconSpacing(5),
      m_nTasksIconVertOffset(4), m_nTasksSpacing(1), m_clrGridRowHeader(0), m_bConnectMenuToBar(FALSE),
      m_nMenuImageMargin(2), m_bFillUncoloredTabs(FALSE), m_b3dTabs(TRUE), m_nReservedValue(0),
      m_clrMenuShadow(kNoColor), m_clrFrameShadowActive(kNoColor), m_clrFrameShadowInactive(kNoColor),
      m_clrPlannerBack(0), m_clrPlannerSelection(0), m_nPlannerContext1(0), m_nPlannerContext2(0),
      m_nPlannerDrawState(0), m_nPlannerValue1(0), m_nPlannerValue2(0), m_clrSelectionFocused(0),
      m_clrSelectionTextFocused(0), m_clrSelectionUnfocused(0), m_clrSelectionTextUnfocused(0),
      m_clrMainButton(kNoColor), m_bRibbonFlatTabs(FALSE), m_bRibbonContextFill(TRUE), m_nCurrentTab(-1),
      m_clrCurrentTab(kNoColor), m_nLookValue1(0), m_dblImageEffectFactor(1.0), m_clrSliderTick(0),
      m_clrSliderSelection(0), m_mapZoomImages(kMapBlockSize), m_bKeepZoomImages(FALSE), m_pSwitchOnImage(nullptr),
      m_pSwitchOffImage(nullptr), m_clrSwitchOn(kAutoColor), m_clrSwitchOff(kAutoColor),
      m_clrToolbarBorderLight(kNoColor), m_clrToolbarBorderDark(kNoColor), m_bSpinArrowGlyphs(TRUE),
      m_nSpinGlyphScheme(-1), m_nTabOutlineMode(1), m_nLookValue2(0), m_pBadgeImages(nullptr),
      m_pBadgeImagesColored(nullptr), m_clrBadgeImages(kNoColor), m_pScrollArrows(nullptr),
      m_pScrollArrowsInverted(nullptr), m_mapActiveStates(kMapBlockSize), m_nEditGlyphsResId(17319),
      m_clrEditGlyphs(0), m_pBorderColorWnd(nullptr), m_bKeepActiveStateMap(FALSE), m_bAutoCreated(FALSE)
{
    if (!bTemporary && s_pCurrent == nullptr)
    {
        s_pCurrent = this;
        s_bInstalled = TRUE;
    }
    m_mapZoomImages.InitHashTable(kMapHashSize, FALSE);
    m_mapActiveStates.InitHashTable(kMapHashSize, FALSE);
    if (!bTemporary)
        GetGlobalData()->UpdateSysColors();
    // The derived look's colours are built by GetCurrent, once the object is complete.
    CKVXPVisualManager::RefreshSystemColors();
}

CKVXPVisualManager::~CKVXPVisualManager()
{
    // Only the installed manager clears the pointer; deleting a second non-temporary one leaves the current alone.
    if (!m_bTemporary && s_pCurrent == this)
        s_pCurrent = nullptr;
    CKVXPVisualManager::ReleaseImages();
    DeleteZoomImages();
}

CKVXPVisualManager* AFXAPI CKVXPVisualManager::CreateCurrent()
{
    CKVXPVisualManager* pManager = nullptr;
    if (s_pDefaultClass != nullptr)
        pManager = static_cast<CKVXPVisualManager*>(s_pDefaultClass->CreateObject());
    if (pManager == nullptr)
        pManager = new CKVXPVisualManager(FALSE);
    s_pCurrent = pManager;
    pManager->m_bAutoCreated = TRUE;
    pManager->RefreshSystemColors();
    return pManager;
}

void AFXAPI CKVXPVisualManager::SetDefaultManager(CRuntimeClass* pClass)
{
    if (pClass != nullptr && !pClass->IsDerivedFrom(RUNTIME_CLASS(CKVXPVisualManager)))
        return;

    s_pDefaultClass = pClass;
    // The same class chosen again still gets a fresh object, built for the current settings.
    delete s_pCurrent;
    s_pCurrent = nullptr;
    GetGlobalData()->UpdateSysColors();
    // Every look starts with outline dragging of bars.
    CKVXPBaseControlBar::SetDefaultDragMode(2);

    NotifyFrames();
    if (CWnd* pMainWnd = GetPermanentMainWnd())
    {
        if (pMainWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || pMainWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet)))
            pMainWnd->SendMessage(KVXM_CHANGEVISUALMANAGER, 0, 0);
    }

    RedrawAll(FALSE);
    if (CKVXPTooltipManager* pTooltipManager = GetTooltipManager())
        pTooltipManager->UpdateTooltips(KVXPTooltipKindAll);
}

void AFXAPI CKVXPVisualManager::DestroyInstance(BOOL bAutoCreatedOnly)
{
    if (s_pCurrent == nullptr || (bAutoCreatedOnly && !s_pCurrent->m_bAutoCreated))
        return;
    delete s_pCurrent;
    s_pCurrent = nullptr;
}

void AFXAPI CKVXPVisualManager::NotifyFrames()
{
    ForEachLiveFrame([](CWnd* pFrame) { pFrame->SendMessage(KVXM_CHANGEVISUALMANAGER, 0, 0); });
}

void AFXAPI CKVXPVisualManager::RedrawAll(BOOL bChildren)
{
    const BOOL bMainListed =
        ForEachLiveFrame([bChildren](CWnd* pFrame) { RedrawWindowTree(pFrame->m_hWnd, kRedrawAllFlags, bChildren); });
    if (CWnd* pMainWnd = GetPermanentMainWnd(); pMainWnd != nullptr && !bMainListed)
        RedrawWindowTree(pMainWnd->m_hWnd, kRedrawAllFlags, bChildren);
    const CObList& lstToolbars = CKVXPToolBar::GetAllToolbars();
    for (POSITION pos = lstToolbars.GetHeadPosition(); pos != nullptr;)
    {
        const HWND hWndBar = AfxGetSafeHwnd(static_cast<CWnd*>(lstToolbars.GetNext(pos)));
        if (hWndBar != nullptr && CWnd::FromHandlePermanent(hWndBar) != nullptr)
            RedrawWindowTree(hWndBar, kRedrawAllFlags, bChildren);
    }
}


void AFXAPI CKVXPVisualManager::BroadcastChange(BOOL bSysColorChange)
{
    const BOOL bMainListed =
        ForEachLiveFrame([bSysColorChange](CWnd* pFrame) { SendChangeNotices(pFrame, bSysColorChange); });
    if (CWnd* pMainWnd = GetPermanentMainWnd(); pMainWnd != nullptr && !bMainListed)
        SendChangeNotices(pMainWnd, bSysColorChange);
    RedrawAll(TRUE);
}

void CKVXPVisualManager::SetLook2000(BOOL bOn)
{
    if (!IsLook2000Supported())
    {
        m_bLook2000 = TRUE;
        return;
    }
    if (!m_bLook2000 == !bOn)
        return;
    m_bLook2000 = bOn;
    if (HWND hWndMain = AfxGetSafeHwnd(AfxGetMainWnd()))
        ::RedrawWindow(hWndMain, nullptr, nullptr, kLook2000RedrawFlags);
    RedrawAll(FALSE);
}

BOOL AFXAPI CKVXPVisualManager::IsHighContrastWin10()
{
    const CKVXPGlobalData* pData = GetGlobalData();
    return IsHighContrast(pData) && pData->m_nBitsPerPixel > 8 && pData->m_bIsWin10OrLater;
}

// --- Object operations ---------------------------------------------------------------------------

// A manager keeps no persistent state and checks nothing: its members are all rebuilt from the system.
void CKVXPVisualManager::Serialize(CArchive& /*ar*/)
{
}

void CKVXPVisualManager::AssertValid() const
{
}

void CKVXPVisualManager::Dump(CDumpContext& /*dc*/) const
{
}

// --- Set-up --------------------------------------------------------------------------------------

void CKVXPVisualManager::ResetResources()
{
    CKVXPFlagScope keepZoom(m_bKeepZoomImages, TRUE);
    ReleaseImages();
}

void CKVXPVisualManager::RefreshSystemColors()
{
    CKVXPGlobalData* pData = GetGlobalData();
    const BOOL bHighContrast = IsHighContrast(pData);

    if (IsHighContrastWin10())
    {
        m_clrPlannerBack = pData->m_clrWindow;
        m_clrPlannerSelection = pData->m_clrWindowFrame;
    }
    else
    {
        m_clrPlannerBack = RGB(255, 255, 0);
        m_clrPlannerSelection = RGB(128, 128, 128);
    }
    m_brPlanner.DeleteObject();

    m_clrGridRowHeader = pData->m_clrHilite;
    m_clrSelectionFocused = m_clrSelectionUnfocused = pData->m_clrHilite;
    m_clrSelectionTextFocused = m_clrSelectionTextUnfocused = pData->m_clrTextHilite;
    if (pData->m_nBitsPerPixel > 8 && !bHighContrast)
    {
        double dHue = 0.0;
        double dSaturation = 0.0;
        double dLightness = 0.0;
        CKVXPDrawHelper::RgbToHls(pData->m_clrHilite, &dHue, &dSaturation, &dLightness);
        m_clrSelectionUnfocused =
            CKVXPDrawHelper::HlsToRgb(dHue, std::min(dLightness * 1.1, 1.0), std::min(dSaturation * 1.1, 1.0));
        m_clrSelectionTextUnfocused = CKVXPDrawHelper::ScaleColor(pData->m_clrTextHilite, 110);
    }

    m_brButtonsArea.DeleteObject();
    m_brButtonsArea.CreateSolidBrush(pData->m_clrBarShadow);
    m_clrSliderTick = pData->m_clrBarShadow;
    m_clrSliderSelection = pData->m_clrBarText;

    if (!m_bKeepZoomImages)
        DeleteZoomImages();
    if (!m_bKeepActiveStateMap)
        m_mapActiveStates.RemoveAll();

    DeleteStrip(m_pSwitchOnImage);
    DeleteStrip(m_pSwitchOffImage);
    m_clrSwitchOn = m_clrSwitchOff = kAutoColor;
    m_clrToolbarBorderLight = m_clrToolbarBorderDark = kNoColor;

    m_fontCaption.DeleteObject();
}

BOOL CKVXPVisualManager::FillCheckBoxImageList(CImageList* pImages, COLORREF clrBack,
                                               const CArray<int, int>& arStates, BOOL bDisabled)
{
    const HIMAGELIST hImages = pImages != nullptr ? pImages->GetSafeHandle() : nullptr;
    if (hImages == nullptr)
        return FALSE;
    int cx = 0;
    int cy = 0;
    if (!::ImageList_GetIconSize(hImages, &cx, &cy) || cx <= 0 || cy <= 0)
        return FALSE;
    const int nStates = static_cast<int>(arStates.GetSize());
    if (nStates == 0)
        return FALSE;

    LPVOID pvBits = nullptr;
    HBITMAP hbm = CKVXPDrawHelper::CreateDib32(CSize(cx * nStates, cy), &pvBits);
    if (hbm == nullptr || pvBits == nullptr)
    {
        if (hbm != nullptr)
            ::DeleteObject(hbm);
        return FALSE;
    }

    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
    {
        ::DeleteObject(hbm);
        return FALSE;
    }
    const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
    const CRect rectAll(0, 0, cx * nStates, cy);
    if (clrBack == kAutoColor)
        dc.FillSolidRect(rectAll, GetGlobalData()->m_clrWindow);
    else if (clrBack != kNoColor)
        dc.FillSolidRect(rectAll, clrBack);

    CKVXPVisualManager* pCurrent = GetCurrent();
    for (int i = 0; i < nStates; i++)
        pCurrent->DrawControlCheckBox(&dc, CRect(i * cx, 0, (i + 1) * cx, cy), arStates[i], FALSE, FALSE,
                                      !bDisabled);
    ::GdiFlush();
    ::SelectObject(dc.GetSafeHdc(), hOld);

    // GDI leaves the alpha byte zero; the list must show the cells opaque.
    DWORD* pPixel = static_cast<DWORD*>(pvBits);
    for (size_t n = static_cast<size_t>(cx) * nStates * cy; n > 0; n--, pPixel++)
        *pPixel |= 0xFF000000;

    ::ImageList_Remove(hImages, -1);
    ::ImageList_Add(hImages, hbm, nullptr);
    ::DeleteObject(hbm);
    return TRUE;
}

BOOL CKVXPVisualManager::UsesDarkThemeImages(int nCategory)
{
    if (nCategory == 0)
        return FALSE;
    const CKVXPGlobalData* pData = GetGlobalData();
    if (IsHighContrast(pData))
        return pData->m_bBlackHighContrast;
    return nCategory == 16;
}

COLORREF CKVXPVisualManager::GetBarTextColor()
{
    return GetGlobalData()->m_clrBarText;
}

BOOL CKVXPVisualManager::IsDwmCompositionEnabled()
{
    return GetGlobalData()->IsDwmCompositionEnabled();
}

BOOL CKVXPVisualManager::UsesFrameShadowWindows()
{
    const CKVXPGlobalData* pData = GetGlobalData();
    return pData->m_bShadowsAllowed && IsOwnerDrawnCaption() && !pData->m_bRemoteSession && !IsHighContrast(pData);
}

int CKVXPVisualManager::GetWindowBorderWidth(CWnd* /*pWnd*/)
{
    // Mini frames and month pickers take 3 once those window classes are part of the library.
    return 2;
}

// --- Check boxes for controls --------------------------------------------------------------------

BOOL CKVXPVisualManager::DrawControlCheckBox(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed,
                                             BOOL bEnabled)
{
    CKVXPFlagScope ownDrawing(m_bOwnCheckDrawing, TRUE);
    return DrawCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed);
}

// --- Image release -------------------------------------------------------------------------------

void CKVXPVisualManager::ReleaseImages()
{
    if (!m_bKeepZoomImages)
        DeleteZoomImages();
    DeleteStrip(m_pSwitchOnImage);
    DeleteStrip(m_pSwitchOffImage);
    DeleteStrip(m_pBadgeImages);
    DeleteStrip(m_pBadgeImagesColored);
    DeleteStrip(m_pScrollArrows);
    DeleteStrip(m_pScrollArrowsInverted);
    m_clrSwitchOn = m_clrSwitchOff = kAutoColor;
}

void CKVXPVisualManager::DeleteStrip(CKVXPImageStrip*& pStrip)
{
    delete pStrip;
    pStrip = nullptr;
}

void CKVXPVisualManager::DeleteZoomImages()
{
    for (POSITION pos = m_mapZoomImages.GetStartPosition(); pos != nullptr;)
    {
        UINT nDpi = 0;
        CKVXPImageStrip* pStrip = nullptr;
        m_mapZoomImages.GetNextAssoc(pos, nDpi, pStrip);
        delete pStrip;
    }
    m_mapZoomImages.RemoveAll();
}
