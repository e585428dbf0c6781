// The link between a dialog shown in a drop-down popup and the control that opened it: the control makes one
// and hands it to the dialog, which tells it when the dialog closes.
#pragma once
#include "mfc/mfc.h"

class CKVXPPopupDlgOwner
{
public:
    virtual ~CKVXPPopupDlgOwner() = default;
    // The dialog closes: bApply says whether its result is taken; nFlag is the host's own.
    virtual void Close(LPCTSTR lpszText, BOOL bApply, int nFlag) = 0;
    // The host forgets the popup.
    virtual void ReleaseHost() = 0;
    virtual CWnd* GetHostArea(CRect& rect) = 0;
    virtual void GetText(CString& strText) = 0;
    virtual void SetText(LPCTSTR lpszText) = 0;
};
