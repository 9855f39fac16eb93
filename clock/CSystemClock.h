#pragma once
#include "clock/IClock.h"

// The machine's local date.
class CSystemClock : public IClock {
public:
    CalendarDate Today() override;
};
