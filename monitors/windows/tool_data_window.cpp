/*
 * Builds one selectable label per entry of ToolDataFields and maps each field's control name to
 * its label. Fill blanks every label, then writes each value whose control is in the map. value
 * reads a label back by control name. The fields are laid out once in the constructor, so only the
 * texts change between showings.
 */
#include "monitors/windows/tool_data_window.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"

namespace vantrel {

TtoolForm::TtoolForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TtoolForm");
    setWindowTitle("Tool Data");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const ToolDataField& field : ToolDataFields()) {
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromUtf8(field.control.data(), static_cast<qsizetype>(field.control.size())));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        value->setMinimumWidth(180);
        const QString caption = QString::fromUtf8(field.caption.data(), static_cast<qsizetype>(field.caption.size()));
        // The accessible name is derived from the caption through NameFromLabel, not from the
        // control name.
        value->setAccessibleName(NameFromLabel(caption));
        form->addRow(caption, value);
        // The map keys are string views of field.control, so that text must stay alive as long as
        // the form. emplace keeps the first label when two fields share a control name.
        values_.emplace(field.control, value);
    }
    layout->addLayout(form);
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("Button1");
    ok->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void TtoolForm::Fill(const ToolDataTexts& tool) {
    // Clearing first means a value missing from this reply shows empty rather than the last tool's
    // value.
    for (auto& [control, label] : values_) label->clear();
    for (const ToolDataValue& shown : tool.values) {
        const auto found = values_.find(shown.control);
        // A value whose control has no label is skipped without notice.
        if (found != values_.end()) found->second->setText(QString::fromStdString(shown.text));
    }
}

QString TtoolForm::value(std::string_view control) const {
    const auto found = values_.find(control);
    return found == values_.end() ? QString() : found->second->text();
}

}  // namespace vantrel
