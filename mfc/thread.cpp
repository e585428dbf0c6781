#include "mfc/mfc.h"

#include <vector>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace
{
thread_local CWinThread* t_pThread = nullptr;
// The pump's message when no thread object runs the loop.
thread_local MSG t_msgCur = {};
thread_local CPoint t_ptCursorLast(-1, -1);
thread_local UINT t_nMsgLast = 0;

BOOL IsIdleMessageFor(const MSG* pMsg, CPoint& ptCursorLast, UINT& nMsgLast)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        // Windows sends a mouse move now and then without a move; it must not restart idle processing.
        if (ptCursorLast == pMsg->pt && pMsg->message == nMsgLast)
            return FALSE;
        ptCursorLast = pMsg->pt;
        nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;  // 0x0118: the system caret timer
}
}

CWinThread::CWinThread()
{
    m_nThreadID = ::GetCurrentThreadId();
    if (t_pThread == nullptr)
        t_pThread = this;
}

CWinThread::~CWinThread()
{
    if (t_pThread == this)
        t_pThread = nullptr;
}

CWinThread* AFXAPI AfxGetThread()
{
    return t_pThread;
}

void AFXAPI AfxSetThread(CWinThread* pThread)
{
    t_pThread = pThread;
}

CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd != nullptr)
        return m_pActiveWnd;
    return m_pMainWnd;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    return static_cast<int>(m_msgCur.wParam);
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;)
    {
        while (bIdle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do
        {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessage(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur))
    {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // Thread messages go to the thread's own message map.
    if (pMsg->hwnd == nullptr)
    {
        if (const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(pMsg->message, 0, 0))
        {
            AFX_MSG_CALL call = {pMsg->message, pMsg->wParam, pMsg->lParam, 0, 0, nullptr, 0};
            InvokeMessageEntry(pEntry, call);
            return TRUE;
        }
    }
    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(AfxGetSafeHwnd(pMainWnd), pMsg))
        return TRUE;
    // A message for another top-level window (a floating bar, say) still gets the main window's translation.
    if (pMainWnd != nullptr)
    {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd != nullptr && pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    return IsIdleMessageFor(pMsg, m_ptCursorLast, m_nMsgLast);
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0)
    {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowVisible())
        {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        UpdateFloatingFramesCmdUI();
    }
    else
    {
        AfxDeleteTempMaps();
    }
    return lCount < 0;
}

void CWinThread::UpdateFloatingFramesCmdUI()
{
    // Floating frames and the library's popup menus are top-level windows of their own: the main window's
    // pass does not reach their controls.
    struct Collector
    {
        static BOOL CALLBACK Add(HWND hWnd, LPARAM lParam)
        {
            reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
            return TRUE;
        }
    };
    std::vector<HWND> frames;
    ::EnumThreadWindows(::GetCurrentThreadId(), &Collector::Add, reinterpret_cast<LPARAM>(&frames));
    const HWND hWndMain = AfxGetSafeHwnd(m_pMainWnd);
    for (HWND hWnd : frames)
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (hWnd == hWndMain || pWnd == nullptr || !pWnd->IsFrameWnd() || !::IsWindowVisible(hWnd))
            continue;
        AfxCallWndProc(pWnd, hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
        // An update handler may close the frame.
        if (::IsWindow(hWnd))
            pWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
}

BOOL CWinThread::ProcessMessageFilter(int, LPMSG)
{
    return FALSE;
}

BOOL AFXAPI AfxPumpMessage()
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PumpMessage();
    if (!::GetMessage(&t_msgCur, nullptr, 0, 0))
        return FALSE;
    if (t_msgCur.message != WM_KICKIDLE && !CWnd::WalkPreTranslateTree(nullptr, &t_msgCur))
    {
        ::TranslateMessage(&t_msgCur);
        ::DispatchMessage(&t_msgCur);
    }
    return TRUE;
}

const MSG* AFXAPI AfxGetCurrentMessage()
{
    if (CWinThread* pThread = AfxGetThread())
        return &pThread->m_msgCur;
    return &t_msgCur;
}

BOOL AFXAPI AfxIsIdleMessage(const MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->IsIdleMessage(const_cast<MSG*>(pMsg));
    return IsIdleMessageFor(pMsg, t_ptCursorLast, t_nMsgLast);
}
