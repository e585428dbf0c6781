#include "mfc/mfc.h"

#include "core/Utilities.h"

#include <shldisp.h>
#include <shlobj.h>

#include <algorithm>
#include <cmath>

#include "core/DpiMetrics.h"
#include "core/GlobalData.h"
#include "core/Shlwapi.h"
#include "core/WinApp.h"
#include "graphics/BitmapEffects.h"
#include "graphics/GraphicsTypes.h"
#include "themes/ImageStrip.h"
#include "themes/DrawHelper.h"

namespace
{
constexpr int kAlignRight = 2;
constexpr int kAlignCentre = 6;
constexpr int kAlignBottom = 8;
constexpr UINT kDrawIconNoMirror = 0x0010;
constexpr DWORD kClassDropShadow = 0x00020000;
constexpr int kNotch = WHEEL_DELTA;

HWND MainWindowHandle()
{
    return AfxGetSafeHwnd(AfxGetMainWnd());
}

// Truncation toward zero of x + 0.5, as the interpolation steps round (also for negative values).
int TruncHalfUp(double x)
{
    return static_cast<int>(x + 0.5);
}

void GetClassNameOf(HWND hWnd, CString& strClass)
{
    WCHAR szClass[256] = {};
    ::GetClassNameW(hWnd, szClass, 255);
    strClass = szClass;
}

BOOL IsRichEditWindow(HWND hWnd)
{
    CString strClass;
    GetClassNameOf(hWnd, strClass);
    strClass.MakeLower();
    return strClass.Find(L"richedit") == 0;
}

// The fallback areas when no monitor can be asked: the primary work area, else the full-screen area.
CRect* FallbackMonitorRect(CRect* pOut, BOOL bWorkArea)
{
    if (bWorkArea)
    {
        RECT rc = {};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
        *pOut = rc;
    }
    else
    {
        pOut->SetRect(0, 0, ::GetSystemMetrics(SM_CXFULLSCREEN), ::GetSystemMetrics(SM_CYFULLSCREEN));
    }
    return pOut;
}

CRect* MonitorArea(CRect* pOut, HMONITOR hMonitor, BOOL bWorkArea)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (hMonitor == nullptr || !::GetMonitorInfoW(hMonitor, &mi))
        return FallbackMonitorRect(pOut, bWorkArea);
    *pOut = bWorkArea ? mi.rcWork : mi.rcMonitor;
    return pOut;
}

// The emulated mouse-leave tracking: the timer id is the tracking flags.
void CALLBACK TrackMouseTimerProc(HWND hWnd, UINT /*uMsg*/, UINT_PTR idEvent, DWORD /*dwTime*/)
{
    POINT pt = {};
    ::GetCursorPos(&pt);
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    if (!::PtInRect(&rc, pt) || ::WindowFromPoint(pt) != hWnd)
    {
        ::KillTimer(hWnd, idEvent);
        ::PostMessageW(hWnd, WM_MOUSELEAVE, 0, 0);
    }
}

BOOL EmulateTrackMouseEvent(const TRACKMOUSEEVENT* pEvent)
{
    if (pEvent->cbSize < sizeof(TRACKMOUSEEVENT) || !::IsWindow(pEvent->hwndTrack))
        return FALSE;
    if ((pEvent->dwFlags & TME_LEAVE) == 0)
        return FALSE;
    return ::SetTimer(pEvent->hwndTrack, pEvent->dwFlags, 100, TrackMouseTimerProc) != 0;
}

BOOL KeyDown(int nVirtKey)
{
    return ::GetAsyncKeyState(nVirtKey) < 0;
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Windows

BOOL CKVXPUtilities::IsWindowClass(CWnd* pWnd, LPCWSTR lpszClass1, LPCWSTR lpszClass2)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr || lpszClass1 == nullptr)
        return FALSE;
    CString strClass;
    GetClassNameOf(hWnd, strClass);
    if (strClass.CompareNoCase(lpszClass1) == 0)
        return TRUE;
    return lpszClass2 != nullptr && strClass.CompareNoCase(lpszClass2) == 0;
}

BOOL CKVXPUtilities::IsWindowRTL(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return FALSE;
    const LONG_PTR dwExStyle = ::GetWindowLongPtrW(hWnd, GWL_EXSTYLE);
    return (dwExStyle & (WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT)) != 0;
}

int CKVXPUtilities::GetWindowBorderKind(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return 0;
    const LONG_PTR dwExStyle = ::GetWindowLongPtrW(hWnd, GWL_EXSTYLE);
    if (dwExStyle & WS_EX_STATICEDGE)
        return 1;
    if ((dwExStyle & WS_EX_CLIENTEDGE) || (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_BORDER))
        return 2;
    return 0;
}

BOOL CKVXPUtilities::IsFocusRectVisible(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr || ::GetFocus() != hWnd)
        return FALSE;
    // The library list box's option to hide focus rectangles joins here once that list box exists.
    if (GetGlobalData()->m_bIsWin10OrLater)
        return (::SendMessageW(hWnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
    return TRUE;
}

CRect* CKVXPUtilities::GetNonClientRect(CRect* pOut, CWnd* pWnd, CDC* pDC)
{
    pOut->SetRectEmpty();
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return pOut;
    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    CRect rectClient;
    ::GetClientRect(hWnd, &rectClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rectClient), 2);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    HDC hDC = AfxGetSafeHdc(pDC);
    if (hDC != nullptr)
        ::ExcludeClipRect(hDC, rectClient.left, rectClient.top, rectClient.right, rectClient.bottom);
    *pOut = rectWindow;
    return pOut;
}

BOOL CKVXPUtilities::RedrawWindowTree(CWnd* pWnd, UINT nFlags, BOOL bChildren)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr || !::IsWindowVisible(hWnd))
        return FALSE;
    const BOOL bResult = ::RedrawWindow(hWnd, nullptr, nullptr, nFlags);
    if (!bChildren)
        return bResult;
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        RedrawWindowTree(CWnd::FromHandle(hChild), nFlags, TRUE);
    return FALSE;
}

BOOL CKVXPUtilities::DrawParentBackground(CWnd* pWnd, CDC* pDC, const CRect* pClip)
{
    CRect rectClip;
    LPRECT pRect = nullptr;
    if (pClip != nullptr)
    {
        rectClip = *pClip;
        pRect = &rectClip;
    }
    return GetGlobalData()->DrawParentBackground(pWnd, pDC, pRect);
}

void CKVXPUtilities::NotifyReleasedCapture(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return;
    HWND hParent = ::GetParent(hWnd);
    if (hParent == nullptr)
        return;
    NMHDR nmh = {};
    nmh.hwndFrom = hWnd;
    nmh.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(hWnd));
    nmh.code = NM_RELEASEDCAPTURE;
    ::SendMessageW(hParent, WM_NOTIFY, nmh.idFrom, reinterpret_cast<LPARAM>(&nmh));
}

BOOL CKVXPUtilities::UpdateClassBackground(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    CKVXPGlobalData* pGlobal = GetGlobalData();
    if (hWnd == nullptr || !pGlobal->m_bCheckClassBackground)
        return FALSE;
    if (::GetClassLongPtrW(hWnd, GCLP_HBRBACKGROUND) == 0)
        return FALSE;
    const int nStock = CKVXPDrawHelper::IsDarkColor(pGlobal->m_clrBarFace) ? BLACK_BRUSH : WHITE_BRUSH;
    const LONG_PTR hBrush = reinterpret_cast<LONG_PTR>(::GetStockObject(nStock));
    if (static_cast<LONG_PTR>(::GetClassLongPtrW(hWnd, GCLP_HBRBACKGROUND)) == hBrush)
        return FALSE;
    ::SetClassLongPtrW(hWnd, GCLP_HBRBACKGROUND, hBrush);
    return TRUE;
}

void CKVXPUtilities::EnableWindowShadow(CWnd* pWnd, BOOL bEnable)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr || !GetGlobalData()->m_bIsVistaOrLater)
        return;
    const ULONG_PTR dwStyle = ::GetClassLongPtrW(hWnd, GCL_STYLE);
    const ULONG_PTR dwNew = bEnable ? (dwStyle | kClassDropShadow) : (dwStyle & ~static_cast<ULONG_PTR>(kClassDropShadow));
    if (dwNew == dwStyle)
        return;
    ::SetClassLongPtrW(hWnd, GCL_STYLE, static_cast<LONG_PTR>(dwNew));
    if (!::IsWindowVisible(hWnd))
        return;
    // The class style takes effect only when the window is shown again.
    const int nShow = ::IsZoomed(hWnd) ? SW_SHOWMAXIMIZED : (::IsIconic(hWnd) ? SW_SHOWMINIMIZED : SW_SHOW);
    ::ShowWindow(hWnd, SW_HIDE);
    ::ShowWindow(hWnd, nShow);
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    if (hWnd == MainWindowHandle())
        ::BringWindowToTop(hWnd);
}

BOOL CKVXPUtilities::EnableMainWindow(CWnd* pPopup, BOOL bEnable, CWnd* pWndKeep)
{
    HWND hPopup = AfxGetSafeHwnd(pPopup);
    if (hPopup != nullptr)
    {
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(hPopup));
        if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
            return FALSE;
    }
    HWND hMain = MainWindowHandle();
    if (hMain == nullptr)
        return FALSE;
    ::EnableWindow(hMain, bEnable);
    HWND hKeep = AfxGetSafeHwnd(pWndKeep);
    if (!bEnable && hKeep != nullptr)
        ::EnableWindow(hKeep, TRUE);
    return TRUE;
}

BOOL CKVXPUtilities::FillComboFromResource(CWnd* pCombo, UINT nStringID, LPCWSTR lpszSeparator)
{
    HWND hCombo = AfxGetSafeHwnd(pCombo);
    // An empty separator would never advance through the text.
    if (!IsWindowClass(pCombo, L"ComboBox") || lpszSeparator == nullptr || *lpszSeparator == 0)
        return FALSE;
    CString strText;
    strText.LoadString(nStringID);
    CStringArray arrItems;
    const int nSepLen = static_cast<int>(wcslen(lpszSeparator));
    for (int nStart = 0; nStart <= strText.GetLength();)
    {
        int nFound = strText.Find(lpszSeparator, nStart);
        if (nFound < 0)
            nFound = strText.GetLength();
        if (nFound > nStart)
            arrItems.Add(strText.Mid(nStart, nFound - nStart));
        nStart = nFound + nSepLen;
    }
    if (arrItems.GetSize() == 0)
        return TRUE;
    const LRESULT nSel = ::SendMessageW(hCombo, CB_GETCURSEL, 0, 0);
    ::SendMessageW(hCombo, CB_RESETCONTENT, 0, 0);
    for (INT_PTR i = 0; i < arrItems.GetSize(); ++i)
        ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(arrItems[i])));
    if (nSel >= 0)
        ::SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nSel), 0);
    return TRUE;
}

BOOL CKVXPUtilities::FillDlgComboFromResource(CWnd* pDlg, int nIDCombo, LPCWSTR lpszSeparator, UINT nStringID)
{
    HWND hDlg = AfxGetSafeHwnd(pDlg);
    if (hDlg == nullptr)
        return FALSE;
    HWND hCombo = ::GetDlgItem(hDlg, nIDCombo);
    if (hCombo == nullptr)
        return FALSE;
    return FillComboFromResource(CWnd::FromHandle(hCombo), nStringID != 0 ? nStringID : static_cast<UINT>(nIDCombo),
                                 lpszSeparator);
}

BOOL CKVXPUtilities::SetAutoComplete(HWND hEdit, BOOL bFoldersOnly, LPCWSTR lpszFolder, int /*nMode*/,
                                     LPCWSTR /*lpszExtensions*/)
{
    // A non-zero mode hands the choice to the library's own edit control once it exists.
    CKVXPGlobalData* pGlobal = GetGlobalData();
    if (!::IsWindow(hEdit) || pGlobal->m_bIsWin9x || pGlobal->m_bIsWinNT4)
        return FALSE;

    if (lpszFolder != nullptr && *lpszFolder != 0)
    {
        BOOL bDone = FALSE;
        IAutoComplete2* pAutoComplete = nullptr;
        IUnknown* pList = nullptr;
        if (SUCCEEDED(::CoCreateInstance(CLSID_AutoComplete, nullptr, CLSCTX_INPROC_SERVER, IID_IAutoComplete2,
                                         reinterpret_cast<void**>(&pAutoComplete))) &&
            SUCCEEDED(::CoCreateInstance(CLSID_ACListISF, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                         reinterpret_cast<void**>(&pList))))
        {
            IACList2* pListOptions = nullptr;
            if (SUCCEEDED(pList->QueryInterface(IID_IACList2, reinterpret_cast<void**>(&pListOptions))))
            {
                pListOptions->SetOptions(bFoldersOnly ? (ACLO_CURRENTDIR | ACLO_FILESYSDIRS) : ACLO_CURRENTDIR);
                pListOptions->Release();
            }
            ICurrentWorkingDirectory* pDirectory = nullptr;
            if (SUCCEEDED(pList->QueryInterface(IID_ICurrentWorkingDirectory, reinterpret_cast<void**>(&pDirectory))))
            {
                pDirectory->SetDirectory(lpszFolder);
                pDirectory->Release();
            }
            if (SUCCEEDED(pAutoComplete->Init(hEdit, pList, nullptr, nullptr)))
                bDone = SUCCEEDED(pAutoComplete->SetOptions(ACO_AUTOSUGGEST | ACO_USETAB));
        }
        if (pList != nullptr)
            pList->Release();
        if (pAutoComplete != nullptr)
            pAutoComplete->Release();
        if (bDone)
            return TRUE;
    }

    typedef HRESULT(WINAPI * PFN_SHAutoComplete)(HWND, DWORD);
    HMODULE hShlwapi = LoadLibrary(L"shlwapi.dll");
    if (hShlwapi == nullptr)
        return FALSE;
    BOOL bResult = FALSE;
    auto pfn = reinterpret_cast<PFN_SHAutoComplete>(
        reinterpret_cast<void*>(::GetProcAddress(hShlwapi, "SHAutoComplete")));
    if (pfn != nullptr)
    {
        const DWORD dwFlags = SHACF_AUTOSUGGEST_FORCE_ON | SHACF_USETAB |
                              (bFoldersOnly ? SHACF_FILESYS_DIRS : SHACF_FILESYS_ONLY);
        bResult = SUCCEEDED(pfn(hEdit, dwFlags));
    }
    ::FreeLibrary(hShlwapi);
    return bResult;
}

HMODULE CKVXPUtilities::LoadLibrary(LPCWSTR lpszFile)
{
    if (lpszFile == nullptr)
        return nullptr;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->IsKindOf(RUNTIME_CLASS(CKVXPWinApp)))
    {
        HMODULE hModule = static_cast<CKVXPWinApp*>(pApp)->LoadLibraryOverride(lpszFile);
        if (hModule != nullptr)
            return hModule;
    }
    return ::LoadLibraryW(lpszFile);
}

BOOL CKVXPUtilities::CaptureWindowBitmap(CBitmap& bmp, CWnd* pWnd)
{
    bmp.DeleteObject();
    HWND hWnd = pWnd != nullptr ? AfxGetSafeHwnd(pWnd) : MainWindowHandle();
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return FALSE;

    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    CRect rectClient;
    ::GetClientRect(hWnd, &rectClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rectClient), 2);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    const int cx = rectWindow.Width();
    const int cy = rectWindow.Height();
    if (cx <= 0 || cy <= 0)
        return FALSE;

    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pvBits = nullptr;
    HBITMAP hDib = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    if (hDib == nullptr || pvBits == nullptr)
        return FALSE;
    HDC hMemDC = ::CreateCompatibleDC(nullptr);
    if (hMemDC == nullptr)
    {
        ::DeleteObject(hDib);
        return FALSE;
    }
    HGDIOBJ hOld = ::SelectObject(hMemDC, hDib);
    CKVXPGlobalData* pGlobal = GetGlobalData();
    RECT rcFill = {0, 0, cx, cy};
    ::FillRect(hMemDC, &rcFill, static_cast<HBRUSH>(pGlobal->m_brWindow.GetSafeHandle() != nullptr
                                                        ? pGlobal->m_brWindow.GetSafeHandle()
                                                        : ::GetSysColorBrush(COLOR_WINDOW)));

    const UINT nPrintFlags = PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN;
    const BOOL bChild = (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) != 0;
    BOOL bPrinted = FALSE;
    if (!bChild)
        bPrinted = pGlobal->PrintWindow(hWnd, hMemDC, 2);
    if (!bPrinted)
        ::SendMessageW(hWnd, WM_PRINT, reinterpret_cast<WPARAM>(hMemDC), nPrintFlags);
    ::GdiFlush();

    // Drawing through GDI leaves alpha undefined: make every pixel opaque, and where the system composed the
    // frame, turn its transparent black into white.
    auto* pPixels = static_cast<RGBQUAD*>(pvBits);
    const BOOL bAllOpaque = bChild || !bPrinted || !pGlobal->m_bIsWin8OrLater;
    for (int y = 0; y < cy; ++y)
    {
        // Bottom-up rows: row y of the DIB is line cy - 1 - y of the window.
        const int nLine = cy - 1 - y;
        for (int x = 0; x < cx; ++x)
        {
            RGBQUAD& px = pPixels[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)];
            if (bAllOpaque || rectClient.PtInRect(CPoint(x, nLine)) || px.rgbRed != 0 || px.rgbGreen != 0 ||
                px.rgbBlue != 0 || px.rgbReserved != 255)
            {
                px.rgbReserved = 255;
            }
            else
            {
                px.rgbRed = px.rgbGreen = px.rgbBlue = 255;
            }
        }
    }

    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    bmp.Attach(hDib);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------------
// Icons

HICON CKVXPUtilities::GetWindowIcon(CWnd* pWnd, BOOL* pbDestroy, BOOL bNoDefault)
{
    if (pbDestroy != nullptr)
        *pbDestroy = FALSE;
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return nullptr;

    HICON hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0));
    if (hIcon != nullptr)
        return hIcon;

    HICON hBig = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0));
    if (hBig != nullptr)
    {
        CWnd* pMetricsWnd = CWnd::FromHandle(hWnd);
        const int cx = GetSystemMetricsForWnd(pMetricsWnd, SM_CXSMICON);
        const int cy = GetSystemMetricsForWnd(pMetricsWnd, SM_CYSMICON);
        HIMAGELIST hList = ::ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, 1);
        if (hList == nullptr)
            return hBig;
        HICON hSmall = nullptr;
        ::ImageList_ReplaceIcon(hList, -1, hBig);
        if (::ImageList_GetImageCount(hList) == 1)
            hSmall = ::ImageList_GetIcon(hList, 0, ILD_NORMAL);
        ::ImageList_Destroy(hList);
        if (hSmall == nullptr)
            return hBig;
        if (pbDestroy != nullptr)
            *pbDestroy = TRUE;
        return hSmall;
    }

    hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICONSM));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICON));
    if (hIcon != nullptr)
        return hIcon;

    if (bNoDefault)
        return nullptr;
    CWnd* pPermanent = CWnd::FromHandlePermanent(hWnd);
    if (pPermanent != nullptr &&
        (pPermanent->IsKindOf(RUNTIME_CLASS(CDialog)) || pPermanent->IsKindOf(RUNTIME_CLASS(CPropertySheet))))
    {
        return nullptr;
    }
    // A shared system icon: never destroyed by the caller.
    return ::LoadIconW(nullptr, IDI_APPLICATION);
}

CSize* CKVXPUtilities::GetIconSize(CSize* pOut, HICON hIcon)
{
    *pOut = CSize(0, 0);
    ICONINFO info = {};
    if (hIcon == nullptr || !::GetIconInfo(hIcon, &info))
        return pOut;
    BITMAP bm = {};
    HBITMAP hSource = info.hbmColor != nullptr ? info.hbmColor : info.hbmMask;
    if (hSource != nullptr && ::GetObjectW(hSource, sizeof(bm), &bm) != 0)
    {
        // A monochrome icon's mask holds the AND and XOR halves one above the other.
        *pOut = CSize(bm.bmWidth, info.hbmColor != nullptr ? bm.bmHeight : bm.bmHeight / 2);
    }
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    return pOut;
}

namespace
{
// Applies fnEffect to a 32-bit copy of the icon held by a one-image strip and makes an icon of the result.
HICON CreateEffectIcon(HICON hIcon, void (*fnEffect)(CKVXPImageStrip&))
{
    if (hIcon == nullptr)
        return nullptr;
    HBITMAP hbm = CKVXPBitmapEffects::IconToBitmap32(hIcon);
    if (hbm == nullptr)
        return nullptr;
    CSize size;
    GetUtilities()->GetIconSize(&size, hIcon);
    CKVXPImageStrip strip;
    if (!strip.AttachBitmap(hbm, &size))
    {
        ::DeleteObject(hbm);
        return nullptr;
    }
    fnEffect(strip);
    return strip.CreateImageIcon(0);
}
}  // namespace

HICON CKVXPUtilities::CreateGrayIcon(HICON hIcon)
{
    return CreateEffectIcon(hIcon, [](CKVXPImageStrip& strip) { strip.ConvertToGrayscale(1.0, FALSE); });
}

HICON CKVXPUtilities::CreateInvertedIcon(HICON hIcon)
{
    return CreateEffectIcon(hIcon, [](CKVXPImageStrip& strip) { strip.InvertLightness(); });
}

UINT CKVXPUtilities::GetDrawIconFlags(CWnd* pWnd)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        hWnd = MainWindowHandle();
    if (hWnd != nullptr && IsWindowRTL(CWnd::FromHandle(hWnd)))
        return DI_NORMAL | kDrawIconNoMirror;
    return DI_NORMAL;
}

int CKVXPUtilities::IsImageListIconValid(HIMAGELIST hImageList, int nIndex)
{
    if (hImageList == nullptr)
        return 0;
    HICON hIcon = ::ImageList_GetIcon(hImageList, nIndex, ILD_NORMAL);
    if (hIcon == nullptr)
        return 0;
    ::DestroyIcon(hIcon);
    return nIndex;
}

CRect* CKVXPUtilities::DrawIconAligned(CRect* pOut, CDC* pDC, HICON hIcon, const CRect& rect, int nHorzAlign,
                                       int nVertAlign, CWnd* pWnd, BOOL bDisabled)
{
    CSize sizeIcon;
    GetIconSize(&sizeIcon, hIcon);
    if (rect.IsRectEmpty() || sizeIcon.cx == 0 || sizeIcon.cy == 0)
    {
        pOut->SetRect(rect.left, rect.top, rect.left, rect.top);
        return pOut;
    }
    sizeIcon.cx = std::min<LONG>(sizeIcon.cx, rect.Width());
    sizeIcon.cy = std::min<LONG>(sizeIcon.cy, rect.Height());
    CRect rectTarget;
    AlignRectInRect(&rectTarget, rect, sizeIcon, nHorzAlign, nVertAlign, FALSE);
    HDC hDC = AfxGetSafeHdc(pDC);
    if (hDC != nullptr)
    {
        if (bDisabled)
        {
            // The system's embossed state stands in until icons can be greyed through the image strip.
            ::DrawStateW(hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, rectTarget.left, rectTarget.top,
                         sizeIcon.cx, sizeIcon.cy, DST_ICON | DSS_DISABLED);
        }
        else
        {
            ::DrawIconEx(hDC, rectTarget.left, rectTarget.top, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr,
                         GetDrawIconFlags(pWnd));
        }
    }
    *pOut = rectTarget;
    return pOut;
}

BOOL CKVXPUtilities::DrawSearchIcon(CDC* pDC, CRect rect, BOOL bNormal, CWnd* pWnd, BOOL bFit, BOOL bAccent)
{
    HDC hDC = AfxGetSafeHdc(pDC);
    HICON hIcon = GetGlobalData()->GetSearchIcon(bNormal, pWnd, bAccent);
    if (hDC == nullptr || hIcon == nullptr)
        return FALSE;
    CSize sizeIcon;
    GetIconSize(&sizeIcon, hIcon);
    if (bFit && (sizeIcon.cx > rect.Width() || sizeIcon.cy > rect.Height()))
    {
        const int nSide = std::min(rect.Width(), rect.Height());
        sizeIcon = CSize(nSide, nSide);
    }
    int x = rect.left;
    int y = rect.top;
    const int dx = static_cast<int>((rect.Width() - sizeIcon.cx + 1) * 0.5);
    const int dy = static_cast<int>((rect.Height() - sizeIcon.cy + 1) * 0.5);
    if (dx >= 0)
        x += dx;
    if (dy >= 0)
        y += dy;
    ::DrawIconEx(hDC, x, y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr, DI_NORMAL);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------------
// Rectangles

namespace
{
// One axis of AlignRectInRect: the range [nLow, nHigh] of nSize placed in [nFrom, nTo].
void AlignRange(LONG& nLow, LONG& nHigh, LONG nFrom, LONG nTo, int nSize, int nAlign, int nFarAlign, BOOL bRoundUp)
{
    if (nTo - nFrom == nSize)
        return;
    if (nAlign == kAlignCentre)
    {
        nLow = bRoundUp ? static_cast<int>((nFrom + nTo - nSize + 1) * 0.5)
                        : (nFrom + nTo) / 2 - static_cast<int>((nSize + 1) * 0.5);
        nHigh = nLow + nSize;
    }
    else if (nAlign == nFarAlign)
    {
        nLow = nTo - nSize;
    }
    else
    {
        nHigh = nFrom + nSize;
    }
}
}  // namespace

CRect* CKVXPUtilities::AlignRectInRect(CRect* pOut, const CRect& rect, const CSize& size, int nHorzAlign,
                                       int nVertAlign, BOOL bRoundUp)
{
    *pOut = rect;
    AlignRange(pOut->left, pOut->right, rect.left, rect.right, size.cx, nHorzAlign, kAlignRight, bRoundUp);
    AlignRange(pOut->top, pOut->bottom, rect.top, rect.bottom, size.cy, nVertAlign, kAlignBottom, bRoundUp);
    return pOut;
}

CKVXPRect* CKVXPUtilities::AlignDoubleRectInRect(CKVXPRect* pOut, const CKVXPRect& rect, const CKVXPSize& size,
                                                 int nHorzAlign, int nVertAlign)
{
    *pOut = rect;
    if (rect.Width() != size.width)
    {
        if (nHorzAlign == kAlignCentre)
            pOut->left = (rect.left + rect.right) / 2.0 - size.width / 2.0;
        else if (nHorzAlign == kAlignRight)
            pOut->left = rect.right - size.width;
        pOut->right = pOut->left + size.width;
    }
    if (rect.Height() != size.height)
    {
        if (nVertAlign == kAlignCentre)
            pOut->top = (rect.top + rect.bottom) / 2.0 - size.height / 2.0;
        else if (nVertAlign == kAlignBottom)
            pOut->top = rect.bottom - size.height;
        pOut->bottom = pOut->top + size.height;
    }
    return pOut;
}

CRect* CKVXPUtilities::InterpolateRect(CRect* pOut, const CRect& rectFrom, const CRect& rectTo, double dRatio)
{
    const int nWidth = rectFrom.Width() + TruncHalfUp(dRatio * (rectTo.Width() - rectFrom.Width()));
    const int nHeight = rectFrom.Height() + TruncHalfUp(dRatio * (rectTo.Height() - rectFrom.Height()));
    const int cyFrom = (rectFrom.top + rectFrom.bottom) / 2;
    const int cyTo = (rectTo.top + rectTo.bottom) / 2;
    const int cy = cyFrom + TruncHalfUp(dRatio * (cyTo - cyFrom));

    int nLeft = rectFrom.left;
    if (rectFrom.left != rectTo.left)
    {
        const int cxFrom = (rectFrom.left + rectFrom.right) / 2;
        const int cxTo = (rectTo.left + rectTo.right) / 2;
        nLeft = cxFrom + TruncHalfUp(dRatio * (cxTo - cxFrom)) - static_cast<int>((nWidth + 1) * 0.5);
    }
    int nTop = rectFrom.top;
    if (rectFrom.top != rectTo.top)
        nTop = cy - static_cast<int>((nHeight + 1) * 0.5);
    pOut->SetRect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
    return pOut;
}

CRect* CKVXPUtilities::CalcProgressRect(CRect* pOut, const CRect& rect, int nMin, int nMax, int nPos,
                                        BOOL bVertical, int nMarquee)
{
    pOut->SetRectEmpty();
    if (nMin >= nMax || rect.Width() <= 0 || rect.Height() <= 0 || nPos <= nMin)
        return pOut;
    const int nLength = bVertical ? rect.Height() : rect.Width();
    const int nRange = nMax - nMin;
    *pOut = rect;
    if (nMarquee == 0)
    {
        const int c = static_cast<int>(static_cast<LONGLONG>(nPos - nMin) * nLength / nRange);
        if (bVertical)
            pOut->top = std::max<LONG>(rect.top, rect.bottom - c);
        else
            pOut->right = std::min<LONG>(rect.left + c, rect.right);
        return pOut;
    }
    const int nThickness = bVertical ? rect.Width() : rect.Height();
    int m = nMarquee == 2 ? 2 * nLength / 3 : nLength / 6;
    m = std::max(m, 3 * nThickness);
    const int x = static_cast<int>(static_cast<double>(nLength + m) * (nPos - nMin) / nRange + 0.5 - m);
    if (bVertical)
    {
        pOut->bottom = std::min<LONG>(rect.bottom, rect.bottom - x);
        pOut->top = std::max<LONG>(rect.top, rect.bottom - x - m);
    }
    else
    {
        pOut->left = std::max<LONG>(rect.left, rect.left + x);
        pOut->right = std::min<LONG>(rect.right, rect.left + x + m);
    }
    return pOut;
}

// ---------------------------------------------------------------------------------------------------------------
// Monitors

CRect* CKVXPUtilities::GetWindowMonitorRect(CRect* pOut, CWnd* pWnd, BOOL bWorkArea)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return FallbackMonitorRect(pOut, bWorkArea);
    return MonitorArea(pOut, ::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), bWorkArea);
}

CRect* CKVXPUtilities::GetMonitorRect(CRect* pOut, CPoint pt, BOOL bWorkArea)
{
    return MonitorArea(pOut, ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), bWorkArea);
}

CRect* CKVXPUtilities::GetRectMonitorRect(CRect* pOut, const CRect& rect, BOOL bWorkArea)
{
    return MonitorArea(pOut, ::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), bWorkArea);
}

void CKVXPUtilities::ConvertWorkspaceRect(CRect& rect, BOOL bToWorkspace)
{
    RECT rcWork = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    if (!bToWorkspace)
    {
        rect.OffsetRect(rcWork.left, rcWork.top);
        return;
    }
    rect.OffsetRect(-rcWork.left, -rcWork.top);
    CRect rectMonitor;
    GetRectMonitorRect(&rectMonitor, rect, TRUE);
    CRect rectCommon;
    if (!rectCommon.IntersectRect(&rect, &rectMonitor))
        rect.OffsetRect(rectMonitor.left - rect.left, rectMonitor.top - rect.top);
}

// ---------------------------------------------------------------------------------------------------------------
// Input

BOOL CKVXPUtilities::TrackMouse(CWnd* pWnd, DWORD dwFlags, DWORD dwHoverTime, BOOL bUseSystem)
{
    TRACKMOUSEEVENT tme = {};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = dwFlags;
    tme.hwndTrack = AfxGetSafeHwnd(pWnd);
    tme.dwHoverTime = dwHoverTime;
    CKVXPGlobalData* pGlobal = GetGlobalData();
    if (bUseSystem && pGlobal->m_bIsWin10OrLater && pGlobal->TrackMouseEvent(&tme))
        return TRUE;
    return EmulateTrackMouseEvent(&tme);
}

BOOL CKVXPUtilities::ForwardMouseWheel(WPARAM wParam, LPARAM lParam)
{
    // A visual control's mouse hook, once it exists, takes the wheel before anything else here.
    POINT pt = {};
    ::GetCursorPos(&pt);
    HWND hUnder = ::WindowFromPoint(pt);
    if (hUnder == nullptr || CWnd::FromHandlePermanent(hUnder) == nullptr)
        return FALSE;

    HWND hFocus = ::GetFocus();
    if (hFocus != nullptr)
    {
        CWnd* pFocus = CWnd::FromHandle(hFocus);
        // The calendar control that takes the wheel joins this test once it exists.
        if (IsWindowClass(pFocus, L"COMBOBOX", L"ComboBoxEx32") &&
            ::SendMessageW(hFocus, CB_GETDROPPEDSTATE, 0, 0) != 0)
        {
            ::SendMessageW(hFocus, WM_MOUSEWHEEL, wParam, lParam);
            return TRUE;
        }
    }
    // Windows whose parent is the ribbon bar refuse the wheel here once the ribbon exists.
    ::SendMessageW(hUnder, WM_MOUSEWHEEL, wParam, lParam);
    return TRUE;
}

int CKVXPUtilities::GetWheelScrollLines(BOOL bLines, int nDefault)
{
    UINT nValue = 0;
    const UINT nAction = bLines ? SPI_GETWHEELSCROLLLINES : 0x006C; // SPI_GETWHEELSCROLLCHARS
    if (!::SystemParametersInfoW(nAction, 0, &nValue, 0))
        return nDefault;
    return static_cast<int>(nValue);
}

int CKVXPUtilities::NormalizeWheelDelta(int nDelta, BOOL bNotches)
{
    if (nDelta < 0 && nDelta > -kNotch)
        nDelta = -kNotch;
    else if (nDelta >= 0 && nDelta < kNotch)
        nDelta = kNotch;
    return bNotches ? nDelta / kNotch : nDelta;
}

float CKVXPUtilities::NormalizeWheelDeltaFloat(float fDelta, BOOL bNotches)
{
    if (fDelta < 0.0f && fDelta > -static_cast<float>(kNotch))
        fDelta = -static_cast<float>(kNotch);
    else if (fDelta >= 0.0f && fDelta < static_cast<float>(kNotch))
        fDelta = static_cast<float>(kNotch);
    return bNotches ? fDelta * (1.0f / static_cast<float>(kNotch)) : fDelta;
}

double CKVXPUtilities::NormalizeWheelDeltaDouble(double dDelta, BOOL bNotches)
{
    if (dDelta < 0.0 && dDelta > -kNotch)
        dDelta = -kNotch;
    else if (dDelta >= 0.0 && dDelta < kNotch)
        dDelta = kNotch;
    return bNotches ? dDelta * (1.0 / kNotch) : dDelta;
}

BOOL CKVXPUtilities::IsPrimaryMouseButtonDown()
{
    return KeyDown(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON);
}

BOOL CKVXPUtilities::IsDragThresholdExceeded(const CPoint& pt1, const CPoint& pt2)
{
    const int cxDrag = std::max(::GetSystemMetrics(SM_CXDRAG), 2);
    const int cyDrag = std::max(::GetSystemMetrics(SM_CYDRAG), 2);
    return std::abs(pt1.x - pt2.x) > cxDrag || std::abs(pt1.y - pt2.y) > cyDrag;
}

BOOL CKVXPUtilities::ProcessEditShortcut(CWnd* pEdit, UINT nChar, BOOL bAllowChange, BOOL* pbChanged)
{
    // The library's syntax edit, once it exists, answers copy, select-all, paste, cut, undo and redo itself.
    HWND hEdit = AfxGetSafeHwnd(pEdit);
    if (hEdit == nullptr)
        return FALSE;
    const BOOL bAlt = KeyDown(VK_MENU) || KeyDown(VK_RMENU);
    // AltGr arrives as Ctrl plus right Alt and must not turn characters into shortcuts.
    const BOOL bCtrl = KeyDown(VK_CONTROL) && !KeyDown(VK_RMENU);
    const BOOL bShift = KeyDown(VK_SHIFT);
    const BOOL bRichEdit = IsRichEditWindow(hEdit);
    const LRESULT nDlgCode = ::SendMessageW(hEdit, WM_GETDLGCODE, 0, 0);

    if (bCtrl && !bShift && !bAlt)
    {
        if (nChar == 'C' || nChar == VK_INSERT)
        {
            ::SendMessageW(hEdit, WM_COPY, 0, 0);
            return TRUE;
        }
        if (nChar == 'A')
        {
            if (bRichEdit || (nDlgCode & DLGC_HASSETSEL))
                ::SendMessageW(hEdit, EM_SETSEL, 0, -1);
            return TRUE;
        }
    }

    if (bCtrl || bShift || (nDlgCode & DLGC_WANTARROWS))
    {
        const BOOL bMultiLine = (::GetWindowLongPtrW(hEdit, GWL_STYLE) & ES_MULTILINE) != 0;
        if (nChar == VK_END || nChar == VK_HOME || nChar == VK_LEFT || nChar == VK_RIGHT ||
            (bMultiLine && (nChar == VK_UP || nChar == VK_DOWN)))
        {
            ::SendMessageW(hEdit, WM_KEYDOWN, nChar, 0);
            return TRUE;
        }
    }

    if (!bAllowChange)
        return FALSE;

    UINT nMessage = 0;
    WPARAM wParam = 0;
    if ((bCtrl && nChar == 'V') || (bShift && nChar == VK_INSERT))
        nMessage = WM_PASTE;
    else if ((bCtrl && nChar == 'X') || (bShift && nChar == VK_DELETE))
        nMessage = WM_CUT;
    else if (nChar == VK_DELETE && !bShift)
    {
        nMessage = WM_KEYDOWN;
        wParam = VK_DELETE;
    }
    else if (bCtrl && nChar == 'Z')
        nMessage = bRichEdit ? EM_UNDO : WM_UNDO;
    else if (bCtrl && nChar == 'Y' && bRichEdit)
        nMessage = EM_REDO;
    if (nMessage == 0)
        return FALSE;
    ::SendMessageW(hEdit, nMessage, wParam, 0);
    if (pbChanged != nullptr)
        *pbChanged = TRUE;
    return TRUE;
}
