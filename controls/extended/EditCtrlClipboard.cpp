// Clipboard exchange of the control: plain text, the column block, and Rich Text Format with the colours of the
// syntax colouring.
#include "mfc/mfc.h"

#include "controls/extended/EditCtrl.h"

#include <algorithm>

namespace
{
constexpr int kRtfMaxCharacters = 120000;

// Opens the clipboard for a window and closes it on any exit.
class CEditClipboardScope
{
public:
    explicit CEditClipboardScope(HWND hWnd) : m_bOpen(::OpenClipboard(hWnd)) {}
    ~CEditClipboardScope()
    {
        if (m_bOpen)
            ::CloseClipboard();
    }
    CEditClipboardScope(const CEditClipboardScope&) = delete;
    CEditClipboardScope& operator=(const CEditClipboardScope&) = delete;
    BOOL IsOpen() const { return m_bOpen; }

private:
    BOOL m_bOpen;
};
} // namespace

UINT CKVXPEditCtrl::GetColumnBlockFormat()
{
    static const UINT s_nFormat = ::RegisterClipboardFormatW(L"KVXPEditColumnBlock");
    return s_nFormat;
}

BOOL CKVXPEditCtrl::Copy()
{
    if (!IsSelected())
        return FALSE;
    CString text;
    GetSelectedText(text);
    return CopySelectionToClipboard(text);
}

BOOL CKVXPEditCtrl::Cut()
{
    if (m_readOnly || !IsSelected())
        return FALSE;
    const int nStart = std::min<int>(m_selectionStart, m_selectionEnd);
    CString text;
    GetSelText(text);
    BeginAction(3, text, nStart, m_selectionStart, m_selectionEnd);
    const BOOL bDone = DeleteSelection(TRUE, TRUE, TRUE);
    if (bDone)
        EndAction(nStart, text);
    else
        ClearActionRecord();
    return bDone;
}

BOOL CKVXPEditCtrl::Paste()
{
    if (m_readOnly)
        return FALSE;
    CString text;
    {
        CEditClipboardScope clipboard(m_hWnd);
        if (!clipboard.IsOpen())
            return FALSE;
        HANDLE hData = ::GetClipboardData(CF_UNICODETEXT);
        if (hData == nullptr)
            return FALSE;
        text = static_cast<LPCWSTR>(::GlobalLock(hData));
        ::GlobalUnlock(hData);
    }
    text.Remove(L'\r');
    if (text.IsEmpty())
        return FALSE;
    const int nPosition = IsSelected() ? std::min<int>(m_selectionStart, m_selectionEnd) : m_caretOffset;
    BeginAction(0, text, nPosition, m_selectionStart, m_selectionEnd);
    DeleteSelection(FALSE, FALSE, TRUE);
    InsertText(text, m_caretOffset, TRUE);
    EndAction(nPosition, text);
    return TRUE;
}

BOOL CKVXPEditCtrl::CopySelectionToClipboard(const CString& text, int nLength)
{
    if (nLength == -1)
        nLength = text.GetLength();
    nLength = std::min<int>(nLength, text.GetLength());
    const BOOL bRtf = m_copyAsRtf && nLength <= kRtfMaxCharacters;
    try
    {
        CEditClipboardScope clipboard(GetSafeHwnd());
        if (!clipboard.IsOpen() || !::EmptyClipboard())
            return FALSE;
        if (m_columnSelection && PutTextOnClipboard(text, GetColumnBlockFormat(), nLength, FALSE) == nullptr)
            return FALSE;
        if (bRtf)
        {
            CString document;
            BuildRichTextExport(document);
            static const UINT s_nRtfFormat = ::RegisterClipboardFormatW(L"Rich Text Format");
            if (s_nRtfFormat != 0 && PutTextOnClipboard(document, s_nRtfFormat, document.GetLength(), TRUE) == nullptr)
                return FALSE;
        }
        return PutTextOnClipboard(text, CF_UNICODETEXT, nLength, FALSE) != nullptr;
    }
    catch (...)
    {
        return FALSE;
    }
}

HGLOBAL CKVXPEditCtrl::PutTextOnClipboard(const CString& text, UINT nFormat, int nLength, BOOL bAnsi)
{
    try
    {
        HGLOBAL hData = BuildClipboardBlock(text.GetString(), std::min<int>(nLength, text.GetLength()), FALSE,
                                            m_copyWithCrLf, bAnsi);
        if (hData == nullptr)
            return nullptr;
        if (::SetClipboardData(nFormat, hData) == nullptr)
        {
            ::GlobalFree(hData);
            return nullptr;
        }
        return hData;
    }
    catch (...)
    {
        return nullptr;
    }
}

HGLOBAL CKVXPEditCtrl::BuildClipboardBlock(LPCWSTR lpszText, int nCount, BOOL bSpacesToTabs, BOOL bLFtoCRLF, BOOL bAnsi)
{
    nCount = std::max<int>(0, nCount);
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<SIZE_T>(nCount) * 4 + 4);
    if (hData == nullptr)
        return nullptr;
    auto* pChars = static_cast<LPWSTR>(::GlobalLock(hData));
    if (pChars == nullptr)
    {
        ::GlobalFree(hData);
        return nullptr;
    }
    int nWritten = 0;
    int nSpaceRun = 0;
    for (int i = 0; i < nCount; i++)
    {
        const WCHAR ch = lpszText[i];
        if (bSpacesToTabs && ch == L' ' && m_tabWidth > 0)
        {
            pChars[nWritten++] = ch;
            if (++nSpaceRun == m_tabWidth)
            {
                nWritten -= nSpaceRun;
                pChars[nWritten++] = L'\t';
                nSpaceRun = 0;
            }
            continue;
        }
        nSpaceRun = 0;
        if (bLFtoCRLF && ch == L'\n')
            pChars[nWritten++] = L'\r';
        pChars[nWritten++] = ch;
    }
    pChars[nWritten] = L'\0';
    SIZE_T nBytes = (static_cast<SIZE_T>(nWritten) + 1) * sizeof(WCHAR);
    if (bAnsi)
    {
        // The conversion goes into its own buffer: the bytes would otherwise overwrite characters not yet read.
        const UINT nCodePage = ::GetACP();
        const int nAnsiBytes = ::WideCharToMultiByte(nCodePage, 0, pChars, nWritten, nullptr, 0, nullptr, nullptr);
        CStringA ansi;
        const int nConverted =
            nWritten == 0 ? 0
                          : ::WideCharToMultiByte(nCodePage, 0, pChars, nWritten, ansi.GetBuffer(nAnsiBytes + 1),
                                                  nAnsiBytes, nullptr, nullptr);
        if (nWritten > 0 && nConverted == 0)
        {
            ::GlobalUnlock(hData);
            ::GlobalFree(hData);
            return nullptr;
        }
        ansi.ReleaseBuffer(nConverted);
        memcpy(pChars, ansi.GetString(), static_cast<size_t>(nConverted) + 1);
        nBytes = static_cast<SIZE_T>(nConverted) + 1;
    }
    ::GlobalUnlock(hData);
    HGLOBAL hShrunk = ::GlobalReAlloc(hData, nBytes, GMEM_MOVEABLE);
    return hShrunk != nullptr ? hShrunk : hData;
}

int CKVXPEditCtrl::AddRtfColor(COLORREF clr, CArray<COLORREF, COLORREF>& table)
{
    for (INT_PTR i = 0; i < table.GetSize(); i++)
    {
        if (table[i] == clr)
            return static_cast<int>(i);
    }
    return static_cast<int>(table.Add(clr));
}

void CKVXPEditCtrl::WriteRtfRun(CString& run)
{
    // RTF readers take the document as 7-bit text: reserved characters are escaped, others written as \uN?.
    CString escaped;
    for (int i = 0; i < run.GetLength(); i++)
    {
        const WCHAR ch = run[i];
        if (ch == L'\\' || ch == L'{' || ch == L'}')
        {
            escaped += L'\\';
            escaped += ch;
        }
        else if (ch > 127)
            escaped.AppendFormat(L"\\u%d?", static_cast<int>(static_cast<short>(ch)));
        else
            escaped += ch;
    }
    run = escaped;
}

void CKVXPEditCtrl::BuildRichTextExport(CString& out)
{
    CArray<COLORREF, COLORREF> colors;
    CString body;
    if (IsSelected())
    {
        const int nStart = std::max<int>(0, std::min<int>(m_selectionStart, m_selectionEnd));
        const int nEnd = std::min<int>(std::max<int>(m_selectionStart, m_selectionEnd) - 1, m_textBuffer.GetLength() - 1);
        CKVXPEditColorWalker walker(*this, nStart, nEnd);
        const BOOL bHighlight = GetBackColor() != ::GetSysColor(COLOR_WINDOW);
        COLORREF clrLastText = walker.m_defaultText;
        COLORREF clrLastBack = walker.m_defaultBack;
        CString run;
        auto flush = [&]() {
            if (run.IsEmpty())
                return;
            WriteRtfRun(run);
            body += run;
            run.Empty();
        };
        int nColumn = 0;
        for (int nPos = nStart; nPos <= nEnd; nPos++)
        {
            COLORREF clrText = 0;
            COLORREF clrBack = 0;
            walker.GetColors(nPos, clrText, clrBack);
            if (clrText != clrLastText || clrBack != clrLastBack)
            {
                flush();
                if (bHighlight)
                    body.AppendFormat(L"\\highlight%d", AddRtfColor(clrBack, colors) + 1);
                body.AppendFormat(L"\\cf%d ", AddRtfColor(clrText, colors) + 1);
                clrLastText = clrText;
                clrLastBack = clrBack;
            }
            const WCHAR ch = m_textBuffer[nPos];
            if (ch == L'\n')
            {
                flush();
                body += L"\\line\n";
                nColumn = 0;
                continue;
            }
            if (ch == L'\t')
            {
                const int nTab = std::max<int>(1, m_tabWidth);
                const int nSpaces = nTab - nColumn % nTab;
                run += CString(L' ', nSpaces);
                nColumn += nSpaces;
            }
            else
            {
                run += ch;
                nColumn++;
            }
            if (run.GetLength() >= m_rtfReserve - 1)
                flush();
        }
        flush();
    }
    out = L"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}\\fs20}{\n\\colortbl;";
    for (INT_PTR i = 0; i < colors.GetSize(); i++)
        out.AppendFormat(L"\\red%d\\green%d\\blue%d;", GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i]));
    out += L"}\n\\pard ";
    out += body;
    out += L"\n}";
}
