// The service window "Debug compare": every byte of the document's image
// that differs from the snapshot, as "address : old -> new" lines, listed
// again whenever the image changes; a button takes a new snapshot.
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
struct cmcEvent;

class CompareWindow : public QWidget {
    Q_OBJECT
public:
    explicit CompareWindow(QWidget* mainWindow);
    ~CompareWindow() override;

    // Lists the differences of the controller's images again.
    void Refresh();
    QPlainTextEdit* Lines() const { return lines_; }
    QPushButton* SnapshotButton() const { return snapshot_; }

private:
    void HandleEvent(const cmcEvent& event);

    QPlainTextEdit* lines_ = nullptr;
    QPushButton* snapshot_ = nullptr;
};
