// The global data's accent colour, app mode, desktop composition, taskbar and shell services.
#include "mfc/mfc.h"

#include "core/ColorValues.h"
#include "core/GlobalData.h"
#include "core/Registry.h"
#include "core/Shlwapi.h"
#include "core/Utilities.h"
#include "core/WinApp.h"
#include "themes/DrawHelper.h"
#include "themes/VisualManager.h"

#include <commoncontrols.h>

namespace
{
const LPCWSTR kPersonalizeKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
const LPCWSTR kDwmKey = L"Software\\Microsoft\\Windows\\DWM";

// System settings live under HKEY_CURRENT_USER whatever registry class the application chose.
BOOL ReadUserDWord(LPCWSTR lpszKey, LPCWSTR lpszValue, DWORD& dwValue)
{
    CKVXPRegistryProvider provider;
    CKVXPRegistry* pRegistry = provider.GetRegistry(FALSE, TRUE, TRUE);
    return pRegistry->Open(lpszKey) && pRegistry->ReadDWord(lpszValue, dwValue);
}

// 0xAARRGGBB as a COLORREF: red and blue swap places, alpha goes.
COLORREF ArgbToColorRef(DWORD dwArgb)
{
    return ((dwArgb << 16) & 0xFF0000) | ((dwArgb >> 16) & 0xFF) | (dwArgb & 0xFF00);
}

template <class PFN>
PFN GetModuleProc(HMODULE hModule, const char* pszName)
{
    const FARPROC proc = hModule != nullptr ? ::GetProcAddress(hModule, pszName) : nullptr;
    return reinterpret_cast<PFN>(reinterpret_cast<void*>(proc));
}
}  // namespace

void CKVXPGlobalData::ReadAppMode()
{
    m_bDarkAppMode = FALSE;
    DWORD dwLight = 1;
    if (ReadUserDWord(kPersonalizeKey, L"AppsUseLightTheme", dwLight))
        m_bDarkAppMode = dwLight == 0;
}

COLORREF CKVXPGlobalData::ReadSystemAccentColor()
{
    COLORREF clr = kNoColor;
    DWORD dwValue = 0;
    if (ReadUserDWord(kDwmKey, L"AccentColor", dwValue))
        clr = dwValue & 0xFFFFFF;
    else if (ReadUserDWord(kDwmKey, L"ColorizationColor", dwValue))
        clr = ArgbToColorRef(dwValue);
    else
    {
        BOOL bOpaque = FALSE;
        if (DwmGetColorizationColor(&dwValue, &bOpaque))
            clr = ArgbToColorRef(dwValue);
        else
        {
            clr = ::GetSysColor(COLOR_HIGHLIGHT);
            if (!CKVXPDrawHelper::IsColorDifferent(clr, RGB(0, 0, 0), 0.25))
                clr = RGB(0x00, 0x7A, 0xCC);
            return clr;
        }
    }
    // A near-white accent would vanish behind white text and light backgrounds.
    if (CKVXPDrawHelper::IsVeryLightColor(clr))
        clr = CKVXPDrawHelper::DarkenColor(clr, 0.3, TRUE);
    return clr;
}

COLORREF CKVXPGlobalData::GetSystemAccentColor()
{
    if (m_clrSystemAccent == kNoColor)
        m_clrSystemAccent = ReadSystemAccentColor();
    return m_clrSystemAccent;
}

BOOL CKVXPGlobalData::IsAccentColorOnTitleBars()
{
    if (!m_bIsWin10OrLater)
        return FALSE;
    DWORD dwValue = 0;
    if (!ReadUserDWord(kDwmKey, L"ColorPrevalence", dwValue) &&
        !ReadUserDWord(kPersonalizeKey, L"ColorPrevalence", dwValue))
        return FALSE;
    return dwValue != 0;
}

void CKVXPGlobalData::UpdateAccentInfo()
{
    m_clrAccentCaption = m_clrAccentCaptionText = kNoColor;
    m_bAccentInfoValid = TRUE;
    if (!IsAccentColorOnTitleBars())
        return;
    m_clrAccentCaption = GetSystemAccentColor();
    if (m_clrAccentCaption != kNoColor)
        m_clrAccentCaptionText = CKVXPDrawHelper::IsDarkColor(m_clrAccentCaption) ? RGB(255, 255, 255)
                                                                                  : RGB(10, 10, 10);
}

void CKVXPGlobalData::ResetAccentInfo()
{
    m_bAccentInfoValid = FALSE;
    m_clrAccentCaption = m_clrAccentCaptionText = m_clrSystemAccent = kNoColor;
}

COLORREF CKVXPGlobalData::GetAccentCaptionTextColor(BOOL bAccent, BOOL bLightBackground, int* pnAlpha,
                                                    BOOL bInactive)
{
    int nAlpha = 0;
    COLORREF clr = kNoColor;
    if (bInactive)
        clr = RGB(0xAB, 0xAB, 0xAB);
    else if (bLightBackground && !m_bIsWin7OrLater)
        clr = RGB(255, 255, 255);
    else
    {
        nAlpha = 10;
        if (!bAccent)
            clr = m_bIsWin10OrLater ? m_clrGrayedText : kNoColor;
        else
        {
            if (!m_bAccentInfoValid)
                UpdateAccentInfo();
            clr = m_clrAccentCaptionText;
        }
    }
    if (pnAlpha != nullptr)
        *pnAlpha = nAlpha;
    return clr;
}

COLORREF CKVXPGlobalData::GetAccentCaptionColor(BOOL bAccent, BOOL bLightBackground)
{
    if (bLightBackground && !m_bIsWin7OrLater)
        return 0;
    if (!bAccent)
        return kNoColor;
    if (!m_bAccentInfoValid)
        UpdateAccentInfo();
    return m_clrAccentCaption;
}

void CKVXPGlobalData::OnSettingChange(LPCWSTR lpszSection, CWnd* pMainWnd)
{
    if (lpszSection == nullptr || _wcsicmp(lpszSection, L"ImmersiveColorSet") != 0)
        return;

    const BOOL bOldDark = m_bDarkAppMode;
    const COLORREF clrOldAccent = m_clrSystemAccent;
    ReadAppMode();
    m_clrSystemAccent = ReadSystemAccentColor();
    const BOOL bModeChanged = bOldDark != m_bDarkAppMode;
    if (!bModeChanged && clrOldAccent == m_clrSystemAccent)
        return;

    // Only the accent colour changed: windows keep their system colours.
    const BOOL bOldSuppress = m_bSuppressSysColorChange;
    if (!bModeChanged)
        m_bSuppressSysColorChange = TRUE;

    CWnd* pTarget = pMainWnd;
    if (pTarget == nullptr)
    {
        if (CWinThread* pThread = AfxGetThread())
            pTarget = pThread->GetMainWnd();
    }
    ResetAccentInfo();

    BOOL bHandled = FALSE;
    BOOL bThemeApplied = FALSE;
    const HWND hTarget = AfxGetSafeHwnd(pTarget);
    if (bModeChanged && hTarget != nullptr)
    {
        CKVXPWinApp* pApp = dynamic_cast<CKVXPWinApp*>(AfxGetApp());
        if (pApp != nullptr && pApp->m_nTheme == CKVXPWinApp::kSystemTheme)
        {
            pApp->ApplyTheme(CKVXPWinApp::kSystemTheme);
            bThemeApplied = bHandled = TRUE;
        }
        if (::SendMessageW(hTarget, KVXM_ONWINDOWSAPPMODECHANGED, static_cast<WPARAM>(m_bDarkAppMode), 0) != 0)
            bHandled = TRUE;
    }
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    if (pManager->FollowsSystemColorMode() && !bThemeApplied)
    {
        // The windows' active states survive this reload; only the colours follow the new mode.
        const BOOL bOldKeep = pManager->m_bKeepActiveStateMap;
        pManager->m_bKeepActiveStateMap = TRUE;
        pManager->RefreshSystemColors();
        pManager->m_bKeepActiveStateMap = bOldKeep;
    }
    else if (!bHandled)
    {
        m_bSuppressSysColorChange = bOldSuppress;
        return;
    }

    // The other top-level frames are told by the visual manager's frame notification once it exists;
    // the main window is told here.
    if (hTarget != nullptr)
    {
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr)
            pApp->BeginWaitCursor();
        if (!bThemeApplied)
        {
            ::SendMessageW(hTarget, WM_SYSCOLORCHANGE, 0, 0);
            pTarget->SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
        }
        ::SendMessageW(hTarget, KVXM_CHANGEVISUALMANAGER, 0, 0);
        if (pApp != nullptr)
            pApp->EndWaitCursor();
    }
    m_bSuppressSysColorChange = bOldSuppress;
}

// --- Desktop composition ---------------------------------------------------------------------

BOOL CKVXPGlobalData::IsDwmCompositionEnabled()
{
    if (m_pfnDwmIsCompositionEnabled == nullptr || m_bDisableDwm)
        return FALSE;
    BOOL bEnabled = FALSE;
    m_pfnDwmIsCompositionEnabled(&bEnabled);
    return bEnabled;
}

BOOL CKVXPGlobalData::DwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins, int nBackdrop)
{
    if (m_pfnDwmExtendFrameIntoClientArea == nullptr)
        return FALSE;
    const HRESULT hr = m_pfnDwmExtendFrameIntoClientArea(hWnd, pMargins);
    if (nBackdrop != 0 && hr == S_OK && m_bIsWin11OrLater &&
        (nBackdrop == -1 || (pMargins != nullptr && pMargins->cyTopHeight > 0)))
    {
        int nType = nBackdrop == -1 ? 0 : 2;
        DwmSetWindowAttribute(hWnd, 38, &nType, sizeof(nType));
    }
    return hr == S_OK;
}

BOOL AFXAPI ExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins, int nBackdrop)
{
    return GetGlobalData()->DwmExtendFrameIntoClientArea(hWnd, pMargins, nBackdrop);
}

LRESULT CKVXPGlobalData::DwmDefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnDwmDefWindowProc == nullptr)
        return -1;
    LRESULT lResult = 0;
    m_pfnDwmDefWindowProc(hWnd, message, wParam, lParam, &lResult);
    return lResult;
}

BOOL CKVXPGlobalData::DwmGetWindowAttribute(HWND hWnd, DWORD dwAttribute, void* pvData, DWORD cbData)
{
    return m_pfnDwmGetWindowAttribute != nullptr && m_pfnDwmGetWindowAttribute(hWnd, dwAttribute, pvData, cbData) == S_OK;
}

BOOL CKVXPGlobalData::DwmSetWindowAttribute(HWND hWnd, DWORD dwAttribute, void* pvData, DWORD cbData)
{
    return m_pfnDwmSetWindowAttribute != nullptr && m_pfnDwmSetWindowAttribute(hWnd, dwAttribute, pvData, cbData) == S_OK;
}

BOOL CKVXPGlobalData::DwmSetIconicThumbnail(HWND hWnd, HBITMAP hbmp, DWORD dwFlags)
{
    return m_pfnDwmSetIconicThumbnail != nullptr && m_pfnDwmSetIconicThumbnail(hWnd, hbmp, dwFlags) == S_OK;
}

BOOL CKVXPGlobalData::DwmSetIconicLivePreviewBitmap(HWND hWnd, HBITMAP hbmp, POINT* pptClient, DWORD dwFlags)
{
    return m_pfnDwmSetIconicLivePreviewBitmap != nullptr &&
        m_pfnDwmSetIconicLivePreviewBitmap(hWnd, hbmp, pptClient, dwFlags) == S_OK;
}

BOOL CKVXPGlobalData::DwmInvalidateIconicBitmaps(HWND hWnd)
{
    return m_pfnDwmInvalidateIconicBitmaps != nullptr && m_pfnDwmInvalidateIconicBitmaps(hWnd) == S_OK;
}

BOOL CKVXPGlobalData::DwmGetColorizationColor(DWORD* pColor, BOOL* pOpaque)
{
    return m_pfnDwmGetColorizationColor != nullptr && m_pfnDwmGetColorizationColor(pColor, pOpaque) == S_OK;
}

BOOL CKVXPGlobalData::SetNcRenderingPolicy(HWND hWnd, BOOL bEnable)
{
    int nPolicy = bEnable ? 2 : 1;
    return DwmSetWindowAttribute(hWnd, 2, &nPolicy, sizeof(nPolicy));
}

int CKVXPGlobalData::GetWindowCornerType(HWND hWnd)
{
    if (!m_bIsWin11OrLater || !::IsWindow(hWnd))
        return 1;
    int nType = 0;
    if (!DwmGetWindowAttribute(hWnd, 33, &nType, sizeof(nType)))
        return 1;
    return nType;
}

BOOL CKVXPGlobalData::SetWindowCornerType(HWND hWnd, int nType)
{
    if (!m_bIsWin11OrLater || !::IsWindow(hWnd))
        return FALSE;
    const LRESULT lAnswer = ::SendMessageW(hWnd, KVXM_GETWINDOWCORNERTYPE, static_cast<WPARAM>(nType), 0);
    if (lAnswer >= 1 && lAnswer <= 3)
        nType = static_cast<int>(lAnswer);
    else if (lAnswer != 0)
        return FALSE;
    // With no type asked for, the visual manager chooses once managers can tell their corner type.

    const BOOL bSet = DwmSetWindowAttribute(hWnd, 33, &nType, sizeof(nType));
    if (bSet)
    {
        COLORREF clrBorder = kNoColor;
        if (::SendMessageW(hWnd, KVXM_GET_ROUNDED_CORNERS_BORDER_COLOR, 0, reinterpret_cast<LPARAM>(&clrBorder)))
            SetWindowBorderColor(hWnd, clrBorder);
    }
    return nType == 1 ? FALSE : bSet;
}

BOOL CKVXPGlobalData::SetWindowBorderColor(HWND hWnd, COLORREF clr)
{
    if (!m_bIsWin11OrLater || !::IsWindow(hWnd))
        return FALSE;
    if (clr == kNoColor || clr == 0xFF000000)
        clr = (m_bBlackHighContrast || m_bWhiteHighContrast) ? m_clrBtnShadow : 0xFFFFFFFF;
    return DwmSetWindowAttribute(hWnd, 34, &clr, sizeof(clr));
}

BOOL CKVXPGlobalData::DrawThemeTextEx(HTHEME hTheme, CDC* pDC, int iPart, int iState, CString strText, CRect rect,
                                      UINT dwFlags, int nGlowSize, COLORREF clrText)
{
    if (hTheme == nullptr || m_pfnDrawThemeTextEx == nullptr || !IsDwmCompositionEnabled())
    {
        pDC->DrawText(strText, rect, dwFlags);
        return FALSE;
    }
    DTTOPTS options = {};
    options.dwSize = sizeof(options);
    options.dwFlags = DTT_COMPOSITED;
    if (nGlowSize > 0)
    {
        options.dwFlags |= DTT_GLOWSIZE;
        options.iGlowSize = nGlowSize;
    }
    if (clrText != kNoColor)
    {
        options.dwFlags |= DTT_TEXTCOLOR;
        options.crText = clrText;
    }
    // The call may write the text back (DT_MODIFYSTRING), so it gets its own copy.
    const int nLength = strText.GetLength();
    CString strBuffer = strText;
    LPWSTR pszBuffer = strBuffer.GetBuffer(nLength + 5);
    m_pfnDrawThemeTextEx(hTheme, pDC->GetSafeHdc(), iPart, iState, pszBuffer, -1, dwFlags, &rect, &options);
    strBuffer.ReleaseBuffer();
    return TRUE;
}

BOOL CKVXPGlobalData::DrawThemeIcon(HTHEME hTheme, CDC* pDC, HICON hIcon, CRect rect)
{
    if (hTheme != nullptr && m_pfnDrawThemeIcon != nullptr && IsDwmCompositionEnabled())
    {
        CImageList images;
        if (images.Create(rect.Width(), rect.Height(), ILC_COLOR32 | ILC_MASK, 0, 1))
        {
            images.Add(hIcon);
            m_pfnDrawThemeIcon(hTheme, pDC->GetSafeHdc(), 0, 0, &rect, images.GetSafeHandle(), 0);
            return TRUE;
        }
    }
    pDC->DrawState(rect.TopLeft(), rect.Size(), hIcon, DSS_NORMAL, static_cast<HBRUSH>(nullptr));
    return FALSE;
}

BOOL CKVXPGlobalData::DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT pRect)
{
    const HWND hWnd = AfxGetSafeHwnd(pWnd);
    const HDC hDC = AfxGetSafeHdc(pDC);
    if (hWnd == nullptr || hDC == nullptr)
        return FALSE;

    // The caller's clip region is put back afterwards, not removed.
    HRGN hrgnSaved = ::CreateRectRgn(0, 0, 0, 0);
    const BOOL bHadClip = hrgnSaved != nullptr && ::GetClipRgn(hDC, hrgnSaved) == 1;
    if (pRect != nullptr)
    {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(pRect);
        pDC->SelectClipRgn(&rgn);
    }

    const HWND hParent = ::GetParent(hWnd);
    BOOL bResult = hParent != nullptr &&
        ::SendMessageW(hParent, KVXM_ONERASECHILDCONTROLBACKGROUND, reinterpret_cast<WPARAM>(hDC),
                       reinterpret_cast<LPARAM>(hWnd)) != 0;
    // A dialog-bar parent will skip the themed call once the library's dialog bar exists.
    if (!bResult && m_pfnDrawThemeParentBackground != nullptr && !m_bInParentBackground)
    {
        // The parent may paint its children from its own erase: no second entry from there.
        m_bInParentBackground = TRUE;
        bResult = m_pfnDrawThemeParentBackground(hWnd, hDC, pRect) == S_OK;
        m_bInParentBackground = FALSE;
    }
    if (!bResult && hParent != nullptr)
    {
        POINT pt = {0, 0};
        ::MapWindowPoints(hWnd, hParent, &pt, 1);
        const CPoint ptOldOrg = pDC->OffsetWindowOrg(pt.x, pt.y);
        bResult = ::SendMessageW(hParent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0) != 0;
        pDC->SetWindowOrg(ptOldOrg);
    }

    ::SelectClipRgn(hDC, bHadClip ? hrgnSaved : nullptr);
    if (hrgnSaved != nullptr)
        ::DeleteObject(hrgnSaved);
    return bResult;
}

// --- Taskbar ---------------------------------------------------------------------------------

ITaskbarList3* CKVXPGlobalData::GetTaskbarList()
{
    if (!m_bIsWin7OrLater)
        return nullptr;
    if (m_pTaskbarList != nullptr)
        return m_pTaskbarList;
    if (AfxGetThread() == nullptr || AfxOleGetMessageFilter() == nullptr || !EnsureComInitialized())
        return nullptr;
    void* pObject = nullptr;
    if (SUCCEEDED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &pObject)))
        m_pTaskbarList = static_cast<ITaskbarList3*>(pObject);
    return m_pTaskbarList;
}

void CKVXPGlobalData::ReleaseTaskbarList()
{
    if (m_pTaskbarList != nullptr)
    {
        m_pTaskbarList->Release();
        m_pTaskbarList = nullptr;
    }
}

BOOL CKVXPGlobalData::RegisterTab(HWND hwndTab, HWND hwndMDI)
{
    ITaskbarList3* pList = GetTaskbarList();
    return pList != nullptr && SUCCEEDED(pList->RegisterTab(hwndTab, hwndMDI));
}

BOOL CKVXPGlobalData::UnregisterTab(HWND hwndTab)
{
    ITaskbarList3* pList = GetTaskbarList();
    return pList != nullptr && SUCCEEDED(pList->UnregisterTab(hwndTab));
}

BOOL CKVXPGlobalData::SetTabOrder(HWND hwndTab, HWND hwndInsertBefore)
{
    ITaskbarList3* pList = GetTaskbarList();
    return pList != nullptr && SUCCEEDED(pList->SetTabOrder(hwndTab, hwndInsertBefore));
}

BOOL CKVXPGlobalData::SetTabActive(HWND hwndTab, HWND hwndMDI, DWORD dwReserved)
{
    ITaskbarList3* pList = GetTaskbarList();
    return pList != nullptr && SUCCEEDED(pList->SetTabActive(hwndTab, hwndMDI, dwReserved));
}

BOOL CKVXPGlobalData::SetThumbnailClip(HWND hWnd, RECT* prcClip)
{
    ITaskbarList3* pList = GetTaskbarList();
    return pList != nullptr && SUCCEEDED(pList->SetThumbnailClip(hWnd, prcClip));
}

BOOL CKVXPGlobalData::SetTabProperties(HWND hwndTab, STPFLAG stpFlags)
{
    ITaskbarList3* pList = GetTaskbarList();
    if (pList == nullptr)
        return FALSE;
    void* pObject = nullptr;
    if (FAILED(pList->QueryInterface(IID_ITaskbarList4, &pObject)) || pObject == nullptr)
        return FALSE;
    ITaskbarList4* pList4 = static_cast<ITaskbarList4*>(pObject);
    const BOOL bResult = SUCCEEDED(pList4->SetTabProperties(hwndTab, stpFlags));
    pList4->Release();
    return bResult;
}

// --- Shell image lists -----------------------------------------------------------------------

void CKVXPGlobalData::LoadShellImageLists()
{
    if (m_arrShellImageLists.GetSize() > 0 || !m_bIsWin10OrLater)
        return;

    typedef BOOL(WINAPI * PFN_FileIconInit)(BOOL);
    typedef HRESULT(WINAPI * PFN_SHGetImageList)(int, REFIID, void**);
    HMODULE hShell = LoadSystemModule(L"shell32.dll");
    if (auto pfnFileIconInit = GetModuleProc<PFN_FileIconInit>(hShell, MAKEINTRESOURCEA(660)))
        pfnFileIconInit(TRUE);
    if (hShell != nullptr)
        ::FreeLibrary(hShell);

    for (int nIndex = 0; nIndex <= 3; nIndex++)
    {
        hShell = LoadSystemModule(L"shell32.dll");
        IImageList* pList = nullptr;
        if (auto pfnGetImageList = GetModuleProc<PFN_SHGetImageList>(hShell, "SHGetImageList"))
        {
            void* pObject = nullptr;
            if (SUCCEEDED(pfnGetImageList(nIndex, __uuidof(IImageList), &pObject)))
                pList = static_cast<IImageList*>(pObject);
        }
        if (hShell != nullptr)
            ::FreeLibrary(hShell);
        if (pList == nullptr)
            continue;

        int cx = 0, cy = 0;
        if (nIndex == SHIL_SYSSMALL && SUCCEEDED(pList->GetIconSize(&cx, &cy)) && (cx != 16 || cy != 16))
            pList->SetIconSize(16, 16);
        cx = cy = 0;
        if (FAILED(pList->GetIconSize(&cx, &cy)) || cx <= 0 || cy <= 0)
        {
            pList->Release();
            continue;
        }
        INT_PTR nInsert = 0;
        for (; nInsert < m_arrShellImageLists.GetSize(); nInsert++)
        {
            int cxKept = 0, cyKept = 0;
            m_arrShellImageLists[nInsert]->GetIconSize(&cxKept, &cyKept);
            if (cxKept > cx)
                break;
        }
        m_arrShellImageLists.InsertAt(nInsert, pList);
    }
}

void CKVXPGlobalData::ReleaseShellImageLists()
{
    for (INT_PTR i = 0; i < m_arrShellImageLists.GetSize(); i++)
    {
        if (m_arrShellImageLists[i] != nullptr)
            m_arrShellImageLists[i]->Release();
    }
    m_arrShellImageLists.RemoveAll();
}

HIMAGELIST CKVXPGlobalData::GetShellImageList(CWnd* pWnd, BOOL bLarge)
{
    LoadShellImageLists();
    if (m_arrShellImageLists.GetSize() == 0)
    {
        WCHAR szWindows[MAX_PATH] = {};
        ::GetWindowsDirectoryW(szWindows, MAX_PATH);
        SHFILEINFOW info = {};
        const UINT nFlags = SHGFI_SYSICONINDEX | (bLarge ? 0 : SHGFI_SMALLICON);
        return reinterpret_cast<HIMAGELIST>(::SHGetFileInfoW(szWindows, 0, &info, sizeof(info), nFlags));
    }

    int cxWanted = 0;
    if (bLarge && m_bLargeShellIcons48)
        cxWanted = GetUtilities()->ScaleByDpi(48, pWnd);
    else
        cxWanted = GetUtilities()->GetSystemMetricsForWnd(pWnd, bLarge ? SM_CXICON : SM_CXSMICON);

    const INT_PTR nCount = m_arrShellImageLists.GetSize();
    for (INT_PTR i = 0; i < nCount; i++)
    {
        int cx = 0, cy = 0;
        m_arrShellImageLists[i]->GetIconSize(&cx, &cy);
        if (cx >= cxWanted)
        {
            const INT_PTR nChosen = (cx == cxWanted || i == 0) ? i : i - 1;
            return reinterpret_cast<HIMAGELIST>(m_arrShellImageLists[nChosen]);
        }
    }
    return reinterpret_cast<HIMAGELIST>(m_arrShellImageLists[nCount - 1]);
}

void CKVXPGlobalData::UpdateAutoHideTaskbarEdges()
{
    m_dwAutoHideTaskbarEdges = 0;
    if (m_bIsWin9x || m_bIsWinNT4)
        return;
    static const struct
    {
        UINT uEdge;
        DWORD dwBit;
    } edges[] = {{ABE_BOTTOM, 8}, {ABE_TOP, 4}, {ABE_LEFT, 1}, {ABE_RIGHT, 2}};
    for (const auto& edge : edges)
    {
        APPBARDATA data = {};
        data.cbSize = sizeof(data);
        data.uEdge = edge.uEdge;
        if (::SHAppBarMessage(ABM_GETAUTOHIDEBAR, &data) != 0)
            m_dwAutoHideTaskbarEdges |= edge.dwBit;
    }
}

DWORD CKVXPGlobalData::GetAutoHideTaskbarEdges()
{
    if (!m_bAutoHideTaskbarEdgesKnown)
    {
        UpdateAutoHideTaskbarEdges();
        m_bAutoHideTaskbarEdgesKnown = TRUE;
    }
    return m_dwAutoHideTaskbarEdges;
}

// --- Small services --------------------------------------------------------------------------

DWORD CKVXPGlobalData::GetComCtlVersion()
{
    if (m_nComCtlVersion != static_cast<DWORD>(-1))
        return m_nComCtlVersion;
    m_nComCtlVersion = 0x40000;
    typedef HRESULT(CALLBACK * PFN_DllGetVersion)(DLLVERSIONINFO*);
    if (auto pfnGetVersion = GetModuleProc<PFN_DllGetVersion>(::GetModuleHandleW(L"COMCTL32"), "DllGetVersion"))
    {
        DLLVERSIONINFO info = {};
        info.cbSize = sizeof(info);
        if (SUCCEEDED(pfnGetVersion(&info)))
            m_nComCtlVersion = (info.dwMajorVersion << 16) | (info.dwMinorVersion & 0xFFFF);
    }
    return m_nComCtlVersion;
}

CString* CKVXPGlobalData::RegisterWindowClass(CString* pOut, LPCWSTR lpszPrefix)
{
    const HINSTANCE hInst = AfxGetInstanceHandle();
    const HCURSOR hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // Handles are written at their full width so that 64-bit names stay unique.
    pOut->Format(L"%s:%llx:%x:%llx:%x", lpszPrefix != nullptr ? lpszPrefix : L"",
                 static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hInst)), CS_DBLCLKS,
                 static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hCursor)), COLOR_BTNFACE + 1);

    WNDCLASSW wndcls = {};
    if (!::GetClassInfoW(hInst, pOut->GetString(), &wndcls))
    {
        wndcls.style = CS_DBLCLKS;
        wndcls.lpfnWndProc = ::DefWindowProcW;
        wndcls.hInstance = hInst;
        wndcls.hCursor = hCursor;
        wndcls.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        wndcls.lpszClassName = pOut->GetString();
        if (!AfxRegisterClass(&wndcls))
            AfxThrowResourceException();
    }
    return pOut;
}

UINT CKVXPGlobalData::GetThemeMenuCommandId()
{
    const CKVXPWinApp* pApp = dynamic_cast<CKVXPWinApp*>(AfxGetApp());
    return pApp != nullptr ? pApp->m_nThemeMenuCmd : 0;
}

CWnd* AFXAPI GetTopLevelParentFrame(CWnd* pWnd, BOOL bOnlyThroughChildren)
{
    if (AfxGetSafeHwnd(pWnd) == nullptr)
        return nullptr;
    // A floating pane's mini frame leads to the frame it belongs to once the library's mini frame
    // exists; until then every window leads to its parent.
    for (CWnd* pCurrent = pWnd;;)
    {
        if (bOnlyThroughChildren && (pCurrent->GetStyle() & WS_CHILD) == 0)
            return nullptr;
        pCurrent = pCurrent->GetParent();
        if (pCurrent == nullptr)
            return nullptr;
        if (pCurrent->IsFrameWnd())
            return pCurrent;
    }
}

BOOL AFXAPI IsStandardCommand(UINT nCmdID)
{
    // The user-tools manager's reserved command joins these once that manager exists.
    return (nCmdID >= 57616 && nCmdID <= 57631) ||
        (nCmdID >= 57872 && nCmdID <= 57887) || (nCmdID >= 0xF000 && nCmdID <= 0xF1EF) || nCmdID > 0xFEFF;
}

void AFXAPI EndAppWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->EndWaitCursor();
}
