// The mapping of Qt's keys onto virtual-key codes, and the characters a key
// press types.
#include "platform/control/KeyCodes.h"

#include <QKeyEvent>

#include <unordered_map>

namespace {

// Keys whose code does not depend on the keypad.
const std::unordered_map<int, uint16_t>& KeyTable()
{
    // Built once, on the first call, and shared by reference afterwards. Digits, letters and F1 to
    // F24 are absent because VirtualKeyOf computes their codes before it looks here. Several Qt
    // keys may share a code, as Tab and Backtab do, since Qt names Shift+Tab as a key of its own.
    static const std::unordered_map<int, uint16_t> Table = {
        {Qt::Key_Cancel, VK_CANCEL}, {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Clear, VK_CLEAR}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU}, {Qt::Key_AltGr, VK_MENU}, {Qt::Key_Pause, VK_PAUSE},
        {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
        {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME},
        {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Select, VK_SELECT}, {Qt::Key_Execute, VK_EXECUTE}, {Qt::Key_Print, VK_SNAPSHOT},
        {Qt::Key_SysReq, VK_SNAPSHOT}, {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Help, VK_HELP},
        {Qt::Key_Meta, VK_LWIN}, {Qt::Key_Super_L, VK_LWIN}, {Qt::Key_Super_R, VK_RWIN}, {Qt::Key_Menu, VK_APPS},
        {Qt::Key_Sleep, VK_SLEEP}, {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
        {Qt::Key_Back, VK_BROWSER_BACK}, {Qt::Key_Forward, VK_BROWSER_FORWARD}, {Qt::Key_Refresh, VK_BROWSER_REFRESH},
        {Qt::Key_Stop, VK_BROWSER_STOP}, {Qt::Key_Search, VK_BROWSER_SEARCH}, {Qt::Key_Favorites, VK_BROWSER_FAVORITES},
        {Qt::Key_HomePage, VK_BROWSER_HOME}, {Qt::Key_VolumeMute, VK_VOLUME_MUTE}, {Qt::Key_VolumeDown, VK_VOLUME_DOWN},
        {Qt::Key_VolumeUp, VK_VOLUME_UP}, {Qt::Key_MediaNext, VK_MEDIA_NEXT_TRACK},
        {Qt::Key_MediaPrevious, VK_MEDIA_PREV_TRACK}, {Qt::Key_MediaStop, VK_MEDIA_STOP},
        {Qt::Key_MediaPlay, VK_MEDIA_PLAY_PAUSE}, {Qt::Key_MediaPause, VK_MEDIA_PLAY_PAUSE},
        {Qt::Key_MediaTogglePlayPause, VK_MEDIA_PLAY_PAUSE}, {Qt::Key_LaunchMail, VK_LAUNCH_MAIL},
        // The characters of the main block's punctuation and shifted digit
        // keys, placed as on the US layout.
        {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
        {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},
        {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'}, {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Colon, VK_OEM_1},
        {Qt::Key_Equal, VK_OEM_PLUS}, {Qt::Key_Plus, VK_OEM_PLUS}, {Qt::Key_Comma, VK_OEM_COMMA},
        {Qt::Key_Less, VK_OEM_COMMA}, {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Underscore, VK_OEM_MINUS},
        {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},
        {Qt::Key_Question, VK_OEM_2}, {Qt::Key_QuoteLeft, VK_OEM_3}, {Qt::Key_AsciiTilde, VK_OEM_3},
        {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5},
        {Qt::Key_Bar, VK_OEM_5}, {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
        {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
    };
    return Table;
}

// The keypad's digits and operators, under their own codes. With Num Lock
// off its keys arrive as the navigation keys they are labelled with, and
// take the codes of those.
uint16_t KeypadKeyOf(int AKey)
{
    // Qt numbers the digit keys in sequence, so the offset carries over: the keypad's 7 gives 0x60
    // + 7 = 0x67.
    if (AKey >= Qt::Key_0 && AKey <= Qt::Key_9)
        return uint16_t(VK_NUMPAD0 + (AKey - Qt::Key_0));
    switch (AKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    // The decimal key reports a full stop or a comma depending on the layout; both are the same
    // key.
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    // 0 sends VirtualKeyOf on to its general rules, so the keypad's Enter still ends as VK_RETURN
    // and its Left as VK_LEFT.
    default: return 0;
    }
}

// One control character anywhere rejects the whole text, and an empty text counts as not
// printable. The test runs on UTF-16 units, so both halves of a surrogate pair pass.
bool TypesPrintable(const QString& AText)
{
    for (const QChar C : AText)
        if (C.unicode() < 0x20 || C.unicode() == 0x7F)
            return false;
    return !AText.isEmpty();
}

std::u16string PrintableOf(const QString& AText)
{
    if (!TypesPrintable(AText))
        return {};
    return AText.toStdU16String();
}

// The control characters that Ctrl with a key types.
std::u16string ControlCharOf(uint16_t AKey, bool AShift)
{
    // The letter's place in the alphabet: Ctrl+C is 0x43 - 0x41 + 1 = 3. Shift makes no difference
    // here.
    if (AKey >= 'A' && AKey <= 'Z')
        return std::u16string(1, char16_t(AKey - 'A' + 1));
    switch (AKey) {
    case VK_OEM_4: return u"\x1B";
    case VK_OEM_5: return u"\x1C";
    case VK_OEM_6: return u"\x1D";
    // The character belongs to ^, which is Shift+6 on the US layout; Ctrl+6 alone types nothing.
    // The same holds for _ on the minus key below.
    case '6': return AShift ? u"\x1E" : u"";
    case VK_OEM_MINUS: return AShift ? u"\x1F" : u"";
    case VK_BACK: return u"\x7F";
    case VK_RETURN: return u"\n";
    case VK_SPACE: return u" ";
    case VK_ESCAPE: return u"\x1B";
    // Any other key, Tab and the remaining digits included, types nothing with Ctrl.
    default: return {};
    }
}

} // namespace

uint16_t rotaview::VirtualKeyOf(const QKeyEvent& AEvent)
{
    const int Key = AEvent.key();
    // The keypad must be tried first: its 5 also reports Qt::Key_5 and would otherwise become the
    // main block's '5'.
    if (AEvent.modifiers() & Qt::KeypadModifier)
        if (const uint16_t Code = KeypadKeyOf(Key))
            return Code;
    // Qt's values for these keys equal their ASCII codes, which are the virtual-key codes too:
    // Key_A is 0x41.
    if ((Key >= Qt::Key_0 && Key <= Qt::Key_9) || (Key >= Qt::Key_A && Key <= Qt::Key_Z))
        return uint16_t(Key);
    // Consecutive on both sides: F5 gives 0x70 + 4 = 0x74.
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24)
        return uint16_t(VK_F1 + (Key - Qt::Key_F1));
    const auto& Table = KeyTable();
    if (const auto Found = Table.find(Key); Found != Table.end())
        return Found->second;
    // A key listed nowhere gets a code only through its text: a key typing é becomes VK_OEM_8,
    // while one without printable text gives 0, and the key dispatch then leaves the event alone.
    return TypesPrintable(AEvent.text()) ? VK_OEM_8 : 0;
}

// Other modifiers, such as Meta and the keypad flag, are dropped.
TShiftState rotaview::ShiftStateOf(Qt::KeyboardModifiers AModifiers)
{
    TShiftState Shift = 0;
    if (AModifiers & Qt::ShiftModifier)
        Shift |= ssShift;
    if (AModifiers & Qt::ControlModifier)
        Shift |= ssCtrl;
    if (AModifiers & Qt::AltModifier)
        Shift |= ssAlt;
    return Shift;
}

TShiftState rotaview::KeyShiftOf(const QKeyEvent& AEvent, uint16_t AKey)
{
    TShiftState Shift = rotaview::ShiftStateOf(AEvent.modifiers());
    // The bit of the key itself, or 0 for a key that is no modifier, in which case both branches
    // below leave the state as it was. Pressing Shift thus always reports ssShift and releasing it
    // never does, whatever the event's own modifiers say.
    const TShiftState Own = AKey == VK_SHIFT ? ssShift : AKey == VK_CONTROL ? ssCtrl : AKey == VK_MENU ? ssAlt : 0;
    if (AEvent.type() == QEvent::KeyPress)
        Shift |= Own;
    else
        Shift &= TShiftState(~Own);
    return Shift;
}

// The key dispatch passes the code the event came with, so a key-down handler that changes or
// zeroes its key does not alter the characters typed.
std::u16string rotaview::TypedCharsOf(const QKeyEvent& AEvent, uint16_t AKey)
{
    const bool Ctrl = AEvent.modifiers() & Qt::ControlModifier;
    const bool Alt = AEvent.modifiers() & Qt::AltModifier;
    // Tested before Ctrl, or an AltGr character arriving as Ctrl+Alt would be taken for a control
    // character.
    if (Alt)
        // Ctrl+Alt is how AltGr arrives on some systems: it types what the
        // layout gives it.
        return Ctrl ? PrintableOf(AEvent.text()) : std::u16string();
    // Worked out from the key code; the event's text is not consulted.
    if (Ctrl)
        return ControlCharOf(AKey, AEvent.modifiers() & Qt::ShiftModifier);
    // Backspace, Tab, Return and Escape need their own cases because PrintableOf rejects control
    // characters. Shift+Tab types a tab too, as Backtab maps to VK_TAB.
    switch (AKey) {
    case VK_BACK: return u"\b";
    case VK_TAB: return u"\t";
    case VK_RETURN: return u"\r";
    case VK_ESCAPE: return u"\x1B";
    case VK_SPACE: return u" ";
    // Delete ends here with nothing, even when its text is the character 0x7F.
    default: return PrintableOf(AEvent.text());
    }
}
