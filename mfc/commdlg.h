// The system's common dialogs as dialog objects: files, colours, fonts, printing, find and replace.
#pragma once

#include "mfc/propsheet.h"

// A system dialog attached to its object while it runs; OK and Cancel are the system procedure's.
class CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }

protected:
    void OnOK() override;
    void OnCancel() override;
    // Runs a system dialog function with this object waiting to be attached to the dialog window.
    template <typename Fn, typename Arg>
    INT_PTR RunSystemDialog(Fn pfn, Arg* pArg)
    {
        HWND hWndTop = nullptr;
        CWnd::GetSafeOwner_(AfxGetSafeHwnd(m_pParentWnd), &hWndTop);
        AfxHookWindowCreate(this);
        const BOOL bResult = pfn(pArg);
        AfxUnhookWindowCreate();
        if (hWndTop != nullptr)
            ::EnableWindow(hWndTop, TRUE);
        // The dialog is gone; an object it was attached to lets go of the handle.
        Detach();
        return bResult ? IDOK : IDCANCEL;
    }
    HWND GetOwnerHwnd() const { return CWnd::GetSafeOwner_(AfxGetSafeHwnd(m_pParentWnd), nullptr); }
};

class CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // The filter is "Name|pattern|Name|pattern||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
        DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
        CWnd* pParentWnd = nullptr, DWORD dwSize = 0);

    OPENFILENAME m_ofn;
    BOOL m_bOpenFileDialog;

    INT_PTR DoModal() override;

    // The chosen file; with several chosen, the folder they are in.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // Walks the chosen files of a multiple selection as full paths.
    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(m_ofn.lpstrFile); }
    CString GetNextPathName(POSITION& pos) const;

protected:
    CString m_strFilter;
    CString m_strDefExt;
    TCHAR m_szFileTitle[64] = {};
    TCHAR m_szFileName[MAX_PATH] = {};
};

class CColorDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    CHOOSECOLOR m_cc;
    // The custom colours every colour dialog of the process shares.
    static COLORREF clrSavedCustom[16];
    static COLORREF* PASCAL GetSavedCustomColors() { return clrSavedCustom; }

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // On the open dialog: selects the colour.
    void SetCurrentColor(COLORREF clr);
};

class CFontDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
        CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);

    CHOOSEFONT m_cf;
    LOGFONT m_lf;

    INT_PTR DoModal() override;
    // The open dialog's current choice, else the last result.
    void GetCurrentFont(LPLOGFONT lplf);
    CString GetFaceName() const { return m_cf.lpLogFont->lfFaceName; }
    CString GetStyleName() const { return m_cf.lpszStyle; }
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_cf.lpLogFont->lfWeight; }
    BOOL IsStrikeOut() const { return m_cf.lpLogFont->lfStrikeOut != 0; }
    BOOL IsUnderline() const { return m_cf.lpLogFont->lfUnderline != 0; }
    BOOL IsBold() const { return m_cf.lpLogFont->lfWeight >= FW_SEMIBOLD; }
    BOOL IsItalic() const { return m_cf.lpLogFont->lfItalic != 0; }

protected:
    TCHAR m_szStyleName[64] = {};
};

class CPrintDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
        CWnd* pParentWnd = nullptr);

    PRINTDLG m_pd;

    INT_PTR DoModal() override;
    // The default printer's settings, without showing anything.
    BOOL GetDefaults();
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    LPDEVMODE GetDevMode() const;
    // A DC for the chosen printer, kept in m_pd.hDC; the caller deletes it.
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }
    int GetCopies() const;
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }

protected:
    CString GetDevNamesString(WORD DEVNAMES::*pOffset) const;
};

class CFindReplaceDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    // Allocate with new: the object deletes itself when its window goes.
    CFindReplaceDialog();

    FINDREPLACE m_fr;

    BOOL Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = nullptr, DWORD dwFlags = FR_DOWN,
        CWnd* pParentWnd = nullptr);
    // The dialog behind a "commdlg_FindReplace" message's lParam.
    static CFindReplaceDialog* PASCAL GetNotifier(LPARAM lParam);

    CString GetFindString() const { return m_fr.lpstrFindWhat; }
    CString GetReplaceString() const { return m_fr.lpstrReplaceWith; }
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

protected:
    void PostNcDestroy() override;

    TCHAR m_szFindWhat[128] = {};
    TCHAR m_szReplaceWith[128] = {};
};
