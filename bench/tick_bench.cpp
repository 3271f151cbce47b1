// Automatic tick lists of growing size: how long a rebuild takes and how long
// a face redraw takes, and the dial over the full 32-bit range at Frequency 1.
//
// All on the main window's 53 × 53 dial in the classic path, where a paint
// redraws the cached face only when it is stale: marking it stale and painting
// is exactly one face redraw. The dial is of a class of its own, so that it
// draws each face itself rather than take one drawn before.
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using bench::THost;
using bench::TStyle;

constexpr int Side = 53;

// Dials of the dial's own classes take a face that a like dial has drawn,
// which would leave a redraw nothing to draw; a class of its own draws every
// face itself.
class TOwnFaceDial : public TDialButton {
public:
    using TDialButton::TDialButton;
};

TDialButton* AddOwnFaceDial(THost& AHost)
{
    return bench::AddMainWindowDial(AHost, Side, new TOwnFaceDial(AHost.Window()));
}

// The next button edge of a redraw loop: eight in turn, more than the shaded
// layers kept for all dials, so every redraw draws its layer as well, as a
// dial's first face does.
int NextEdge(int& AStep)
{
    return 20 + ++AStep % 8;
}

// The main window's dial with exactly ACount automatic-style ticks: Min 0,
// Max ACount − 1, Frequency 1. ACount 12 keeps the main window's own range
// (-30..1000 every 100), which has 12.
TDialButton* AddTickDial(THost& AHost, int64_t ACount)
{
    TDialButton* Dial = AddOwnFaceDial(AHost);
    if (ACount != 12) {
        Dial->SetFrequency(1);
        Dial->SetParams(0, 0, int32_t(ACount - 1));
    }
    return Dial;
}

std::string CountName(int64_t ACount)
{
    switch (ACount) {
    case 1'000: return "1e3";
    case 100'000: return "1e5";
    case 1'000'000: return "1e6";
    case 10'000'000: return "1e7";
    default: return std::to_string(ACount);
    }
}

// AddTickDial shown in AHost in the classic style; null, with the reason
// given to AState, when ACopies lists of ACount ticks at once would not fit
// in memory or the dial does not hold ACount ticks.
TDialButton* ShowTickDial(benchmark::State& AState, THost& AHost, int64_t ACount, int ACopies)
{
    if (const std::string Problem = bench::TickListMemoryProblem(double(ACount), ACopies); !Problem.empty()) {
        AState.SkipWithError(Problem.c_str());
        return nullptr;
    }
    bench::UseStyle(TStyle::Classic);
    TDialButton* Dial = AddTickDial(AHost, ACount);
    AHost.Show();
    if (int64_t(Dial->Ticks().size()) != ACount) {
        AState.SkipWithError("the dial does not hold the expected number of ticks");
        return nullptr;
    }
    return Dial;
}

void Rebuild(benchmark::State& AState, int64_t ACount)
{
    THost Host(Side);
    // A rebuild clears one list and builds the next; count both at once.
    TDialButton* Dial = ShowTickDial(AState, Host, ACount, 2);
    if (!Dial)
        return;

    // Going manual keeps only the ends; going back to automatic rebuilds the
    // whole list, as a change of range or Frequency does.
    for (auto _ : AState) {
        Dial->SetTickStyle(tsManual);
        Dial->SetTickStyle(tsAuto);
    }
    AState.counters["ticks"] = double(Dial->Ticks().size());
}

void FaceRedraw(benchmark::State& AState, int64_t ACount)
{
    THost Host(Side);
    TDialButton* Dial = ShowTickDial(AState, Host, ACount, 1);
    if (!Dial)
        return;

    // Checked once: a change of button edge marks the face stale and the
    // paint that follows redraws it.
    Dial->SetButtonEdge(21);
    const bool Marked = Dial->BitmapInvalid();
    bench::Flush();
    if (!Marked || Dial->BitmapInvalid()) {
        AState.SkipWithError("changing the button edge did not make the paint redraw the face");
        return;
    }

    int Step = 1;
    for (auto _ : AState) {
        Dial->SetButtonEdge(NextEdge(Step));
        bench::Flush();
    }
    AState.counters["ticks"] = double(Dial->Ticks().size());
}

// --- The full 32-bit range -------------------------------------------------

constexpr double FullRangeTicks = 4294967296.0; // Min -2^31 .. Max 2^31 − 1, every value
constexpr double FullRangeMemoryBudget = 16.0 * 1024 * 1024;
constexpr double FullRangeBuildBudgetSeconds = 60;

std::string GFullRangeProblem;
int64_t GBaselineResident = 0;

void ReportPeakGrowth(benchmark::State& AState)
{
    AState.counters["peak_rss_growth_MiB"] = bench::MiB(bench::PeakResidentBytes() - GBaselineResident);
}

// The main window's dial in the classic style moved to the full range at
// Frequency 1, timing the first build; null, with the reason given to
// AState, when the full range is not to be tried.
TDialButton* AddFullRangeDial(THost& AHost, benchmark::State& AState)
{
    if (!GFullRangeProblem.empty()) {
        AState.SkipWithError(GFullRangeProblem.c_str());
        return nullptr;
    }
    bench::UseStyle(TStyle::Classic);
    TDialButton* Dial = AddOwnFaceDial(AHost);
    Dial->SetFrequency(1);
    AHost.Show();
    const auto Start = std::chrono::steady_clock::now();
    Dial->SetParams(0, INT32_MIN, INT32_MAX);
    const auto End = std::chrono::steady_clock::now();
    AState.counters["first_build_ms"] = std::chrono::duration<double, std::milli>(End - Start).count();
    AState.counters["ticks"] = double(Dial->Ticks().size());
    bench::Flush();
    return Dial;
}

void FullRangeRebuild(benchmark::State& AState)
{
    THost Host(Side);
    TDialButton* Dial = AddFullRangeDial(Host, AState);
    if (!Dial)
        return;
    for (auto _ : AState) {
        Dial->SetTickStyle(tsManual);
        Dial->SetTickStyle(tsAuto);
    }
    ReportPeakGrowth(AState);
}

void FullRangeRedraw(benchmark::State& AState)
{
    THost Host(Side);
    TDialButton* Dial = AddFullRangeDial(Host, AState);
    if (!Dial)
        return;
    int Step = 0;
    for (auto _ : AState) {
        Dial->SetButtonEdge(NextEdge(Step));
        bench::Flush();
    }
    if (Dial->BitmapInvalid())
        AState.SkipWithError("the face was not redrawn");
    ReportPeakGrowth(AState);
}

// Whether the full range may be tried: ROTAVIEW_BENCH_FULL_RANGE=1 forces it,
// =0 skips it; otherwise it runs only when a sample of the tick list shows
// that the full range stays within budget, so a representation that stores
// every tick is reported, not crashed into.
std::string FullRangeProblem()
{
    const char* Setting = std::getenv("ROTAVIEW_BENCH_FULL_RANGE");
    if (Setting && std::strcmp(Setting, "1") == 0)
        return {};
    if (Setting && std::strcmp(Setting, "0") == 0)
        return "not run: ROTAVIEW_BENCH_FULL_RANGE=0";
    const bench::TTickCost& Cost = bench::AutomaticTickCost();
    const double Bytes = Cost.BytesPerTick * FullRangeTicks;
    const double Seconds = Cost.NanosecondsPerTick * FullRangeTicks / 1e9;
    char Text[240];
    if (Bytes >= FullRangeMemoryBudget) {
        std::snprintf(Text, sizeof Text,
                      "not yet supported: automatic ticks take %.1f bytes each, so the full range would need %.0f GiB",
                      Cost.BytesPerTick, Bytes / (1024.0 * 1024 * 1024));
        return Text;
    }
    if (Seconds > FullRangeBuildBudgetSeconds) {
        std::snprintf(Text, sizeof Text,
                      "not yet supported: automatic ticks take %.0f ns each to build, so the full range would take %.0f s",
                      Cost.NanosecondsPerTick, Seconds);
        return Text;
    }
    return {};
}

} // namespace

void RegisterTickBenchmarks()
{
    // While a list stores every tick, the largest take tens of seconds an
    // iteration; three repetitions of those are enough for a median.
    const auto Repeat = [](benchmark::internal::Benchmark* ABenchmark, int64_t ACount) {
        ABenchmark->Unit(benchmark::kMillisecond);
        if (ACount >= 1'000'000)
            ABenchmark->Repetitions(3);
    };
    for (const int64_t Count : {1'000, 100'000, 1'000'000, 10'000'000})
        Repeat(benchmark::RegisterBenchmark(("tick_rebuild/" + CountName(Count)).c_str(), Rebuild, Count), Count);
    for (const int64_t Count : {12, 1'000, 100'000, 1'000'000, 10'000'000})
        Repeat(benchmark::RegisterBenchmark(("face_redraw/" + CountName(Count)).c_str(), FaceRedraw, Count), Count);
}

// Runs before the baseline is taken: the sample builds lists of its own.
void PrepareFullRangeBenchmarks()
{
    GFullRangeProblem = FullRangeProblem();
}

void RegisterFullRangeBenchmarks(int64_t ABaselineResident)
{
    GBaselineResident = ABaselineResident;
    // Few iterations: each is meant to be well under 50 ms, and one that is
    // not should not run for long.
    benchmark::RegisterBenchmark("full_range/rebuild", FullRangeRebuild)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("full_range/redraw", FullRangeRedraw)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}
