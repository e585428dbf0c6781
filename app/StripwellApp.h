// Stripwell's application object: the themes the user may pick, the library options set before any window
// exists, and the single-document template of the main frame, document and view.
#pragma once
#include "mfc/mfc.h"

#include <exception>

#include "core/WinApp.h"

class CStripwellApp : public CKVXPWinApp
{
public:
    CStripwellApp();

    BOOL InitInstance() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The values last shown by the date pickers and the time picker.
    COleDateTime m_dateValue;
    COleDateTime m_timeValue;

protected:
    // The library options of the global data object, set before any window exists.
    static void SetLibraryOptions();
};

// Shows what went wrong when a message handler of the sample failed; the program then goes on.
void ReportHandlerFailure(CException* pException);
void ReportHandlerFailure(LPCWSTR lpszWhat);

// Runs a message handler of the sample so that no exception leaves it: the failure is reported and
// lFailed is answered instead.
template <class THandler>
LRESULT CallHandlerSafely(THandler handler, LRESULT lFailed = 0)
{
    try
    {
        return handler();
    }
    catch (CException* pException)
    {
        ReportHandlerFailure(pException);
    }
    catch (const std::exception& e)
    {
        ReportHandlerFailure(CString(e.what()));
    }
    catch (...)
    {
        ReportHandlerFailure(L"");
    }
    return lFailed;
}
