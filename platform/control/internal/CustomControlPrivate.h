// TCustomControlPrivate: the state of a TCustomControl and the machinery
// behind its API: the backing image and its screen updates, the border, the
// mouse state, the key dispatch, the focus bookkeeping and the drag hooks.
// Not installed: the platform's own sources (the drag session, the update
// batch) and the tests reach a control's inside through it.
#pragma once

#include "platform/Export.h"
#include "platform/LivePointer.h"
#include "platform/application/internal/FocusMove.h"
#include "platform/control/CustomControl.h"
#include "platform/control/PopupMenu.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <memory>
#include <utility>

class QKeyEvent;
class QPainter;

namespace rotaview {

class ROTAVIEW_PLATFORM_AUTOTEST_EXPORT TCustomControlPrivate {
public:
    explicit TCustomControlPrivate(TCustomControl* AOwner);
    ~TCustomControlPrivate();
    TCustomControlPrivate(const TCustomControlPrivate&) = delete;
    TCustomControlPrivate& operator=(const TCustomControlPrivate&) = delete;

    static TCustomControlPrivate* get(TCustomControl* AControl) { return AControl->d.get(); }
    static const TCustomControlPrivate* get(const TCustomControl* AControl) { return AControl->d.get(); }

    TCustomControl* const q;

    // ---- Where the canvas draws (ControlImage.cpp): the shared image a
    // paint draws into, or the control's own while it draws outside paints.
    void SyncBackingImage();
    void PaintAndShow(const QRegion& AAsked);
    void PaintFresh();
    bool RepaintHeldArea(const QRegion& AArea);
    bool PaintInto(QImage& ATarget);
    bool RunPaint();
    void HoldImage();
    // The client area's pixels as the window shows them; none when they
    // are not the last paint's.
    QImage ShownPicture(int AWidth, int AHeight) const;
    // Gives the own image back when the control is done with it; true when
    // it did.
    bool SweepHeldImage();
    void ReleaseImage();

    // ---- Bounds, showing the picture and the border (CustomControl.cpp).
    int BorderWidth() const;
    TCreateParams WindowParams() const;
    // Takes the parent's colour and 3-D look, each while the control follows
    // the parent's.
    void FollowParent();
    // Gives the control the 3-D look AValue; a change runs Ctl3DChanged and
    // reaches the child controls that follow it, and theirs.
    void ChangeCtl3D(bool AValue);
    void FollowParentCtl3D();
    // Brings canvas pixels to the screen, or gathers them while a batch is
    // open, in canvas pixels.
    void FlushCanvas(const TRect& ARect);
    // Asks for the repaint of a canvas area, in canvas pixels.
    void ShowCanvasArea(const TRect& ARect);
    void RouteGeometry();
    void PaintBorder(QPainter& APainter) const;
    void Show(const QImage& APicture);
    void ShowImage(QPainter& APainter, const QImage& APicture) const;
    void ReactToChange(QEvent* AEvent);

    // ---- The mouse (ControlMouse.cpp).
    TPoint ClientPoint(const QPointF& APosition) const;
    void CancelMouseMode();

    // ---- The key dispatch (KeyDispatch.cpp): each sets the event accepted
    // when the key went no further than the control.
    void TakeKeyPress(QKeyEvent* AEvent);
    void TakeKeyRelease(QKeyEvent* AEvent);
    bool MoveFocus(bool AForward);
    bool DispatchKeyDown(uint16_t& AKey, TShiftState AShift);
    bool DispatchKeyPress(char16_t& AKey);
    bool DispatchKeyUp(uint16_t& AKey, TShiftState AShift);

    // ---- Whether a change of focus is one between controls, which OnEnter
    // and OnExit report, or one that another window or a popup caused, which
    // leaves the control the window's entered one (ControlFocus.cpp).
    bool EntersOnFocus();
    // The control is the one its window last entered.
    bool WindowEntered();
    bool ExitsOnFocusLoss(Qt::FocusReason AReason);
    // Makes AWidget its window's entered one; a control left earlier for
    // another window is told now that it was left.
    static void EnterWidget(QWidget* AWidget);
    static void PopupTookFocus(QWidget* AControl, bool ATaken);
    static void FollowOtherWidgets();
    void RunFocusGained();
    void RunFocusLost(Qt::FocusReason AReason);

    // ---- The drag's hooks, as the drag session runs them (DragControl.h).
    void StartDrag() { q->DoStartDrag(); }
    void DragOver(QObject* ASource, int X, int Y, TDragState AState, bool& AAccept)
    {
        q->DragOver(ASource, X, Y, AState, AAccept);
    }
    void DragDrop(QObject* ASource, int X, int Y) { q->DragDrop(ASource, X, Y); }
    void EndDrag(QObject* ATarget, int X, int Y) { q->DoEndDrag(ATarget, X, Y); }

    TCanvas FCanvas;
    // The control's own image, held only while it draws outside paints.
    QImage FImage;
    // What the control's own drawing asked Qt to show and Qt has not painted
    // yet, in widget pixels.
    QRegion FShowPending;
    // Where in its window the control was last shown, in device pixels.
    QPoint FShownAt;
    // The canvas size of the picture, in canvas pixels.
    QSize FPictureSize;
    // Open update batches, and the bounding box of what they gathered, in
    // canvas pixels.
    int FUpdateBatches = 0;
    QRect FBatchedUpdate;
    QRect FBounds;
    bool FPaintPending = true;
    bool FInPaint = false;
    // Drawn outside a paint since the last sweep.
    bool FDrewOutsidePaint = false;
    // The own image came from the window's store and no paint has shown it.
    bool FCheckTakenImage = false;
    // The paint scale, taken when the paint under way began.
    int FPaintScale = 1;
    bool FInSetBounds = false;
    // Set while RouteGeometry hands Qt's geometry to SetBounds.
    bool FRoutingGeometry = false;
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
    // CancelMouseMode is ending the press: its releases come from no mouse.
    bool FMouseCancelled = false;
    // The palette whose system colours the control last saw.
    qint64 FPaletteKey = 0;

    // Set while the focus hooks run for a focus that moved between controls.
    bool FEntering = false;
    bool FExiting = false;

    // ---- The further published members.
    TAlign FAlign = alNone;
    TCursor FCursor = crDefault;
    bool FShowHint = false;
    bool FParentShowHint = true;
    // The place among the sibling controls when the parent is no form.
    int FTabOrder = -1;
    // Those few controls set, in a block made at the first write: a control
    // without them reads the defaults.
    struct TRarelySet {
        QString Hint;
        TLivePointer<TPopupMenu> PopupMenu;
        // SetBuiltInMenu's menu and where the keys show it.
        TLivePointer<TPopupMenu> BuiltInMenu;
        std::function<QPoint()> BuiltInKeyPlace;
        TCursor DragCursor = crDrag;
        TDragMode DragMode = dmManual;
    };
    const TRarelySet& Rare() const
    {
        static const TRarelySet Defaults;
        return FRare ? *FRare : Defaults;
    }
    TRarelySet& RareToWrite()
    {
        if (!FRare)
            FRare = std::make_unique<TRarelySet>();
        return *FRare;
    }
    std::unique_ptr<TRarelySet> FRare;
    // The menu a right click or the context keys show: PopupMenu, else the
    // built-in one; none without either.
    TPopupMenu* ShownMenu() const
    {
        const TRarelySet& R = Rare();
        return R.PopupMenu ? R.PopupMenu.get() : R.BuiltInMenu.get();
    }

    // ---- The event handlers, in a block made when the first is set: most
    // controls set none, and each handler is a std::function of 32 bytes.
    struct THandlers {
        TNotifyEvent OnClick;
        TNotifyEvent OnDblClick;
        TNotifyEvent OnEnter;
        TNotifyEvent OnExit;
        TMouseEvent OnMouseDown;
        TMouseMoveEvent OnMouseMove;
        TMouseEvent OnMouseUp;
        TCustomControl::TStartDragEvent OnStartDrag;
        TCustomControl::TDragOverEvent OnDragOver;
        TCustomControl::TDragDropEvent OnDragDrop;
        TCustomControl::TEndDragEvent OnEndDrag;
    };
    // The handler AMember, or none while no block is made.
    template <class THandler>
    const THandler* Handler(THandler THandlers::*AMember) const
    {
        return FHandlers && FHandlers.get()->*AMember ? &(FHandlers.get()->*AMember) : nullptr;
    }
    template <class THandler>
    THandler HandlerCopy(THandler THandlers::*AMember) const
    {
        return FHandlers ? FHandlers.get()->*AMember : THandler();
    }
    template <class THandler>
    void SetHandler(THandler THandlers::*AMember, THandler AHandler)
    {
        if (!FHandlers)
            FHandlers = std::make_unique<THandlers>();
        FHandlers.get()->*AMember = std::move(AHandler);
    }
    // Runs the handler AMember when one is set. The handler may delete the
    // control: nothing here touches it after the call.
    template <class THandler, class... TArgs>
    void Fire(THandler THandlers::*AMember, TArgs&&... AArgs) const
    {
        if (const THandler* Set = Handler(AMember))
            (*Set)(std::forward<TArgs>(AArgs)...);
    }
    std::unique_ptr<THandlers> FHandlers;
};

} // namespace rotaview
