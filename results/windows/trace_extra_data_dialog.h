#pragma once
// TTraceSubExtraData: the trace types a generic trace subscription asks for,
// each chosen once. One per session window; the caller prepares it with the
// mode and the generic dialog's extra data, runs it modally and, when it is
// confirmed, puts extraData() back: the trace part appended when subscribing,
// the trace part alone when unsubscribing.
#include <QDialog>
#include <QString>

#include "results/trace_type_selection.h"

class QComboBox;
class QListWidget;

namespace vantrel {

class UserPrompts;

class TTraceSubExtraData : public QDialog {
    Q_OBJECT
public:
    TTraceSubExtraData(UserPrompts& prompts, QWidget* parent);

    // The session window's dialog, made on first use.
    static TTraceSubExtraData& Of(QWidget* sessionWindow, UserPrompts& prompts);

    // Caption for the mode; nothing chosen, every type offered again.
    void Prepare(TraceDialogMode mode, const QString& extraData);
    // After a confirmed "OK": the generic dialog's new extra data.
    QString extraData() const { return extraData_; }

    // A choice in TraceTypeSelections; "Not selected" does nothing.
    void TraceTypeSelectionsSelect(int index);
    void ResetSelectedClick();
    // Refuses an empty choice with an error and closes as cancelled.
    void OKClick();

private:
    void ShowSelection();

    UserPrompts& prompts_;
    TraceDialogMode mode_ = TraceDialogMode::Subscribe;
    TraceTypeSelection selection_;
    QString baseExtraData_;
    QString extraData_;
    QComboBox* traceTypeSelections_ = nullptr;
    QListWidget* selectedTraceTypes_ = nullptr;
};

}  // namespace vantrel
