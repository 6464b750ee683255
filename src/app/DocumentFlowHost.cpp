/*
 * Serves the radio flows from a clone document without a window. The document counts as modified
 * when a flag is set or when its image no longer matches the snapshot taken at the last save. The
 * default image is built once, at construction. ConfirmSave asks through Message and saves to the
 * file name the document already has, and CountWarnings runs the document checks over the current
 * image.
 */
#include "app/DocumentFlowHost.h"

#include "base/indEnviron.h"
#include "files/CloneDocument.h"
#include "files/DocumentChecks.h"
#include "radio/image/DefaultImages.h"
#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"

#include <QFileInfo>

DocumentFlowHost::DocumentFlowHost(CloneDocument& document, indEnviron& environ, cmcGTex& texts)
    : document_(document), environ_(environ), texts_(texts) {
    // Sized to the document's image before filling, so the copy NewDocument makes has the same
    // size.
    default_.Resize(document_.Image().Size());
    FillDefaultImage(default_, environ_.DestinationCode());
    saved_ = document_.Image();
    titled_ = !document_.FileName().isEmpty();
}

cmcEeprom& DocumentFlowHost::CurrentImage() {
    return document_.Image();
}

bool DocumentFlowHost::IsModified() const {
    // Either a MarkModified call or any byte that differs from the snapshot counts as a change.
    return modified_ || document_.Image().Differs(saved_);
}

void DocumentFlowHost::MarkSaved() {
    saved_ = document_.Image();
    modified_ = false;
}

int DocumentFlowHost::ConfirmSave() {
    if (!IsModified())
        return MsgAnswer::kYes;
    const std::string name = titled_ ? QFileInfo(document_.FileName()).fileName().toStdString()
                                     : texts_.GetText("GI_QCF_New_File_Name");
    std::string text = texts_.GetText("GI_Mess_Confirm_WriteFile");
    // Only the first "%s" is replaced; a text without one stays unchanged.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    const FlowMessage question{"GI_Mess_Confirm_WriteFile", text,
                               MsgStyle::kYesNoCancel | MsgStyle::kIconExclamation};
    const int answer = Message(question);
    if (answer != MsgAnswer::kYes)
        return answer == MsgAnswer::kNo ? MsgAnswer::kNo : MsgAnswer::kCancel;
    // An untitled document or a failed save gives Cancel and leaves the document modified.
    if (!titled_ || document_.Save(document_.FileName()) != 0)
        return MsgAnswer::kCancel;
    MarkSaved();
    return MsgAnswer::kYes;
}

void DocumentFlowHost::NewDocument() {
    document_.Image() = default_;
    MarkSaved();
    titled_ = false;
}

WarningCounts DocumentFlowHost::CountWarnings() {
    WarningCounts counts;
    for (const DocumentChecks::Mark& mark :
         DocumentChecks::MarkedSheets(DocumentChecks::CheckList(), document_.Image(),
                                      environ_.DestinationCode(), environ_.Flags())) {
        if (mark.error)
            ++counts.errors;
        else
            ++counts.warnings;
    }
    return counts;
}

int DocumentFlowHost::Message(const FlowMessage& message) {
    if (answerer_)
        return answerer_(message);
    // Without an answerer, a message whose buttons are OK only gets OK; every other message gets
    // Cancel.
    return (message.style & MsgStyle::kButtonMask) == MsgStyle::kOk ? MsgAnswer::kOk
                                                                    : MsgAnswer::kCancel;
}
