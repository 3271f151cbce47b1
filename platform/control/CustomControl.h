/// \file
/// TCustomControl: a windowed control that paints itself on its own canvas.
///
/// The control keeps no picture of its own between paints: Paint() draws the
/// client area into an image all controls share whenever the widget is
/// painted (a full repaint after Invalidate, a resize, a change of style or
/// font, and any expose). Drawing on Canvas() outside Paint() gives the
/// control an image of its own, holding what the window shows, changes it at
/// once and reaches the screen through a partial update, without running
/// Paint(); the control keeps that image while it goes on drawing outside
/// paints (ControlImage.cpp).
///
/// Bounds go through the virtual SetBounds, also when Qt moves or resizes the
/// widget from outside (a layout, scaling), so subclasses see every change.
///
/// Bounds, client coordinates and mouse positions are logical pixels, as for
/// every Qt widget. The canvas and the backing image are in canvas pixels,
/// PaintScale() of them per logical pixel (PaintScale.h), so the control draws
/// its picture at the screen's resolution.
///
/// A click gives the control no focus by itself: a control that wants it
/// takes it in MouseDown. Keys reach the control through its key dispatch
/// (KeyDispatch.cpp), Tab included; OnEnter and OnExit report focus moves
/// between controls only (ControlFocus.cpp).
#pragma once

#include "platform/Events.h"
#include "platform/Export.h"
#include "platform/LivePointer.h"
#include "platform/Types.h"
#include "platform/canvas/Canvas.h"
#include "platform/control/ControlAlign.h"
#include "platform/control/Cursors.h"
#include "platform/control/DragControl.h"
#include "platform/control/KeyCodes.h"
#include "platform/control/KeyEvents.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class TPopupMenu;

namespace rotaview {
class TCustomControlPrivate;
}

/// A windowed control that paints itself on its own canvas: the base of the
/// dial, with the platform's bounds, colours, mouse, keys, focus, hints,
/// pop-up menu, alignment and drag and drop.
class ROTAVIEW_PLATFORM_EXPORT TCustomControl : public QWidget, public TKeyEvents {
    Q_OBJECT
    // The published members as Qt properties under their own names, read and
    // written through the accessors below, so a write by name (setProperty,
    // Qt Designer, a stored form) is the setter's call. Each parent flag comes
    // after the value whose writing clears it, so a form that stores both
    // applies them in that order. A cursor is its number (Cursors.h).
    Q_PROPERTY(RotaviewPlatform::TAlign Align READ Align WRITE SetAlign) ///< Align(), SetAlign().
    Q_PROPERTY(uint Color READ Color WRITE SetColor) ///< Color(), SetColor().
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor) ///< ParentColor(), SetParentColor().
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D) ///< Ctl3D(), SetCtl3D().
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D) ///< ParentCtl3D(), SetParentCtl3D().
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint) ///< ShowHint(), SetShowHint().
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint) ///< ParentShowHint(), SetParentShowHint().
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder) ///< TabOrder(), SetTabOrder().
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop) ///< TabStop(), SetTabStop().
    Q_PROPERTY(RotaviewPlatform::TDragMode DragMode READ DragMode WRITE SetDragMode) ///< DragMode(), SetDragMode().
    Q_PROPERTY(int DragCursor READ DragCursor WRITE SetDragCursor) ///< DragCursor(), SetDragCursor(), as a cursor number.
    Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor) ///< Cursor(), SetCursor(), as a cursor number.
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint) ///< Hint(), SetHint().

public:
    /// A control that follows its parent's colour and 3-D look, outside the
    /// tab order, with the platform's first style (csCaptureMouse,
    /// csClickEvents, csSetCaption, csDoubleClicks, csGestures).
    explicit TCustomControl(QWidget* AOwner = nullptr);
    ~TCustomControl() override;

    /// Bounds of the whole control in its parent, border included, in logical
    /// pixels.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    ///@{
    /// One edge or side of the bounds; a write goes through SetBounds.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int AValue) { SetBounds(AValue, Top(), Width(), Height()); }
    void SetTop(int AValue) { SetBounds(Left(), AValue, Width(), Height()); }
    void SetWidth(int AValue) { SetBounds(Left(), Top(), AValue, Height()); }
    void SetHeight(int AValue) { SetBounds(Left(), Top(), Width(), AValue); }
    ///@}
    /// True while SetBounds runs for geometry Qt gave the control from
    /// outside (a layout, resize() or setGeometry(), scaling), false for a
    /// program's own call of SetBounds or its writers.
    bool BoundsFromOutside() const;

    ///@{
    /// The client area, in logical client coordinates: the control less its
    /// border.
    TRect ClientRect() const;
    int ClientWidth() const;
    int ClientHeight() const;
    ///@}

    /// Device pixels per logical pixel of the screen the control is on.
    double PixelRatio() const { return devicePixelRatioF(); }
    /// Canvas pixels per logical pixel: the whole scale the control draws at
    /// on that screen, 1 at 1x.
    int PaintScale() const;
    /// The canvas pixels of a rectangle in logical client coordinates.
    TRect CanvasRect(const TRect& AClient) const;

    /// True once the widget has been realised for display.
    bool HandleAllocated() const;
    /// Asks for a full repaint (Paint) later; without a window it does nothing.
    void Invalidate();
    /// Destroys and recreates the window: the window style is read afresh from
    /// CreateParams and the focus stays where it was.
    void RecreateWnd();

    /// Draws in canvas pixels: CanvasRect() turns client coordinates into them.
    /// Outside a paint, the canvas draws on the control's own image.
    TCanvas* Canvas();

    ///@{
    /// What the control does with input (the cs flags of TControlStyle).
    TControlStyle ControlStyle() const;
    void SetControlStyle(TControlStyle AValue);
    ///@}
    ///@{
    /// Where the control is in its life (the cs flags of TControlState).
    TControlState ControlState() const;
    void SetControlState(TControlState AValue);
    ///@}

    ///@{
    /// The control's colour; default clBtnFace, or the parent's while
    /// ParentColor holds. Writing it clears ParentColor; a change runs
    /// ColorChanged.
    TColor Color() const;
    void SetColor(TColor AValue);
    ///@}
    ///@{
    /// Whether the control takes its parent's colour and follows its
    /// changes; default true.
    bool ParentColor() const;
    void SetParentColor(bool AValue);
    ///@}
    /// The colour the parent paints its background with.
    TColor ParentBrushColor() const;

    ///@{
    /// The 3-D look; default true. While ParentCtl3D holds (the default), a
    /// control inside another control of this layer has that control's look
    /// and follows its changes; under any other parent it keeps its own.
    /// Writing Ctl3D clears ParentCtl3D; setting ParentCtl3D takes the
    /// parent's look at once. Every change of the look runs Ctl3DChanged.
    bool Ctl3D() const;
    void SetCtl3D(bool AValue);
    bool ParentCtl3D() const;
    void SetParentCtl3D(bool AValue);

    ///@}

    ///@{
    /// Whether Tab stops at the control; default false. SetFocus gives it
    /// the focus either way.
    bool TabStop() const;
    void SetTabStop(bool AValue);
    ///@}
    /// Whether the control takes input.
    bool Enabled() const { return isEnabled(); }
    /// A handler that a disable runs (the end of a press, the focus leaving)
    /// may delete the control.
    void SetEnabled(bool AValue);

    /// Whether the control has the keyboard focus.
    bool Focused() const { return hasFocus(); }
    /// Gives the control the keyboard focus.
    void SetFocus();

    ///@{
    /// The mouse capture: while held, every mouse move reaches the control.
    bool MouseCapture() const;
    void SetMouseCapture(bool AValue);
    ///@}
    /// Whether AButton went down on the control and its press goes on: not
    /// yet released, nor ended for the control by a drag that took the mouse,
    /// a hide, a disable or another window. A hook that runs handlers during
    /// a press reads it afterwards, as a handler may have ended the press.
    bool MouseButtonHeld(TMouseButton AButton) const;
    /// True during the MouseUp calls of a press ended for the control by a
    /// drag, a hide, a disable or another window: those releases come from
    /// no mouse, and their point (-1, -1) is nowhere.
    bool MouseCancelled() const;

    ///@{
    /// A left press released on the control (csClickEvents); default none.
    TNotifyEvent OnClick() const;
    void SetOnClick(TNotifyEvent AHandler);
    ///@}
    ///@{
    /// The second press of a left double click (csDoubleClicks); default
    /// none.
    TNotifyEvent OnDblClick() const;
    void SetOnDblClick(TNotifyEvent AHandler);
    ///@}
    ///@{
    /// The focus came to the control from another control; default none.
    TNotifyEvent OnEnter() const;
    void SetOnEnter(TNotifyEvent AHandler);
    ///@}
    ///@{
    /// The focus left the control for another control; default none.
    TNotifyEvent OnExit() const;
    void SetOnExit(TNotifyEvent AHandler);
    ///@}
    ///@{
    /// A mouse button went down on the control; default none.
    TMouseEvent OnMouseDown() const;
    void SetOnMouseDown(TMouseEvent AHandler);
    ///@}
    ///@{
    /// The mouse moved over the control, or anywhere while it holds the
    /// capture; default none.
    TMouseMoveEvent OnMouseMove() const;
    void SetOnMouseMove(TMouseMoveEvent AHandler);
    ///@}
    ///@{
    /// A mouse button pressed on the control went up; default none.
    TMouseEvent OnMouseUp() const;
    void SetOnMouseUp(TMouseEvent AHandler);
    ///@}

    // The keyboard's events come from TKeyEvents (KeyEvents.h): OnKeyDown;
    // and the rest of the keyboard: OnKeyPress with each character a key
    // press types (a handler may change it; #0 swallows it), OnKeyUp with
    // the key and the Shift state at its release. Like OnKeyDown they are
    // offered to the parent form and its own parent form first, while those
    // have KeyPreview on (KeyDispatch.cpp).

    /// Called once the stored settings of a layout have all been applied;
    /// the base version clears csLoading.
    virtual void Loaded();

    /// The live state of Shift, Ctrl and Alt.
    static TShiftState KeyboardShiftState();

    // ---- The platform base's further published members: alignment, cursor,
    // hint, pop-up menu, tab order, visibility, drag and drop. Their rules
    // live in ControlAlign.cpp, ControlPublished.cpp, ControlHint.cpp,
    // ControlPopup.cpp and DragControl.cpp.
public:
    /// A drag of Sender begins.
    using TStartDragEvent = std::function<void(QObject* Sender)>;
    /// The dragged Source is over Sender at (X, Y), Sender's client
    /// coordinates; the handler sets Accept (true when it is called).
    using TDragOverEvent
        = std::function<void(QObject* Sender, QObject* Source, int X, int Y, TDragState State, bool& Accept)>;
    /// Source was dropped on Sender at (X, Y), Sender's client coordinates.
    using TDragDropEvent = std::function<void(QObject* Sender, QObject* Source, int X, int Y)>;
    /// Sender's drag ended: dropped on Target at (X, Y), Target's client
    /// coordinates, or with no target at (0, 0).
    using TEndDragEvent = std::function<void(QObject* Sender, QObject* Target, int X, int Y)>;

    ///@{
    /// Where the control sits in its parent (ControlAlign.h); default alNone.
    TAlign Align() const;
    void SetAlign(TAlign AValue);
    ///@}
    ///@{
    /// The cursor over the control (Cursors.h); default crDefault, the
    /// parent's.
    TCursor Cursor() const;
    void SetCursor(TCursor AValue);
    ///@}
    ///@{
    /// The cursor a drag from this control shows over a control that
    /// accepts it; default crDrag.
    TCursor DragCursor() const;
    void SetDragCursor(TCursor AValue);
    ///@}
    ///@{
    /// Whether a left press starts a drag by itself; default dmManual.
    TDragMode DragMode() const;
    void SetDragMode(TDragMode AValue);
    ///@}
    ///@{
    /// The tool tip shown while the mouse rests on the control, when
    /// ShowHint holds; default empty, and an empty hint leaves the mouse to
    /// the parent's hint.
    QString Hint() const;
    void SetHint(const QString& AValue);
    ///@}
    ///@{
    /// Whether the hint shows; while ParentShowHint holds it is the parent's
    /// (a form's ShowHint, false unless set; true under a parent of any
    /// other kind). Writing it clears ParentShowHint.
    bool ShowHint() const;
    void SetShowHint(bool AValue);
    ///@}
    ///@{
    /// Whether ShowHint follows the parent; default true. Clearing it keeps
    /// what was shown until then.
    bool ParentShowHint() const;
    void SetParentShowHint(bool AValue);
    ///@}
    ///@{
    /// The menu a right click, the context-menu key or Shift+F10 shows;
    /// default none.
    TPopupMenu* PopupMenu() const;
    void SetPopupMenu(TPopupMenu* AValue);
    ///@}
    ///@{
    /// The control's place in its parent's tab order, from 0; -1 without a
    /// parent. On a form the form keeps the order (TForm::SetTabOrder);
    /// under any other parent the controls of this layer keep it among
    /// themselves.
    int TabOrder() const;
    void SetTabOrder(int AValue);
    ///@}
    ///@{
    /// Whether the control is shown (when its parent is).
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool AValue);
    ///@}

    ///@{
    /// The Qt face of the writers above: uic-generated code sets a property
    /// stored in a Qt Designer form through set + its name, and names an
    /// enumeration value by the widget's class (TDialButton::alClient). Each
    /// is the setter's call. Cursor and TabOrder have none: QWidget's
    /// setCursor and setTabOrder hold those names, so a form meant for uic
    /// leaves them unset and code sets them with SetCursor and SetTabOrder.
    static constexpr TAlign alNone = RotaviewPlatform::alNone;
    static constexpr TAlign alTop = RotaviewPlatform::alTop;
    static constexpr TAlign alBottom = RotaviewPlatform::alBottom;
    static constexpr TAlign alLeft = RotaviewPlatform::alLeft;
    static constexpr TAlign alRight = RotaviewPlatform::alRight;
    static constexpr TAlign alClient = RotaviewPlatform::alClient;
    static constexpr TDragMode dmManual = RotaviewPlatform::dmManual;
    static constexpr TDragMode dmAutomatic = RotaviewPlatform::dmAutomatic;
    void setAlign(TAlign AValue) { SetAlign(AValue); }
    void setColor(uint AValue) { SetColor(AValue); }
    void setParentColor(bool AValue) { SetParentColor(AValue); }
    void setCtl3D(bool AValue) { SetCtl3D(AValue); }
    void setParentCtl3D(bool AValue) { SetParentCtl3D(AValue); }
    void setShowHint(bool AValue) { SetShowHint(AValue); }
    void setParentShowHint(bool AValue) { SetParentShowHint(AValue); }
    void setTabStop(bool AValue) { SetTabStop(AValue); }
    void setDragMode(TDragMode AValue) { SetDragMode(AValue); }
    void setDragCursor(int AValue) { SetDragCursor(TCursor(AValue)); }
    void setHint(const QString& AValue) { SetHint(AValue); }
    ///@}

    /// Shows the pop-up menu at AGlobal (logical screen pixels), as a right
    /// click or the context-menu key does.
    void ContextPopup(QPoint AGlobal);

    /// Starts a drag with this control as the source (DragControl.h); with
    /// AImmediate false only once the mouse has moved more than AThreshold
    /// pixels, a negative one meaning the default.
    void BeginDrag(bool AImmediate, int AThreshold = -1);
    /// Ends this control's drag: a drop where the target accepts when ADrop,
    /// else a cancel.
    void EndDrag(bool ADrop);
    /// Whether a drag of this control runs.
    bool Dragging() const;

    ///@{
    /// A drag of this control begins; default none.
    TStartDragEvent OnStartDrag() const;
    void SetOnStartDrag(TStartDragEvent AHandler);
    ///@}
    ///@{
    /// A drag is over this control: the handler says whether it accepts the
    /// source; default none, and without a handler the control refuses.
    TDragOverEvent OnDragOver() const;
    void SetOnDragOver(TDragOverEvent AHandler);
    ///@}
    ///@{
    /// A drag was dropped on this control, which accepted it; default none.
    TDragDropEvent OnDragDrop() const;
    void SetOnDragDrop(TDragDropEvent AHandler);
    ///@}
    ///@{
    /// This control's drag ended, by a drop or a cancel; default none.
    TEndDragEvent OnEndDrag() const;
    void SetOnEndDrag(TEndDragEvent AHandler);
    ///@}

protected:
    ///@{
    /// The drag's hooks, each firing its event in the base version.
    virtual void DoStartDrag();
    virtual void DragOver(QObject* ASource, int X, int Y, TDragState AState, bool& AAccept);
    virtual void DragDrop(QObject* ASource, int X, int Y);
    virtual void DoEndDrag(QObject* ATarget, int X, int Y);
    ///@}

    /// The window style the control asks for: the base version sets
    /// WS_TABSTOP while TabStop holds and WS_DISABLED while disabled; a
    /// subclass adds its border (WS_BORDER, WS_EX_STATICEDGE).
    virtual void CreateParams(TCreateParams& AParams);
    /// The smallest size the control accepts; layouts respect it.
    virtual TPoint MinimumSize() const { return TPoint{0, 0}; }

    // Hooks, each with the platform's standard handling in the base version.

    /// Draws the client area on Canvas(), in canvas pixels; the base version
    /// fills it with Color.
    virtual void Paint();
    /// A mouse button went down on the control at (X, Y), client
    /// coordinates; the base version fires OnMouseDown.
    virtual void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y);
    /// The mouse moved to (X, Y), client coordinates; the base version fires
    /// OnMouseMove.
    virtual void MouseMove(TShiftState AShift, int X, int Y);
    /// A mouse button pressed on the control went up at (X, Y), client
    /// coordinates; the base version fires OnMouseUp.
    virtual void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y);
    /// A turn of the mouse wheel over the control: AWheelDelta in eighths of a
    /// degree, 120 a notch, positive for up (or right); AMousePos in client
    /// coordinates. True when the control took it; otherwise the wheel goes
    /// on to the control's parent, so a scroll area around it scrolls. The
    /// base version takes nothing.
    virtual bool DoMouseWheel(TShiftState AShift, int AWheelDelta, TPoint AMousePos);
    /// A left press released on the control (csClickEvents); the base
    /// version fires OnClick.
    virtual void Click();
    /// The second press of a left double click (csDoubleClicks); the base
    /// version fires OnDblClick.
    virtual void DblClick();
    // KeyDown, KeyPress and KeyUp: TKeyEvents' key hooks.
    /// The control got the focus; the base version fires OnEnter when it came
    /// from another control.
    virtual void FocusGained();
    /// The control lost the focus; the base version fires OnExit when it went
    /// to another control.
    virtual void FocusLost();
    /// Color changed; the base version repaints the control and tells the
    /// child controls (ParentColorChanged).
    virtual void ColorChanged();
    /// The parent's colour changed; the base version takes it on while
    /// ParentColor holds.
    virtual void ParentColorChanged();
    /// The 3-D look changed; the base version does nothing.
    virtual void Ctl3DChanged();
    /// The system colours changed (a new palette); the base version repaints
    /// the control.
    virtual void SysColorChanged();

    /// A menu of the control's own, shown as PopupMenu is (a right click, the
    /// context-menu key or Shift+F10) while PopupMenu is none; default none.
    /// The control does not own it. AKeyPlace, when given, says where the
    /// keys show it, in client coordinates; without it they show it where
    /// they show PopupMenu.
    void SetBuiltInMenu(TPopupMenu* AMenu, std::function<QPoint()> AKeyPlace = nullptr);

    /// Paints what the parent shows behind ARect (logical client coordinates)
    /// on the canvas: the parent's background, aligned with the parent, so patterned
    /// backgrounds line up across the control's edge.
    void PaintParentBackground(const TRect& ARect);

public:
    /// The one colour PaintParentBackground lays, resolved to $00BBGGRR;
    /// clNone when the parent shows a pattern, whose pixels depend on where
    /// the control stands, or when there is no parent.
    TColor ParentBackgroundColor() const;

protected:

    ///@{
    /// QWidget plumbing: Qt's events, turned into the platform's hooks above.
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void moveEvent(QMoveEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;
    bool event(QEvent* AEvent) override;
    ///@}

public:
    /// MinimumSize(), for Qt's layouts.
    QSize minimumSizeHint() const override;
    /// The present size, at least MinimumSize().
    QSize sizeHint() const override;

private:
    friend class rotaview::TCustomControlPrivate;
    std::unique_ptr<rotaview::TCustomControlPrivate> const d;
};

/// Gathers the screen updates of a control's canvas while it lives: what is
/// drawn meanwhile reaches the screen as one update of its bounding box when
/// the outermost batch ends, so a drawing of several steps asks Qt for one
/// repaint instead of one a step. The pixels shown are the same: an update
/// shows the canvas as it stands. Harmless when the control goes meanwhile.
class ROTAVIEW_PLATFORM_EXPORT TCanvasUpdateBatch {
public:
    /// Opens a batch for AControl's canvas; the destructor closes it.
    explicit TCanvasUpdateBatch(TCustomControl& AControl);
    ~TCanvasUpdateBatch();
    TCanvasUpdateBatch(const TCanvasUpdateBatch&) = delete;
    TCanvasUpdateBatch& operator=(const TCanvasUpdateBatch&) = delete;

private:
    TLivePointer<TCustomControl> FControl;
};

