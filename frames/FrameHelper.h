// The object every library frame embeds: it gives an MFC frame the library's behaviour and carries
// the per-frame state the workspace saves.
#pragma once

#include "mfc/mfc.h"

class CKVXPRibbonBar;
struct CKVXPToolbarOptions;

class CKVXPFrameHelper
{
public:
    explicit CKVXPFrameHelper(CFrameWnd* pFrame);
    virtual ~CKVXPFrameHelper() = default;
    CKVXPFrameHelper(const CKVXPFrameHelper&) = delete;
    CKVXPFrameHelper& operator=(const CKVXPFrameHelper&) = delete;

    // Ignored when either id is -1; a NULL path takes the workspace's base path.
    void SetUserToolbarRange(LPCWSTR lpszRegPath, UINT nFirst, UINT nLast);
    void SetToolbarOptions(const CKVXPToolbarOptions& options);
    // Nothing when the mode is unchanged.
    void SetInputMode(int nMode);
    int GetInputMode() const { return m_nInputMode; }
    // Every dock state is accepted.
    BOOL IsDockStateValid(const CDockState& /*state*/) { return TRUE; }
    // Hands the frame's placement to the workspace; FALSE when it could not be stored.
    BOOL SaveWindowPlacement();

    // The process-wide list of created library frames, compared by window handle.
    static void AFXAPI AddFrame(CFrameWnd* pFrame);
    static void AFXAPI RemoveFrame(CFrameWnd* pFrame);
    static const CList<CFrameWnd*, CFrameWnd*>& AFXAPI GetFrameList();

    UINT m_nFirstUserToolbarId = static_cast<UINT>(-1);
    UINT m_nLastUserToolbarId = static_cast<UINT>(-1);
    CString m_strUserToolbarSection;
    CFrameWnd* m_pFrame;
    UINT m_nToolbarsMenuCmd = 0;
    UINT m_nToolbarsMenuOption = 0;
    CKVXPRibbonBar* m_pRibbonBar = nullptr;
    int m_nInputMode = 0;
    // The command whose menu item the frame's menus replace by the application-theme menu.
    UINT m_nThemeMenuCmd = 0;
};
