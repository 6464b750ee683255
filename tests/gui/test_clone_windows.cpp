// The windows around a clone exchange on Qt's offscreen platform: the COM
// Port Setting dialog and the "Cloning" progress window.
#include "FolderPlatform.h"
#include "WindowTestSupport.h"
#include "app/AppObjects.h"
#include "base/indEnviron.h"
#include "clone/PortMap.h"
#include "text/AppMessageBox.h"
#include "ui/CloneProgressWindow.h"
#include "ui/PortBox.h"
#include "ui/PortSettingDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class CloneWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<AppObjectsScope> objects_;
    // Records each message's text, caption and style instead of showing a box; it is reset for
    // each case so the lists hold only that case's messages.
    RecordingPresenter presenter_;
    MessagePresenter* previousPresenter_ = nullptr;

private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        objects_ = std::make_unique<AppObjectsScope>(std::vector<std::string>{"rw6810pn"},
                                                     FolderPlatform(*dir_, {1920, 1080}));
        presenter_ = RecordingPresenter();
        // SetMessagePresenter returns the presenter it replaces; cleanup puts it back, then
        // destroys the application objects before the temporary folder they were given.
        previousPresenter_ = SetMessagePresenter(&presenter_);
    }

    void cleanup() {
        SetMessagePresenter(previousPresenter_);
        objects_.reset();
        dir_.reset();
    }

    void portDialogTakesNumbersLikeAtoiAndRefusesOutOfRange() {
        struct Case {
            const char* typed;
            int stored; // 0: refused, the setting stays 4
        };
        // Parsing follows atoi: leading blanks are skipped and digits stop at the first other
        // character, so " 7 " gives 7 and "12x" gives 12. Only 1 to 256 is accepted, so 0, 257,
        // letters and empty text are refused.
        const Case cases[] = {{" 7 ", 7}, {"12x", 12}, {"256", 256}, {"0", 0},
                              {"257", 0}, {"abc", 0},  {"", 0}};
        QWidget main;
        for (const Case& c : cases) {
            Environ().SetComPort(4);
            presenter_ = RecordingPresenter();
            PortSettingDialog dialog(&main);
            dialog.show();
            QCOMPARE(dialog.windowTitle(), QString("COM Port Setting"));
            dialog.PortBox()->setEditText(c.typed);
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            // An accepted number closes the dialog with no message; a refused one keeps it open,
            // leaves the setting at 4 and raises one error box.
            if (c.stored) {
                QVERIFY2(!dialog.isVisible(), c.typed);
                QCOMPARE(Environ().ComPort(), c.stored);
                QVERIFY(presenter_.shown.isEmpty());
            } else {
                QVERIFY2(dialog.isVisible(), c.typed);
                QCOMPARE(Environ().ComPort(), 4);
                QCOMPARE(presenter_.shown,
                         QStringList{"The numerical value is outside the range."});
                QCOMPARE(presenter_.captions, QStringList{"RW-6810P-N"});
                QCOMPARE(presenter_.styles.front(), MsgStyle::kIconError);
            }
        }
        // Cancel changes nothing.
        PortSettingDialog dialog(&main);
        dialog.show();
        dialog.PortBox()->setEditText("9");
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        QCOMPARE(Environ().ComPort(), 4);
    }

    void portDialogStartsFromTheSettingAndKeepsTypedTextOnRefresh() {
        QWidget main;
        Environ().SetComPort(300);
        {
            PortSettingDialog dialog(&main);
            // A stored port of 300, outside 1 to 256, leaves the box empty.
            QCOMPARE(dialog.PortBox()->currentText(), QString());
        }
        Environ().SetComPort(3);
        // Registering a device path for port 5 gives the list an item whose line names that path.
        PortMap(Environ()).SetPortPath(5, "/dev/null");
        PortSettingDialog dialog(&main);
        QCOMPARE(dialog.PortBox()->currentText(), QString("3"));
        dialog.PortBox()->setEditText("12");
        // Refilling the list keeps the text the user typed instead of resetting it to the setting.
        dialog.PortBox()->FillPortBox();
        QCOMPARE(dialog.PortBox()->currentText(), QString("12"));
        // The item holds the number; its line in the list names the device.
        const int row = dialog.PortBox()->findText("5");
        QVERIFY(row >= 0);
        QCOMPARE(dialog.PortBox()->ListText(row), QString("5    /dev/null"));
        QCOMPARE(dialog.PortBox()->lineEdit()->maxLength(), 4);
    }

    void portDialogIsLaidOutByItsFont() {
        QWidget main;
        PortSettingDialog dialog(&main);
        const QFontMetrics metrics(dialog.font());
        auto* notice = dialog.findChild<QLabel*>();
        QCOMPARE(notice->text(), QString("Specify the COM port number. (1 - 256)"));
        // The notice sits one font height in from the top left, and the dialog's width repeats
        // that margin on the right.
        QCOMPARE(notice->pos(), QPoint(metrics.height(), metrics.height()));
        const QRect ok = dialog.OkButton()->geometry();
        const QRect cancel = dialog.CancelButton()->geometry();
        QCOMPARE(cancel.width(), metrics.horizontalAdvance("Cancel+++"));
        QCOMPARE(cancel.height(), 2 * metrics.height());
        QCOMPARE(cancel.right(), notice->geometry().right());
        // OK ends half a Cancel height to the left of Cancel; the −1 is there because
        // QRect::right() is left + width − 1.
        QCOMPARE(ok.right(), cancel.left() - cancel.height() / 2 - 1);
        QCOMPARE(ok.top(), cancel.top());
        QCOMPARE(dialog.width(), notice->width() + 2 * notice->x());
        QVERIFY(dialog.OkButton()->isDefault());
    }

    void progressWindowFillsCellsWithGapsAndCannotBeClosed() {
        QWidget main;
        main.resize(400, 300);
        main.show();
        CloneProgressWindow progress(&main);
        progress.Open();
        QVERIFY(progress.isVisible());
        // Open disables the parent while the progress window stays enabled, so only the progress
        // window takes input.
        QVERIFY(!main.isEnabled());
        QVERIFY(progress.isEnabled());
        QCOMPARE(progress.windowTitle(), QString("Cloning"));
        QCOMPARE(progress.Bar()->size(), QSize(256, 16));

        progress.Paint(16, 500, 1000);
        const QImage image = progress.Bar()->grab().toImage();
        const QColor lit = progress.Bar()->palette().color(QPalette::Active, QPalette::Highlight);
        const QColor window = progress.Bar()->palette().color(QPalette::Base);
        // (256 + 1) / 32 is 8 in integer division, so the bar holds 32 cells of 8 pixels, and the
        // last pixel of each cell is the gap.
        const int cellWidth = (256 + 1) / 32;
        QCOMPARE(image.pixelColor(0, 8), lit);
        QCOMPARE(image.pixelColor(cellWidth - 1, 8), window); // the gap after cell 0
        // This Paint call lights cells 0 to 15. x 122 lies in cell 15 (pixels 120 to 127), and x
        // 130 lies in cell 16, which stays unlit.
        QCOMPARE(image.pixelColor(cellWidth * 15 + 2, 8), lit);
        QCOMPARE(image.pixelColor(cellWidth * 16 + 2, 8), window);

        QCloseEvent close;
        QCoreApplication::sendEvent(&progress, &close);
        // The close event is ignored and the window stays open; only Close() hides it.
        QVERIFY(!close.isAccepted());
        QVERIFY(progress.isVisible());
        progress.Close();
        QVERIFY(!progress.isVisible());
    }
};

QTEST_MAIN(CloneWindowsTest)
#include "test_clone_windows.moc"
