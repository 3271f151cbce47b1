/// \file
/// TForm: a top-level window that hosts controls at fixed places.
///
/// The window paints its client area in its Color, which the controls that
/// follow their parent's colour take on. The keyboard focus moves through the
/// controls in their tab order, and the first control in that order that can
/// take the focus gets it when the window is first activated.
#pragma once

#include "platform/Events.h"
#include "platform/Export.h"
#include "platform/Types.h"
#include "platform/control/KeyEvents.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace rotaview {
class TFormPrivate;
}

/// A top-level window that hosts controls at fixed places, paints its
/// client area in its Color and moves the focus in its own tab order.
class ROTAVIEW_PLATFORM_EXPORT TForm : public QWidget, public TKeyEvents {
public:
    /// An empty window in clBtnFace, not shown yet.
    explicit TForm(QWidget* AOwner = nullptr);
    ~TForm() override;

    ///@{
    /// The window's title.
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& AValue) { setWindowTitle(AValue); }
    ///@}

    ///@{
    /// The client area's width and height, in logical pixels.
    int ClientWidth() const { return width(); }
    void SetClientWidth(int AValue) { resize(AValue, height()); }
    int ClientHeight() const { return height(); }
    void SetClientHeight(int AValue) { resize(width(), AValue); }
    ///@}

    ///@{
    /// The client area's colour; controls that follow their parent's colour
    /// take on a change at once.
    TColor Color() const;
    void SetColor(TColor AValue);
    ///@}

    /// A negative AHeight is the character height in pixels, as in a stored
    /// layout. Where the family is missing, a sans-serif font of the same pixel
    /// height takes its place.
    void SetFont(const QString& AName, int AHeight);

    /// Puts AControl at AOrder in the tab order (clamped to the end); the
    /// controls after it move up by one. A compound control is entered at the
    /// children that take the focus.
    void SetTabOrder(QWidget* AControl, int AOrder);
    /// -1 for a control that is not in the tab order.
    int TabOrder(const QWidget* AControl) const;

    ///@{
    /// Whether the controls that follow their parent's ShowHint show hints;
    /// false unless set.
    bool ShowHint() const { return property("ShowHint").toBool(); }
    void SetShowHint(bool AValue) { setProperty("ShowHint", AValue); }
    ///@}

    ///@{
    /// Runs once the window is fully constructed (DoCreate); default none.
    TNotifyEvent OnCreate() const;
    void SetOnCreate(TNotifyEvent AHandler);
    ///@}

    ///@{
    /// With key preview on, the keys of the window's controls reach the
    /// window's own key events (OnKeyDown, OnKeyPress, OnKeyUp: TKeyEvents,
    /// KeyEvents.h) before the control's; a window handler that sets the key
    /// to 0 ends them there.
    bool KeyPreview() const;
    void SetKeyPreview(bool AValue);
    ///@}

    /// Called once the stored settings of a layout have all been applied;
    /// the base version does nothing.
    virtual void Loaded() {}

protected:
    // The key hooks a previewing window runs for its controls' keys, KeyDown,
    // KeyPress and KeyUp, are TKeyEvents'; each fires the matching event.

    /// Runs OnCreate; the window calls it once it is fully constructed.
    void DoCreate();

    /// Fills the client area with Color, resolved at every paint so a change
    /// of the system colours shows at once.
    void paintEvent(QPaintEvent* AEvent) override;
    /// At the window's first activation, gives the focus to the first control
    /// in the tab order that takes it, unless a control has it already.
    void changeEvent(QEvent* AEvent) override;

private:
    friend class rotaview::TFormPrivate;
    std::unique_ptr<rotaview::TFormPrivate> const d;
};
