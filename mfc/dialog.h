// Dialog boxes: modal and modeless dialogs made from templates, and the hook that may rewrite a template.
#pragma once

#include "mfc/wnd.h"

// A template the control-container manager made in place of the original, released after creation.
struct _AFX_OCC_DIALOG_INFO
{
    HGLOBAL m_hNewTemplate = nullptr;
    const DLGTEMPLATE* m_pNewTemplate = nullptr;
};

// Sees every dialog template before its dialog is created; the library replaces the dialog font here.
class COccManager
{
public:
    virtual ~COccManager() = default;
    // The template to create from: pOrigTemplate or a copy recorded in pOccDialogInfo.
    virtual const DLGTEMPLATE* PreCreateDialog(_AFX_OCC_DIALOG_INFO* pOccDialogInfo, const DLGTEMPLATE* pOrigTemplate);
    // Frees the copy PreCreateDialog made, if any.
    virtual void PostCreateDialog(_AFX_OCC_DIALOG_INFO* pOccDialogInfo);
};

// Sets the manager the process's dialogs go through; NULL installs the default one.
void AFXAPI AfxEnableControlContainer(COccManager* pOccManager = nullptr);
COccManager* AFXAPI AfxGetOccManager();

// An editable copy of a dialog template (DLGTEMPLATE or DLGTEMPLATEEX) in global memory.
class CDialogTemplate : public CObject
{
public:
    explicit CDialogTemplate(const DLGTEMPLATE* pTemplate = nullptr);
    explicit CDialogTemplate(HGLOBAL hGlobal);
    ~CDialogTemplate() override;

    HGLOBAL m_hTemplate = nullptr;
    DWORD m_dwTemplateSize = 0;
    BOOL m_bSystemFont = FALSE;

    BOOL Load(LPCTSTR lpDialogTemplateID);
    BOOL SetTemplate(const DLGTEMPLATE* pTemplate, UINT cb);
    // Rewrites the font record (adding DS_SETFONT); the items are moved, not changed.
    BOOL SetFont(LPCTSTR lpFaceName, WORD nFontSize);
    // The face of the system's GUI font; nFontSize 0 takes its size too.
    BOOL SetSystemFont(WORD nFontSize = 0);
    BOOL GetFont(CString& strFaceName, WORD& nFontSize) const;
    void GetSizeInDialogUnits(SIZE* pSize) const;
    void GetSizeInPixels(SIZE* pSize) const;
    // Gives the caller the template memory.
    HGLOBAL Detach();

    static BOOL AFXAPI GetFont(const DLGTEMPLATE* pTemplate, CString& strFaceName, WORD& nFontSize);
    static BOOL AFXAPI IsDialogEx(const DLGTEMPLATE* pTemplate)
    {
        return reinterpret_cast<const WORD*>(pTemplate)[1] == 0xFFFF;
    }
    static BOOL AFXAPI HasFont(const DLGTEMPLATE* pTemplate);
    static UINT AFXAPI GetTemplateSize(const DLGTEMPLATE* pTemplate);

protected:
    static const BYTE* AFXAPI GetFontSizeField(const DLGTEMPLATE* pTemplate);
};

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
    {
        return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
    }
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
        void* lpDialogInit = nullptr);
    virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);

    // Modal.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr, void* lpDialogInit = nullptr);
    BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // Overridables.
    virtual void PreInitDialog();
    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont* pFont);
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Operations.
    void NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID) { ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
    void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    HGLOBAL m_hDialogTemplate = nullptr;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    void* m_lpDialogInit = nullptr;
    CWnd* m_pParentWnd = nullptr;
    HWND m_hWndTop = nullptr;

protected:
    virtual HWND PreModal();
    virtual void PostModal();

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// The dialog procedure of the framework's dialogs: everything but WM_INITDIALOG is left to the window's own
// default processing, as the object's message map has already seen it.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
