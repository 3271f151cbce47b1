// The benchmark program: one QApplication on the offscreen platform unless the
// caller chose another, then Google Benchmark.
//
// With --rotaview_full_range it runs only the full 32-bit range case, which
// measures the growth of the process's peak memory and so wants a process of
// its own.
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstring>

void RegisterDialBenchmarks();
void RegisterTickBenchmarks();
void PrepareFullRangeBenchmarks();
void RegisterFullRangeBenchmarks(int64_t ABaselineResident);

namespace {

// Removes AFlag from the arguments; true when it was there.
bool TakeFlag(int& argc, char** argv, const char* AFlag)
{
    bool Found = false;
    int Kept = 1;
    for (int I = 1; I < argc; ++I) {
        if (std::strcmp(argv[I], AFlag) == 0)
            Found = true;
        else
            argv[Kept++] = argv[I];
    }
    argc = Kept;
    argv[argc] = nullptr;
    return Found;
}

// Shows and paints both kinds of dial once in both styles, so that what Qt
// loads and caches on first use is not charged to whichever benchmark comes
// first, nor to the full range's memory growth.
void WarmUp()
{
    for (const bench::TStyle Style : {bench::TStyle::Classic, bench::TStyle::Themed}) {
        bench::UseStyle(Style);
        bench::THost Host(53);
        bench::AddMainWindowDial(Host, 53);
        bench::AddMatchingQDial(Host, 53)->move(bench::DialLeft + 60, bench::DialTop);
        Host.Show();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool FullRange = TakeFlag(argc, argv, "--rotaview_full_range");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    benchmark::AddCustomContext("qt_version", qVersion());
    benchmark::AddCustomContext("qt_platform", QApplication::platformName().toStdString());

    if (FullRange) {
        PrepareFullRangeBenchmarks();
        WarmUp();
        const bool Reset = bench::ResetPeakResident();
        benchmark::AddCustomContext("peak_rss_reset", Reset ? "yes" : "no");
        RegisterFullRangeBenchmarks(bench::ResidentBytes());
    } else {
        WarmUp();
        RegisterDialBenchmarks();
        RegisterTickBenchmarks();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
