/*
 * Holds the entry table behind the generic data request dialog, and the dialog itself. Choosing an
 * entry writes its MID, four digits with leading zeros, into the editable MID field. The caller
 * reads each field through the accessors once the dialog is accepted, and may fill the extra data
 * through SetExtraData. Both revision lists come from RevisionItems.
 */
#include "session/windows/generic_data_request_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

#include "session/windows/accessible_names.h"
#include "session/windows/mid_rev_dialog.h"
#include "session/windows/request_dialogs.h"

namespace vantrel {
namespace {

// The TGDataReq constants fix these indexes: 1 is Old Result, 3 Static Pset Data, 7 Static Job
// Data, 10 Var Pset Data and 11 Var Job Data, so inserting or reordering entries shifts them.
// Three entries share MID 2501 and differ only by index.
constexpr GenericRequestEntry kEntries[] = {
    {"Tool Data MID 0041", 41},          {"Old Result MID 0065", 65},     {"Histogram MID 0301", 301},
    {"Static Pset Data MID 0013", 13},   {"Mode Id MID 2601", 2601},      {"Pset/Mset Id MID 0011", 11},
    {"Job Id MID 0031", 31},             {"Static Job Data MID 0033", 33}, {"Tag Data MID 0262", 262},
    {"Mode Data MID 2603", 2603},        {"Var Pset Data MID 2501", 2501}, {"Var Job Data MID 2501", 2501},
    {"Var Mset Data MID 2501", 2501},
};

QComboBox* RevisionList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(RevisionItems());
    return list;
}

}  // namespace

std::span<const GenericRequestEntry> GenericRequestEntries() { return kEntries; }

std::optional<QString> GenericRequestMidText(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kEntries))) return std::nullopt;
    // Zero-padded to four digits: 41 gives 0041, and 2601 stays 2601.
    return QString("%1").arg(kEntries[index].mid, 4, 10, QChar('0'));
}

TGDataReq::TGDataReq(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TGDataReq");
    setWindowTitle("Generic Data Request");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    requestMid_ = new QComboBox(this);
    requestMid_->setObjectName("RequestMID");
    for (const GenericRequestEntry& entry : kEntries) requestMid_->addItem(entry.text);
    // Nothing is chosen at first; this runs before the signal is connected, so the MID field
    // starts empty.
    requestMid_->setCurrentIndex(-1);
    mid_ = NamedEdit(this, "MID", {}, 4);
    mid_->setFixedWidth(60);
    wantedRevision_ = RevisionList(this, "wantedRevision");
    subMidRev_ = RevisionList(this, "subMidRev");
    extraData_ = NamedEdit(this, "ExtraData");
    extraData_->setMinimumWidth(220);
    form->addRow("Selected MID/ application data, requested for:", requestMid_);
    form->addRow("Requested MID:", mid_);
    form->addRow("Requested MID Revision:", wantedRevision_);
    form->addRow("Revison of request MID:", subMidRev_);
    form->addRow("Extra data sent in message:", extraData_);
    layout->addLayout(form);
    QPushButton* ok = AddConfirmRow(this, layout);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // currentIndexChanged also fires on changes made from code, not only on a user's choice.
    connect(requestMid_, &QComboBox::currentIndexChanged, this, &TGDataReq::RequestMIDChange);
    NameControls(this);
}

void TGDataReq::RequestMIDChange(int index) {
    // Index -1, nothing chosen, gives no text and leaves the field as it was.
    if (const std::optional<QString> text = GenericRequestMidText(index)) mid_->setText(*text);
}

int TGDataReq::requestIndex() const { return requestMid_->currentIndex(); }
QString TGDataReq::mid() const { return mid_->text(); }
// A revision text that is not a number gives 0.
int TGDataReq::wantedRevision() const { return wantedRevision_->currentText().toInt(); }
int TGDataReq::requestRevision() const { return subMidRev_->currentText().toInt(); }
QString TGDataReq::extraData() const { return extraData_->text(); }
void TGDataReq::SetExtraData(const QString& text) { extraData_->setText(text); }

}  // namespace vantrel
