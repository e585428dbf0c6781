// How often each command was used: personalized menus show the frequently used commands before the user
// expands a menu.
#pragma once
#include "mfc/mfc.h"

class CKVXPCommandUsage : public CObject
{
public:
    CKVXPCommandUsage();
    ~CKVXPCommandUsage() override;
    CKVXPCommandUsage(const CKVXPCommandUsage&) = delete;
    CKVXPCommandUsage& operator=(const CKVXPCommandUsage&) = delete;

    // Uses in customize mode, of ids 0 and -1, of basic commands and of standard commands are not counted.
    void AddCommandUsage(UINT uiCommand);
    BOOL IsFrequentlyUsed(UINT uiCommand) const;
    BOOL HasEnoughData() const;
    void Reset();
    // total (32 bits), then the map: count, then id and uses per entry in bucket order.
    void Serialize(CArchive& ar) override;

    UINT GetCount(UINT uiCommand) const;
    UINT GetTotal() const { return m_nTotal; }

    // A command is frequent when its share of all uses is above this percentage (0: used at all).
    static UINT AFXAPI GetFrequencyThreshold() { return s_nFrequencyPercent; }
    static void AFXAPI SetFrequencyThreshold(UINT nPercent) { s_nFrequencyPercent = nPercent; }
    // Below this total the statistics are not trusted.
    static UINT AFXAPI GetMinimumTotal() { return s_nMinTotal; }
    static void AFXAPI SetMinimumTotal(UINT nTotal) { s_nMinTotal = nTotal; }

protected:
    CMap<UINT, UINT, UINT, UINT> m_mapCounts;
    UINT m_nTotal;

    static UINT s_nFrequencyPercent;
    static UINT s_nMinTotal;
};

// The statistics of the process.
CKVXPCommandUsage* AFXAPI GetCommandUsage();
