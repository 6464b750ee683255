// One printed document on a printer or a PDF writer: started with its first
// page, a new page for every further one, ended once.
#pragma once

#include <QPainter>

#include <optional>

class QPagedPaintDevice;

class PrintDocument {
public:
    explicit PrintDocument(QPagedPaintDevice& device) : device_(device) {}
    ~PrintDocument() { End(); }
    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;

    // The painter for the next page: the document starts with the first one;
    // nullptr when the device cannot be printed on.
    QPainter* NextPage();
    // Ends the document; true when it was started and ended well.
    bool End();

    int Pages() const { return pages_; }
    bool Failed() const { return failed_; }

private:
    QPagedPaintDevice& device_;
    std::optional<QPainter> painter_;
    int pages_ = 0;
    bool failed_ = false;
};
