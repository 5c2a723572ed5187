#pragma once

#include "platform/Cp932.h"

// The comparison of a sorted list box: byte order of code page 932 text with single-byte letters
// compared without regard to case. Negative, zero or positive.
int CompareListText(const Cp932String& a, const Cp932String& b);
