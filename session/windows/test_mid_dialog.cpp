/*
 * Builds the Test MID dialog and turns its three text boxes and check box into a TestMidRequest on
 * each send. Link stores one owner and one sender. SendClick is reached from the Send button or
 * from Enter in the revision or data box. It reads the fields through ReadTestMid and hands the
 * request to the sender, and does nothing before Link is called or after the owner is destroyed.
 */
#include "session/windows/test_mid_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "protocol/request_format.h"
#include "session/windows/accessible_names.h"
#include "session/windows/request_dialogs.h"

namespace vantrel {
namespace {

int ReadNumber(const QString& text) {
    // ReadInteger yields a long long, so a value beyond the int range is clamped rather than
    // wrapped: 5000000000 becomes 2147483647.
    const long long value = ReadInteger(text.toStdString());
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

TestMidRequest ReadTestMid(const QString& mid, const QString& revision, const QString& data, bool lengthError) {
    // left() counts UTF-16 units and toStdString gives UTF-8, so 3000 non-ASCII characters yield
    // more than 3000 bytes.
    return {ReadNumber(mid), ReadNumber(revision), data.left(kMaxTestMidData).toStdString(), lengthError};
}

TTestMIDForm::TTestMIDForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TTestMIDForm");
    setWindowTitle("Test MID");
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    mid_ = NamedEdit(this, "MID");
    mid_->setFixedWidth(60);
    revision_ = NamedEdit(this, "Revision");
    revision_->setFixedWidth(60);
    data_ = NamedEdit(this, "Data");
    data_->setMinimumWidth(320);
    form->addRow("MID:", mid_);
    form->addRow("Revision:", revision_);
    form->addRow("Data:", data_);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    lengthError_ = new QCheckBox("Length Error", this);
    lengthError_->setObjectName("LengthError");
    QPushButton* send = NamedButton(this, "Send", "Send");
    // Enter sends from the revision and data boxes only, not through a default button.
    send->setAutoDefault(false);
    row->addWidget(lengthError_);
    row->addStretch();
    row->addWidget(send);
    layout->addLayout(row);
    connect(send, &QPushButton::clicked, this, &TTestMIDForm::SendClick);
    connect(revision_, &QLineEdit::returnPressed, this, &TTestMIDForm::SendClick);
    connect(data_, &QLineEdit::returnPressed, this, &TTestMIDForm::SendClick);
    NameControls(this);
}

void TTestMIDForm::Link(QObject* owner, Sender sender) {
    // A later Link replaces both owner and sender; owner_ is a QPointer, so it turns null once the
    // owner is destroyed and sends stop.
    owner_ = owner;
    sender_ = std::move(sender);
}

void TTestMIDForm::SendClick() {
    if (!owner_ || !sender_) return;
    sender_(ReadTestMid(mid_->text(), revision_->text(), data_->text(), lengthError_->isChecked()));
}

}  // namespace vantrel
