// Builds a window from its stored layout, as the platform's form loader does:
// the window's own settings, then each control in turn (created with the
// window as parent, bounds Left, Top, Width, Height, its settings in their
// stored order, its tab order, its event handlers last), then the loaded
// notifications of the window and of every control in creation order. No
// handler can run before its control is fully set up.
#pragma once

#include "Unit1Layout.h"
#include "platform/Events.h"

#include <functional>

class QWidget;
class TForm;

struct TLayoutBindings {
    // Called with each control as soon as it is created, before its settings.
    std::function<void(const QString& AName, QWidget* AControl)> BindField;
    // The window's method of the given name, bound to the window.
    std::function<TNotifyEvent(const QString& AHandler)> MethodAddress;
};

void ReadForm(TForm& AForm, const TStoredForm& ALayout, const TLayoutBindings& ABindings);

// Applies stored settings to a control of the named class through its
// setters, in the order given. Raises EInvalidOperation for a class or a
// property the reader does not know.
void ApplyProperties(QWidget& AControl, const QString& AClassName, const std::vector<TStoredProperty>& AProperties);
