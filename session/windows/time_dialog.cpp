/*
 * Shows the PC clock and the controller's clock side by side and turns button presses into
 * signals. clock_ refreshes the PC fields once a second and runs only while the dialog is visible.
 * The controller fields are filled from outside through ShowControllerTime and emptied by
 * ClearControllerTime. Set PC time emits the current PC time as text, and Upload SV time forwards
 * the click as a signal of its own.
 */
#include "session/windows/time_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"
#include "session/windows/request_dialogs.h"

namespace vantrel {
namespace {

constexpr int kDateLength = 10;
// Index 10 holds the separator between date and time, so the time starts one past the date's
// length.
constexpr int kTimeStart = 11;

QLineEdit* ClockEdit(QWidget* parent, const char* name) {
    QLineEdit* edit = NamedEdit(parent, name);
    edit->setReadOnly(true);
    edit->setFixedWidth(110);
    return edit;
}

QGroupBox* ClockGroup(QWidget* parent, const QString& title, QLineEdit* time, QLineEdit* date) {
    auto* group = new QGroupBox(title, parent);
    auto* form = new QFormLayout(group);
    form->addRow("Time:", time);
    form->addRow("Date:", date);
    return group;
}

}  // namespace

ControllerTimeText SplitControllerTime(const QString& data) {
    // For "yyyy-MM-dd:hh:mm:ss" the date is the first 10 characters and the time is everything
    // from index 11. Text of 11 characters or fewer gives an empty time.
    return {data.left(kDateLength), data.size() > kTimeStart ? data.mid(kTimeStart) : QString()};
}

// Uses the same layout that SplitControllerTime takes apart.
QString SetTimeText(const QDateTime& at) { return at.toString("yyyy-MM-dd:hh:mm:ss"); }

TtimeForm::TtimeForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TtimeForm");
    setWindowTitle("Time Management");
    pct_ = ClockEdit(this, "pct");
    pcd_ = ClockEdit(this, "pcd");
    pft_ = ClockEdit(this, "pft");
    pfd_ = ClockEdit(this, "pfd");
    auto* layout = new QVBoxLayout(this);
    auto* clocks = new QHBoxLayout;
    clocks->addWidget(ClockGroup(this, "PC time", pct_, pcd_));
    clocks->addWidget(ClockGroup(this, "SV time", pft_, pfd_));
    layout->addLayout(clocks);
    auto* buttons = new QHBoxLayout;
    QPushButton* setPc = NamedButton(this, "SetPCTime", "Set PC time");
    QPushButton* upload = NamedButton(this, "UploadSVTime", "Upload SV time");
    QPushButton* cancel = NamedButton(this, "Cancel", "Cancel");
    buttons->addWidget(setPc);
    buttons->addWidget(upload);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &TtimeForm::RefreshPcTime);
    connect(setPc, &QPushButton::clicked, this,
            [this] { emit setPcTimeRequested(SetTimeText(QDateTime::currentDateTime())); });
    connect(upload, &QPushButton::clicked, this, &TtimeForm::uploadSvTimeRequested);
    connect(cancel, &QPushButton::clicked, this, &TtimeForm::CancelClick);
    RefreshPcTime();
    NameControls(this, NameContext::GroupAndLabel);  // "PC time: Time", "SV time: Time"
}

void TtimeForm::ClearControllerTime() {
    pft_->clear();
    pfd_->clear();
}

void TtimeForm::ShowControllerTime(const QString& data) {
    const ControllerTimeText parts = SplitControllerTime(data);
    pfd_->setText(parts.date);
    pft_->setText(parts.time);
}

void TtimeForm::showEvent(QShowEvent* event) {
    // Refreshes before starting the timer so the shown time is current at once rather than one
    // interval later.
    RefreshPcTime();
    clock_.start();
    QDialog::showEvent(event);
}

void TtimeForm::hideEvent(QHideEvent* event) {
    clock_.stop();
    QDialog::hideEvent(event);
}

void TtimeForm::RefreshPcTime() {
    const QDateTime now = QDateTime::currentDateTime();
    pct_->setText(now.toString("hh:mm:ss"));
    pcd_->setText(now.toString("yyyy-MM-dd"));
}

void TtimeForm::CancelClick() {
    // Stops the clock before reject hides the dialog.
    clock_.stop();
    reject();
}

}  // namespace vantrel
