#pragma once
#include "clock/IClock.h"

// The machine's local date and time of day.
class CSystemClock : public IClock {
public:
    CalendarDate Today() override;
};
