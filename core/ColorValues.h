// Colour values that stand for a choice rather than a colour.
#pragma once

#include "mfc/mfc.h"

// No colour: the caller's or the look's own colour applies.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
// The automatic colour: the look picks the colour itself.
constexpr COLORREF kAutoColor = 0xFF000000;
