// The calculator's engine: the numeric state, the meaning of each key, strictly left-to-right evaluation, the
// display format and the error state. Keys, layout, drawing and the keyboard live in CalculatorKeys.cpp.
#include "mfc/mfc.h"

#include "toolbars/controls/Calculator.h"

#include <cmath>
#include <cwchar>
#include <numbers>

#include "controls/Edit.h"
#include "toolbars/controls/CalculatorKeys.h"

IMPLEMENT_SERIAL(CKVXPCalculator, CKVXPPopupMenuBar, 1)

namespace
{
constexpr LPCWSTR kCalculatorDefaultFormat = L"%lf";
// Beyond this the fixed format would print a long row of digits, so the exponent form is used.
constexpr double kCalculatorFixedFormatLimit = 1e22;

struct CalculatorCommandLabel
{
    UINT uiCommand;
    LPCWSTR lpszLabel;
};

constexpr CalculatorCommandLabel kCalculatorCommandLabels[] = {
    {CKVXPCalculator::CommandClearEntry, L"CE"},  {CKVXPCalculator::CommandClear, L"C"},
    {CKVXPCalculator::CommandMemoryClear, L"MC"}, {CKVXPCalculator::CommandMemoryRecall, L"MR"},
    {CKVXPCalculator::CommandMemoryAdd, L"M+"},   {CKVXPCalculator::CommandAdd, L"+"},
    {CKVXPCalculator::CommandSubtract, L"-"},     {CKVXPCalculator::CommandMultiply, L"*"},
    {CKVXPCalculator::CommandDivide, L"/"},       {CKVXPCalculator::CommandSign, L"+/-"},
    {CKVXPCalculator::CommandSeparator, L"."},    {CKVXPCalculator::CommandSqrt, L"Sqrt"},
    {CKVXPCalculator::CommandPercent, L"%"},      {CKVXPCalculator::CommandEquals, L"="},
    {CKVXPCalculator::CommandReciprocal, L"1/x"}, {CKVXPCalculator::CommandBackspace, L"<-"},
    {CKVXPCalculator::CommandSin, L"Sin"},        {CKVXPCalculator::CommandCos, L"Cos"},
    {CKVXPCalculator::CommandTan, L"Tan"},        {CKVXPCalculator::CommandSquare, L"X^2"},
    {CKVXPCalculator::CommandCube, L"X^3"},       {CKVXPCalculator::CommandExp, L"Exp"},
    {CKVXPCalculator::CommandTenPower, L"10^x"},  {CKVXPCalculator::CommandLn, L"Ln"},
    {CKVXPCalculator::CommandLog, L"Log"},        {CKVXPCalculator::CommandPi, L"Pi"},
};

// The run-time's decimal separator: the second character of 0.1 printed with one decimal.
CString CalculatorDecimalSeparator()
{
    CString strPoint;
    strPoint.Format(L"%.1f", 0.1);
    return strPoint.GetLength() < 2 ? CString(L".") : CString(strPoint[1]);
}

BOOL IsCalculatorOperator(int nCommand)
{
    return nCommand >= CKVXPCalculator::CommandAdd && nCommand <= CKVXPCalculator::CommandDivide;
}
}  // namespace

CKVXPCalculator::CKVXPCalculator()
{
    InitEngine(0.0, 0);
}

CKVXPCalculator::CKVXPCalculator(double dblValue, UINT nCommandID, CKVXPEdit* pEdit)
{
    InitEngine(dblValue, nCommandID);
    m_pOwnerEdit = pEdit;
}

CKVXPCalculator::~CKVXPCalculator() = default;

void CKVXPCalculator::InitEngine(double dblValue, UINT nCommandID)
{
    m_dblValue = dblValue;
    m_dblOperand = 0.0;
    m_dblMem = 0.0;
    m_nPendingOperation = 0;
    m_nCommandID = nCommandID;
    m_pOwnerEdit = nullptr;
    m_bNewNumber = TRUE;
    m_bError = FALSE;
    m_bAfterEquals = FALSE;
    m_strFormat = kCalculatorDefaultFormat;
    m_bStayOpen = FALSE;
    m_bOperationApplied = FALSE;
    m_nVertMargin = 3;
    m_nHorzMargin = 3;
    m_rectDisplay.SetRectEmpty();
    m_nRows = 5;
    m_nColumns = 5;
    m_nPressedKey = -1;
    SetLocked(TRUE);
    FormatValue();
}

CString AFXAPI CKVXPCalculator::GetCommandName(UINT uiCommand)
{
    for (const CalculatorCommandLabel& entry : kCalculatorCommandLabels)
    {
        if (entry.uiCommand == uiCommand)
            return entry.lpszLabel;
    }
    return CString();
}

UINT AFXAPI CKVXPCalculator::GetCommandByName(LPCWSTR lpszName)
{
    for (const CalculatorCommandLabel& entry : kCalculatorCommandLabels)
    {
        if (_wcsicmp(entry.lpszLabel, lpszName) == 0)
            return entry.uiCommand;
    }
    return 0;
}

void CKVXPCalculator::SetValue(double dblValue)
{
    m_dblValue = dblValue;
    FormatValue();
    UpdateDisplay();
}

void CKVXPCalculator::SetDisplayFormat(LPCWSTR lpszFormat)
{
    m_strFormat = lpszFormat;
    FormatValue();
    UpdateDisplay();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CKVXPCalculator::FormatValue()
{
    // The error state follows the number itself, whatever text the run-time prints for it.
    if (!std::isfinite(m_dblValue))
    {
        m_bError = TRUE;
        return;
    }
    if (std::fabs(m_dblValue) <= kCalculatorFixedFormatLimit)
    {
        m_strDisplay.Format(m_strFormat, m_dblValue);
        while (!m_strDisplay.IsEmpty() && m_strDisplay.Right(1) == L"0")
            m_strDisplay.Truncate(m_strDisplay.GetLength() - 1);
        const CString strSeparator = CalculatorDecimalSeparator();
        if (m_strDisplay.Right(1) == strSeparator)
            m_strDisplay.Truncate(m_strDisplay.GetLength() - 1);
    }
    else
    {
        m_strDisplay.Format(L"%le", m_dblValue);
    }
}

void CKVXPCalculator::UpdateDisplay()
{
    if (GetButtonCount() == 0)
        return;
    auto* pDisplay = DYNAMIC_DOWNCAST(CCalculatorDisplay, GetButtonAt(0));
    if (pDisplay == nullptr)
        return;
    pDisplay->m_strText = m_bError ? CString(L"Error") : m_strDisplay;
    pDisplay->m_bMem = m_dblMem != 0.0;
    if (GetSafeHwnd() != nullptr)
    {
        InvalidateRect(pDisplay->GetInvalidateRect());
        UpdateWindow();
    }
}

void CKVXPCalculator::ParseDisplayText()
{
    double dblValue = 0.0;
    if (swscanf(m_strDisplay.GetString(), L"%lf", &dblValue) == 1)
        m_dblValue = dblValue;
    else
        m_dblValue = 0.0;
}

void CKVXPCalculator::StoreResult(double dblResult)
{
    StoreFinite(m_dblValue, dblResult);
}

void CKVXPCalculator::StoreFinite(double& dblTarget, double dblResult)
{
    if (std::isfinite(dblResult))
        dblTarget = dblResult;
    else
        m_bError = TRUE;
}

void CKVXPCalculator::AddDigit(int nDigit)
{
    if (m_bError)
        return;
    if (m_bNewNumber)
    {
        m_dblValue = 0.0;
        m_strDisplay = L"0";
        m_bNewNumber = FALSE;
    }
    CString strDigit;
    strDigit.Format(L"%d", nDigit);
    if (m_strDisplay == L"0")
        m_strDisplay.Empty();
    m_strDisplay += strDigit;
    ParseDisplayText();
    UpdateDisplay();
}

void CKVXPCalculator::ApplyPendingOperation()
{
    m_bOperationApplied = TRUE;
    const double v = m_dblValue;
    const double o = m_dblOperand;
    switch (m_nPendingOperation)
    {
    case CommandAdd:
        StoreResult(o + v);
        break;
    case CommandSubtract:
        StoreResult(m_bAfterEquals ? v - o : o - v);
        break;
    case CommandMultiply:
        StoreResult(o * v);
        break;
    case CommandDivide:
    {
        const double dblDivisor = m_bAfterEquals ? o : v;
        if (dblDivisor == 0.0)
            m_bError = TRUE;
        else
            StoreResult(m_bAfterEquals ? v / o : o / v);
        break;
    }
    default:
        break;
    }
}

BOOL CKVXPCalculator::HandleButtonClick(CKVXPToolbarButton* pButton)
{
    auto* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, pButton);
    if (pKey == nullptr)
        return FALSE;
    const int nCommand = pKey->m_nCommand;
    if (m_bError && nCommand != CommandClear && nCommand != CommandClearEntry)
        return TRUE;
    if (nCommand >= FirstAdditionalCommand)
    {
        ApplyAdditionalCommand(static_cast<UINT>(nCommand));
        return TRUE;
    }
    m_bOperationApplied = FALSE;
    if (nCommand != CommandEquals && nCommand != CommandClearEntry)
        m_bAfterEquals = FALSE;
    if (pKey->m_nDigit >= 0)
    {
        AddDigit(pKey->m_nDigit);
        return TRUE;
    }
    if (ApplyKey(nCommand))
    {
        FormatValue();
        UpdateDisplay();
    }
    return TRUE;
}

BOOL CKVXPCalculator::ApplyKey(int nCommand)
{
    if (IsCalculatorOperator(nCommand))
    {
        ApplyOperator(nCommand);
        return FALSE;
    }
    switch (nCommand)
    {
    case CommandClearEntry:
    case CommandClear:
        if (nCommand == CommandClear || m_bAfterEquals)
        {
            m_dblOperand = 0.0;
            m_nPendingOperation = 0;
        }
        m_dblValue = 0.0;
        m_strDisplay = L"0";
        m_bError = FALSE;
        m_bNewNumber = TRUE;
        m_bAfterEquals = FALSE;
        return TRUE;
    case CommandMemoryClear:
        m_dblMem = 0.0;
        UpdateDisplay();
        return FALSE;
    case CommandMemoryRecall:
        m_dblValue = m_dblMem;
        return TRUE;
    case CommandMemoryAdd:
        ApplyPendingOperation();
        if (!m_bError)
            StoreFinite(m_dblMem, m_dblMem + m_dblValue);
        m_bNewNumber = TRUE;
        return TRUE;
    case CommandSeparator:
        AppendSeparator();
        return FALSE;
    case CommandEquals:
        ApplyEquals();
        return FALSE;
    case CommandBackspace:
        RemoveLastCharacter();
        return FALSE;
    default:
        break;
    }
    ApplyFunction(nCommand);
    m_bNewNumber = TRUE;
    return TRUE;
}

void CKVXPCalculator::ApplyFunction(int nCommand)
{
    const double v = m_dblValue;
    switch (nCommand)
    {
    case CommandSign:
        m_dblValue = -v;
        break;
    case CommandSqrt:
        if (v < 0.0)
            m_bError = TRUE;
        else
            StoreResult(std::sqrt(v));
        break;
    case CommandPercent:
        StoreResult(v * m_dblOperand * 0.01);
        break;
    case CommandReciprocal:
        if (v == 0.0)
            m_bError = TRUE;
        else
            StoreResult(1.0 / v);
        break;
    case CommandSin:
        StoreResult(std::sin(v));
        break;
    case CommandCos:
        StoreResult(std::cos(v));
        break;
    case CommandTan:
        StoreResult(std::tan(v));
        break;
    case CommandSquare:
        StoreResult(v * v);
        break;
    case CommandCube:
        StoreResult(v * v * v);
        break;
    case CommandExp:
        StoreResult(std::exp(v));
        break;
    case CommandTenPower:
        StoreResult(std::pow(10.0, v));
        break;
    case CommandLn:
    case CommandLog:
        if (v == 0.0)
            m_bError = TRUE;
        else
            StoreResult(nCommand == CommandLn ? std::log(v) : std::log10(v));
        break;
    case CommandPi:
        m_dblValue = std::numbers::pi;
        break;
    default:
        break;
    }
}

void CKVXPCalculator::ApplyOperator(int nCommand)
{
    if (!m_bNewNumber)
    {
        ApplyPendingOperation();
        FormatValue();
        UpdateDisplay();
    }
    m_dblOperand = m_dblValue;
    m_nPendingOperation = nCommand;
    m_bNewNumber = TRUE;
}

void CKVXPCalculator::AppendSeparator()
{
    const CString strSeparator = CalculatorDecimalSeparator();
    if (m_bNewNumber)
    {
        m_dblValue = 0.0;
        m_strDisplay = L"0" + strSeparator;
        m_bNewNumber = FALSE;
    }
    if (m_strDisplay.Find(strSeparator) < 0)
        m_strDisplay += strSeparator;
    UpdateDisplay();
}

void CKVXPCalculator::RemoveLastCharacter()
{
    if (m_bError || m_bNewNumber)
        return;
    if (m_strDisplay.GetLength() < 2)
        m_strDisplay = L"0";
    else
        m_strDisplay.Truncate(m_strDisplay.GetLength() - 1);
    ParseDisplayText();
    UpdateDisplay();
}

void CKVXPCalculator::ApplyEquals()
{
    const double dblRightOperand = m_dblValue;
    ApplyPendingOperation();
    if (!m_bNewNumber)
        m_dblOperand = dblRightOperand;
    m_bNewNumber = TRUE;
    m_bAfterEquals = TRUE;
    FormatValue();
    if (m_bError || !WriteResultToOwner())
        UpdateDisplay();
}

// TRUE when the owner edit took the result and the popup is on its way to close.
BOOL CKVXPCalculator::WriteResultToOwner()
{
    if (m_pOwnerEdit == nullptr || m_pOwnerEdit->GetSafeHwnd() == nullptr)
        return FALSE;
    CString strText;
    m_pOwnerEdit->GetWindowText(strText);
    if (strText != m_strDisplay)
        m_pOwnerEdit->ApplyCalculatorResult(m_strDisplay);
    if (m_bStayOpen)
        return FALSE;
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(WM_CLOSE);
    return TRUE;
}

void CKVXPCalculator::ApplyAdditionalCommand(UINT uiCmd)
{
    if (!m_bOperationApplied)
        ApplyPendingOperation();
    FormatValue();
    UpdateDisplay();
    if (m_pOwnerEdit != nullptr)
        m_pOwnerEdit->OnCalculatorUserCommand(this, uiCmd);
    else
        OnUserCommand(uiCmd);
    m_bNewNumber = TRUE;
    FormatValue();
    UpdateDisplay();
}

void CKVXPCalculator::CopyStateFrom(const CKVXPCalculator& src)
{
    m_dblValue = src.m_dblValue;
    FormatValue();
    SetExtendedCommands(src.m_lstExtendedCommands);
    SetAdditionalCommands(src.m_lstAdditionalCommands);
    m_dblOperand = src.m_dblOperand;
    m_dblMem = src.m_dblMem;
    m_strDisplay = src.m_strDisplay;
    UpdateDisplay();
}
