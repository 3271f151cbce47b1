// The fuzzer's input as a source of values for the dial: bytes, 32-bit
// integers, angles, sides and colours, each drawn mostly from the limits of
// its range.
#pragma once

#include "dial/DialButton.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace rotaview::fuzz {

// Reads a fuzzer's input: bytes, and values biased toward the limits. Past
// the end every byte reads as 0.
class TInput {
public:
    TInput(const uint8_t* AData, size_t ASize)
        : FData(AData)
        , FSize(ASize)
    {
    }

    bool Done() const { return FAt >= FSize; }
    uint8_t Byte() { return FAt < FSize ? FData[FAt++] : 0; }
    bool Bool() { return Byte() & 1; }
    uint32_t Raw32()
    {
        uint32_t V = 0;
        for (int I = 0; I < 4; ++I)
            V = (V << 8) | Byte();
        return V;
    }

    int32_t Int()
    {
        switch (Byte() % 16) {
        case 0: return INT32_MIN;
        case 1: return INT32_MAX;
        case 2: return 0;
        case 3: return -1;
        case 4: return 1;
        case 5: return INT16_MIN;
        case 6: return INT16_MAX;
        case 7: return UINT16_MAX;
        case 8: return INT32_MIN + 1;
        case 9: return INT32_MAX - 1;
        case 10: return int32_t(int8_t(Byte()));
        case 11: return int32_t(Byte()) * 10;
        case 12: return int32_t(uint16_t(Raw32()));
        default: return int32_t(Raw32());
        }
    }

    TDialAngle Angle()
    {
        switch (Byte() % 10) {
        case 0: return 0;
        case 1: return 65535;
        case 2: return 3600;
        case 3: return 300;
        case 4: return 3300;
        case 5: return 32767;
        case 6: return 32768;
        case 7: return TDialAngle(Byte() * 15);
        default: return TDialAngle(Raw32());
        }
    }

    // A side of the control. Memory grows with the area of a control (its
    // backing image and face bitmap), as with any widget, so large sides
    // stay within what a screen shows; the clamping below the minimum and
    // the 32-bit limits of the other arguments are what is tried here.
    int Side()
    {
        switch (Byte() % 8) {
        case 0: return INT32_MIN;
        case 1: return 0;
        case 2: return -1;
        case 3: return 52 + Byte() % 4;
        case 4: return 1 + Byte();
        case 5: return int(Raw32() % 1500);
        default: return int(Raw32() % 300) - 20;
        }
    }

    TColor Color()
    {
        switch (Byte() % 6) {
        case 0: return clBtnText;
        case 1: return clGrayText;
        case 2: return clSystemColor | Byte();
        case 3: return 0xFFFFFFFFu;
        case 4: return clNone;
        default: return Raw32() & 0x00FFFFFF;
        }
    }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FAt = 0;
};

} // namespace rotaview::fuzz
