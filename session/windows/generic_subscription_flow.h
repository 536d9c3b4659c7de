#pragma once
// The generic subscription and unsubscription (MID 0008 and 0009): the generic
// dialog, then what its entry needs (the relay dialog for relay and input
// functions, the parameter-set chooser, the result and trace extra data), with
// the generic dialog shown again after each; any cancel stops and sends nothing.
#include <string>

class QDialog;

namespace vantrel {

class SessionContext;
class TgenericSubForm;
struct FunctionTarget;

class GenericSubscriptionFlow {
public:
    explicit GenericSubscriptionFlow(SessionContext& context) : context_(context) {}

    // The request keys of MID 0008 and MID 0009.
    void Subscribe(const std::string& key);
    void Unsubscribe(const std::string& key);

private:
    bool Ask(QDialog& dialog);
    // Entries 13 and 16: the function number becomes the extra data, then the
    // generic dialog is shown again. False on a cancel.
    bool FunctionStep(TgenericSubForm& generic, const FunctionTarget& target, bool subscribe);
    // Entry 32: the parameter-set chooser fills the extra data. False when it cannot.
    bool PsetDataStep(TgenericSubForm& generic);
    // Entries 19 to 23 and 25 to 29: the result extra-data dialog for the
    // entry's kind completes the extra data, then the generic dialog is shown
    // again. False on a cancel.
    bool ResultExtraDataStep(TgenericSubForm& generic, bool traces);
    // Entries 19 to 23: the trace types go into the extra data, then the
    // generic dialog is shown again. False on a cancel.
    bool TraceTypesStep(TgenericSubForm& generic, bool subscribe);

    SessionContext& context_;
};

}  // namespace vantrel
