// Threads with a message loop: the pump, idle processing and the thread's main window.
#pragma once

#include "mfc/wnd.h"

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;    // closing it ends the thread's loop
    CWnd* m_pActiveWnd = nullptr;  // the main window while it is deactivated in place
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    MSG m_msgCur = {};             // the message being pumped

    operator HANDLE() const { return m_hThread; }
    virtual CWnd* GetMainWnd();

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Pumps messages, calling OnIdle with a rising count while the queue is empty; returns ExitInstance's code.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    // lCount 0 updates the command state of the main window, the thread's other visible frame windows and their
    // bars; 1 frees temporary objects.
    virtual BOOL OnIdle(LONG lCount);
    // Mouse moves to the same place and paint and system-timer messages do not restart idle processing.
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);
    virtual void Delete();

protected:
    void UpdateFloatingFramesCmdUI();

    CPoint m_ptCursorLast = CPoint(-1, -1);
    UINT m_nMsgLast = 0;
};

// The thread object of the calling thread (the application object on the main thread), or NULL.
CWinThread* AFXAPI AfxGetThread();
void AFXAPI AfxSetThread(CWinThread* pThread);
CWnd* AFXAPI AfxGetMainWnd();
// One message through the current thread's pump, with PreTranslateMessage; FALSE on WM_QUIT.
BOOL AFXAPI AfxPumpMessage();
const MSG* AFXAPI AfxGetCurrentMessage();
BOOL AFXAPI AfxIsIdleMessage(const MSG* pMsg);
