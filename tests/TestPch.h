// Precompiled for every test program: the framework layer and GoogleTest.
#pragma once

#include "mfc/mfc.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <ostream>

// Failed comparisons of strings show their text.
inline void PrintTo(const CStringW& str, std::ostream* os)
{
    *os << '"' << AfxWideToMultiByte(str, str.GetLength(), CP_UTF8).GetString() << '"';
}
