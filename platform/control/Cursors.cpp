// The table from the platform's cursor numbers to Qt's cursor shapes.
#include "platform/control/Cursors.h"

// A stateless switch accepts any number, so a constant added to the header shows the arrow until
// it gets a case here.
Qt::CursorShape rotaview::CursorShapeOf(TCursor ACursor)
{
    switch (ACursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    // Also serves crSize, which equals -22 too; a second case for it would not compile.
    case crSizeAll: return Qt::SizeAllCursor;
    // crArrow and crDefault land here, so a caller wanting the parent's cursor must handle 0
    // itself.
    default: return Qt::ArrowCursor;
    }
}
