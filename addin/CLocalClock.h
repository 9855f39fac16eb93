#pragma once
// The add-in's clock: the local date and time as Windows tells them.
#include "clock/IClock.h"

class CLocalClock : public IClock {
public:
    CalendarDate Today() override;
};
