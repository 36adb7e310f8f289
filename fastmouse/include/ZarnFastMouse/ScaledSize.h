#pragma once
// Every layout size of the fast-mouse panel, its ladder and its dialogs: n times the DPI
// factor, rounded to the nearest integer with halves away from zero (negative sizes alike).
#include <cmath>

inline int ScaledSize(double n, double scale)
{
    return static_cast<int>(std::lround(n * scale));
}
