/*
 * Builds the "Job Component" dialog from the component field rules: one JobFieldControl per
 * ComponentField, in enum order, so each control's position in controls_ matches its field. Each
 * control's change handler writes the new text into component_ and colours that control by whether
 * the stored text is Acceptable. Ok asks ComponentRefusal about the whole component. It either
 * shows the refusal and stays open, or accepts. The batch counter row is hidden at construction
 * and changes only through ShowBatchCounter, whose flag also goes into the refusal check.
 */
#include "programming/windows/job_component_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"
#include "session/windows/user_prompts.h"

namespace vantrel::programming {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

TjobCompForm::TjobCompForm(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("TjobCompForm");
    setWindowTitle("Job Component");
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    layout->addLayout(fields);
    // Control(field) indexes controls_ by the enum value, so the loop must append in enum order
    // starting from 0.
    controls_.reserve(kComponentFieldCount);
    for (std::size_t i = 0; i < kComponentFieldCount; ++i) {
        const auto field = static_cast<ComponentField>(i);
        const JobFieldRule& rule = RuleOf(field);
        JobFieldControl& control = controls_.emplace_back(rule, this);
        auto* caption = new QLabel(Text(rule.caption), this);
        // The batch counter caption is named Label7. Every other caption is named after its
        // control plus "Label".
        caption->setObjectName(field == ComponentField::BatchCount ? QStringLiteral("Label7")
                                                                   : Text(rule.control) + QStringLiteral("Label"));
        caption->setBuddy(control.widget());
        fields->addWidget(caption, static_cast<int>(i), 0);
        fields->addWidget(control.widget(), static_cast<int>(i), 1);
        // Kept so that ShowBatchCounter can hide or show the caption together with its control.
        if (field == ComponentField::BatchCount) counterLabel_ = caption;
        // field is captured by value, so each handler updates only its own field. Because this is
        // the receiver, the connection ends when the dialog is destroyed.
        control.OnChanged(this, [this, field](const QString& text) {
            component_.SetText(field, text.toStdString());
            // Validity is judged on the text as component_ stored it, not on the raw widget text.
            Control(field).ShowValidity(Acceptable(RuleOf(field), component_.text(field)));
        });
    }
    // Hidden and never read: the entry of a component carries no batch status.
    auto* batchStatus = new QComboBox(this);
    batchStatus->setObjectName("batchStatus");
    batchStatus->addItems({"NOK", "OK"});
    auto* batchStatusCaption = new QLabel("Batch Status:", this);
    batchStatusCaption->setBuddy(batchStatus);
    batchStatus->hide();
    batchStatusCaption->hide();

    auto* buttons = new QHBoxLayout;
    QPushButton* ok = Button(this, "Button1", "Ok");
    // Here Enter presses Ok, unlike in the Dynamic Job window, where autoDefault is turned off.
    ok->setDefault(true);
    QPushButton* cancel = Button(this, "Button2", "Cancel");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TjobCompForm::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // This must come after the loop: counterLabel_ is null until the BatchCount caption exists.
    ShowBatchCounter(false);
    NameControls(this);
}

void TjobCompForm::ShowBatchCounter(bool shown) {
    batchCounterShown_ = shown;
    Control(ComponentField::BatchCount).widget()->setVisible(shown);
    counterLabel_->setVisible(shown);
}

void TjobCompForm::Button1Click() {
    // An empty refusal means the component may go; any other text is shown as it stands in the
    // error box.
    const std::string_view refusal = ComponentRefusal(component_, batchCounterShown_);
    if (!refusal.empty()) {
        prompts_.ErrorBox(this, Text(refusal));
        return;
    }
    accept();
}

}  // namespace vantrel::programming
