// The auto-complete candidates of the themed edit.
#pragma once

#include "mfc/mfc.h"

// Sent to the edit's owner (or parent) to fill the candidates for the current text: wParam the edit's control id,
// lParam the CStringList* to add them to. The answer is ignored.
extern const UINT KVXM_EDIT_ON_FILL_AUTOCOMPLETE_LIST;

#include "controls/extended/DropDownList.h"

class CKVXPEdit;

// The auto-complete list of a themed edit: a drop-down list that writes the chosen (owner candidates) or the
// highlighted (file-system candidates) item into its edit, and lets the edit forget it when its window goes.
class CKVXPEditDropDownList : public CKVXPDropDownList
{
    DECLARE_DYNAMIC(CKVXPEditDropDownList)
public:
    explicit CKVXPEditDropDownList(CKVXPEdit* pEdit);

    void NotifyItemChosen(UINT nID) override;
    void NotifyHighlightChanged(int iIndex) override;
    CFont* GetMenuFont() override;
    // TRUE when the items are exactly the strings, in order (case counts).
    virtual BOOL IsSameList(const CStringList& lstItems) const;

    CKVXPEdit* GetEdit() const { return m_pEdit; }

protected:
    void PostNcDestroy() override;
    // Writes an item's text into the edit as text set from the list, caret at the end.
    void PutItemIntoEdit(int nIndex);

public:
    CKVXPEdit* m_pEdit;
};
