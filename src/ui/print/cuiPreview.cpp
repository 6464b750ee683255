/*
 * Shows the pages a SheetPaginator recorded in preview mode, one at a time, in a modal window with
 * a toolbar, a scrolling page area and a status bar. Each page is redrawn into one bitmap that is
 * sized like the printer page at screen resolution. The bitmap is shown at its own size, or fitted
 * to the area while Zoom is checked. Print closes the window and is reported through ShowPreview's
 * result. Setting changes the printer font size, stores it in the environment, and cuts the same
 * sheets into pages again.
 */
#include "ui/print/cuiPreview.h"

#include "base/indEnviron.h"
#include "text/cmcGTex.h"
#include "ui/ImageLists.h"
#include "ui/UiText.h"
#include "ui/WindowPlacement.h"
#include "ui/print/PreviewSetting.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTopPanelHeight = 25;
constexpr int kTextButtonWidth = 70;
constexpr int kPageBoxWidth = 30;
constexpr int kStatusPageWidth = 80;
constexpr int kWindowSlack = 50;
// Background of the page area, set alike on the frame, the scroll area, its viewport and the image
// label.
constexpr QRgb kPageAreaColour = 0x555555;

// Lines of "GI_AppInd_Preview_Caption", from kPrint = 0 to kZoom = 6, used for button texts and
// tooltips.
enum CaptionLine { kPrint, kSetting, kTopPage, kPreviousPage, kNextPage, kLastPage, kZoom };

QString Caption(cmcGTex& texts, int line) {
    return UiText(texts.GetLine("GI_AppInd_Preview_Caption", line));
}

} // namespace

cuiPreview::cuiPreview(QWidget* owner, SheetPaginator& paginator, indEnviron& environ)
    : QDialog(owner), paginator_(paginator), environ_(environ) {
    // The close button stays. Closing rejects the dialog with printRequested_ still false, so
    // ShowPreview returns false.
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(UiText(paginator_.Texts().GetLine("GI_Sys_AppTitle", 0)));
    setFont(PreviewDialogFont(paginator_.Texts()));
    QPagedPaintDevice& printer = paginator_.Device();
    surface_.printer = &printer;
    surface_.printerPixelsPerInch = printer.logicalDpiY();
    surface_.screenPixelsPerInch = paginator_.ScreenPixelsPerInch();
    // Printer pixels to screen pixels: 5100 pixels at 600 ppi become 816 at 96 ppi; max(1, …)
    // keeps a zero printer resolution from dividing by zero.
    const auto toScreen = [this](int v) {
        return static_cast<int>(static_cast<long long>(v) * surface_.screenPixelsPerInch /
                                std::max(1, surface_.printerPixelsPerInch));
    };
    // The bitmap is sized once from the printer page, at least 1 by 1, and reused for every page
    // shown.
    bitmap_ = QImage(std::max(1, toScreen(printer.width())),
                     std::max(1, toScreen(printer.height())), QImage::Format_RGB32);
    BuildWindow();
}

cuiPreview::~cuiPreview() = default;

void cuiPreview::BuildWindow() {
    cmcGTex& texts = paginator_.Texts();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    topPanel_ = new QWidget(this);
    topPanel_->setFixedHeight(kTopPanelHeight);
    auto* topLayout = new QHBoxLayout(topPanel_);
    topLayout->setContentsMargins(4, 0, 0, 0);
    auto* toolBar = new QToolBar(topPanel_);
    toolBar->setIconSize(QSize(16, 16));
    topLayout->addWidget(toolBar);

    printButton_ = new QPushButton(Caption(texts, kPrint), toolBar);
    printButton_->setFixedWidth(kTextButtonWidth);
    // With autoDefault off, a focused Print or Setting button does not become the dialog's default
    // button.
    printButton_->setAutoDefault(false);
    settingButton_ = new QPushButton(Caption(texts, kSetting), toolBar);
    settingButton_->setFixedWidth(kTextButtonWidth);
    settingButton_->setAutoDefault(false);
    const auto imageButton = [&](int image, int line) {
        auto* button = new QToolButton(toolBar);
        button->setIcon(ToolBarImage(image));
        button->setToolTip(Caption(texts, line));
        button->setAutoRaise(true);
        return button;
    };
    top_ = imageButton(kTopPageImage, kTopPage);
    previous_ = imageButton(kPreviousPageImage, kPreviousPage);
    next_ = imageButton(kNextPageImage, kNextPage);
    last_ = imageButton(kLastPageImage, kLastPage);
    zoom_ = imageButton(kZoomImage, kZoom);
    zoom_->setCheckable(true);
    // At most three digits: pages above 999 cannot be typed. Return goes to the typed page, and
    // empty text gives 0, so page -1, which ShowPage clamps to the first.
    pageBox_ = new QLineEdit(QStringLiteral("1"), toolBar);
    pageBox_->setMaxLength(3);
    pageBox_->setFixedWidth(kPageBoxWidth);
    pageBox_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), pageBox_));
    // The filter lets page and arrow keys navigate while the page box has focus.
    pageBox_->installEventFilter(this);
    pageLabel_ = new QLabel(toolBar);

    toolBar->addWidget(printButton_);
    toolBar->addSeparator();
    toolBar->addWidget(settingButton_);
    toolBar->addSeparator();
    toolBar->addWidget(top_);
    toolBar->addWidget(previous_);
    toolBar->addWidget(pageBox_);
    toolBar->addWidget(pageLabel_);
    toolBar->addWidget(next_);
    toolBar->addWidget(last_);
    toolBar->addSeparator();
    toolBar->addWidget(zoom_);
    setTabOrder(pageBox_, printButton_);
    setTabOrder(printButton_, settingButton_);
    layout->addWidget(topPanel_);

    auto* pageArea = new QFrame(this);
    pageArea->setFrameStyle(QFrame::Box | QFrame::Plain);
    pageArea->setAutoFillBackground(true);
    QPalette areaPalette = pageArea->palette();
    areaPalette.setColor(QPalette::Window, QColor(kPageAreaColour));
    pageArea->setPalette(areaPalette);
    auto* areaLayout = new QVBoxLayout(pageArea);
    areaLayout->setContentsMargins(1, 1, 1, 1);
    scrollBox_ = new QScrollArea(pageArea);
    scrollBox_->setFrameShape(QFrame::NoFrame);
    scrollBox_->setAlignment(Qt::AlignCenter);
    scrollBox_->setPalette(areaPalette);
    scrollBox_->viewport()->setPalette(areaPalette);
    // The scroll area never takes focus, so it does not take the arrow keys itself; NavigationKey
    // scrolls it instead.
    scrollBox_->setFocusPolicy(Qt::NoFocus);
    image_ = new QLabel;
    image_->setAlignment(Qt::AlignCenter);
    image_->setPalette(areaPalette);
    scrollBox_->setWidget(image_);
    areaLayout->addWidget(scrollBox_);
    layout->addWidget(pageArea, 1);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    statusPage_ = new QLabel(statusBar);
    statusPage_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusPage_->setFixedWidth(kStatusPageWidth);
    // A second, stretching pane fills the rest of the status bar.
    auto* second = new QLabel(statusBar);
    second->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar->addWidget(statusPage_);
    statusBar->addWidget(second, 1);
    statusBar_ = statusBar;
    layout->addWidget(statusBar);

    // Print only records the request and closes; the caller prints once ShowPreview returns true.
    connect(printButton_, &QPushButton::clicked, this, [this] {
        printRequested_ = true;
        accept();
    });
    connect(settingButton_, &QPushButton::clicked, this, [this] { OpenSetting(); });
    connect(top_, &QToolButton::clicked, this, [this] { ShowPage(0); });
    // Targets past either end, from these buttons or the keys, are clamped in ShowPage.
    connect(previous_, &QToolButton::clicked, this, [this] { ShowPage(current_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { ShowPage(current_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { ShowPage(PageCount() - 1); });
    connect(zoom_, &QToolButton::toggled, this, [this] { ShowBitmap(); });
    connect(pageBox_, &QLineEdit::returnPressed, this,
            [this] { ShowPage(pageBox_->text().toInt() - 1); });
}

bool cuiPreview::ShowPreview() {
    // Reset on every call, so a Print from an earlier showing does not carry over; the window
    // always opens at the first page.
    printRequested_ = false;
    ShowPage(0);
    PlaceWindow();
    pageBox_->setFocus();
    exec();
    return printRequested_;
}

// The bitmap and 50 pixels around it, within the screen, in the middle of
// the work area.
void cuiPreview::PlaceWindow() {
    // An 816 by 1056 bitmap with a 22-pixel status bar asks for 866 by 1153, then is bounded by
    // the screen and its work area.
    QSize size(bitmap_.width() + kWindowSlack,
               bitmap_.height() + kWindowSlack + kTopPanelHeight + statusBar_->sizeHint().height());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return resize(size);
    const QRect work = screen->availableGeometry();
    size = size.boundedTo(screen->geometry().size()).boundedTo(work.size());
    resize(size);
    CentreOverOwner(*this, nullptr);
}

void cuiPreview::ShowPage(int k) {
    const int pages = PageCount();
    // Clamped into 0..pages-1. With no pages, current_ is 0, the bitmap is blank white and the
    // counters show 0 / 0.
    current_ = std::clamp(k, 0, std::max(0, pages - 1));
    if (pages > 0)
        DrawPreviewPage(bitmap_, paginator_.Pages()[static_cast<std::size_t>(current_)],
                        paginator_.Factory(), paginator_.Texts(), surface_);
    else
        bitmap_.fill(Qt::white);
    const int shown = pages > 0 ? current_ + 1 : 0;
    pageBox_->setText(QString::number(shown));
    pageLabel_->setText(QString::asprintf(" / %d", pages));
    statusPage_->setText(QString::asprintf(" %d / %d", shown, pages));
    // First and previous are enabled away from the first page, next and last before the last.
    top_->setEnabled(current_ > 0);
    previous_->setEnabled(current_ > 0);
    next_->setEnabled(current_ + 1 < pages);
    last_->setEnabled(current_ + 1 < pages);
    ShowBitmap();
}

// Zoom down: the bitmap at its own size; up: fitted into the client area,
// centred, proportions kept.
void cuiPreview::ShowBitmap() {
    const QPixmap pixmap = QPixmap::fromImage(bitmap_);
    if (zoom_->isChecked()) {
        // Zoom scales a copy of the bitmap to the viewport's current size, so resizeEvent calls
        // this again to refit it.
        scrollBox_->setWidgetResizable(true);
        const QSize area = scrollBox_->viewport()->size();
        image_->setPixmap(pixmap.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        scrollBox_->setWidgetResizable(false);
        image_->setPixmap(pixmap);
        image_->resize(pixmap.size());
    }
}

void cuiPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (zoom_->isChecked())
        ShowBitmap();
}

// Returns whether the key was used. Page Up and Down always turn pages. Up and Down turn pages
// when zoomed and scroll one step otherwise. Left and Right scroll only when unzoomed, but are
// used either way, so they never reach the page box or the dialog.
bool cuiPreview::NavigationKey(int key) {
    QScrollBar* vertical = scrollBox_->verticalScrollBar();
    QScrollBar* horizontal = scrollBox_->horizontalScrollBar();
    const bool zoomed = zoom_->isChecked();
    switch (key) {
    case Qt::Key_PageUp:
        ShowPage(current_ - 1);
        return true;
    case Qt::Key_PageDown:
        ShowPage(current_ + 1);
        return true;
    case Qt::Key_Up:
        if (zoomed)
            ShowPage(current_ - 1);
        else
            vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        if (zoomed)
            ShowPage(current_ + 1);
        else
            vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Left:
        if (!zoomed)
            horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
        if (!zoomed)
            horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    default:
        return false;
    }
}

bool cuiPreview::eventFilter(QObject* watched, QEvent* event) {
    // Keys pressed in the page box go through NavigationKey first; keys it does not use, and all
    // other events, go on as usual.
    if (watched == pageBox_ && event->type() == QEvent::KeyPress &&
        NavigationKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void cuiPreview::keyPressEvent(QKeyEvent* event) {
    if (!NavigationKey(event->key()))
        QDialog::keyPressEvent(event);
}

void cuiPreview::OpenSetting() {
    // The choice index is the point size minus 8: 10 points opens at index 2, entry "3".
    PreviewSetting dialog(this, paginator_.Texts(), paginator_.FontSize() - kMinPrinterFontSize);
    // Cancel leaves the font size, the environment and the pages as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    ApplyFontSize(dialog.Index());
}

void cuiPreview::ApplyFontSize(int index) {
    // From index back to points: index 4 gives 12, and anything outside is clamped to 8..12.
    const int points =
        std::clamp(index + kMinPrinterFontSize, kMinPrinterFontSize, kMaxPrinterFontSize);
    // Stored in the environment and in the paginator before the sheets are cut again at the new
    // size.
    environ_.SetFontSizePrinter(points);
    paginator_.SetFontSize(points);
    Repaginate();
    ShowPage(0);
    pageBox_->setFocus();
}

// Each sheet of the old pages once, in their order.
void cuiPreview::Repaginate() {
    // The sheet names are collected before the pages are cleared, because clearing them loses the
    // names.
    std::vector<std::string> sheets;
    for (const dst_Preview& page : paginator_.Pages()) {
        if (std::find(sheets.begin(), sheets.end(), page.sheet) == sheets.end())
            sheets.push_back(page.sheet);
    }
    paginator_.Pages().clear();
    // The margins are read once for all sheets; the returned page counts are not used, only the
    // pages recorded in preview mode.
    const QRect margins = paginator_.MarginRect();
    for (const std::string& sheet : sheets)
        paginator_.PaginateSheet(sheet, margins, kPaginatePreview);
}
