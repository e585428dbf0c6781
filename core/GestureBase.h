// Touch gestures for the library's windows: the system's gesture functions bound at run time, a gesture
// configuration table, and the part of a window that turns WM_GESTURE into calls of virtual handlers.
#pragma once
#include "mfc/mfc.h"

// Binds the gesture and panning-feedback functions by name, so the program still runs where they are missing.
class CKVXPGestureSupport
{
public:
    CKVXPGestureSupport();
    virtual ~CKVXPGestureSupport() = default;
    CKVXPGestureSupport(const CKVXPGestureSupport&) = delete;
    CKVXPGestureSupport& operator=(const CKVXPGestureSupport&) = delete;

    static CKVXPGestureSupport& AFXAPI Get();

    void BindGestureFunctions();
    void BindPanningFeedbackFunctions();

    BOOL SetGestureConfig(HWND hWnd, class CKVXPGestureConfig* pConfig, BOOL bLegacy);
    static BOOL AFXAPI IsLegacyWindow(HWND hWnd);
    BOOL GetGestureInfo(HGESTUREINFO hGestureInfo, PGESTUREINFO pGestureInfo);
    void CloseGestureInfoHandle(HGESTUREINFO hGestureInfo);
    void BeginPanningFeedback(HWND hWnd);
    void EndPanningFeedback(HWND hWnd, BOOL bAnimateBack);
    void UpdatePanningFeedback(HWND hWnd, LONG lTotalOverpanOffsetX, LONG lTotalOverpanOffsetY, BOOL fInInertia);

    using GetGestureInfoFn = BOOL(WINAPI*)(HGESTUREINFO, PGESTUREINFO);
    using CloseGestureInfoHandleFn = BOOL(WINAPI*)(HGESTUREINFO);
    using SetGestureConfigFn = BOOL(WINAPI*)(HWND, DWORD, UINT, PGESTURECONFIG, UINT);
    using BeginPanningFeedbackFn = BOOL(WINAPI*)(HWND);
    using EndPanningFeedbackFn = BOOL(WINAPI*)(HWND, BOOL);
    using UpdatePanningFeedbackFn = BOOL(WINAPI*)(HWND, LONG, LONG, BOOL);

    // The entries the wrappers call; each NULL where the system lacks it.
    struct CFunctions
    {
        GetGestureInfoFn pfnGetGestureInfo = nullptr;
        CloseGestureInfoHandleFn pfnCloseGestureInfoHandle = nullptr;
        SetGestureConfigFn pfnSetGestureConfig = nullptr;
        BeginPanningFeedbackFn pfnBeginPanningFeedback = nullptr;
        EndPanningFeedbackFn pfnEndPanningFeedback = nullptr;
        UpdatePanningFeedbackFn pfnUpdatePanningFeedback = nullptr;
    };
    CFunctions GetFunctions() const;
    // Replaces the bound entries, for a host that delivers gestures its own way (and for tests, since not every
    // system delivers them); the caller restores the previous set when it is done.
    void SetFunctions(const CFunctions& functions);

private:
    HMODULE m_hUser32 = nullptr;
    HMODULE m_hUxTheme = nullptr;
    GetGestureInfoFn m_pfnGetGestureInfo = nullptr;
    CloseGestureInfoHandleFn m_pfnCloseGestureInfoHandle = nullptr;
    SetGestureConfigFn m_pfnSetGestureConfig = nullptr;
    BeginPanningFeedbackFn m_pfnBeginPanningFeedback = nullptr;
    EndPanningFeedbackFn m_pfnEndPanningFeedback = nullptr;
    UpdatePanningFeedbackFn m_pfnUpdatePanningFeedback = nullptr;
};

// The five gesture entries (zoom, pan, rotate, two-finger tap, press and tap) a window asks the system for.
class CKVXPGestureConfig : public CObject
{
public:
    CKVXPGestureConfig();
    ~CKVXPGestureConfig() override;
    CKVXPGestureConfig(const CKVXPGestureConfig&) = delete;
    CKVXPGestureConfig& operator=(const CKVXPGestureConfig&) = delete;

    // Wanted bits win over earlier blocks and the other way round; FALSE for an unknown id.
    BOOL Modify(DWORD dwID, DWORD dwWant, DWORD dwBlock);
    BOOL EnableZoom(BOOL bEnable);
    BOOL EnableRotate(BOOL bEnable);
    BOOL EnableTwoFingerTap(BOOL bEnable);
    BOOL EnablePressAndTap(BOOL bEnable);
    // dwPanOptions: the GC_PAN_WITH_* bits; GC_PAN alone stands for all four.
    BOOL EnablePan(BOOL bEnable, DWORD dwPanOptions);

    const GESTURECONFIG* GetEntries() const { return m_pEntries; }
    GESTURECONFIG* GetEntries() { return m_pEntries; }
    int GetCount() const { return m_nCount; }
    const GESTURECONFIG* Find(DWORD dwID) const;

private:
    GESTURECONFIG* m_pEntries;
    int m_nCount = 5;
};

// The gesture part of a window: its WM_GESTURE handler calls ProcessGestureEvent and, when that answers TRUE,
// lets the message reach default processing.
class CKVXPGestureBase
{
public:
    CKVXPGestureBase() = default;
    virtual ~CKVXPGestureBase();
    CKVXPGestureBase(const CKVXPGestureBase&) = delete;
    CKVXPGestureBase& operator=(const CKVXPGestureBase&) = delete;

    virtual void OnGestureSequenceBegin() {}
    virtual void OnGestureSequenceEnd() {}
    virtual BOOL HandleZoomGesture(const CPoint& /*ptCenter*/, double /*dFactor*/) { return FALSE; }
    virtual BOOL HandlePanGesture(const CPoint& /*ptFrom*/, const CPoint& /*ptTo*/, CSize& /*sizeOverPan*/)
    {
        return FALSE;
    }
    virtual BOOL HandleRotateGesture(const CPoint& /*ptCenter*/, double /*dAngle*/) { return FALSE; }
    virtual BOOL HandleTwoFingerTapGesture(const CPoint& /*pt*/) { return FALSE; }
    virtual BOOL HandlePressAndTapGesture(const CPoint& /*pt*/, DWORD /*dwArgument*/) { return FALSE; }

    // TRUE: pass the message on to default processing; FALSE: handled and its handle closed.
    BOOL ProcessGestureEvent(CWnd* pWnd, WPARAM wParam, LPARAM lParam);

protected:
    // Dispatches one decoded gesture (ids 3 to 7 and unknown ones) to its handler.
    BOOL DispatchGesture(CWnd* pWnd, const CPoint& ptLocation);

    GESTUREINFO* m_pGestureInfo = nullptr;
    CPoint m_ptPrevious{-1, -1};
    ULONGLONG m_ullPrevArguments = 0;
};
