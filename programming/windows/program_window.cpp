/*
 * Connects the controls that the builder made to the program model. User edits and list picks go
 * into the model, and Render or RenderControl then copy the model's text, list position, unit and
 * mark back onto the widgets. A send button asks the model for the download text, stores it
 * together with the set id and accepts the dialog; ProgramPset::Open reads chosenSend after the
 * modal run. Configure runs before each opening, because it clears the previous send and shows the
 * buttons of one configuration.
 */
#include "programming/windows/program_window.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <vector>

#include "programming/windows/mark_colours.h"
#include "programming/windows/program_preview.h"
#include "programming/windows/program_texts.h"
#include "programming/windows/typing_limit.h"
#include "session/windows/screen_fit.h"
#include "session/windows/user_prompts.h"

namespace vantrel::programming {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TDownLoadPrPset::TDownLoadPrPset(ProgramModel& model, UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), model_(model), prompts_(prompts), parts_(BuildProgramWindow(*this)) {
    Connect();
    Configure(Configuration::Full);
    Render();
}

TDownLoadPrPset::~TDownLoadPrPset() = default;

void TDownLoadPrPset::Connect() {
    // Runs over every row. A slot that no top field or page filled has neither an edit nor a list,
    // and gets no connection.
    for (ControlId id = 0; id < parts_.controls.size(); ++id) {
        const ParameterControl& control = parts_.controls[id];
        // Only what the user does is an edit: text put in by the window changes no mark.
        if (control.edit)
            connect(control.edit, &QLineEdit::textEdited, this, [this, id](const QString& text) { Edited(id, text); });
        if (control.list)
            connect(control.list, &QComboBox::activated, this, [this, id](int position) { Activated(id, position); });
    }
    connect(Button("SendChanged"), &QPushButton::clicked, this, &TDownLoadPrPset::SendChangedClick);
    connect(Button(kDynamicSendButton), &QPushButton::clicked, this, &TDownLoadPrPset::SendDynPsetSelClick);
    connect(Button("SendProgramPset"), &QPushButton::clicked, this, &TDownLoadPrPset::SendProgramPsetClick);
    connect(Button("Cancel"), &QPushButton::clicked, this, &QDialog::reject);
    connect(parts_.preview, &QPushButton::clicked, this, &TDownLoadPrPset::PreviewClick);
}

QPushButton* TDownLoadPrPset::Button(std::string_view name) const {
    for (QPushButton* button : parts_.buttons)
        if (button->objectName() == Text(name)) return button;
    return nullptr;
}

void TDownLoadPrPset::Configure(Configuration configuration) {
    configuration_ = configuration;
    // A send left over from the previous opening must not be reported for this one.
    send_.reset();
    const bool dynamic = configuration == Configuration::Dynamic;
    for (std::string_view name : HiddenForDynamicSelection())
        if (auto* widget = findChild<QWidget*>(Text(name))) widget->setVisible(!dynamic);
    Button(kDynamicSendButton)->setVisible(dynamic);
    // Sizes only on the first Configure (see sized_); later openings keep whatever size the user
    // gave the window.
    FitToScreen();
}

void TDownLoadPrPset::Render() {
    for (ControlId id = 0; id < parts_.controls.size(); ++id) RenderControl(id);
    const QString lastUpdated = QString::fromStdString(model_.lastUpdated());
    // Compared first, so an unchanged text is not set again.
    if (parts_.lastUpdated->text() != lastUpdated) parts_.lastUpdated->setText(lastUpdated);
    if (preview_) preview_->Refresh();
}

void TDownLoadPrPset::RenderControl(ControlId id) {
    const ParameterControl& control = parts_.controls[id];
    if (!control.widget()) return;
    const ParameterRow& row = ParameterRows()[id];
    const ControlValue& value = model_.value(id);
    if (control.edit) {
        const QString text = QString::fromStdString(value.text);
        // The limit follows the unit shown; what is there already may stay longer.
        control.limit->SetLimit(TypingLimit(row, model_.UnitLabel(id) == "rpm"));
        control.limit->SetCurrentLength(static_cast<int>(text.size()));
        // Set only when it differs, so the field being typed in keeps its cursor position.
        if (control.edit->text() != text) control.edit->setText(text);
    } else if (control.list->currentIndex() != value.position) {
        control.list->setCurrentIndex(value.position);
    }
    if (control.unitLabel) control.unitLabel->setText(Text(model_.UnitLabel(id)));
    // The mark colours whichever widget the row has, the edit or the list.
    ShowMark(*control.widget(), value.mark);
}

void TDownLoadPrPset::ShowFillReport(const FillReport& report) {
    parts_.fillReport->setText(QString::fromStdString(FillReportText(report)));
}

void TDownLoadPrPset::Edited(ControlId control, const QString& text) {
    // The model judges the text; the control then shows the model's value for it, not the typed
    // text.
    const EditOutcome outcome = model_.EditText(control, text.toStdString());
    // Another dynamic set: the selection of this one is no longer what the user edits.
    if (outcome.dynamicSendWithdrawn) Button(kDynamicSendButton)->hide();
    RenderControl(control);
    // A preview made earlier is refreshed too.
    if (preview_) preview_->Refresh();
    // The error box comes after rendering, so the window behind it already shows the model's
    // state.
    if (!outcome.error.empty()) prompts_.ErrorBox(this, QString::fromStdString(outcome.error));
}

void TDownLoadPrPset::Activated(ControlId control, int position) {
    const EditOutcome outcome = model_.SelectEntry(control, position);
    // A unit change converts the speeds; a refused one leaves the list as it was.
    Render();
    if (!outcome.error.empty()) prompts_.ErrorBox(this, QString::fromStdString(outcome.error));
}

// The parameter set id as text from the model, not read from the edit.
std::string TDownLoadPrPset::PsetIdText() const { return model_.value(*FindControl(kPsetIdControl)).text; }

void TDownLoadPrPset::CloseWithSend(ProgramSend send) {
    // Kept apart from send_: Configure resets send_, while downloadText_ stays until the next send
    // replaces it.
    downloadText_ = send.downloadText;
    send_ = std::move(send);
    // accept ends the modal run in ProgramPset::Open, which then reads chosenSend.
    accept();
}

// Changed and Full differ only in which model text goes into the send.
void TDownLoadPrPset::SendChangedClick() { CloseWithSend({SendKind::Changed, model_.ChangedSend(), PsetIdText()}); }

void TDownLoadPrPset::SendProgramPsetClick() { CloseWithSend({SendKind::Full, model_.FullSend(), PsetIdText()}); }

// The set number travels in three digits: anything else is refused here,
// with the window left open, rather than sent as another set.
void TDownLoadPrPset::SendDynPsetSelClick() {
    const DynamicSend send = model_.DynamicSelectionSend();
    if (!send.error.empty()) {
        prompts_.ErrorBox(this, QString::fromStdString(send.error));
        return;
    }
    CloseWithSend({SendKind::Dynamic, send.downloadText, PsetIdText()});
}

void TDownLoadPrPset::PreviewClick() {
    // Made once, as a child of this window, and reused by later clicks.
    if (!preview_) preview_ = new TProgramPreview(model_, this);
    std::vector<SendKind> sends;
    // The preview offers the sends whose buttons are shown in the current configuration, in this
    // order.
    for (const SendKind kind : {SendKind::Changed, SendKind::Full, SendKind::Dynamic}) {
        const QPushButton* button = Button(SendButtonName(kind));
        // isHidden rather than isVisible, so the answer does not depend on whether the window
        // itself is showing.
        if (button && !button->isHidden()) sends.push_back(kind);
    }
    preview_->Offer(sends);
    prompts_.ExecDialog(preview_);
}

// As large as the pages want, within the screen it opens on.
void TDownLoadPrPset::FitToScreen() {
    if (sized_) return;
    sized_ = true;
    // The window's own screen when it has one, else the primary screen, else a fixed size.
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize available = shownOn ? shownOn->availableGeometry().size() : QSize(1366, 768);
    // The size hint, shrunk to the available area in each direction where it is larger.
    resize(sizeHint().boundedTo(available));
}

void TDownLoadPrPset::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on every show, while FitToScreen sizes the window only once.
    KeepOnScreen(*this);
}

}  // namespace vantrel::programming
