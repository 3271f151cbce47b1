// What the tests read of a dial's inside that its interface does not offer.
// The dial befriends this struct; only tests (and the fuzzer's checks)
// include it.
#pragma once

#include "dial/DialButton.h"

struct TDialInternals {
    // The side of the square that holds face and ticks: 2 × Radius + 23.
    static int32_t Size(const TCustomDialButton& ADial) { return ADial.FSize; }
};
