// Shared pieces of the benchmarks: windows that host one dial each, the
// event pumping that brings a repaint onto the window's surface, and the
// process's memory figures.
#pragma once

#include "dial/DialButton.h"

#include <QDial>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

namespace bench {

// Where the main window puts its dial, so a 53 × 53 host reproduces it.
constexpr int DialLeft = 56;
constexpr int DialTop = 40;

enum class TStyle { Classic, Themed };

// "Windows" is the one style under which the platform layer reports themes as
// off; Fusion is Qt's default on Linux and the themed path.
void UseStyle(TStyle AStyle);

// Delivers everything posted, the window's update request included, so every
// pending repaint has been painted into the window's backing store and
// flushed when it returns.
void Flush();

// A shown top-level window of the main window's client size (larger when the
// control needs it) with one control at the main window's dial position.
class THost {
public:
    explicit THost(int ASide);
    ~THost();
    THost(const THost&) = delete;
    THost& operator=(const THost&) = delete;

    QWidget* Window() const { return FWindow.get(); }
    // Shows the window and lets the first paint happen.
    void Show();
    // The control's pixels as they stand in the window's backing store.
    QImage SurfacePixels(const QWidget* AControl) const;

private:
    std::unique_ptr<QWidget> FWindow;
};

// The main window's dial at ASide × ASide: range -30..1000 at 500, a tick
// every 100 (12 ticks), button edge 20, pointer size 40; the radius follows
// the size. ADial, when given, is the dial to set up (of a class of the
// caller's); otherwise a TDialButton.
TDialButton* AddMainWindowDial(THost& AHost, int ASide, TDialButton* ADial = nullptr);

// A QDial set up to show the same: the same range and value, a notch every
// 100.
QDial* AddMatchingQDial(THost& AHost, int ASide);

// Memory figures of this process, in bytes.
int64_t ResidentBytes();
int64_t PeakResidentBytes();
// Starts the peak over from the current resident size; false where the
// kernel does not allow it.
bool ResetPeakResident();
// Bytes handed out by malloc and not yet freed.
int64_t HeapInUseBytes();
int64_t AvailableMemoryBytes();

// What building automatic ticks costs with the tick representation this
// build has, measured once on a dial that is never shown: heap bytes and
// nanoseconds per tick, from the difference between two list sizes, so fixed
// costs drop out.
struct TTickCost {
    double BytesPerTick = 0;
    double NanosecondsPerTick = 0;
};
const TTickCost& AutomaticTickCost();

// Empty when building ACount automatic ticks, ACopies lists at once, fits in
// half the available memory; otherwise the reason it would not.
std::string TickListMemoryProblem(double ACount, int ACopies);

double MiB(int64_t ABytes);

} // namespace bench
