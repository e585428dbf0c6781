// The sample's view: an information box with the description of the active group of controls.
#pragma once
#include "mfc/mfc.h"

#include "frames/InfoBox.h"

class CStripwellView : public CKVXPInfoBoxView
{
    DECLARE_DYNCREATE(CStripwellView)
protected:
    CStripwellView();

    DECLARE_MESSAGE_MAP()
};
