// TMemo: a multi-line text field.
//
// Lines wrap at the field's width and there are no scroll bars. A read-only
// memo still takes the focus and lets the user select and copy its text.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(QWidget* AOwner = nullptr);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) { setGeometry(ALeft, ATop, AWidth, AHeight); }
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int AValue) { move(AValue, y()); }
    void SetTop(int AValue) { move(x(), AValue); }
    void SetWidth(int AValue) { resize(AValue, height()); }
    void SetHeight(int AValue) { resize(width(), AValue); }

    // The text as lines, exactly as stored: blanks and empty lines included.
    QStringList Lines() const;
    void SetLines(const QStringList& AValue);

    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool AValue);

    virtual void Loaded() {}
};
