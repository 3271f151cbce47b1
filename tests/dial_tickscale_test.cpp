// Ticks at any scale: automatic ticks kept as a rule read back as the same
// records, no range can exhaust memory, and a face with many ticks has the
// pixels of drawing every tick one by one.
#include "dial/DialButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <climits>
#include <functional>
#include <vector>

namespace {

// Draws every tick of the list, one by one, in list order: what the face
// must look like however the dial draws it.
class TEveryTickDial : public TDialButton {
public:
    using TDialButton::TDialButton;

protected:
    void PaintTicks() override
    {
        if (TickStyle() == tsNone)
            return;
        for (size_t I = 0; I < Ticks().size(); ++I) {
            TDialTick T = Ticks()[I];
            PaintTick(Bitmap()->Canvas(), T);
        }
    }
};

// The same settings on our dial and on the reference, both painted.
struct TPair {
    QWidget Host;
    TDialButton* Ours;
    TEveryTickDial* Reference;

    explicit TPair(const std::function<void(TDialButton&)>& ASetUp)
    {
        Host.resize(300, 150);
        Ours = new TDialButton(&Host);
        Reference = new TEveryTickDial(&Host);
        Ours->SetBounds(0, 0, 140, 140);
        Reference->SetBounds(150, 0, 140, 140);
        ASetUp(*Ours);
        ASetUp(*Reference);
        Host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
        QApplication::processEvents();
    }
};

TEST(DialTickScale, FaceWithManyTicksHasThePixelsOfDrawingEveryTick)
{
    struct {
        const char* What;
        std::function<void(TDialButton&)> SetUp;
    } const Cases[] = {
        {"the window's twelve", [](TDialButton& D) { D.SetFrequency(100); D.SetMax(1000); D.SetMin(-30); }},
        {"sparser than the arc", [](TDialButton& D) { D.SetMax(2000); D.SetFrequency(1); }},
        {"just denser than the arc: one or two ticks an angle", [](TDialButton& D) { D.SetMax(4000); D.SetFrequency(1); D.SetTick(1001, tlShort); }},
        {"a million, denser than the arc", [](TDialButton& D) { D.SetMax(1'000'000); D.SetFrequency(1); }},
        {"dense, some lengths changed",
         [](TDialButton& D) {
             D.SetMax(300'000);
             D.SetFrequency(3);
             for (int32_t V = 3; V < 300'000; V += 3 * 997)
                 D.SetTick(V, tlShort);
             for (int32_t V = 150'000; V < 150'300; V += 3) // a whole angle of them
                 D.SetTick(V, tlShort);
             D.SetTick(7, tlLong); // between automatic ticks: appended
         }},
        {"dense on a narrow arc", [](TDialButton& D) { D.SetAngleParams(1700, 1700, 1760); D.SetMax(100'000); D.SetFrequency(7); }},
        {"dense on an empty arc", [](TDialButton& D) { D.SetAngleParams(900, 900, 900); D.SetMax(100'000); D.SetFrequency(1); }},
        {"manual with extra ticks", [](TDialButton& D) { D.SetTickStyle(tsManual); D.SetTick(25, tlShort); D.SetTick(26, tlMiddle); }},
    };
    for (const auto& C : Cases) {
        TPair P(C.SetUp);
        ASSERT_NE(P.Ours->Bitmap(), nullptr) << C.What;
        ASSERT_NE(P.Reference->Bitmap(), nullptr) << C.What;
        EXPECT_TRUE(P.Ours->Bitmap()->Image() == P.Reference->Bitmap()->Image()) << C.What;
        for (size_t I = 0; I < std::min<size_t>(P.Ours->Ticks().size(), 1000); ++I)
            EXPECT_FALSE(P.Ours->Ticks()[I].Changed) << C.What << ": tick " << I << " drawn but still changed";
    }
}

// A dial that draws its ticks its own way: the face is drawn through its
// PaintTick, a tick for each line, and then holds no tick of ours.
TEST(DialTickScale, TicksAreDrawnThroughAnOverridingPaintTick)
{
    class TOwnTicksDial : public TDialButton {
    public:
        using TDialButton::TDialButton;
        std::vector<int32_t> Drawn;

    protected:
        void PaintTick(TCanvas* ACanvas, TDialTick& ATick) override
        {
            EXPECT_EQ(ACanvas, Bitmap()->Canvas());
            Drawn.push_back(ATick.Value);
            ATick.Changed = false;
        }
    };
    QWidget Host;
    Host.resize(450, 150);
    auto* Own = new TOwnTicksDial(&Host);
    auto* Plain = new TDialButton(&Host);
    auto* Bare = new TDialButton(&Host);
    Own->SetBounds(0, 0, 140, 140);
    Plain->SetBounds(150, 0, 140, 140);
    Bare->SetBounds(300, 0, 140, 140);
    Bare->SetTickStyle(tsNone);
    Host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
    QApplication::processEvents();

    // Every face drawn so far drew each tick once, in list order.
    const std::vector<int32_t> OneFace{0, 100, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    ASSERT_FALSE(Own->Drawn.empty());
    ASSERT_EQ(Own->Drawn.size() % OneFace.size(), 0u);
    for (size_t I = 0; I < Own->Drawn.size(); I += OneFace.size())
        EXPECT_EQ(std::vector<int32_t>(Own->Drawn.begin() + I, Own->Drawn.begin() + I + OneFace.size()), OneFace);
    ASSERT_NE(Own->Bitmap(), nullptr);
    ASSERT_NE(Plain->Bitmap(), nullptr);
    ASSERT_NE(Bare->Bitmap(), nullptr);
    EXPECT_TRUE(Own->Bitmap()->Image() == Bare->Bitmap()->Image());
    EXPECT_FALSE(Plain->Bitmap()->Image() == Bare->Bitmap()->Image());
}

TEST(DialTickScale, TheWholeThirtyTwoBitRangeAtFrequencyOne)
{
    TDialButton D;
    D.SetFrequency(1);
    D.SetParams(0, INT32_MIN, INT32_MAX);
    ASSERT_EQ(D.Ticks().size(), 4'294'967'296u); // both ends and every value between
    EXPECT_EQ(D.Ticks()[0].Value, INT32_MIN);
    EXPECT_EQ(D.Ticks()[1].Value, INT32_MAX);
    EXPECT_EQ(D.Ticks()[2].Value, INT32_MIN + 1);
    EXPECT_EQ(D.Ticks()[2].Length, 6);
    EXPECT_EQ(D.Ticks()[3].Length, 10);
    EXPECT_EQ(D.Ticks()[4'294'967'295u].Value, INT32_MAX - 1);

    D.SetTick(0, tlShort); // an automatic tick: its length changes in place
    const size_t AtZero = size_t(int64_t(0) - INT32_MIN) + 1;
    EXPECT_EQ(D.Ticks()[AtZero].Value, 0);
    EXPECT_EQ(D.Ticks()[AtZero].Length, 4);
    EXPECT_TRUE(D.Ticks()[AtZero].Changed);
    EXPECT_EQ(D.Ticks().size(), 4'294'967'296u);

    QWidget Host;
    Host.resize(200, 200);
    D.setParent(&Host);
    D.SetBounds(0, 0, 200, 200);
    Host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
    QApplication::processEvents();
    ASSERT_NE(D.Bitmap(), nullptr);
    EXPECT_FALSE(D.Ticks()[AtZero].Changed);
    D.setParent(nullptr);
}

TEST(DialTickScale, TicksAddedAfterTheAutomaticOnesKeepTheirPlace)
{
    TDialButton D;
    D.SetTick(55, tlShort);  // appended after the automatic ticks
    D.SetTick(60, tlShort);  // an automatic tick: changed in place
    D.SetTick(55, tlLong);
    ASSERT_EQ(D.Ticks().size(), 12u);
    EXPECT_EQ(D.Ticks()[7].Value, 60);
    EXPECT_EQ(D.Ticks()[7].Length, 4);
    EXPECT_EQ(D.Ticks()[11].Value, 55);
    EXPECT_EQ(D.Ticks()[11].Length, 10);
    size_t Count = 0;
    for (const TDialTick& T : D.Ticks()) {
        EXPECT_GE(T.Value, D.Min());
        EXPECT_LE(T.Value, D.Max());
        ++Count;
    }
    EXPECT_EQ(Count, 12u);
    D.SetFrequency(20); // the rebuild forgets both
    EXPECT_EQ(D.Ticks().size(), 6u);
    EXPECT_EQ(D.Ticks()[4].Value, 60);
    EXPECT_EQ(D.Ticks()[4].Length, 6); // its automatic length again
}

} // namespace
