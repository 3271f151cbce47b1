/// \file
/// Virtual-key codes for every key, and how a Qt key event maps onto them.
///
/// A virtual-key code names a key of the keyboard, not the character it
/// types: Shift+1 is the key '1', the keypad's digits and operators have
/// codes of their own, and punctuation keys have the VK_OEM_* codes of the
/// US layout. The codes of the navigation and modifier keys are in Types.h.
#pragma once

#include "platform/Export.h"
#include "platform/Types.h"

#include <QtCore/qnamespace.h>

#include <string>

class QKeyEvent;

constexpr uint16_t VK_CANCEL = 0x03; ///< Cancel (Ctrl+Break).
constexpr uint16_t VK_BACK = 0x08; ///< Backspace.
constexpr uint16_t VK_CLEAR = 0x0C; ///< Clear (the keypad's 5 with Num Lock off).
constexpr uint16_t VK_PAUSE = 0x13; ///< Pause.
constexpr uint16_t VK_CAPITAL = 0x14; ///< Caps Lock.
constexpr uint16_t VK_SPACE = 0x20; ///< The space bar.
constexpr uint16_t VK_SELECT = 0x29; ///< Select.
constexpr uint16_t VK_EXECUTE = 0x2B; ///< Execute.
constexpr uint16_t VK_SNAPSHOT = 0x2C; ///< Print Screen (and SysRq).
constexpr uint16_t VK_INSERT = 0x2D; ///< Insert.
constexpr uint16_t VK_DELETE = 0x2E; ///< Delete.
constexpr uint16_t VK_HELP = 0x2F; ///< Help.
// '0'..'9' and 'A'..'Z' are their own codes.
constexpr uint16_t VK_LWIN = 0x5B; ///< The left system (Windows, Super) key.
constexpr uint16_t VK_RWIN = 0x5C; ///< The right system key.
constexpr uint16_t VK_APPS = 0x5D; ///< The context-menu key.
constexpr uint16_t VK_SLEEP = 0x5F; ///< Sleep.
constexpr uint16_t VK_NUMPAD0 = 0x60; ///< The keypad's 0; its 1..9 follow, through VK_NUMPAD9.
constexpr uint16_t VK_NUMPAD9 = 0x69; ///< The keypad's 9.
constexpr uint16_t VK_MULTIPLY = 0x6A; ///< The keypad's *.
constexpr uint16_t VK_ADD = 0x6B; ///< The keypad's +.
constexpr uint16_t VK_SUBTRACT = 0x6D; ///< The keypad's -.
constexpr uint16_t VK_DECIMAL = 0x6E; ///< The keypad's decimal point.
constexpr uint16_t VK_DIVIDE = 0x6F; ///< The keypad's /.
constexpr uint16_t VK_F1 = 0x70; ///< F1; F2..F24 follow, through VK_F24.
constexpr uint16_t VK_F2 = 0x71; ///< F2.
constexpr uint16_t VK_F12 = 0x7B; ///< F12.
constexpr uint16_t VK_F24 = 0x87; ///< F24.
constexpr uint16_t VK_NUMLOCK = 0x90; ///< Num Lock.
constexpr uint16_t VK_SCROLL = 0x91; ///< Scroll Lock.
constexpr uint16_t VK_BROWSER_BACK = 0xA6; ///< The browser key Back.
constexpr uint16_t VK_BROWSER_FORWARD = 0xA7; ///< The browser key Forward.
constexpr uint16_t VK_BROWSER_REFRESH = 0xA8; ///< The browser key Refresh.
constexpr uint16_t VK_BROWSER_STOP = 0xA9; ///< The browser key Stop.
constexpr uint16_t VK_BROWSER_SEARCH = 0xAA; ///< The browser key Search.
constexpr uint16_t VK_BROWSER_FAVORITES = 0xAB; ///< The browser key Favorites.
constexpr uint16_t VK_BROWSER_HOME = 0xAC; ///< The browser key Home.
constexpr uint16_t VK_VOLUME_MUTE = 0xAD; ///< Mute.
constexpr uint16_t VK_VOLUME_DOWN = 0xAE; ///< Volume down.
constexpr uint16_t VK_VOLUME_UP = 0xAF; ///< Volume up.
constexpr uint16_t VK_MEDIA_NEXT_TRACK = 0xB0; ///< Next track.
constexpr uint16_t VK_MEDIA_PREV_TRACK = 0xB1; ///< Previous track.
constexpr uint16_t VK_MEDIA_STOP = 0xB2; ///< Stop (media).
constexpr uint16_t VK_MEDIA_PLAY_PAUSE = 0xB3; ///< Play, pause or both.
constexpr uint16_t VK_LAUNCH_MAIL = 0xB4; ///< Start mail.
constexpr uint16_t VK_OEM_1 = 0xBA; ///< The key of ; and : on the US layout.
constexpr uint16_t VK_OEM_PLUS = 0xBB; ///< The key of = and + on the US layout.
constexpr uint16_t VK_OEM_COMMA = 0xBC; ///< The key of the comma and \< on the US layout.
constexpr uint16_t VK_OEM_MINUS = 0xBD; ///< The key of the minus sign and _ on the US layout.
constexpr uint16_t VK_OEM_PERIOD = 0xBE; ///< The key of the full stop and \> on the US layout.
constexpr uint16_t VK_OEM_2 = 0xBF; ///< The key of / and ? on the US layout.
constexpr uint16_t VK_OEM_3 = 0xC0; ///< The key of the grave accent and ~ on the US layout.
constexpr uint16_t VK_OEM_4 = 0xDB; ///< The key of [ and { on the US layout.
constexpr uint16_t VK_OEM_5 = 0xDC; ///< The key of the backslash and | on the US layout.
constexpr uint16_t VK_OEM_6 = 0xDD; ///< The key of ] and } on the US layout.
constexpr uint16_t VK_OEM_7 = 0xDE; ///< The key of the apostrophe and the double quote on the US layout.
/// Any other key that types a character (a letter of another alphabet).
constexpr uint16_t VK_OEM_8 = 0xDF;

namespace rotaview {

/// The virtual-key code of the key AEvent reports; 0 for a key that has none
/// (a key Qt does not know).
ROTAVIEW_PLATFORM_EXPORT uint16_t VirtualKeyOf(const QKeyEvent& AEvent);

/// Shift, Ctrl and Alt of a set of Qt modifiers.
ROTAVIEW_PLATFORM_EXPORT TShiftState ShiftStateOf(Qt::KeyboardModifiers AModifiers);

/// The Shift state of a key event: the event's modifiers, with the modifier
/// key itself counted as down while pressed and up once released, as the
/// live keyboard state reads at that moment.
ROTAVIEW_PLATFORM_EXPORT TShiftState KeyShiftOf(const QKeyEvent& AEvent, uint16_t AKey);

/// The characters a key press types, one key-press event each: the control
/// characters of Backspace (#8), Tab (#9), Return (#13, with Ctrl #10) and
/// Escape (#27), Ctrl with a letter #1..#26, the printable text otherwise.
/// Alt (without Ctrl) types nothing: it makes a system key; Delete, the
/// function and navigation keys type nothing either.
ROTAVIEW_PLATFORM_EXPORT std::u16string TypedCharsOf(const QKeyEvent& AEvent, uint16_t AKey);

} // namespace rotaview
