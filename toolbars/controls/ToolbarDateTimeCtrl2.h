// The toolbar date/time button that keeps its value as a COleDateTime: the picker's whole range, and the null date
// for a picker whose check box is unchecked.
#pragma once
#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarDateTimeCtrl.h"

class CKVXPToolbarDateTimeCtrl2 : public CKVXPToolbarDateTimeCtrl
{
    DECLARE_SERIAL(CKVXPToolbarDateTimeCtrl2)
public:
    CKVXPToolbarDateTimeCtrl2();
    // An initial value other than the zero date becomes the value, and copies of the button take it over.
    CKVXPToolbarDateTimeCtrl2(UINT uiID, int iImage, DWORD dwStyle = 0, int iWidth = 0,
                              const COleDateTime& dateInitial = COleDateTime());
    ~CKVXPToolbarDateTimeCtrl2() override = default;

    // Shows the value (the null date: no value) in this button's picker and every twin; FALSE when there is no
    // picker window or the picker refuses the value.
    BOOL SetValue(const COleDateTime& date) { return ShowValue(date); }
    const COleDateTime& GetDate() const { return m_date; }

    void ResetValue() override;
    void ReadValueFromWindow(CWnd* pPicker) override;
    void WriteValueToWindow(CWnd* pPicker) override;
    void CopyValueTo(CKVXPToolbarDateTimeCtrl* pOther) override;
    BOOL UsesTimeTRange() override { return FALSE; }

    void Serialize(CArchive& ar) override;
    VARIANT* GetValueAsVariant(VARIANT* pOut, VARTYPE vt) override;
    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void WriteXmlAttributes(CKVXPXmlElement& elem) override;
    void ReadXmlAttributes(CKVXPXmlElement& elem) override;

protected:
    COleDateTime m_date;
};
