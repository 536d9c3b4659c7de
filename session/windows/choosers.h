#pragma once
// The number choosers over the last uploaded parameter-set, job and mode
// lists: "Select Pset" (TpsetForm, one for the program) and the two generic
// choosers of a session window, which write the chosen number into the extra
// data of the generic data request or generic subscription dialog.
//
// Typical use in a tab handler:
//
//   const std::optional<std::string> list = KeptChooserList(context, ChooserList::PsetIds);
//   if (!list) { context.prompts().ErrorBox(context.window(), "Pset Id not present. Upload Pset Id before select"); return; }
//   TpsetForm& form = context.dialogs().Get<TpsetForm>();
//   if (!form.Choose(TpsetForm::Mode::SelectPset, *list)) return;   // modal through the prompts
//   context.Send("select-pset", {std::to_string(form.chosen())});
//   // also form.revision() (the "MID Revision:" entry) and form.batchSize() (batch size or file version)
//
//   TgenPsetSelection& chooser = TgenPsetSelection::Of(context);  // one per session window
//   chooser.Choose(*list, TgenPsetSelection::Mode::GenericDataRequest,
//                  {[&](const QString& text) { extraData->setText(text); },
//                   [&] { return requestedMid->currentText(); }});
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "session/windows/chooser_lists.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel {

class SessionContext;
class UserPrompts;

// The kept copy a chooser reads, or nothing when no such reply came yet (or
// no engine runs): the short forms of the parameter-set and mode lists (the
// numbers only), the job list as kept.
std::optional<std::string> KeptChooserList(SessionContext& context, ChooserList list);

// "Select Pset": configured by a mode before each opening.
class TpsetForm : public QDialog {
    Q_OBJECT
public:
    using Mode = PsetFormMode;

    TpsetForm(UserPrompts& prompts, QWidget* parent = nullptr);

    // Sets the dialog up for the mode and fills the list from the kept text.
    void Fill(Mode mode, const std::string& keptList);
    // Fill, then shown modally through the prompts; true when closed with "Ok".
    bool Choose(Mode mode, const std::string& keptList);

    Mode mode() const { return mode_; }
    // Read after "Ok"; each 0 when its text is no integer.
    int chosen() const;     // `sel`
    int revision() const;   // `midrev`
    int batchSize() const;  // `bSize`: batch size, or the file version in mode 0

    // "Ok": the checks, then close; an error box and the dialog stays open.
    void Button1Click();

private:
    void midrevChange(int index);
    void bSizeChange(const QString& text);
    void ShowControls(bool label2Shown, bool revisionShown);

    UserPrompts& prompts_;
    Mode mode_ = Mode::SelectPset;
    bool bSizeRed_ = false;
    QLabel* label1_ = nullptr;
    QComboBox* sel_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* bSize_ = nullptr;
    QLabel* label3_ = nullptr;
    QComboBox* midrev_ = nullptr;
};

// Where a generic chooser writes the user's selection.
struct ExtraDataTarget {
    std::function<void(const QString&)> write;  // sets the calling dialog's extra data
    std::function<QString()> requestedEntry;    // the entry its requested-MID list is on (may be unset)
};

// "Gen Pset Selection".
class TgenPsetSelection : public QDialog {
    Q_OBJECT
public:
    using Mode = GenPsetMode;

    TgenPsetSelection(UserPrompts& prompts, QWidget* parent = nullptr);
    // The one of this session window, created on first use.
    static TgenPsetSelection& Of(SessionContext& context);

    // List filled ("%04d"), first entry selected; selections write to target.
    void Fill(const std::string& keptList, Mode mode, ExtraDataTarget target);
    // Fill, then shown modally through the prompts; true when closed with "Ok".
    bool Choose(const std::string& keptList, Mode mode, ExtraDataTarget target);

private:
    void selSelect(int index);

    UserPrompts& prompts_;
    Mode mode_ = Mode::GenericSubscription;
    ExtraDataTarget target_;
    QComboBox* sel_ = nullptr;
};

// "Generic Job Selection".
class TgenJobSelection : public QDialog {
    Q_OBJECT
public:
    TgenJobSelection(UserPrompts& prompts, QWidget* parent = nullptr);
    static TgenJobSelection& Of(SessionContext& context);

    void Fill(const std::string& keptList, ExtraDataTarget target);
    bool Choose(const std::string& keptList, ExtraDataTarget target);

private:
    void selSelect(int index);

    UserPrompts& prompts_;
    ExtraDataTarget target_;
    QComboBox* sel_ = nullptr;
};

}  // namespace vantrel
