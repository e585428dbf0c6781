#include "mfc/mfc.h"

#include "frames/FrameHelper.h"

#include "core/WinApp.h"

CKVXPFrameHelper::CKVXPFrameHelper(CFrameWnd* pFrame) : m_pFrame(pFrame)
{
}

void CKVXPFrameHelper::SetUserToolbarRange(LPCWSTR lpszRegPath, UINT nFirst, UINT nLast)
{
    if (nFirst == static_cast<UINT>(-1) || nLast == static_cast<UINT>(-1))
        return;
    m_nFirstUserToolbarId = nFirst;
    m_nLastUserToolbarId = nLast;
    if (lpszRegPath != nullptr)
        m_strUserToolbarSection = lpszRegPath;
    else if (CKVXPWorkspace* pWorkspace = GetWorkspace())
        m_strUserToolbarSection = pWorkspace->GetRegSectionPath(L"");
}

void CKVXPFrameHelper::SetToolbarOptions(const CKVXPToolbarOptions& options)
{
    m_nToolbarsMenuCmd = options.nToolbarsMenuCmd;
    m_nToolbarsMenuOption = static_cast<UINT>(options.nToolbarsMenuOption);
}

void CKVXPFrameHelper::SetInputMode(int nMode)
{
    if (nMode == m_nInputMode)
        return;
    CWaitCursor wait;
    m_nInputMode = nMode;
}

BOOL CKVXPFrameHelper::SaveWindowPlacement()
{
    CKVXPWorkspace* pWorkspace = GetWorkspace();
    if (pWorkspace == nullptr || m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return FALSE;

    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (!m_pFrame->GetWindowPlacement(&placement))
        return FALSE;
    if (placement.showCmd != SW_SHOWMAXIMIZED)
        placement.showCmd = SW_SHOWNORMAL;

    CRect rect(placement.rcNormalPosition);
    if (pWorkspace->m_bSaveWindowRect && !m_pFrame->IsZoomed() && !m_pFrame->IsIconic())
        m_pFrame->GetWindowRect(&rect);
    return pWorkspace->StoreWindowPlacement(rect, static_cast<int>(placement.flags),
        static_cast<int>(placement.showCmd));
}

namespace
{
CList<CFrameWnd*, CFrameWnd*>& FrameList()
{
    static CList<CFrameWnd*, CFrameWnd*> s_lstFrames(10);
    return s_lstFrames;
}

POSITION FindFrame(HWND hWnd)
{
    CList<CFrameWnd*, CFrameWnd*>& lstFrames = FrameList();
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != nullptr;)
    {
        const POSITION posFrame = pos;
        if (AfxGetSafeHwnd(lstFrames.GetNext(pos)) == hWnd)
            return posFrame;
    }
    return nullptr;
}
} // namespace

void AFXAPI CKVXPFrameHelper::AddFrame(CFrameWnd* pFrame)
{
    if (pFrame != nullptr && FindFrame(pFrame->GetSafeHwnd()) == nullptr)
        FrameList().AddTail(pFrame);
}

void AFXAPI CKVXPFrameHelper::RemoveFrame(CFrameWnd* pFrame)
{
    const POSITION pos = FindFrame(AfxGetSafeHwnd(pFrame));
    if (pos == nullptr)
        return;
    FrameList().RemoveAt(pos);
}

const CList<CFrameWnd*, CFrameWnd*>& AFXAPI CKVXPFrameHelper::GetFrameList()
{
    return FrameList();
}
