// Test support: the dial as the widget tests hold it. A dial that counts its
// full repaints, a dial shown in a window of its own on a plain background,
// the dial's repeat timer, and forgetting the mouse buttons QTest pressed.
#pragma once

#include "dial/DialButton.h"
#include "platform/application/Timer.h"
#include "platform/canvas/Colors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QTest>
#include <QWidget>

// The dial counting its full repaints.
class TPaintCountingDial : public TDialButton {
public:
    using TDialButton::TDialButton;

    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        TDialButton::Paint();
    }
};

// A dial (TDial counts its repaints in Paints) of 53 by 53 pixels at
// (10, 10) in a window of its own, whose background is the plain colour
// ABackground ($00BBGGRR). The test sets the dial up, then shows it with
// ShowExposed() or ShowActive().
template <class TDial> struct TShownDialOf {
    QWidget Host;
    TDial* Dial;

    TShownDialOf(int AWidth, int AHeight, TColor ABackground)
    {
        QPalette P = Host.palette();
        P.setColor(QPalette::Window, rotaview::ToQColor(ABackground));
        Host.setPalette(P);
        Host.resize(AWidth, AHeight);
        Dial = new TDial(&Host);
        Dial->SetBounds(10, 10, 53, 53);
    }

    // Shows the window and waits until it is on screen; the dial has then
    // painted once.
    void ShowExposed()
    {
        Host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
        Settled();
    }

    // Shows the window, makes it the active one and gives AFocus the focus;
    // the dial has then painted once.
    void ShowActive(QWidget& AFocus)
    {
        Host.show();
        Host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Host));
        AFocus.setFocus();
        Settled();
    }

    // Runs what is pending, then starts the count afresh.
    void Settle()
    {
        QApplication::processEvents();
        Dial->Paints = 0;
    }

    TColor Screen(int X, int Y) const { return Dial->Canvas()->Pixel(X, Y); }
    TColor Face(int X, int Y) const { return Dial->Bitmap()->Canvas()->Pixel(X, Y); }

private:
    void Settled()
    {
        Settle();
        EXPECT_NE(Dial->Bitmap(), nullptr) << "the dial was not painted";
    }
};

// Longer than a control keeps an image of its own once it stops drawing
// outside a paint, in milliseconds: after it, a change draws on what the
// window shows.
constexpr int HeldImageGone = 2200;

// The dial's repeat timer: the one timer among its children, or null
// before its first press.
inline TTimer* RepeatTimerOf(const QObject& ADial)
{
    for (QObject* Child : ADial.children())
        if (auto* Timer = dynamic_cast<TTimer*>(Child))
            return Timer;
    return nullptr;
}

// Whether the dial's repeat runs.
inline bool Repeating(const QObject& ADial)
{
    const TTimer* Timer = RepeatTimerOf(ADial);
    return Timer && Timer->Running();
}

// QTest remembers the buttons it pressed from one test to the next, and
// reports them as held in the moves it sends later. Releasing every button
// on a widget of our own, which takes the releases, forgets them.
inline void ForgetQTestMouseButtons()
{
    class TMouseSink : public QWidget {
    protected:
        void mouseReleaseEvent(QMouseEvent* AEvent) override { AEvent->accept(); }
    };
    TMouseSink Sink;
    for (Qt::MouseButton Button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton,
                                   Qt::ForwardButton})
        QTest::mouseRelease(&Sink, Button);
}

// Keeps the warnings Qt's logging is given while it lives, instead of
// printing them; the handler before it comes back at its end.
class TWarningLog {
public:
    TWarningLog()
        : FPrevious(qInstallMessageHandler(&Keep))
    {
        Current() = this;
    }
    ~TWarningLog()
    {
        qInstallMessageHandler(FPrevious);
        Current() = nullptr;
    }
    TWarningLog(const TWarningLog&) = delete;
    TWarningLog& operator=(const TWarningLog&) = delete;

    QStringList Warnings;

private:
    static TWarningLog*& Current()
    {
        static TWarningLog* Log = nullptr;
        return Log;
    }
    static void Keep(QtMsgType AType, const QMessageLogContext&, const QString& AText)
    {
        if (AType == QtWarningMsg && Current())
            Current()->Warnings << AText;
    }

    QtMessageHandler FPrevious;
};

// How many pixels two pictures of one size differ in; -1 when their sizes
// differ.
inline int Differing(const QImage& A, const QImage& B)
{
    if (A.size() != B.size())
        return -1;
    int Count = 0;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X)
            Count += A.pixel(X, Y) != B.pixel(X, Y);
    return Count;
}
