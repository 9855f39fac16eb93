/*
 * Declares a function template whose arguments and result share one type.
 */
#include "widget.h"

template <typename T>
T Larger(T a, T b);
