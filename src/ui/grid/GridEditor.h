// The in-place editor of a grid: a borderless multi-line edit without word
// wrap over one cell. Its keys go to the sheet first (Enter, Escape, Up and
// Down, the page keys); it commits its text when it loses the focus.
#pragma once

#include "sheet/SheetView.h"

#include <QPlainTextEdit>

class cuiSheet;
class QtFontCache;

class GridEditor final : public QPlainTextEdit {
    Q_OBJECT
public:
    GridEditor(QWidget* parent, QtFontCache& fonts);

    void SetSheet(cuiSheet* sheet) { sheet_ = sheet; }
    // Shows the editor over the cell's rectangle (client coordinates of the
    // parent) with the request's text, selection and limit, and focuses it.
    void Open(const SheetEditorRequest& request, const QRect& cell, bool rightLine);
    void Close();
    // The text in the program's code page.
    std::string Text() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void EnforceLimit();

    cuiSheet* sheet_ = nullptr;
    QtFontCache& fonts_;
    int maxLength_ = 1024;
    bool wrap_ = false;
};
