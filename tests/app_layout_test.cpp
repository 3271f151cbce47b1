// The stored layout of the main window and the reader that applies it.
#include "app/Unit1Layout.h"
#include "app/Unit1Reader.h"

#include "dial/DialButton.h"
#include "platform/application/Exceptions.h"
#include "platform/application/Form.h"
#include "platform/stock/Memo.h"
#include "platform/stock/RadioGroup.h"
#include "platform/stock/TrackBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// The reference points into the stored layout itself, so a test that changes settings works on a
// copy, as Moved does.
const TStoredControl& StoredControl(const QString& AName)
{
    const auto& Controls = StoredForm1().Controls;
    const auto Found = std::find_if(Controls.begin(), Controls.end(), [&](const auto& C) { return C.Name == AName; });
    EXPECT_NE(Found, Controls.end()) << AName.toStdString();
    return *Found;
}

// The stored settings with one of them moved in front of another.
std::vector<TStoredProperty> Moved(std::vector<TStoredProperty> AProperties, const QString& AName, const QString& ABefore)
{
    const auto Named = [](const QString& N) { return [N](const TStoredProperty& P) { return P.Name == N; }; };
    const auto From = std::find_if(AProperties.begin(), AProperties.end(), Named(AName));
    // Copied out first, because erasing invalidates From.
    const TStoredProperty Property = *From;
    AProperties.erase(From);
    // The target is searched for after the erase, when positions have shifted; if ABefore is not
    // found, the setting goes to the end.
    AProperties.insert(std::find_if(AProperties.begin(), AProperties.end(), Named(ABefore)), Property);
    return AProperties;
}

// Position is held to the range in force when it is written. On a new dial Max is 100, so a stored
// 500 written before Max becomes 100 and stays there when Max grows to 1000. The angles follow on
// a scale from 300 to 3300: 500 in -30..1000 gives 300 + 3000 × 530 / 1030 = 1843, and 100 gives
// 300 + 3000 × 130 / 1030 = 678, fractions dropped.
TEST(StoredLayout, DialSettingsDependOnTheirOrder)
{
    const std::vector<TStoredProperty>& Stored = StoredControl("DialButton1").Properties;
    struct {
        const char* How;
        std::vector<TStoredProperty> Properties;
        int32_t WantPosition;
        int32_t WantAngle;
    } const Cases[] = {
        {"stored order", Stored, 500, 1843},
        {"Position before Max", Moved(Stored, "Position", "Max"), 100, 678},
        {"Position before Frequency", Moved(Stored, "Position", "Frequency"), 100, 678},
        {"Min before Max", Moved(Stored, "Min", "Max"), 500, 1843},
    };
    for (const auto& C : Cases) {
        TDialButton Dial;
        ApplyProperties(Dial, "TDialButton", C.Properties);
        EXPECT_EQ(Dial.Min(), -30) << C.How;
        EXPECT_EQ(Dial.Max(), 1000) << C.How;
        EXPECT_EQ(Dial.Position(), C.WantPosition) << C.How;
        EXPECT_EQ(Dial.Angle(), C.WantAngle) << C.How;
        EXPECT_EQ(Dial.Frequency(), 100) << C.How;
        // Both ends of the range and ten ticks between them, 100 apart.
        EXPECT_EQ(Dial.Ticks().size(), 12u) << C.How;
    }
}

TEST(StoredLayout, UnknownClassesAndPropertiesAreRefused)
{
    TDialButton Dial;
    EXPECT_THROW(ApplyProperties(Dial, "TButton", {{"Max", 5}}), EInvalidOperation);
    EXPECT_THROW(ApplyProperties(Dial, "TDialButton", {{"Maximum", 5}}), EInvalidOperation);
    // Still the default, so neither refused call wrote its 5.
    EXPECT_EQ(Dial.Max(), 100);
}

// Reads the stored layout into a plain window, recording what runs when.
class Reading : public testing::Test {
protected:
    void Read(const TStoredForm& ALayout)
    {
        TLayoutBindings Bindings;
        Bindings.BindField = [this](const QString& AName, QWidget* AControl) {
            Fields[AName] = AControl;
            Log << "bind " + AName;
        };
        // Looking a handler up logs nothing; a "run" entry appears when the event fires. The name
        // is copied into the handler, which outlives the lookup.
        Bindings.MethodAddress = [this](const QString& AHandler) {
            return [this, AHandler](QObject* Sender) {
                Log << "run " + AHandler;
                Senders << Sender;
                // What every control holds at the time.
                const auto* Memo = dynamic_cast<TMemo*>(Fields.value("ed1"));
                // -1 means the memo had not been bound yet when the handler ran.
                MemoLinesWhenRun << (Memo ? int(Memo->Lines().size()) : -1);
            };
        };
        ReadForm(Form, ALayout, Bindings);
    }

    TForm Form;
    QMap<QString, QWidget*> Fields;
    QStringList Log;
    QList<QObject*> Senders;
    QList<int> MemoLinesWhenRun;
};

TEST_F(Reading, NoHandlerRunsWhileTheLayoutIsRead)
{
    Read(StoredForm1());
    EXPECT_EQ(Log, (QStringList{"bind DialButton1", "bind rg1", "bind trkbar1", "bind ed1"}));
    EXPECT_EQ(Form.Caption(), "Form1");
    // The handler is assigned, yet the log above has no run of it: reading the form does not fire
    // OnCreate.
    ASSERT_TRUE(Form.OnCreate());
    ASSERT_TRUE(dynamic_cast<TRadioGroup*>(Fields["rg1"])->OnClick());
    ASSERT_TRUE(dynamic_cast<TTrackBar*>(Fields["trkbar1"])->OnChange());
    EXPECT_FALSE(dynamic_cast<TDialButton*>(Fields["DialButton1"])->OnChange());
    // The handlers are in place and bound to the names the layout gives.
    dynamic_cast<TRadioGroup*>(Fields["rg1"])->SetItemIndex(2);
    dynamic_cast<TTrackBar*>(Fields["trkbar1"])->SetPosition(3);
    // Skips the four "bind" entries, leaving what the two changes above caused.
    EXPECT_EQ(Log.mid(4), (QStringList{"run rg1Click", "run trkbar1Change"}));
    EXPECT_EQ(Senders, (QList<QObject*>{Fields["rg1"], Fields["trkbar1"]}));
}

TEST_F(Reading, TheDialHearsOfTheEndOfLoadingOnceEverythingIsSet)
{
    TStoredForm Layout = StoredForm1();
    // The first stored control is the dial, which has no OnChange in the stored layout; the
    // handler is added to a copy.
    Layout.Controls.front().Events.push_back({"OnChange", "DialChanged"});
    Read(Layout);
    EXPECT_EQ(Log, (QStringList{"bind DialButton1", "bind rg1", "bind trkbar1", "bind ed1", "run DialChanged"}));
    // The memo is bound last, so finding its ten lines shows that the dial was notified after
    // every control had been filled.
    EXPECT_EQ(MemoLinesWhenRun, QList<int>{10});
    EXPECT_EQ(Senders, QList<QObject*>{Fields["DialButton1"]});
}

TEST_F(Reading, ControlsAreCreatedInTheStoredOrder)
{
    Read(StoredForm1());
    QStringList Names;
    // Qt keeps children in the order they were created. A direct child that was never bound would
    // add an empty name and fail the comparison.
    for (QWidget* Child : Form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        Names << Fields.key(Child);
    EXPECT_EQ(Names, (QStringList{"DialButton1", "rg1", "trkbar1", "ed1"}));
}

} // namespace
