/*
 * A modal dialog in which the user moves trace types, one at a time, from a combo box into a list,
 * then turns that choice into the extra data of the generic subscription dialog.
 * TraceTypeSelection holds what is offered and what is chosen. Each user action changes it, and
 * then ShowSelection rebuilds both widgets from it. Prepare sets the mode and caption, keeps the
 * incoming extra data as the base and clears the choice. OKClick combines the selection with that
 * base; on success extraData() returns the result, otherwise the user sees the error and the
 * dialog is rejected.
 */
#include "results/windows/trace_extra_data_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

QString Latin1(std::string_view text) {
    // The length is passed, so the text need not end in a null, and each byte becomes one
    // character.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

TTraceSubExtraData::TTraceSubExtraData(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("TTraceSubExtraData");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    traceTypeSelections_ = new QComboBox(this);
    traceTypeSelections_->setObjectName("TraceTypeSelections");
    form->addRow("Trace Type Selection:", traceTypeSelections_);
    selectedTraceTypes_ = new QListWidget(this);
    selectedTraceTypes_->setObjectName("SelectedTraceTypes");
    // The list is limited to seven text lines in height.
    selectedTraceTypes_->setMaximumHeight(selectedTraceTypes_->fontMetrics().height() * 7);
    form->addRow("Trace Types Selected:", selectedTraceTypes_);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    QPushButton* reset = Button("ResetSelected", "Reset Selected", this);
    QPushButton* ok = Button("OK", "OK", this);
    ok->setDefault(true);
    QPushButton* cancel = Button("Cancel", "Cancel", this);
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(traceTypeSelections_, &QComboBox::activated, this, &TTraceSubExtraData::TraceTypeSelectionsSelect);
    connect(reset, &QPushButton::clicked, this, &TTraceSubExtraData::ResetSelectedClick);
    connect(ok, &QPushButton::clicked, this, &TTraceSubExtraData::OKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The defaults fill both widgets before any caller runs Prepare.
    Prepare(mode_, {});
}

TTraceSubExtraData& TTraceSubExtraData::Of(QWidget* sessionWindow, UserPrompts& prompts) {
    // Only direct children are searched. A new dialog is parented to the session window, so the
    // next lookup finds it.
    if (auto* found = sessionWindow->findChild<TTraceSubExtraData*>(QString(), Qt::FindDirectChildrenOnly))
        return *found;
    return *new TTraceSubExtraData(prompts, sessionWindow);
}

void TTraceSubExtraData::Prepare(TraceDialogMode mode, const QString& extraData) {
    mode_ = mode;
    setWindowTitle(Latin1(TraceDialogCaption(mode_)));
    baseExtraData_ = extraData;
    extraData_ = extraData;
    selection_.Reset();
    ShowSelection();
}

void TTraceSubExtraData::TraceTypeSelectionsSelect(int index) {
    // A negative index, meaning no current item, is ignored, and so is a choice that Choose
    // refuses; the widgets then stay as they are.
    if (index < 0 || !selection_.Choose(static_cast<std::size_t>(index))) return;
    ShowSelection();
}

void TTraceSubExtraData::ResetSelectedClick() {
    selection_.Reset();
    ShowSelection();
}

void TTraceSubExtraData::OKClick() {
    const ExtraDataOutcome outcome = selection_.ApplyTo(mode_, baseExtraData_.toStdString());
    if (!outcome.ok()) {
        prompts_.ErrorBox(this, QString::fromStdString(outcome.error));
        // extraData_ keeps the text Prepare was given, because it is only replaced on success.
        reject();
        return;
    }
    extraData_ = QString::fromStdString(outcome.text);
    accept();
}

void TTraceSubExtraData::ShowSelection() {
    traceTypeSelections_->clear();
    for (const TraceTypeChoice& choice : selection_.offered()) traceTypeSelections_->addItem(Latin1(choice.text));
    // Index 0 is the first offered entry.
    traceTypeSelections_->setCurrentIndex(0);  // "Not selected"
    selectedTraceTypes_->clear();
    for (const TraceTypeChoice& choice : selection_.chosen()) selectedTraceTypes_->addItem(Latin1(choice.text));
    // The accessible names are set again after the items change.
    NameControls(this);  // the list box's name follows its text
}

}  // namespace vantrel
