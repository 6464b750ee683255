// The service window "Debug": the diagnostic log lines the program's parts
// send (event 23), newest last, the oldest dropped past a limit.
#pragma once

#include <QWidget>

class QPlainTextEdit;
struct cmcEvent;

class DebugLogWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 5000;

    explicit DebugLogWindow(QWidget* mainWindow);
    ~DebugLogWindow() override;

    QPlainTextEdit* Lines() const { return lines_; }

private:
    void HandleEvent(const cmcEvent& event);

    QPlainTextEdit* lines_ = nullptr;
};
