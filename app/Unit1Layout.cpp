/*
 * Holds the main window's design as one constant table, which the form reader walks to create and
 * set up the controls. Nothing here acts on the values: a class, property or handler name works
 * only if the reader's tables or the window's bindings know it.
 */
#include "Unit1Layout.h"

const TStoredForm& StoredForm1()
{
    // A control's row follows TStoredControl: name, class, left, top, width, height, settings, tab
    // order, events. So trkbar1 is 45 wide and 150 high at (256, 32). The type of a value counts
    // as well: TickStyle is given as tsAuto, since a plain 1 would be stored as an int and the
    // reader's std::get would throw.
    static const TStoredForm Layout{
        "Form1",
        {
            {"Caption", QString("Form1")},
            {"ClientHeight", 235},
            {"ClientWidth", 528},
            {"Color", clBtnFace},
            {"Font", TStoredFont{"Tahoma", -11}},
        },
        {{"OnCreate", "FormCreate"}},
        {
            {"DialButton1", "TDialButton", 56, 40, 53, 53,
             {
                 {"ButtonEdge", 20},
                 {"DefaultPos", 0},
                 {"Frequency", 100},
                 {"Max", 1000},
                 {"Min", -30},
                 {"PointerSize", 40},
                 {"Position", 500},
                 {"Radius", 15},
                 {"TickStyle", tsAuto},
             },
             0, {}},
            {"rg1", "TRadioGroup", 56, 112, 105, 105,
             {
                 {"Caption", QString("rg1")},
                 {"ItemIndex", 1},
                 {"Items", QStringList{"tsNone", "tsAuto", "tsManual "}},
             },
             1, {{"OnClick", "rg1Click"}}},
            {"trkbar1", "TTrackBar", 256, 32, 45, 150,
             {
                 {"Max", 4},
                 {"Min", 1},
                 {"Orientation", trVertical},
                 {"Position", 1},
                 {"PositionToolTip", ptTop},
             },
             2, {{"OnChange", "trkbar1Change"}}},
            {"ed1", "TMemo", 307, 32, 177, 150,
             {
                 {"Lines", QStringList{
                               "1 ->  Frequency := 10;", "", "",
                               "2 ->  Max := 100;", "", "",
                               "3 ->  Max := 1000;", "", "",
                               "4 ->  Frequency := 100;",
                           }},
                 {"ReadOnly", true},
             },
             3, {}},
        },
    };
    return Layout;
}
