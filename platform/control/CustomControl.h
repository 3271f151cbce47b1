/// \file
/// TCustomControl: a windowed control that paints itself on its own canvas.
///
/// The control keeps no picture of its own between paints: Paint() draws the
/// client area into an image all controls share whenever the widget is
/// painted (a full repaint after Invalidate, a resize or a style change, and
/// any expose). Drawing on Canvas() outside Paint() gives the control an
/// image of its own, holding what the window shows, changes it at once and
/// reaches the screen through a partial update, without running Paint(); the
/// control keeps that image while it goes on drawing outside paints
/// (ControlImage.cpp).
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
#include "platform/stock/PopupMenu.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace rotaview {
class TCustomControlPrivate;
}

class ROTAVIEW_PLATFORM_EXPORT TCustomControl : public QWidget, public TKeyEvents {
    Q_OBJECT
    /// The published members as Qt properties under their own names, read and
    /// written through the accessors below, so a write by name (setProperty,
    /// Qt Designer, a stored form) is the setter's call. Each parent flag comes
    /// after the value whose writing clears it, so a form that stores both
    /// applies them in that order. A cursor is its number (Cursors.h).
    Q_PROPERTY(RotaviewPlatform::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(RotaviewPlatform::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_PROPERTY(int DragCursor READ DragCursor WRITE SetDragCursor)
    Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

public:
    explicit TCustomControl(QWidget* AOwner = nullptr);
    ~TCustomControl() override;

    /// Bounds of the whole control in its parent, border included, in logical
    /// pixels.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int AValue) { SetBounds(AValue, Top(), Width(), Height()); }
    void SetTop(int AValue) { SetBounds(Left(), AValue, Width(), Height()); }
    void SetWidth(int AValue) { SetBounds(Left(), Top(), AValue, Height()); }
    void SetHeight(int AValue) { SetBounds(Left(), Top(), Width(), AValue); }

    /// The client area, in logical client coordinates: the control less its
    /// border.
    TRect ClientRect() const;
    int ClientWidth() const;
    int ClientHeight() const;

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

    TControlStyle ControlStyle() const;
    void SetControlStyle(TControlStyle AValue);
    TControlState ControlState() const;
    void SetControlState(TControlState AValue);

    TColor Color() const;
    void SetColor(TColor AValue);
    bool ParentColor() const;
    void SetParentColor(bool AValue);
    /// The colour the parent paints its background with.
    TColor ParentBrushColor() const;

    /// The 3-D look; default true. While ParentCtl3D holds (the default), a
    /// control inside another control of this layer has that control's look
    /// and follows its changes; under any other parent it keeps its own.
    /// Writing Ctl3D clears ParentCtl3D; setting ParentCtl3D takes the
    /// parent's look at once. Every change of the look runs Ctl3DChanged.
    bool Ctl3D() const;
    void SetCtl3D(bool AValue);
    bool ParentCtl3D() const;
    void SetParentCtl3D(bool AValue);

    bool TabStop() const;
    void SetTabStop(bool AValue);
    bool Enabled() const { return isEnabled(); }
    /// A handler that a disable runs (the end of a press, the focus leaving)
    /// may delete the control.
    void SetEnabled(bool AValue);

    bool Focused() const { return hasFocus(); }
    void SetFocus();

    /// The mouse capture: while held, every mouse move reaches the control.
    bool MouseCapture() const;
    void SetMouseCapture(bool AValue);
    /// Whether AButton went down on the control and its press goes on: not
    /// yet released, nor ended for the control by a drag that took the mouse,
    /// a hide, a disable or another window. A hook that runs handlers during
    /// a press reads it afterwards, as a handler may have ended the press.
    bool MouseButtonHeld(TMouseButton AButton) const;

    TNotifyEvent OnClick() const;
    void SetOnClick(TNotifyEvent AHandler);
    TNotifyEvent OnDblClick() const;
    void SetOnDblClick(TNotifyEvent AHandler);
    TNotifyEvent OnEnter() const;
    void SetOnEnter(TNotifyEvent AHandler);
    TNotifyEvent OnExit() const;
    void SetOnExit(TNotifyEvent AHandler);
    TMouseEvent OnMouseDown() const;
    void SetOnMouseDown(TMouseEvent AHandler);
    TMouseMoveEvent OnMouseMove() const;
    void SetOnMouseMove(TMouseMoveEvent AHandler);
    TMouseEvent OnMouseUp() const;
    void SetOnMouseUp(TMouseEvent AHandler);

    // The keyboard's events come from TKeyEvents (KeyEvents.h): OnKeyDown;
    // and the rest of the keyboard: OnKeyPress with each character a key
    // press types (a handler may change it; #0 swallows it), OnKeyUp with
    // the key and the Shift state at its release. Like OnKeyDown they are
    // offered to the parent form and its own parent form first, while those
    // have KeyPreview on (KeyDispatch.cpp).

    /// Called once the stored settings of a layout have all been applied.
    virtual void Loaded();

    /// The live state of Shift, Ctrl and Alt.
    static TShiftState KeyboardShiftState();

    // ---- The platform base's further published members: alignment, cursor,
    // hint, pop-up menu, tab order, visibility, drag and drop. Their rules
    // live in ControlAlign.cpp, ControlPublished.cpp, ControlHint.cpp,
    // ControlPopup.cpp and DragControl.cpp.
public:
    using TStartDragEvent = std::function<void(QObject* Sender)>;
    using TDragOverEvent
        = std::function<void(QObject* Sender, QObject* Source, int X, int Y, TDragState State, bool& Accept)>;
    using TDragDropEvent = std::function<void(QObject* Sender, QObject* Source, int X, int Y)>;
    using TEndDragEvent = std::function<void(QObject* Sender, QObject* Target, int X, int Y)>;

    TAlign Align() const;
    void SetAlign(TAlign AValue);
    TCursor Cursor() const;
    void SetCursor(TCursor AValue);
    TCursor DragCursor() const;
    void SetDragCursor(TCursor AValue);
    TDragMode DragMode() const;
    void SetDragMode(TDragMode AValue);
    QString Hint() const;
    void SetHint(const QString& AValue);
    bool ShowHint() const;
    void SetShowHint(bool AValue);
    bool ParentShowHint() const;
    void SetParentShowHint(bool AValue);
    TPopupMenu* PopupMenu() const;
    void SetPopupMenu(TPopupMenu* AValue);
    int TabOrder() const;
    void SetTabOrder(int AValue);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool AValue);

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
    bool Dragging() const;

    TStartDragEvent OnStartDrag() const;
    void SetOnStartDrag(TStartDragEvent AHandler);
    TDragOverEvent OnDragOver() const;
    void SetOnDragOver(TDragOverEvent AHandler);
    TDragDropEvent OnDragDrop() const;
    void SetOnDragDrop(TDragDropEvent AHandler);
    TEndDragEvent OnEndDrag() const;
    void SetOnEndDrag(TEndDragEvent AHandler);

protected:
    /// The drag's hooks, each firing its event in the base version.
    virtual void DoStartDrag();
    virtual void DragOver(QObject* ASource, int X, int Y, TDragState AState, bool& AAccept);
    virtual void DragDrop(QObject* ASource, int X, int Y);
    virtual void DoEndDrag(QObject* ATarget, int X, int Y);

    virtual void CreateParams(TCreateParams& AParams);
    /// The smallest size the control accepts; layouts respect it.
    virtual TPoint MinimumSize() const { return TPoint{0, 0}; }

    /// Hooks, each with the platform's standard handling in the base version.
    virtual void Paint();
    virtual void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y);
    virtual void MouseMove(TShiftState AShift, int X, int Y);
    virtual void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y);
    /// A turn of the mouse wheel over the control: AWheelDelta in eighths of a
    /// degree, 120 a notch, positive for up (or right); AMousePos in client
    /// coordinates. True when the control took it; otherwise the wheel goes
    /// on to the control's parent, so a scroll area around it scrolls. The
    /// base version takes nothing.
    virtual bool DoMouseWheel(TShiftState AShift, int AWheelDelta, TPoint AMousePos);
    virtual void Click();
    virtual void DblClick();
    /// KeyDown, KeyPress and KeyUp: TKeyEvents' key hooks.
    virtual void FocusGained();
    virtual void FocusLost();
    virtual void ColorChanged();
    virtual void ParentColorChanged();
    virtual void Ctl3DChanged();
    virtual void SysColorChanged();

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

    /// QWidget plumbing.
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

public:
    QSize minimumSizeHint() const override;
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
    explicit TCanvasUpdateBatch(TCustomControl& AControl);
    ~TCanvasUpdateBatch();
    TCanvasUpdateBatch(const TCanvasUpdateBatch&) = delete;
    TCanvasUpdateBatch& operator=(const TCanvasUpdateBatch&) = delete;

private:
    TLivePointer<TCustomControl> FControl;
};

