/*
 * Begins the painter on the first NextPage and calls newPage for each later one. Once begin or
 * newPage fails, failed_ stays set and every later NextPage returns nullptr.
 */
#include "ui/print/PrintDocument.h"

#include <QPagedPaintDevice>

QPainter* PrintDocument::NextPage() {
    if (failed_)
        return nullptr;
    if (!painter_) {
        painter_.emplace();
        if (!painter_->begin(&device_)) {
            painter_.reset();
            failed_ = true;
            return nullptr;
        }
    } else if (!device_.newPage()) {
        failed_ = true;
        return nullptr;
    }
    ++pages_;
    return &*painter_;
}

bool PrintDocument::End() {
    if (!painter_)
        return false;
    const bool ended = painter_->end();
    painter_.reset();
    // A failed end also marks the document failed, so Failed() reports it afterwards.
    failed_ = failed_ || !ended;
    return ended && !failed_;
}
