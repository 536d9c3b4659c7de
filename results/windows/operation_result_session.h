#pragma once
// The operation results of one session window: the result list, which every
// MID 1201 and 1202 of the session fills, the last overall and object parts
// the window's pages show, and the window over them, made the first time it
// is shown. A hidden window costs no widgets and misses nothing: it renders
// the store when it is shown.
#include <QObject>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "results/operation_result.h"

class QWidget;

namespace vantrel {

class RecordRouter;
class ResultListModel;
class THandHeldResultForm;
class UserPrompts;

class OperationResultSession : public QObject {
    Q_OBJECT
public:
    // A child of the session window; its window is the session window's too.
    OperationResultSession(UserPrompts& prompts, QWidget& sessionWindow);
    ~OperationResultSession() override;

    // The one of this session window, or nullptr.
    static OperationResultSession* Of(QWidget& sessionWindow);
    // Made as a child of the session window, taking the session's operation results from now on.
    static OperationResultSession& Attach(UserPrompts& prompts, QWidget& sessionWindow, RecordRouter& records);

    void Receive(const OperationResultRecord& record);

    ResultListModel& listModel() { return *list_; }
    // The last MID 1201, and the last MID 1202 unless a MID 1201 came after it.
    const std::optional<OperationResultRecord>& overall() const { return overall_; }
    // The controller's figures the operation results bring for the result
    // subscription window (PIDs 50 to 54), by edit name.
    const std::map<std::string, std::string, std::less<>>& controllerFigures() const { return controllerFigures_; }
    const std::optional<OperationResultRecord>& object() const { return object_; }

    // A confirmed subscription to operation results: a fresh list of 50 rows,
    // the first page in front, the window shown.
    void StartSubscription();

    // Made on first use; shown without blocking.
    THandHeldResultForm& window();
    THandHeldResultForm* createdWindow() const { return window_.get(); }
    void ShowWindow();

private:
    void PassControllerFigures(const OperationResultRecord& record);

    UserPrompts& prompts_;
    QWidget& sessionWindow_;
    ResultListModel* list_ = nullptr;  // a child
    std::optional<OperationResultRecord> overall_;
    std::optional<OperationResultRecord> object_;
    std::unique_ptr<THandHeldResultForm> window_;  // also a Qt child of the session window
    std::map<std::string, std::string, std::less<>> controllerFigures_;
};

}  // namespace vantrel
