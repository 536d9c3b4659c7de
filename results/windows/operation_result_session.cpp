/*
 * Holds the operation results of one session window and the result window over them. Attach makes
 * the object as a child of the session window and routes every operation result record to Receive.
 * Receive hands the PID 50 to 54 figures to the subscription window, adds the record to the list
 * model, and keeps it as the overall or the object part. It repaints the result window only while
 * that window is visible.
 */
#include "results/windows/operation_result_session.h"

#include <QString>
#include <QWidget>

#include "results/windows/operation_result_window.h"
#include "results/windows/result_extra_data_dialog.h"
#include "results/windows/result_list_model.h"
#include "session/record_router.h"
#include "session/windows/screen_fit.h"

namespace vantrel {

OperationResultSession::OperationResultSession(UserPrompts& prompts, QWidget& sessionWindow)
    : QObject(&sessionWindow), prompts_(prompts), sessionWindow_(sessionWindow), list_(new ResultListModel(this)) {
    setObjectName("OperationResultSession");
}

OperationResultSession::~OperationResultSession() = default;

OperationResultSession* OperationResultSession::Of(QWidget& sessionWindow) {
    return sessionWindow.findChild<OperationResultSession*>(QString(), Qt::FindDirectChildrenOnly);
}

OperationResultSession& OperationResultSession::Attach(UserPrompts& prompts, QWidget& sessionWindow,
                                                       RecordRouter& records) {
    auto* session = new OperationResultSession(prompts, sessionWindow);  // owned as a child
    records.On<OperationResultRecord>(session,
                                      [session](const OperationResultRecord& record) { session->Receive(record); });
    return *session;
}

// PIDs 50 to 54 belong to the result subscription window of the session:
// shown at once when it is there, kept for it otherwise.
void OperationResultSession::PassControllerFigures(const OperationResultRecord& record) {
    // Looked up for every record, so a subscription window opened later still gets the figures
    // that come after it.
    auto* dialog = sessionWindow_.findChild<TResultSubScriptionExtraData*>(QString(), Qt::FindDirectChildrenOnly);
    for (const ControllerFigure& figure : record.figures) {
        if (dialog)
            dialog->ShowControllerFigure(
                QString::fromLatin1(figure.edit.data(), static_cast<qsizetype>(figure.edit.size())),
                QString::fromLatin1(figure.text.data(), static_cast<qsizetype>(figure.text.size())));
        // Kept even when shown, so a window opened later can be filled from controllerFigures(); a
        // later figure for the same edit replaces the earlier one.
        controllerFigures_[std::string(figure.edit)] = figure.text;
    }
}

void OperationResultSession::Receive(const OperationResultRecord& record) {
    PassControllerFigures(record);
    list_->Take(record);
    // The MID decides the slot: the overall MID replaces overall_, and any other MID replaces
    // object_.
    if (record.mid == kOperationOverallMid) {
        overall_ = record;
        object_.reset();  // every part clears the object pages
    } else {
        object_ = record;
    }
    if (window_ && window_->isVisible()) window_->Show(record);
}

void OperationResultSession::StartSubscription() {
    // The list is reset before the window is made or shown. ShowFirstPage runs after ShowWindow
    // because only window() creates window_.
    list_->ResetList(ResultList::kStartRows);
    ShowWindow();
    window_->ShowFirstPage();
}

THandHeldResultForm& OperationResultSession::window() {
    if (!window_) window_ = std::make_unique<THandHeldResultForm>(*this, prompts_, &sessionWindow_);
    return *window_;
}

void OperationResultSession::ShowWindow() {
    THandHeldResultForm& shown = window();
    ShowInFront(shown);
}

}  // namespace vantrel
