// The syntax edit control: a multi-line source editor with colour blocks, foldable blocks, markers, hyperlinks,
// tips, a completion popup, undo, OLE drag and drop, clipboard export with RTF, zoom and themed scroll bars.
// The text is one string whose lines end with a single line feed; offsets index into it.
#pragma once
#include "mfc/mfc.h"

#include "controls/ScrollBar.h"
#include "controls/extended/OutlineNode.h"
#include "controls/extended/OwnerDropTarget.h"

#include <utility>

class CKVXPEditCtrl;
class CKVXPIntelliSenseWnd;

extern const UINT KVXM_ON_EDITCHANGE;
extern const UINT KVXM_ON_MODIFIEDCHANGE;
extern const UINT KVXM_ON_EDITSCALECHANGED;

// One colour-block definition: text from the opening string to the closing string takes the block's colours.
class CKVXPColorSpan
{
public:
    CKVXPColorSpan() = default;
    virtual ~CKVXPColorSpan() = default;
    BOOL IsSameAs(const CKVXPColorSpan& other) const
    {
        return m_openSequence == other.m_openSequence && m_closeSequence == other.m_closeSequence &&
               m_spansLines == other.m_spansLines;
    }

    CString m_openSequence;
    CString m_closeSequence;
    COLORREF m_foreColor = static_cast<COLORREF>(-1);
    COLORREF m_altForeColor = static_cast<COLORREF>(-1);
    COLORREF m_backColor = static_cast<COLORREF>(-1);
    BOOL m_spansLines = FALSE;
    int m_spareValue = 0;
    BOOL m_caseSensitive = TRUE;
    BOOL m_wholeWordOnly = FALSE;
};

// One coloured span found by the scanner; the end is the span's last character.
struct CKVXPColorSpanRange
{
    int m_start = 0;
    int m_end = 0;
    COLORREF m_foreColor = static_cast<COLORREF>(-1);
    COLORREF m_altForeColor = static_cast<COLORREF>(-1);
    COLORREF m_backColor = static_cast<COLORREF>(-1);
    int m_spanIndex = -1;
};

// What the completion lists show and insert.
class CKVXPCompletionItem : public CObject
{
public:
    explicit CKVXPCompletionItem(LPCWSTR lpszText = L"", int nImage = -1, WCHAR chSymbol = 0)
        : m_text(lpszText), m_imageIndex(nImage), m_symbol(chSymbol)
    {
    }
    ~CKVXPCompletionItem() override = default;

    CString m_text;
    int m_imageIndex;
    WCHAR m_symbol;
};

struct CKVXPEditLink
{
    CString m_text;
    int m_offset = 0;
};

struct CKVXPSymbolTipArea
{
    CRect m_rect;
    CString m_text;
    int m_value1 = -1;
    int m_value2 = -1;
};

struct CKVXPMarginButton
{
    CRect m_buttonRect;
    CRect m_bandRect;
};

// One undoable step: the text inserted (kind 1) or removed (kind 2) at an offset.
struct CKVXPUndoRecord
{
    CString m_text;
    int m_kind = 0;
    int m_offset = 0;
    // Steps of one user action share a group, undone together.
    int m_group = 0;
};

// Takes drags over the control to its own operations.
class CKVXPEditDropTarget : public CKVXPOwnerDropTarget
{
public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
};

class CKVXPEditMarker;

class CKVXPEditCtrl : public CWnd
{
    DECLARE_DYNCREATE(CKVXPEditCtrl)
    friend class CKVXPEditDropTarget;
public:
    CKVXPEditCtrl();
    ~CKVXPEditCtrl() override;

    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The tooltip kind the control asks the tooltip manager for.
    static constexpr UINT s_tooltipKind = 32;
    // The timer that scrolls while a drag selection leaves the text area.
    static constexpr UINT s_autoScrollTimer = 1;

    // --- Text and geometry ---
    BOOL SetText(LPCWSTR lpszText);
    const CString& GetText() const { return m_textBuffer; }
    int GetTextLength() const { return m_textBuffer.GetLength(); }
    void SetZoom(double dScale, BOOL bNotify);
    double GetZoom() const { return m_zoomFactor; }
    int ZoomLength(int n, BOOL bForceDpi = FALSE);
    CFont* SelectFont(CDC* pDC, BOOL bAlt);
    COLORREF GetTextColor();
    COLORREF GetBackColor();
    BOOL IsFlatStyle();
    BOOL OffsetToClientPoint(int nOffset, POINT* pPoint, CPoint* pColumnLine = nullptr,
                             int* pRequiredFirstColumn = nullptr);
    int HitTest(POINT* pPoint, BOOL bUpdatePoint, BOOL bAnywhere);
    BOOL SetCaret(int nOffset, BOOL bScroll = TRUE, BOOL bRedraw = TRUE, BOOL bClearSelection = TRUE);
    int GetCaretOffset() const { return m_caretOffset; }
    void UpdateScrollBars();
    void Refresh();
    int GetLineStart(int nOffset, BOOL bSkipFolded) const;
    int GetLineEnd(int nOffset, BOOL bSkipFolded) const;
    int GetLineOffset(int nLine, BOOL bSkipFolded) const;
    int GetColumn(int nOffset, BOOL bSkipFolded) const;
    int GetLineNumber(int nOffset, BOOL bFromTop, BOOL bVisible) const;
    int CountCharOccurrences(int nStart, int nEnd, WCHAR ch, BOOL bSkipFolded) const;
    static int FindCharInSet(const CString& text, int nPosition, BOOL bForward, const CString& set);
    CScrollBar* GetScrollBarCtrl(int nBar) const override;

    // --- Colour blocks ---
    void AddColorSpan(const CKVXPColorSpan& span);
    void RemoveAllColorSpans() { m_colorSpanList.RemoveAll(); }
    void AddEscapeSequence(LPCWSTR lpszSequence) { m_escapeSequenceList.AddTail(lpszSequence); }
    void ScanColorSpans(CList<CKVXPColorSpanRange>& list, int nStart, int nEnd, const CKVXPColorSpan* pExcluded,
                        BOOL bRedraw);
    BOOL IsOffsetInColorSpan(int nOffset, CKVXPColorSpan* pSpan);
    int FindColorSpanEnd(int nFrom, const CKVXPColorSpan& span);
    int MatchEscapeSequence(const CString& text, int nPosition, BOOL bForward, BOOL bCheckPairs) const;
    static int FindString(const CString& text, const CString& str, int nFrom, BOOL bCaseSensitive);
    BOOL IsWordSeparator(WCHAR ch) const { return m_wordSeparators.Find(ch) >= 0; }

    // --- Editing and selection ---
    BOOL InsertText(LPCWSTR lpszText, int nOffset = -1, BOOL bRedraw = TRUE);
    BOOL DeleteRange(int nStart, int nEnd, BOOL bRedraw, BOOL bUndoFlag);
    BOOL DeleteSelection(BOOL bRedraw, BOOL bCut, BOOL bUndoFlag);
    void SelectLine(int nOffset, BOOL bExtend, BOOL bRedraw);
    BOOL IsSelected() const;
    void GetSelText(CString& text) const;
    void GetSelectedText(CString& text);
    BOOL GetSelectionRects(CRect& rectFirst, CRect& rectMiddle, CRect& rectLast);
    BOOL IsPointInSelection(int x, int y);
    void InsertCompletionItem(int nIndex, CKVXPCompletionItem* pItem, CString text, int nStart, int nEnd);
    BOOL ScrollLineKeepCaret(BOOL bDown);
    void GetSel(int& nStart, int& nEnd) const
    {
        nStart = m_selectionStart;
        nEnd = m_selectionEnd;
    }
    BOOL IsColumnSelection() const { return m_columnSelection; }
    void SetColumnSelection(int nAnchor, int nEnd);

    // --- Undo ---
    virtual BOOL CanUndo() const { return m_undoPosition > 0; }
    virtual BOOL CanRedo() const { return m_undoPosition < m_undoList.GetSize(); }
    virtual BOOL Undo();
    virtual BOOL Redo();

    // --- Clipboard and RTF ---
    virtual BOOL Copy();
    virtual BOOL Cut();
    virtual BOOL Paste();
    BOOL CopySelectionToClipboard(const CString& text, int nLength = -1);
    HGLOBAL PutTextOnClipboard(const CString& text, UINT nFormat, int nLength, BOOL bAnsi);
    HGLOBAL BuildClipboardBlock(LPCWSTR lpszText, int nCount, BOOL bSpacesToTabs, BOOL bLFtoCRLF, BOOL bAnsi);
    void BuildRichTextExport(CString& out);
    static int AddRtfColor(COLORREF clr, CArray<COLORREF, COLORREF>& table);
    static UINT GetColumnBlockFormat();

    // --- Tips, hyperlinks, outlining margin ---
    void HideToolTip();
    BOOL GetLinkTipText(CString& out);
    int FindLinkAt(int nOffset) const;
    BOOL GetFoldBoxTip(int x, int y, CString& out, BOOL bTrim);
    BOOL GetWordTipText(int x, int y, CString& out);
    BOOL GetSymbolTipRect(CPoint point, CKVXPSymbolTipArea& area) const;
    BOOL IsOnFoldMargin(int x);
    BOOL IsOnSelectMargin(int x);
    BOOL IsOnMarginButton(int x, int y);
    void TrackMarginHover(int x, int y);
    void ClearMarginHover(BOOL bRepaint);
    CKVXPOutlineNode* FindFoldNodeAtLine(int nOffset);
    void SwitchOutlining();
    void DrawFoldBox(CDC* pDC, CRect rect, BOOL bGradient);
    void SkipLeadingBlankLines(CString& text) const;
    void AddLink(LPCWSTR lpszText, int nOffset);
    // Folds or unfolds one block and keeps the line counts right.
    void SetBlockCollapsed(CKVXPOutlineNode* pNode, BOOL bCollapsed);
    // Rebuilds the outline from the block pairs of the text.
    void UpdateOutline();
    void AddOutlineBlockPair(LPCWSTR lpszOpen, LPCWSTR lpszClose) { m_outlineBlockPairs.Add(std::pair{CString(lpszOpen), CString(lpszClose)}); }

    // --- Engine operations (overridable) ---
    virtual void OnDraw(CDC* pDC, const CRect* pClip);
    virtual void PaintBorder(CDC* pDC, CRect rect);
    virtual void PaintSideBar(CDC* pDC, CRect rect);
    virtual void PaintBackground(CDC* pDC, CRect rect, BOOL bSideBar);
    virtual void OnAfterCreate();
    virtual void OnFontChanged();
    virtual void OnChangeFont();
    virtual void RecalcLayout(BOOL bRedraw = TRUE);
    virtual void OnScaleChanged(double dPreviousScale);
    virtual void OnSysColorsChanged() {}
    virtual BOOL RecalcScrollBars(BOOL bRedraw = TRUE);
    virtual BOOL IsLayoutPending() { return FALSE; }
    virtual void CountLines();
    virtual BOOL Scroll(BOOL bVertical, int nCode, int nPosition);
    virtual void UpdateCurrentLineRect();
    virtual void InvalidateRange(int nStart, int nEnd);
    virtual CSize GetTextExtent(CDC* pDC, LPCWSTR lpszText, int nCount);
    virtual void MeasureFoldedBox(CDC* pDC, int x, int y, CKVXPOutlineNode* pNode);
    virtual BOOL GetSymbolImage(const CString& text, int nIndex, int nLength, int nOffset, int& nImage,
                                int& nReplacedLength, BOOL bFlag);
    virtual void GetCaretSize(SIZE* pSize);

    virtual BOOL RemoveSelection(BOOL bToStart, BOOL bFlag, BOOL bRedraw);
    virtual void ExtendSelection(int nKind);
    virtual void Left(BOOL bRedraw);
    virtual void Right(BOOL bRedraw);
    virtual void LineUp(BOOL bMove, BOOL bRedraw);
    virtual void LineDown(BOOL bMove, BOOL bRedraw);
    virtual void Home(BOOL bRedraw);
    virtual void End(BOOL bRedraw);
    virtual void TextStart(BOOL bRedraw);
    virtual void TextEnd(BOOL bRedraw);
    virtual void PageUp(BOOL bRedraw);
    virtual void PageDown(BOOL bRedraw);
    virtual void PrevWord(BOOL bRedraw);
    virtual void NextWord(BOOL bRedraw);
    virtual void SetActionKind(DWORD dwReason) { m_undoReason = dwReason; }
    virtual void InsertChar(WCHAR ch, BOOL bRedraw);
    virtual void InsertTab(BOOL bRedraw);
    virtual void InsertNewLine(BOOL bRedraw);
    virtual BOOL IsOverwriteMode() const { return m_overwriteMode; }
    virtual void ToggleOverwrite() { m_overwriteMode = !m_overwriteMode; }
    virtual BOOL IndentSelection(BOOL bIndent);
    virtual void OnShiftTab();
    virtual BOOL DeleteChar(BOOL bRedraw, BOOL bFlag);
    virtual BOOL CanDelete(int /*nPosition*/, CString& /*text*/) { return !m_readOnly; }
    virtual void RecordUndoStep(const CString& text, int nKind, int nPosition, BOOL bFlag, BOOL bUndoFlag);
    virtual void OnTextDeleted(int nStart, int nEnd, const CString& text);
    virtual void DeleteMarkersInRange(int nStart, int nEnd);
    virtual void OnAfterDelete(int nPosition, int, int);
    virtual void OnTextChanged(int nPosition, const CString& text, BOOL bAction);
    virtual void OnOperationResult(DWORD dwCode) { m_lastOperationResult = dwCode; }
    virtual void GetWordBounds(int nOffset, const CString& text, int& nStart, int& nEnd, BOOL bFlag);
    virtual void SetSel(int nStart, int nEnd, BOOL bFlag1 = TRUE, BOOL bFlag2 = FALSE);
    virtual void SelectRange(int nStart, int nEnd, BOOL bRedraw);
    virtual BOOL OnTriggerCharTyped(WCHAR /*ch*/) { return FALSE; }
    virtual BOOL CollectCompletionItems(int& nOffset, CObList* pList);
    virtual void OpenCompletionPopup(CObList* pList, int x, int y);
    virtual BOOL OnCompletionInserted(int /*nIndex*/, CKVXPCompletionItem* /*pItem*/, CString& /*text*/)
    {
        return TRUE;
    }
    virtual BOOL OnFoldMarginClicked(int nOffset);
    virtual void OnFoldBoxDoubleClicked(CKVXPOutlineNode* pNode);
    virtual void OnLinkClicked(int nOffset, const CString& text);
    virtual BOOL PlaceCaretLine(int /*nOffset*/, BOOL /*bFlag*/) { return FALSE; }
    virtual BOOL GetKeywordColors(const CString& word, COLORREF& clrText, COLORREF& clrBack, int nOffset);
    virtual void GetCharColors(WCHAR /*ch*/, int /*nOffset*/, COLORREF& /*clrText*/, COLORREF& /*clrBack*/) {}
    virtual BOOL GetRangeColorOverride(int /*nOffset*/, int /*nWordEnd*/, COLORREF& /*clrText*/,
                                       COLORREF& /*clrBack*/, BOOL /*bInBlock*/)
    {
        return FALSE;
    }
    // Every run of RTF text passes here before it joins the document.
    virtual void WriteRtfRun(CString& run);
    virtual void LookupSymbolTip(CString& text, const CKVXPSymbolTipArea& area) { text = area.m_text; }
    virtual BOOL OnQueryTipText(CString& /*text*/) { return TRUE; }
    virtual BOOL OnQueryLinkTip(int /*nOffset*/, CString& /*text*/) { return TRUE; }
    // A drag over the control: where it would drop and with which effect.
    virtual DROPEFFECT OnDragOverText(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDropText(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual void OnDragLeaveText();

    void AddKeyword(LPCWSTR lpszWord, COLORREF clr) { m_keywords.SetAt(lpszWord, clr); }
    // The control owns the markers it is given.
    void AddMarker(CKVXPEditMarker* pMarker);
    void RemoveAllMarkers();
    const CObList& GetMarkers() const { return m_markerList; }
    BOOL IsModified() const { return m_modified; }
    void SetModified(BOOL bModified);

    // --- Fields (groups as they serve the handlers) ---
    CString m_textBuffer;
    int m_tabWidth = 4;
    BOOL m_tabsCountAsColumns = TRUE;
    BOOL m_readOnly = FALSE;

    int m_lineHeight = 16;
    int m_columnWidth = 8;
    int m_columnEndAdjust = 0;

    CRect m_viewArea;
    CRect m_textArea;
    int m_textIndent = 2;
    int m_leftStripWidth = 0;
    int m_sideBarWidth = 16;
    int m_marginStripWidth = 6;
    BOOL m_selectionMarginOn = TRUE;
    BOOL m_marginStripForced = FALSE;
    BOOL m_marginStripOptional = TRUE;
    int m_outlineMarginWidth = 14;

    int m_firstVisibleColumn = 0;
    int m_firstVisibleLine = 0;
    int m_firstVisibleOffset = 0;
    int m_foldedLinesAbove = 0;
    int m_lineTotal = 0;
    int m_foldedLineCount = 0;
    int m_lastLineLimit = 0;
    int m_horzJumpPercent = 30;
    int m_horzBackColumns = 4;
    int m_wheelLineStep = 3;
    int m_altWheelFactor = 3;
    BOOL m_scrollBeyondEnd = FALSE;
    UINT m_autoScrollInterval = 50;
    UINT_PTR m_autoScrollTimerId = static_cast<UINT_PTR>(-1);
    CRect m_currentLineRect;

    int m_caretOffset = 0;
    CPoint m_caretPoint;
    int m_currentLine = 0;
    int m_currentColumn = 0;
    int m_savedCaretOffset = 0;
    CPoint m_savedCaretPoint;
    int m_preferredColumn = 0;
    BOOL m_caretSuspended = FALSE;
    BOOL m_caretWhenReadOnly = FALSE;
    BOOL m_redrawLineChange = TRUE;

    int m_selectionStart = -1;
    int m_selectionEnd = -1;
    CPoint m_columnBlockStart;
    CPoint m_columnBlockEnd;
    BOOL m_columnSelection = FALSE;

    UINT m_lastKeyCode = 0;
    UINT m_previousKeyCode = 0;

    HFONT m_ownFontHandle = nullptr;
    BOOL m_hasOwnFont = FALSE;
    CFont m_zoomedFont;
    CFont m_altFont;
    CFont m_altFontVariant;
    HFONT m_printerFontHandle = nullptr;
    COLORREF m_controlBackColor = static_cast<COLORREF>(-1);
    COLORREF m_controlTextColor = static_cast<COLORREF>(-1);
    int m_flatStyleMode = 2;
    BOOL m_borderShown = FALSE;
    int m_dialogCode = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB | DLGC_HASSETSEL;

    double m_zoomFactor = 1.0;
    double m_zoomMin = 0.5;
    double m_zoomMax = 4.0;
    BOOL m_ctrlWheelZooms = TRUE;
    BOOL m_dpiScaling = TRUE;

    CToolTipCtrl* m_tipControl = nullptr;
    int m_tipMaxWidth = -1;
    CKVXPScrollBar m_vertScrollBar;
    CKVXPScrollBar m_horzScrollBar;
    CKVXPOwnerDropTarget* m_dropTarget = nullptr;
    CKVXPIntelliSenseWnd* m_completionPopup = nullptr;
    BOOL m_completionShown = FALSE;

    CMap<WCHAR, WCHAR, int, int> m_charWidthCache;

    CKVXPOutlineNode m_outlineRoot;
    BOOL m_outliningEnabled = TRUE;
    CKVXPFoldedBlockCache m_foldedBlockCache;

    CImageList* m_symbolImageList = nullptr;
    BOOL m_showSymbolImages = FALSE;

    // Colour blocks and character sets.
    CList<CKVXPColorSpan> m_colorSpanList;
    CString m_wordSeparators = L" \t\n\r.,;:()[]{}<>+-*/%=!&|^~?\"'\\#@$";
    CString m_continuationSequence = L"\\";
    CString m_blankChars = L" \t";
    CStringList m_escapeSequenceList;
    BOOL m_useAltBlockColor = FALSE;

    // The edit action in progress, as the undo recording sees it.
    int m_actionKind = 0;
    CString m_actionText;
    CString m_actionTextExtra;
    int m_actionOffset = 0;
    int m_actionSelectionStart = -1;
    int m_actionSelectionEnd = -1;
    int m_actionDetail = 0;
    BOOL m_actionRecorded = FALSE;
    BOOL m_replayingUndo = FALSE;

    BOOL m_completionEnabled = TRUE;
    CString m_completionTriggerChars = L".";
    CString m_symbolTriggerChars;
    int m_lastDragOffset = -1;
    int m_selfDropOffset = -1;
    BOOL m_dragFromSelf = FALSE;
    BOOL m_dropHighlight = FALSE;

    // Clipboard and export.
    BOOL m_copyAsRtf = TRUE;
    BOOL m_copyWithCrLf = TRUE;
    int m_rtfReserve = 256;

    // Tips, links, margin.
    BOOL m_tipsEnabled = TRUE;
    CString m_lastTipText;
    BOOL m_tipSuppressed = FALSE;
    BOOL m_linksEnabled = TRUE;
    CArray<CKVXPEditLink, const CKVXPEditLink&> m_linkList;
    int m_linkCount = 0;
    int m_hoveredLink = -1;
    BOOL m_symbolTipsEnabled = FALSE;
    CArray<CKVXPSymbolTipArea, const CKVXPSymbolTipArea&> m_symbolTipList;
    int m_foldTipCharLimit = 500;
    CArray<CKVXPMarginButton, const CKVXPMarginButton&> m_marginButtonRects;
    int m_marginButtonCount = 0;
    int m_hotMarginButton = -1;
    CRect m_hotBandRect;
    CRect m_hotLineRect;
    BOOL m_mouseTrackingState = FALSE;
    CKVXPOutlineNode* m_lastToggledNode = nullptr;
    BOOL m_paintingBackground = FALSE;
    static CString s_currentTipText;

    // Engine state.
    BOOL m_overwriteMode = FALSE;
    BOOL m_modified = FALSE;
    DWORD m_undoReason = 0;
    DWORD m_lastOperationResult = 0;
    CArray<CKVXPUndoRecord, const CKVXPUndoRecord&> m_undoList;
    int m_undoPosition = 0;
    int m_undoGroup = 0;
    CMap<CString, LPCWSTR, COLORREF, COLORREF> m_keywords;
    CArray<std::pair<CString, CString>, const std::pair<CString, CString>&> m_outlineBlockPairs;
    CObList m_markerList;
    int m_maxLineColumns = 0;
    SCROLLINFO m_vertInfo = {};
    SCROLLINFO m_horzInfo = {};
    BOOL m_actionActive = FALSE;
    // A press in the selection margin selects whole lines while the mouse moves.
    BOOL m_marginDrag = FALSE;

protected:
    // Helpers of the engine.
    int GetVisibleLineCount() const { return m_lineTotal - (m_outliningEnabled ? m_foldedLineCount : 0); }
    int GetPageLines() const;
    int GetTextWidthPixels(int nFrom, int nTo);
    void PlaceSystemCaret();
    void RecomputeFirstVisible();
    void MoveCaretTo(int nOffset, BOOL bExtend, BOOL bRedraw);
    // Where a navigation of the given kind (the kinds of ExtendSelection) takes the caret.
    int GetNavigationTarget(int nKind);
    int GetFoldedBoxWidth(CDC* pDC, const CKVXPOutlineNode* pNode);
    int GetMarginLeft(int nPart);
    void AdjustMarkersForInsert(int nOffset, const CString& text);
    void AdjustMarkersForDelete(int nStart, int nEnd, const CString& text);
    void DrawOutlineMargin(CDC* pDC);
    void BeginAction(int nKind, const CString& text, int nOffset, int nSelStart, int nSelEnd);
    void EndAction(int nPosition, const CString& text);
    int ColumnToOffset(int nLineStart, int nColumn) const;
    int GetOutdentLength(int nLineStart) const;
    // Makes the tooltip through the tooltip manager with one tool over the client area.
    void CreateTipControl();
    int CountVisibleLineFeeds(int nStart, int nEnd) const;
    void ApplyFoldChange(int nVisibleBefore, int nVisibleAfter);
    void StartDragOfSelection(CPoint point, int nPressOffset);
    void PlaceCaretAfterScroll();
    void ClearActionRecord();
    void InsertTextCore(int nOffset, const CString& text);
    void ResetUndo();
    BOOL FindTipText(CPoint point, CString& text, int& nKind);
    void CheckTipOnMove(CPoint point);

    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTextMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLengthMessage(WPARAM wParam, LPARAM lParam);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSysColorChange();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnNeedToolTipText(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseLeave();
    afx_msg void OnCancelMode();
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnCopyMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCutMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPasteMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUndoMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetSelMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void DoVScroll(UINT nSBCode, int nPos, BOOL bReadTrackPos);
    void HandleBackspaceOrDelete(BOOL bBackspace, BOOL bCtrl);
    void HandleTabKey(BOOL bShift);
    void HandleEnterKey();
    void SelectWordAt(int nOffset);
};

// Walks a range of the control's text and answers the colours of each character: colour blocks first, then the
// words and characters the engine colours. Painting and the RTF export read colours through it alike.
class CKVXPEditColorWalker
{
public:
    CKVXPEditColorWalker(CKVXPEditCtrl& edit, int nStart, int nEnd);
    // Offsets must be asked in increasing order.
    void GetColors(int nOffset, COLORREF& clrText, COLORREF& clrBack);

    COLORREF m_defaultText;
    COLORREF m_defaultBack;

protected:
    void SpanColors(const CKVXPColorSpan& span, COLORREF& clrText, COLORREF& clrBack) const;

    CKVXPEditCtrl& m_edit;
    int m_rangeEnd;
    int m_firstBlockEnd = -1;
    COLORREF m_firstBlockText;
    COLORREF m_firstBlockBack;
    CList<CKVXPColorSpanRange> m_spans;
    POSITION m_posSpan = nullptr;
    int m_wordLast = -1;
    COLORREF m_wordText;
    COLORREF m_wordBack;
};
