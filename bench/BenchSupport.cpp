/*
 * Sets up windows with a dial for the benchmarks and measures memory and tick costs. THost owns
 * the window, the two Add functions place a dial in it, and Show and Flush deliver the events that
 * bring its paints into the backing store SurfacePixels reads. Memory figures come from /proc and
 * from malloc's own counts; the cost per tick, set against the available memory, decides whether a
 * large list is refused.
 */
#include "BenchSupport.h"

#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QPaintDevice>
#include <QStyle>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace bench {

namespace {

// A field of a /proc file in kB, as bytes; -1 when it is missing.
int64_t ProcField(const char* AFile, const std::string& AName)
{
    std::ifstream File(AFile);
    std::string Line;
    while (std::getline(File, Line)) {
        // The colon must follow the name at once, so "Mem" does not match "MemTotal:". From
        // "VmRSS: 2048 kB" the result is 2048 * 1024 = 2097152.
        if (Line.compare(0, AName.size(), AName) != 0 || Line.size() <= AName.size() || Line[AName.size()] != ':')
            continue;
        std::istringstream Value(Line.substr(AName.size() + 1));
        int64_t KiB = -1;
        Value >> KiB;
        return KiB < 0 ? -1 : KiB * 1024;
    }
    return -1;
}

struct TBuildSample {
    int64_t Bytes = 0;
    double Nanoseconds = 0;
};

// Grows a hidden dial's range from the default to 0..ACount-1 at Frequency 1
// and reports what that cost. Hidden, so nothing is painted: only the list.
TBuildSample SampleBuild(int32_t ACount)
{
    TDialButton Dial;
    Dial.SetFrequency(1);
    // Read after SetFrequency, so what that call allocates is not counted; the dial is still alive
    // at the second reading, so its new list is.
    const int64_t Before = HeapInUseBytes();
    const auto Start = std::chrono::steady_clock::now();
    Dial.SetParams(0, 0, ACount - 1);
    const auto End = std::chrono::steady_clock::now();
    TBuildSample Sample;
    Sample.Bytes = HeapInUseBytes() - Before;
    Sample.Nanoseconds = std::chrono::duration<double, std::nano>(End - Start).count();
    return Sample;
}

} // namespace

void UseStyle(TStyle AStyle)
{
    const QString Name = AStyle == TStyle::Classic ? QStringLiteral("Windows") : QStringLiteral("Fusion");
    if (QApplication::style()->name().compare(Name, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(Name);
    Flush();
}

void Flush()
{
    QCoreApplication::sendPostedEvents();
}

THost::THost(int ASide)
    : FWindow(std::make_unique<QWidget>())
{
    FWindow->setWindowTitle(QStringLiteral("Form1"));
    // A side of 53 needs 56 + 53 + 16 = 125 by 40 + 53 + 16 = 109, so the window stays 528 × 235;
    // a side of 500 makes it 572 × 556.
    FWindow->resize(std::max(528, DialLeft + ASide + 16), std::max(235, DialTop + ASide + 16));
}

THost::~THost()
{
    // Destroyed here rather than with the member, so that Flush can still deliver what the
    // teardown posts.
    FWindow.reset();
    Flush();
}

void THost::Show()
{
    FWindow->show();
    // The first expose and paint arrive through the event loop.
    for (int I = 0; I < 3; ++I) {
        QCoreApplication::processEvents();
        Flush();
    }
}

QImage THost::SurfacePixels(const QWidget* AControl) const
{
    QBackingStore* Store = FWindow->backingStore();
    if (!Store)
        return {};
    QPaintDevice* Device = Store->paintDevice();
    // Only an image-backed device may be cast to QImage; for others the caller gets a null image.
    if (!Device || Device->devType() != QInternal::Image)
        return {};
    const QImage& Surface = *static_cast<QImage*>(Device);
    const QRect Area(AControl->mapTo(FWindow.get(), QPoint(0, 0)), AControl->size());
    return Surface.copy(Area);
}

TDialButton* AddMainWindowDial(THost& AHost, int ASide, TDialButton* ADial)
{
    TDialButton* Dial = ADial ? ADial : new TDialButton(AHost.Window());
    Dial->SetBounds(DialLeft, DialTop, ASide, ASide);
    Dial->SetButtonEdge(20);
    Dial->SetDefaultPos(0);
    Dial->SetFrequency(100);
    Dial->SetParams(500, -30, 1000);
    Dial->SetPointerSize(40);
    Dial->SetTickStyle(tsAuto);
    return Dial;
}

QDial* AddMatchingQDial(THost& AHost, int ASide)
{
    auto* Dial = new QDial(AHost.Window());
    Dial->setGeometry(DialLeft, DialTop, ASide, ASide);
    Dial->setRange(-30, 1000);
    Dial->setSingleStep(1);
    // QDial puts a notch at every page step once single steps are too close
    // to tell apart, which they are for this range at both sizes.
    Dial->setPageStep(100);
    Dial->setNotchesVisible(true);
    // Set after the range: within QDial's default 0..99 the value 500 would be cut to 99.
    Dial->setValue(500);
    return Dial;
}

int64_t ResidentBytes()
{
    return ProcField("/proc/self/status", "VmRSS");
}

int64_t PeakResidentBytes()
{
    return ProcField("/proc/self/status", "VmHWM");
}

bool ResetPeakResident()
{
    // Writing 5 to clear_refs resets the peak resident size (Linux 4.0 on).
    std::FILE* File = std::fopen("/proc/self/clear_refs", "w");
    if (!File)
        return false;
    const bool Written = std::fputs("5", File) >= 0;
    // The text may leave the buffer only at fclose, so a refusal by the kernel can show up there;
    // the file is closed even when fputs failed.
    return (std::fclose(File) == 0) && Written;
}

int64_t HeapInUseBytes()
{
    const struct mallinfo2 Info = mallinfo2();
    // Large blocks that glibc maps separately are counted in hblkhd alone, so a long tick list
    // could be missed without it.
    return int64_t(Info.uordblks) + int64_t(Info.hblkhd);
}

int64_t AvailableMemoryBytes()
{
    return ProcField("/proc/meminfo", "MemAvailable");
}

const TTickCost& AutomaticTickCost()
{
    static const TTickCost Cost = [] {
        constexpr int32_t Small = 100'000;
        constexpr int32_t Large = 1'000'000;
        const TBuildSample A = SampleBuild(Small);
        const TBuildSample B = SampleBuild(Large);
        TTickCost Result;
        // The divisor is 900,000 ticks: 1.6 MB against 16 MB would give 16 bytes a tick. Noise can
        // make a difference negative, hence the floor of 0.
        Result.BytesPerTick = std::max(0.0, double(B.Bytes - A.Bytes) / (Large - Small));
        Result.NanosecondsPerTick = std::max(0.0, (B.Nanoseconds - A.Nanoseconds) / (Large - Small));
        return Result;
    }();
    return Cost;
}

std::string TickListMemoryProblem(double ACount, int ACopies)
{
    const double Needed = AutomaticTickCost().BytesPerTick * ACount * ACopies;
    const double Available = double(AvailableMemoryBytes());
    // An unreadable figure arrives as -1 and does not block the run. At 16 bytes a tick, 100
    // million ticks in 2 copies need 3.2 GB; with 4 GB available that is over half, so the reason
    // is returned.
    if (Available <= 0 || Needed <= Available / 2)
        return {};
    char Text[200];
    std::snprintf(Text, sizeof Text,
                  "not run: this tick representation takes %.1f bytes a tick, %.0f MiB here, over half the %.0f MiB available",
                  AutomaticTickCost().BytesPerTick, Needed / (1024.0 * 1024.0), Available / (1024.0 * 1024.0));
    return Text;
}

double MiB(int64_t ABytes)
{
    return double(ABytes) / (1024.0 * 1024.0);
}

} // namespace bench
