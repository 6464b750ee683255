/*
 * Builds the named sheet over the host's document with fixed text metrics, sends its dispatch
 * through CatalogueDispatch with the active cell, then shows it; the metrics and active cell
 * outlive the sheet.
 */
#include "DocumentSheet.h"

#include "FileCommandArgs.h"
#include "app/SheetHandlerServices.h"
#include "app/SheetReference.h"
#include "app/indMain.h"

namespace cli {

DocumentSheet::DocumentSheet(indMain& host, std::string_view reference) : active_{&host} {
    SheetServices services;
    services.metrics = &metrics_;
    sheet_ = CreateSheet(reference, services, DocumentSheetHandlerServices(host, nullptr), Texts(),
                         nullptr);
    sheet_->SetDispatcher(&CatalogueDispatch, &active_);
    sheet_->Show();
}

} // namespace cli
