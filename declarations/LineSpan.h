#pragma once

// Lines of a text, from first to last, both counted from 1 and included.
struct LineSpan {
    int first = 0;
    int last = 0;
};
