// The stored layout of the main window, the resource TFORM1: every control,
// its bounds and its settings, as data. Settings are listed in the order in
// which they are applied; the dial's setters clamp and rebuild as they go, so
// that order is part of the layout.
#pragma once

#include "platform/Types.h"
#include "platform/stock/TrackBar.h"

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

struct TStoredFont {
    QString Name;
    // Negative: the character height in pixels.
    int Height = 0;
};

using TStoredValue =
    std::variant<int, bool, TColor, QString, QStringList, TStoredFont, TTickStyle, TTrackBarOrientation, TPositionToolTip>;

struct TStoredProperty {
    QString Name;
    TStoredValue Value;
};

// An event and the name of the window's method that handles it.
struct TStoredEvent {
    QString Event;
    QString Handler;
};

struct TStoredControl {
    QString Name;
    QString ClassName;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<TStoredProperty> Properties;
    int TabOrder = 0;
    std::vector<TStoredEvent> Events;
};

struct TStoredForm {
    QString Name;
    std::vector<TStoredProperty> Properties;
    std::vector<TStoredEvent> Events;
    // In creation order.
    std::vector<TStoredControl> Controls;
};

const TStoredForm& StoredForm1();
