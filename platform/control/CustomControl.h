// TCustomControl: a windowed control that paints itself on its own canvas.
//
// The control keeps a backing image of its client area. Paint() draws into
// it when a full repaint is due (after Invalidate, a resize or a style
// change); drawing on Canvas() outside Paint() changes the image at once and
// reaches the screen through a partial update, without running Paint().
//
// Bounds go through the virtual SetBounds, also when Qt moves or resizes the
// widget from outside (a layout, scaling), so subclasses see every change.
//
// Bounds, client coordinates and mouse positions are logical pixels, as for
// every Qt widget. The canvas and the backing image are in canvas pixels,
// PaintScale() of them per logical pixel (PaintScale.h), so the control draws
// its picture at the screen's resolution.
//
// A click gives the control no focus by itself: a control that wants it
// takes it in MouseDown. Keys reach the control through its key dispatch
// (KeyDispatch.cpp), Tab included; OnEnter and OnExit report focus moves
// between controls only (ControlFocus.cpp).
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
#include "platform/stock/PopupMenu.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class QKeyEvent;

class ROTAVIEW_PLATFORM_EXPORT TCustomControl : public QWidget {
public:
    explicit TCustomControl(QWidget* AOwner = nullptr);
    ~TCustomControl() override;

    // Bounds of the whole control in its parent, border included, in logical
    // pixels.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    int Left() const { return FBounds.x(); }
    int Top() const { return FBounds.y(); }
    int Width() const { return FBounds.width(); }
    int Height() const { return FBounds.height(); }
    void SetLeft(int AValue) { SetBounds(AValue, Top(), Width(), Height()); }
    void SetTop(int AValue) { SetBounds(Left(), AValue, Width(), Height()); }
    void SetWidth(int AValue) { SetBounds(Left(), Top(), AValue, Height()); }
    void SetHeight(int AValue) { SetBounds(Left(), Top(), Width(), AValue); }

    // The client area, in logical client coordinates: the control less its
    // border.
    TRect ClientRect() const;
    int ClientWidth() const;
    int ClientHeight() const;

    // Device pixels per logical pixel of the screen the control is on.
    double PixelRatio() const { return devicePixelRatioF(); }
    // Canvas pixels per logical pixel: the whole scale the control draws at
    // on that screen, 1 at 1x.
    int PaintScale() const;
    // The canvas pixels of a rectangle in logical client coordinates.
    TRect CanvasRect(const TRect& AClient) const;

    // True once the widget has been realised for display.
    bool HandleAllocated() const;
    // Asks for a full repaint (Paint) later; without a window it does nothing.
    void Invalidate();
    // Destroys and recreates the window: the window style is read afresh from
    // CreateParams and the focus stays where it was.
    void RecreateWnd();

    // Draws in canvas pixels: CanvasRect() turns client coordinates into them.
    TCanvas* Canvas() { return &FCanvas; }

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle AValue) { FControlStyle = AValue; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState AValue) { FControlState = AValue; }

    TColor Color() const { return FColor; }
    void SetColor(TColor AValue);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool AValue);
    // The colour the parent paints its background with.
    TColor ParentBrushColor() const;

    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool AValue);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool AValue);

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool AValue);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool AValue) { setEnabled(AValue); }

    bool Focused() const { return hasFocus(); }
    void SetFocus();

    // The mouse capture: while held, every mouse move reaches the control.
    bool MouseCapture() const { return FMouseCapture; }
    void SetMouseCapture(bool AValue) { FMouseCapture = AValue; }

    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent AHandler) { FOnClick = std::move(AHandler); }
    TNotifyEvent OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(TNotifyEvent AHandler) { FOnDblClick = std::move(AHandler); }
    TNotifyEvent OnEnter() const { return FOnEnter; }
    void SetOnEnter(TNotifyEvent AHandler) { FOnEnter = std::move(AHandler); }
    TNotifyEvent OnExit() const { return FOnExit; }
    void SetOnExit(TNotifyEvent AHandler) { FOnExit = std::move(AHandler); }
    TMouseEvent OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(TMouseEvent AHandler) { FOnMouseDown = std::move(AHandler); }
    TMouseMoveEvent OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent AHandler) { FOnMouseMove = std::move(AHandler); }
    TMouseEvent OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(TMouseEvent AHandler) { FOnMouseUp = std::move(AHandler); }
    TKeyEvent OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(TKeyEvent AHandler) { FOnKeyDown = std::move(AHandler); }

    // The rest of the keyboard: OnKeyPress with each character a key press
    // types (a handler may change it; #0 swallows it), OnKeyUp with the key
    // and the Shift state at its release. Like OnKeyDown they are offered
    // to the parent form and its own parent form first, while those have
    // KeyPreview on (KeyDispatch.cpp).
    TKeyPressEvent OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent AHandler) { FOnKeyPress = std::move(AHandler); }
    TKeyEvent OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(TKeyEvent AHandler) { FOnKeyUp = std::move(AHandler); }

    // Called once the stored settings of a layout have all been applied.
    virtual void Loaded();

    // The live state of Shift, Ctrl and Alt.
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

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign AValue);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor AValue);
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor AValue) { FDragCursor = AValue; }
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode AValue);
    QString Hint() const { return FHint; }
    void SetHint(const QString& AValue);
    bool ShowHint() const;
    void SetShowHint(bool AValue);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool AValue);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* AValue);
    int TabOrder() const;
    void SetTabOrder(int AValue);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool AValue);

    // Shows the pop-up menu at AGlobal (logical screen pixels), as a right
    // click or the context-menu key does.
    void ContextPopup(QPoint AGlobal);

    // Starts a drag with this control as the source (DragControl.h); with
    // AImmediate false only once the mouse has moved more than AThreshold
    // pixels, a negative one meaning the default.
    void BeginDrag(bool AImmediate, int AThreshold = -1);
    // Ends this control's drag: a drop where the target accepts when ADrop,
    // else a cancel.
    void EndDrag(bool ADrop);
    bool Dragging() const;

    TStartDragEvent OnStartDrag() const { return FOnStartDrag; }
    void SetOnStartDrag(TStartDragEvent AHandler) { FOnStartDrag = std::move(AHandler); }
    TDragOverEvent OnDragOver() const { return FOnDragOver; }
    void SetOnDragOver(TDragOverEvent AHandler) { FOnDragOver = std::move(AHandler); }
    TDragDropEvent OnDragDrop() const { return FOnDragDrop; }
    void SetOnDragDrop(TDragDropEvent AHandler) { FOnDragDrop = std::move(AHandler); }
    TEndDragEvent OnEndDrag() const { return FOnEndDrag; }
    void SetOnEndDrag(TEndDragEvent AHandler) { FOnEndDrag = std::move(AHandler); }

protected:
    // The drag's hooks, each firing its event in the base version.
    virtual void DoStartDrag();
    virtual void DragOver(QObject* ASource, int X, int Y, TDragState AState, bool& AAccept);
    virtual void DragDrop(QObject* ASource, int X, int Y);
    virtual void DoEndDrag(QObject* ATarget, int X, int Y);

private:
    friend class TDragSession;

    TAlign FAlign = alNone;
    TCursor FCursor = crDefault;
    TCursor FDragCursor = crDrag;
    TDragMode FDragMode = dmManual;
    QString FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TLivePointer<TPopupMenu> FPopupMenu;
    // The place among the sibling controls when the parent is no form.
    int FTabOrder = -1;
    TStartDragEvent FOnStartDrag;
    TDragOverEvent FOnDragOver;
    TDragDropEvent FOnDragDrop;
    TEndDragEvent FOnEndDrag;
    // ---- End of the further published members.

protected:
    virtual void CreateParams(TCreateParams& AParams);
    // The smallest size the control accepts; layouts respect it.
    virtual TPoint MinimumSize() const { return TPoint{0, 0}; }

    // Hooks, each with the platform's standard handling in the base version.
    virtual void Paint();
    virtual void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y);
    virtual void MouseMove(TShiftState AShift, int X, int Y);
    virtual void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y);
    virtual void Click();
    virtual void DblClick();
    virtual void KeyDown(uint16_t& AKey, TShiftState AShift);
    virtual void KeyPress(char16_t& AKey);
    virtual void KeyUp(uint16_t& AKey, TShiftState AShift);
    virtual void FocusGained();
    virtual void FocusLost();
    virtual void ColorChanged();
    virtual void ParentColorChanged();
    virtual void Ctl3DChanged();
    virtual void SysColorChanged();

    // Paints what the parent shows behind ARect (logical client coordinates)
    // on the canvas: the parent's background, aligned with the parent, so patterned
    // backgrounds line up across the control's edge.
    void PaintParentBackground(const TRect& ARect);

    // QWidget plumbing.
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void moveEvent(QMoveEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;
    bool event(QEvent* AEvent) override;

public:
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    int BorderWidth() const;
    TCreateParams WindowParams() const;
    void SyncBackingImage();
    void FollowParent();
    void FlushCanvas(const TRect& ARect);
    // Asks for the repaint of a canvas area, in canvas pixels.
    void ShowCanvasArea(const TRect& ARect);
    void RouteGeometry();
    void PaintBorder(QPainter& APainter) const;
    void ShowImage(QPainter& APainter) const;
    TPoint ClientPoint(const QPointF& APosition) const;
    void CancelMouseMode();
    void ReactToChange(QEvent* AEvent);

    // The key dispatch (KeyDispatch.cpp): each sets the event accepted when
    // the key went no further than the control.
    void TakeKeyPress(QKeyEvent* AEvent);
    void TakeKeyRelease(QKeyEvent* AEvent);
    bool DispatchKeyDown(uint16_t& AKey, TShiftState AShift);
    bool DispatchKeyPress(char16_t& AKey);
    bool DispatchKeyUp(uint16_t& AKey, TShiftState AShift);
    // Whether a change of focus is one between controls, which OnEnter and
    // OnExit report, or one that another window or a popup caused, which
    // leaves the control the window's entered one (ControlFocus.cpp).
    bool EntersOnFocus();
    bool ExitsOnFocusLoss(Qt::FocusReason AReason);
    // Makes AWidget its window's entered one; a control left earlier for
    // another window is told now that it was left.
    static void EnterWidget(QWidget* AWidget);
    static void FollowOtherWidgets();

    friend class TCanvasUpdateBatch;

    TCanvas FCanvas;
    QImage FImage;
    // Open update batches, and the bounding box of what they gathered, in
    // canvas pixels.
    int FUpdateBatches = 0;
    QRect FBatchedUpdate;
    QRect FBounds;
    bool FPaintPending = true;
    bool FInPaint = false;
    bool FInSetBounds = false;
    bool FParamsCached = false;
    TCreateParams FParams;

    TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks | csGestures;
    TControlState FControlState = 0;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    bool FTabStop = false;
    bool FMouseCapture = false;
    // The buttons pressed on the control and not yet released.
    Qt::MouseButtons FButtonsDown;
    // The palette whose system colours the control last saw.
    qint64 FPaletteKey = 0;

    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    TMouseEvent FOnMouseDown;
    TMouseMoveEvent FOnMouseMove;
    TMouseEvent FOnMouseUp;
    TKeyEvent FOnKeyDown;

    TKeyPressEvent FOnKeyPress;
    TKeyEvent FOnKeyUp;
    // Set while the focus hooks run for a focus that moved between controls.
    bool FEntering = false;
    bool FExiting = false;
};

// Gathers the screen updates of a control's canvas while it lives: what is
// drawn meanwhile reaches the screen as one update of its bounding box when
// the outermost batch ends, so a drawing of several steps asks Qt for one
// repaint instead of one a step. The pixels shown are the same: an update
// shows the canvas as it stands. Harmless when the control goes meanwhile.
class ROTAVIEW_PLATFORM_EXPORT TCanvasUpdateBatch {
public:
    explicit TCanvasUpdateBatch(TCustomControl& AControl);
    ~TCanvasUpdateBatch();
    TCanvasUpdateBatch(const TCanvasUpdateBatch&) = delete;
    TCanvasUpdateBatch& operator=(const TCanvasUpdateBatch&) = delete;

private:
    TLivePointer<TCustomControl> FControl;
};

