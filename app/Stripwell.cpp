// The demonstration program. Until the library's frames stand, its main window is a plain frame.
#include "mfc/mfc.h"

class CStripwellApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        auto pFrame = new CFrameWnd;  // a frame deletes itself when its window is destroyed
        if (!pFrame->Create(nullptr, _T("Stripwell")))
            return FALSE;
        m_pMainWnd = pFrame;
        pFrame->ShowWindow(m_nCmdShow);
        pFrame->UpdateWindow();
        return TRUE;
    }
};

CStripwellApp theApp;
