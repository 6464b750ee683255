// The preview shown before every print: a tool bar (Print, Setting..., the
// page buttons, the page box and Zoom), the page bitmap on a dark grey area,
// and a status bar with the page number. Print closes it with the
// print-requested flag; Setting... changes the printer font size and cuts the
// sheets into pages again.
#pragma once

#include "ui/print/PreviewPage.h"
#include "ui/print/SheetPaginator.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class indEnviron;

class cuiPreview final : public QDialog {
    Q_OBJECT
public:
    // The pages are those the paginator recorded; Setting... stores the font
    // size in environ and records them again with it.
    cuiPreview(QWidget* owner, SheetPaginator& paginator, indEnviron& environ);
    ~cuiPreview() override;

    // Shows the first page, then the window modally; true when the user
    // pressed Print.
    bool ShowPreview();
    // Shows page index k (0-based, clamped to the pages).
    void ShowPage(int k);

    int CurrentPage() const { return current_; }
    int PageCount() const { return static_cast<int>(paginator_.Pages().size()); }
    bool PrintRequested() const { return printRequested_; }
    const QImage& PageBitmap() const { return bitmap_; }
    QLineEdit* PageBox() const { return pageBox_; }
    QPushButton* PrintButton() const { return printButton_; }
    QPushButton* SettingButton() const { return settingButton_; }
    QToolButton* ZoomButton() const { return zoom_; }
    QScrollArea* ScrollBox() const { return scrollBox_; }

    // The Setting dialog's choice: index 0 to 4 is 8 to 12 points.
    void ApplyFontSize(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildWindow();
    void OpenSetting();
    void Repaginate();
    void ShowBitmap();
    void PlaceWindow();
    // True when the key was a navigation key of the preview.
    bool NavigationKey(int key);

    SheetPaginator& paginator_;
    indEnviron& environ_;
    PreviewSurface surface_;
    QImage bitmap_;
    int current_ = 0;
    bool printRequested_ = false;

    QPushButton* printButton_ = nullptr;
    QPushButton* settingButton_ = nullptr;
    QToolButton* top_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
    QToolButton* zoom_ = nullptr;
    QLineEdit* pageBox_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* statusPage_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    QLabel* image_ = nullptr;
    QWidget* topPanel_ = nullptr;
    QWidget* statusBar_ = nullptr;
};
