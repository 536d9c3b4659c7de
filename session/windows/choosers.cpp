/*
 * Builds the three chooser dialogs over kept upload lists. TpsetForm is set up again before each
 * opening: Choose calls Fill, which resets the revision list without signals, sets captions and
 * visible fields from PsetFormLayoutFor and fills the list from ChooserNumbers. The modal run goes
 * through UserPrompts, and Button1Click checks a PsetFormState snapshot with PsetFormOkError
 * before accepting. The generic choosers are found or created as direct children of the session
 * window, and each user activation of an entry writes the extra data into the caller's
 * ExtraDataTarget. KeptChooserList supplies every chooser's text from the engine's kept copies.
 */
#include "session/windows/choosers.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/readable_colours.h"
#include "protocol/comm_thread.h"
#include "protocol/kept_copies.h"
#include "session/windows/accessible_names.h"
#include "session/windows/session_context.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

// Index 2 here is "3", the entry that kFileVersionRevisionIndex names; the two must move together.
const QStringList kRevisionEntries{"1", "2", "3", "4", "5", "6", "998", "999"};
constexpr int kFileVersionRevisionIndex = 2;  // the entry "3"

// Converts with an explicit length, so the view needs no terminating zero.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QPushButton* AddButton(QDialog* dialog, QHBoxLayout* row, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(name);
    // With autoDefault off, a focused button does not become the dialog's default, so Enter does
    // not fall through to it; Enter in the list is handled by EnterActs instead.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

// The "Ok"/"Cancel" row shared by the choosers.
QHBoxLayout* ButtonRow(QDialog* dialog, const QString& okCaption, const QString& cancelCaption,
                       QPushButton** ok) {
    // Cancel is wired to reject here, while the Ok button is handed back through ok so each
    // chooser connects its own action.
    auto* row = new QHBoxLayout;
    row->addStretch();
    *ok = AddButton(dialog, row, "Button1", okCaption);
    QPushButton* cancel = AddButton(dialog, row, "Button2", cancelCaption);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

// Enter in a drop-down list acts like the dialog's "Ok".
class EnterActs : public QObject {
public:
    EnterActs(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // Only a key press of Return or Enter is taken; every other event passes on to the combo
        // box unchanged.
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        action_();
        // Returning true consumes the key, so the combo box never acts on the Enter itself.
        return true;
    }

private:
    std::function<void()> action_;
};

// The buddy ties the label to its list; the list is named "sel" in every chooser.
QComboBox* ChooserGroup(QDialog* dialog, const char* labelName, const QString& labelText, QVBoxLayout* layout) {
    auto* label = new QLabel(labelText, dialog);
    label->setObjectName(labelName);
    auto* sel = new QComboBox(dialog);
    sel->setObjectName("sel");
    sel->setMinimumWidth(140);
    label->setBuddy(sel);
    layout->addWidget(label);
    layout->addWidget(sel);
    return sel;
}

void FillEntries(QComboBox* sel, const std::vector<std::string>& entries) {
    sel->clear();
    for (const std::string& entry : entries) sel->addItem(QString::fromStdString(entry));
    // The first entry is preselected, or no entry when the list is empty.
    sel->setCurrentIndex(entries.empty() ? -1 : 0);
}

// The generic choosers are per session window: children of it, made on first use.
template <class Chooser>
Chooser& ChooserOf(SessionContext& context) {
    QWidget* window = context.window();
    // Only direct children of this type are searched, so each session window has at most one
    // chooser found this way.
    if (auto* found = window->findChild<Chooser*>(QString(), Qt::FindDirectChildrenOnly)) return *found;
    // Made with the window as parent, so Qt deletes it together with the window; later calls find
    // this same object.
    return *new Chooser(context.prompts(), window);
}

}  // namespace

std::optional<std::string> KeptChooserList(SessionContext& context, ChooserList list) {
    const commThread* engine = context.engine();
    // Without an engine there are no kept copies, which reads the same as no reply yet.
    if (!engine) return std::nullopt;
    switch (list) {
        case ChooserList::PsetIds: return engine->kept().Get(KeptKind::PsetIdListShort);
        case ChooserList::JobIds: return engine->kept().Get(KeptKind::JobIdList);
        case ChooserList::ModeIds: return engine->kept().Get(KeptKind::ModeIdListShort);
    }
    // Reached only for a value outside the three enumerators.
    return std::nullopt;
}

// ---- "Select Pset" ----

TpsetForm::TpsetForm(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("TpsetForm");
    setWindowTitle("Select Pset");
    auto* layout = new QVBoxLayout(this);
    // The dialog shrinks and grows to its layout as fields are shown and hidden between modes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout;
    label1_ = new QLabel("Select Pset:", this);
    label1_->setObjectName("Label1");
    sel_ = new QComboBox(this);
    sel_->setObjectName("sel");
    sel_->setMinimumWidth(120);
    label2_ = new QLabel(Text(kBatchSizeLabel), this);
    label2_->setObjectName("Label2");
    bSize_ = new QLineEdit(this);
    bSize_->setObjectName("bSize");
    label3_ = new QLabel("MID Revision:", this);
    label3_->setObjectName("Label3");
    midrev_ = new QComboBox(this);
    midrev_->setObjectName("midrev");
    midrev_->addItems(kRevisionEntries);
    label1_->setBuddy(sel_);
    label2_->setBuddy(bSize_);
    label3_->setBuddy(midrev_);
    grid->addWidget(label1_, 0, 0);
    grid->addWidget(sel_, 0, 1);
    grid->addWidget(label2_, 1, 0);
    grid->addWidget(bSize_, 1, 1);
    grid->addWidget(label3_, 2, 0);
    grid->addWidget(midrev_, 2, 1);
    layout->addLayout(grid);
    QPushButton* ok = nullptr;
    layout->addLayout(ButtonRow(this, "Ok", "Cancel", &ok));
    // Focus given to the dialog goes on to the number list.
    setFocusProxy(sel_);

    connect(ok, &QPushButton::clicked, this, &TpsetForm::Button1Click);
    connect(midrev_, &QComboBox::currentIndexChanged, this, &TpsetForm::midrevChange);
    connect(bSize_, &QLineEdit::textChanged, this, &TpsetForm::bSizeChange);
    // The filter is a child of the dialog, so it is deleted with it; Enter in the list runs the
    // same checks as "Ok".
    sel_->installEventFilter(new EnterActs(this, [this] { Button1Click(); }));
    NameControls(this);
}

void TpsetForm::ShowControls(bool label2Shown, bool revisionShown) {
    label1_->setVisible(true);
    // The number list is shown in every mode; only the batch and revision rows vary.
    sel_->setVisible(true);
    label2_->setVisible(label2Shown);
    bSize_->setVisible(label2Shown);
    label3_->setVisible(revisionShown);
    midrev_->setVisible(revisionShown);
}

void TpsetForm::Fill(Mode mode, const std::string& keptList) {
    {
        // The list goes back to "1" without the old mode's reaction.
        const QSignalBlocker quiet(midrev_);
        midrev_->setCurrentIndex(0);
    }
    // Old entries go first, so a list from the previous mode never mixes with the new one.
    sel_->clear();
    sel_->setEnabled(true);
    mode_ = mode;

    // The revision tag of the kept text decides whether mode PsetData shows the file-version
    // field.
    const PsetFormLayout layout = PsetFormLayoutFor(mode, KeptListRevision(keptList));
    setWindowTitle(Text(layout.caption));
    label1_->setText(Text(layout.label1));
    // Label2 keeps its last text in the modes without a batch field.
    if (!layout.label2.empty()) label2_->setText(Text(layout.label2));
    // Resets a text that an earlier opening may have left on Label3.
    label3_->setText("MID Revision:");
    midrev_->setEnabled(true);
    ShowControls(!layout.label2.empty(), layout.revisionShown);
    NameControls(this);  // the labels name the mode's fields

    // Entries are plain decimals here, unlike the zero-padded entries of the generic choosers.
    for (const int number : ChooserNumbers(keptList, layout.list)) sel_->addItem(QString::number(number));
    sel_->setCurrentIndex(sel_->count() > 0 ? 0 : -1);
    sel_->setFocus();
}

bool TpsetForm::Choose(Mode mode, const std::string& keptList) {
    Fill(mode, keptList);
    // Clears an Accepted result left from the previous opening before the new modal run.
    setResult(QDialog::Rejected);
    return prompts_.ExecDialog(this) == QDialog::Accepted;
}

// Each getter reads its field's current text; an empty selection or a non-integer text gives 0.
int TpsetForm::chosen() const { return IntegerOrZero(sel_->currentText().toStdString()); }
int TpsetForm::revision() const { return IntegerOrZero(midrev_->currentText().toStdString()); }
int TpsetForm::batchSize() const { return IntegerOrZero(bSize_->text().toStdString()); }

void TpsetForm::Button1Click() {
    PsetFormState state;
    state.mode = mode_;
    state.entrySelected = sel_->currentIndex() >= 0;
    // Visibility relative to the dialog, so the answer is right whether or not the dialog itself
    // is on screen.
    state.batchVisible = bSize_->isVisibleTo(this);
    state.label2 = label2_->text().toStdString();
    state.batchText = bSize_->text().toStdString();
    // bSizeRed_ is not reset by Fill; PsetFormOkError ignores it while the field is hidden.
    state.batchRed = bSizeRed_;
    const std::string error = PsetFormOkError(state);
    // On an error the box is shown and the dialog stays open for a correction.
    if (!error.empty()) {
        prompts_.ErrorBox(this, QString::fromStdString(error));
        return;
    }
    accept();
}

void TpsetForm::midrevChange(int index) {
    // Only mode PsetData reacts to the revision list; Fill blocks these signals while resetting
    // it.
    if (mode_ != Mode::PsetData) return;
    // Picking "3" shows the file-version field; any other revision hides it again.
    if (index == kFileVersionRevisionIndex) {
        setWindowTitle("Pset Selection");
        label1_->setText("Select Pset:");
        label2_->setText(Text(kFileVersionLabel));
        ShowControls(true, true);
    } else {
        label3_->setText("MID Revision:");
        ShowControls(false, true);
    }
    midrev_->setEnabled(true);
    NameControls(this);
}

void TpsetForm::bSizeChange(const QString& text) {
    // Recomputed on every edit, so the flag always reflects the current text.
    bSizeRed_ = !IsIntegerText(text.toStdString());
    ShowValidity(*bSize_, !bSizeRed_);
}

// ---- "Gen Pset Selection" ----

TgenPsetSelection::TgenPsetSelection(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("TgenPsetSelection");
    setWindowTitle("Gen Pset Selection");
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    sel_ = ChooserGroup(this, "LPsetSelection", "Pset selection", layout);
    QPushButton* ok = nullptr;
    layout->addLayout(ButtonRow(this, "Ok", "CANCEL", &ok));
    // Ok only closes; the value was already written when the entry was activated.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // activated fires on user choices only, so the preselection made by FillEntries writes
    // nothing.
    connect(sel_, &QComboBox::activated, this, &TgenPsetSelection::selSelect);
    NameControls(this);
}

TgenPsetSelection& TgenPsetSelection::Of(SessionContext& context) { return ChooserOf<TgenPsetSelection>(context); }

void TgenPsetSelection::Fill(const std::string& keptList, Mode mode, ExtraDataTarget target) {
    FillEntries(sel_, GenericChooserEntries(keptList, ChooserList::PsetIds));
    mode_ = mode;
    // The target is replaced on each Fill, so activations write only to the latest caller.
    target_ = std::move(target);
}

bool TgenPsetSelection::Choose(const std::string& keptList, Mode mode, ExtraDataTarget target) {
    Fill(keptList, mode, std::move(target));
    setResult(QDialog::Rejected);
    return prompts_.ExecDialog(this) == QDialog::Accepted;
}

void TgenPsetSelection::selSelect(int index) {
    // Nothing is written when no entry is chosen or the caller gave no write function.
    if (index < 0 || !target_.write) return;
    // An unset requestedEntry reads as an empty entry, which adds no suffix for jobs, and for
    // parameter sets adds one only in subscription mode.
    const QString requested = target_.requestedEntry ? target_.requestedEntry() : QString();
    target_.write(QString::fromStdString(
        GenPsetExtraData(mode_, requested.toStdString(), sel_->itemText(index).toStdString())));
}

// ---- "Generic Job Selection" ----

TgenJobSelection::TgenJobSelection(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("TgenJobSelection");
    setWindowTitle("Generic Job Selection");
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    sel_ = ChooserGroup(this, "LJobSelection", "Job selection", layout);
    QPushButton* ok = nullptr;
    layout->addLayout(ButtonRow(this, "OK", "CANCEL", &ok));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sel_, &QComboBox::activated, this, &TgenJobSelection::selSelect);
    NameControls(this);
}

TgenJobSelection& TgenJobSelection::Of(SessionContext& context) { return ChooserOf<TgenJobSelection>(context); }

void TgenJobSelection::Fill(const std::string& keptList, ExtraDataTarget target) {
    FillEntries(sel_, GenericChooserEntries(keptList, ChooserList::JobIds));
    // As for parameter sets: replaced on every Fill, written on user activation only.
    target_ = std::move(target);
}

bool TgenJobSelection::Choose(const std::string& keptList, ExtraDataTarget target) {
    Fill(keptList, std::move(target));
    setResult(QDialog::Rejected);
    return prompts_.ExecDialog(this) == QDialog::Accepted;
}

void TgenJobSelection::selSelect(int index) {
    // Same guards as the parameter-set chooser: no index or no write function means no write.
    if (index < 0 || !target_.write) return;
    const QString requested = target_.requestedEntry ? target_.requestedEntry() : QString();
    target_.write(
        QString::fromStdString(GenJobExtraData(requested.toStdString(), sel_->itemText(index).toStdString())));
}

}  // namespace vantrel
