// What comes to the dial from outside: mouse, key, focus and timer events,
// delivered as Qt delivers them or called straight from code, and changes of
// style and colour.
#include "fuzz/FuzzSession.h"

#include "fuzz/DialInvariants.h"

#include "platform/application/Timer.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

namespace rotaview::fuzz {

TPoint TSession::PointFor(uint8_t AKind)
{
    const TPoint C = Dial->Center();
    switch (AKind % 6) {
    case 0: return C;
    case 1: {
        const TRect R = Dial->PointerRect();
        return TPoint{int32_t((int64_t(R.Left) + R.Right) / 2), int32_t((int64_t(R.Top) + R.Bottom) / 2)};
    }
    case 2: {
        const TDialAngle Angle = In.Angle();
        return Dial->AngleToPoint(Angle, C, int32_t(In.Byte() % 64));
    }
    case 3: return TPoint{int32_t(int8_t(In.Byte())), int32_t(int8_t(In.Byte()))};
    case 4: return TPoint{In.Int(), In.Int()};
    default: return TPoint{int32_t(In.Byte()), int32_t(In.Byte())};
    }
}

Qt::KeyboardModifiers TSession::Modifiers(uint8_t ABits)
{
    Qt::KeyboardModifiers M;
    if (ABits & 1)
        M |= Qt::ShiftModifier;
    if (ABits & 2)
        M |= Qt::ControlModifier;
    if (ABits & 4)
        M |= Qt::AltModifier;
    if (ABits & 8)
        M |= Qt::KeypadModifier;
    return M;
}

TShiftState TSession::Shift(uint8_t ABits)
{
    return TShiftState(ABits) & (ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle | ssDouble);
}

TTimer* TSession::RepeatTimer() const
{
    for (QObject* Child : Dial->children())
        if (auto* Timer = dynamic_cast<TTimer*>(Child))
            return Timer;
    return nullptr;
}

// A Qt event, delivered as Qt delivers it: whatever a handler throws must
// end at the control's own boundary.
void TSession::Deliver(QEvent& AEvent)
{
    FDelivering = true;
    QCoreApplication::sendEvent(Dial, &AEvent);
    FDelivering = false;
}

// Kind's bits 0-1: press, release, move or double click; 2-3: the button;
// with bit 7 a move of one pixel instead (Nudge), in the direction of bits
// 4-6.
void TSession::SendMouse()
{
    static constexpr Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton};
    const uint8_t Kind = In.Byte();
    if (Kind & 0x80) {
        Nudge(Kind >> 4);
        return;
    }
    const Qt::MouseButton Button = Buttons[(Kind >> 2) % 4];
    const TPoint P = PointFor(In.Byte());
    const QPointF Local(P.X, P.Y);
    const Qt::KeyboardModifiers Mods = Modifiers(In.Byte());
    // A button goes down or up where the mouse is: a press elsewhere comes
    // after the move there, as the window system reports it, so the dial
    // has seen every place the mouse was at while it turns.
    if (Kind % 4 != 2 && FMouse && (FMouse->X != P.X || FMouse->Y != P.Y)) {
        QMouseEvent Move(QEvent::MouseMove, Local, Local, Qt::NoButton, FButtons, Mods);
        MouseAt(P);
        Deliver(Move);
        if (!Dial)
            return;
    }
    // The dial takes no press or release of the back button, nor its place.
    if (Kind % 4 == 2 || Button != Qt::BackButton)
        MouseAt(P);
    switch (Kind % 4) {
    case 0: {
        FButtons |= Button;
        QMouseEvent E(QEvent::MouseButtonPress, Local, Local, Button, FButtons, Mods);
        Deliver(E);
        break;
    }
    case 1: {
        FButtons &= ~Button;
        QMouseEvent E(QEvent::MouseButtonRelease, Local, Local, Button, FButtons, Mods);
        Deliver(E);
        break;
    }
    case 2: {
        QMouseEvent E(QEvent::MouseMove, Local, Local, Qt::NoButton, FButtons, Mods);
        Deliver(E);
        break;
    }
    default: {
        FButtons |= Button;
        QMouseEvent E(QEvent::MouseButtonDblClick, Local, Local, Button, FButtons, Mods);
        Deliver(E);
        break;
    }
    }
}

void TSession::DirectMouse()
{
    const uint8_t Kind = In.Byte();
    const TMouseButton Button = TMouseButton(Kind / 4 % 3);
    const TPoint P = PointFor(In.Byte());
    const TShiftState S = Shift(In.Byte());
    // The classic handlers take client pixels.
    const TPoint O = ClientOrigin();
    if (Kind % 4 != 3)
        MouseAt(TPoint{P.X + O.X, P.Y + O.Y});
    switch (Kind % 4) {
    case 0: Dial->MouseDown(Button, S, P.X, P.Y); break;
    case 1: Dial->MouseUp(Button, S, P.X, P.Y); break;
    case 2: Dial->MouseMove(S, P.X, P.Y); break;
    default: Dial->Click(); break;
    }
}

void TSession::MouseAt(TPoint AWidgetPoint)
{
    FMouse = AWidgetPoint;
    const TPoint Centre = Dial->Center(), O = ClientOrigin();
    FMouseCentre = TPoint{Centre.X + O.X, Centre.Y + O.Y};
}

// The client area's top-left corner in the widget: inside its border.
TPoint TSession::ClientOrigin() const
{
    const int Border = (Dial->Width() - Dial->ClientWidth()) / 2;
    return TPoint{Border, Border};
}

// A move of one pixel from where the mouse was last turns the dial by at
// most what that pixel is worth.
void TSession::Nudge(uint8_t ADirection)
{
    static constexpr TPoint Steps[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    const Qt::KeyboardModifiers Mods = Modifiers(In.Byte());
    if (!FMouse || std::abs(FMouse->X) > 0x10000 || std::abs(FMouse->Y) > 0x10000)
        return;
    const TPoint Step = Steps[ADirection % 8];
    const TPoint To{FMouse->X + Step.X, FMouse->Y + Step.Y};
    // The dial sees the mouse in its client pixels, where it stands now.
    const TPoint O = ClientOrigin();
    const auto Client = [O](TPoint AWidgetPoint) { return TPoint{AWidgetPoint.X - O.X, AWidgetPoint.Y - O.Y}; };
    const int64_t Worth = reliability::OnePixelWorth(*Dial, Client(*FMouse), Client(To), Client(FMouseCentre),
                                                     Mods & Qt::ShiftModifier);
    // The pointer, which runs ahead of the value where the dial does not track.
    const int32_t Before = Dial->sliderPosition();
    MouseAt(To);
    const QPointF Local(To.X, To.Y);
    QMouseEvent E(QEvent::MouseMove, Local, Local, Qt::NoButton, FButtons, Mods);
    Deliver(E);
    const int64_t Turned = Dial ? reliability::TurnedBy(*Dial, Before, Dial->sliderPosition()) : 0;
    if (Tracing())
        std::fprintf(stderr, "nudge to %d,%d: turned %lld, worth %lld\n", To.X, To.Y, (long long)Turned, (long long)Worth);
    if (Worth >= 0 && Turned > Worth)
        Fail("a move of one pixel turned the dial by " + std::to_string(Turned) + ", more than the "
             + std::to_string(Worth) + " it is worth");
}

int TSession::KeyFor(uint8_t AKind)
{
    static constexpr int Keys[] = {Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,       Qt::Key_Down,    Qt::Key_PageUp,
                                   Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,      Qt::Key_Tab,     Qt::Key_A,
                                   Qt::Key_Space,  Qt::Key_Shift,  Qt::Key_Escape,   Qt::Key_Return,  Qt::Key_Backtab,
                                   Qt::Key_F1,     Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_7,      Qt::Key_Plus,
                                   Qt::Key_Alt,    Qt::Key_unknown, 0};
    return Keys[AKind % std::size(Keys)];
}

// A key press or release with the text it types, as the keyboard's layout
// gives it (or none, or one no key of that name types).
//
// The high half of the modifiers' byte, when set, first turns the value
// features on in one of their forms (ValueFeatures); with its top bit the
// key is one that opens, fills or ends the editor, and it goes to the
// editor while that is open. The inputs of the corpus leave it clear.
void TSession::SendKey()
{
    static const QString Texts[] = {QString(), QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("\r"),
                                    QStringLiteral("\x7f"), QString(QChar(0xE9)), QString::fromUtf8("\xF0\x9F\x99\x82")};
    const int Key = KeyFor(In.Byte());
    const uint8_t Kind = In.Byte();
    const QEvent::Type Type = Kind & 1 ? QEvent::KeyRelease : QEvent::KeyPress;
    const bool EightKey = Key >= Qt::Key_Home && Key <= Qt::Key_PageDown;
    const bool HadFocus = Dial->hasFocus();
    uint8_t Value = In.Byte();
    const bool AutoRepeat = In.Bool();
    QKeyEvent E(Type, Key, Modifiers(Value), Texts[(Kind >> 1) % std::size(Texts)], AutoRepeat);
    Value >>= 4;
    if (Value != 0) {
        ValueFeatures(Value);
        EditorKey(E, Value & 8 ? Kind >> 1 : -1);
        return;
    }
    Deliver(E);
    // The keys that turn the dial never move the focus.
    if (Dial && EightKey && HadFocus && !Dial->hasFocus())
        Fail("a navigation key moved the focus");
}

// Editable, with the readout on or off (bit 0), one or nine decimals with
// or without prefix and suffix (bit 1), and a value text handler that fails
// or gives words of its own (bit 2).
void TSession::ValueFeatures(uint8_t ABits)
{
    Dial->SetEditable(true);
    Dial->SetShowValue(ABits & 1 ? TDialButton::svWhileTurning : TDialButton::svNever);
    Dial->SetValueDecimals(ABits & 2 ? 9 : 1);
    Dial->SetValuePrefix(ABits & 2 ? QStringLiteral("Gain ") : QString());
    Dial->SetValueSuffix(ABits & 2 ? QStringLiteral(" dB") : QString());
    Dial->SetOnValueText([this, Fails = bool(ABits & 4)](QObject*, int32_t, QString& AText) {
        if (Fails) {
            ++Thrown;
            throw TInjectedFault();
        }
        AText = QStringLiteral("words");
    });
}

// AEvent, or with AWhich at 0 or above a key of the editor's, to the open
// editor or else to the dial.
void TSession::EditorKey(const QKeyEvent& AEvent, int AWhich)
{
    struct TEditorKey {
        Qt::Key Key;
        const char* Text;
    };
    static constexpr TEditorKey Keys[] = {{Qt::Key_F2, ""},     {Qt::Key_Return, "\r"}, {Qt::Key_7, "7"},
                                          {Qt::Key_Minus, "-"}, {Qt::Key_Period, "."}, {Qt::Key_Escape, "\x1b"},
                                          {Qt::Key_Tab, "\t"},  {Qt::Key_Backspace, "\b"}};
    const TEditorKey* K = AWhich >= 0 ? &Keys[size_t(AWhich) % std::size(Keys)] : nullptr;
    QKeyEvent E(AEvent.type(), K ? K->Key : AEvent.key(), AEvent.modifiers(),
                K ? QString::fromLatin1(K->Text) : AEvent.text(), K ? false : AEvent.isAutoRepeat());
    QWidget* Target = Dial;
    for (QLineEdit* Edit : Dial->findChildren<QLineEdit*>())
        if (Edit->isVisible())
            Target = Edit;
    FDelivering = true;
    // Tab and Backtab leave the editor by Qt's own focus move.
    if (E.key() == Qt::Key_Tab || E.key() == Qt::Key_Backtab)
        QtReadsAfter([&] { QCoreApplication::sendEvent(Target, &E); });
    else
        QCoreApplication::sendEvent(Target, &E);
    FDelivering = false;
}

// Every way goes through Qt's focus events.
void TSession::Focus()
{
    FDelivering = true;
    switch (In.Byte() % 5) {
    case 0: Dial->SetFocus(); break;
    case 1: QtReadsAfter([] { World().Other->setFocus(); }); break;
    case 2: QtReadsAfter([this] { Dial->clearFocus(); }); break;
    case 3: {
        QFocusEvent E(QEvent::FocusIn, Qt::OtherFocusReason);
        Deliver(E);
        break;
    }
    default: {
        QFocusEvent E(QEvent::FocusOut, Qt::OtherFocusReason);
        Deliver(E);
        break;
    }
    }
    FDelivering = false;
}

// One tick of the repeat, as the event loop delivers it while the timer
// runs: the timer's own dispatch reports what its handler throws.
//
// During a turn that does not track, the step goes on from the pointer, so
// a tick from inside the range moves it; unless the steps are empty or the
// pointer's drawing writes a value of its own.
void TSession::TimerTick()
{
    TTimer* Timer = RepeatTimer();
    if (!Timer || !Timer->Running() || !Timer->OnTimer())
        return;
    const int32_t Pointer = Dial->sliderPosition();
    const bool Ahead = !Dial->hasTracking() && Dial->isSliderDown() && FDrawMode == hmNone && Dial->SmallChange() > 0
                       && Dial->LargeChange() > 0 && Pointer > Dial->Min() && Pointer < Dial->Max();
    try {
        Timer->OnTimer()(Timer);
    } catch (...) {
        rotaview::ShowException(std::current_exception());
    }
    if (Dial && Ahead && Dial->sliderPosition() == Pointer)
        Fail("a repeat tick of a turn that does not track left the pointer at " + std::to_string(Pointer));
}

void TSession::Style()
{
    FStyleChanged = true;
    FDelivering = true;
    QApplication::setStyle(In.Bool() ? QStringLiteral("Windows") : QStringLiteral("Fusion"));
    FDelivering = false;
}

void TSession::Colour()
{
    switch (In.Byte() % 4) {
    case 0: Dial->SetColor(In.Color()); break;
    case 1: Dial->SetParentColor(true); break;
    case 2: {
        FDelivering = true;
        QPalette P = World().Host->palette();
        P.setColor(QPalette::Window, QColor::fromRgb(In.Raw32()));
        P.setColor(QPalette::ButtonText, QColor::fromRgb(In.Raw32()));
        World().Host->setPalette(P);
        break;
    }
    default: {
        FDelivering = true;
        FPaletteChanged = true;
        QPalette P = QApplication::palette();
        P.setColor(QPalette::Button, QColor::fromRgb(In.Raw32()));
        P.setColor(QPalette::Light, QColor::fromRgb(In.Raw32()));
        QApplication::setPalette(P);
        break;
    }
    }
    FDelivering = false;
}

// The dial's drags and its pop-up menu: the drag mode, drags begun and
// ended by code (what OnStartDrag throws reaches the caller), the menu given
// or taken away, the context keys, and a choice in the menu while it shows.
void TSession::DragOrMenu(TOp AOp)
{
    switch (AOp) {
    case opDragMode: Dial->SetDragMode(In.Bool() ? dmAutomatic : dmManual); return;
    case opBeginDrag: {
        const bool Immediate = In.Bool();
        Dial->BeginDrag(Immediate, int(int8_t(In.Byte())));
        return;
    }
    case opEndDrag: Dial->EndDrag(In.Bool()); return;
    case opPopupMenu: {
        const uint8_t B = In.Byte();
        Dial->SetPopupMenu(B & 1 ? FMenu.get() : nullptr);
        FMenu->SetAutoPopup(!(B & 2));
        FDragPopupFails = B & 4;
        return;
    }
    case opContextKey: ContextKey(); return;
    case opMenuChoice: MenuChoice(); return;
    default: return;
    }
}

void TSession::ContextKey()
{
    const bool ShiftF10 = In.Bool();
    const int Key = ShiftF10 ? Qt::Key_F10 : Qt::Key_Menu;
    const Qt::KeyboardModifiers Mods = ShiftF10 ? Qt::ShiftModifier : Qt::NoModifier;
    QKeyEvent Press(QEvent::KeyPress, Key, Mods);
    Deliver(Press);
    if (!Dial)
        return;
    QKeyEvent Release(QEvent::KeyRelease, Key, In.Bool() ? Mods : Qt::NoModifier);
    Deliver(Release);
}

void TSession::MenuChoice()
{
    QMenu* Shown = FMenu->Showing();
    const uint8_t How = In.Byte();
    if (!Shown)
        return;
    FDelivering = true;
    if (How % 3 == 0) {
        Shown->close();
    } else {
        for (int Key : {int(Qt::Key_Down), How % 3 == 1 ? int(Qt::Key_Return) : int(Qt::Key_Escape)}) {
            QKeyEvent E(QEvent::KeyPress, Key, Qt::NoModifier);
            QCoreApplication::sendEvent(Shown, &E);
        }
    }
    FDelivering = false;
}

} // namespace rotaview::fuzz
