/*
 * Puts one of two widgets behind a single interface. A choice rule gets an editable QComboBox
 * listing the rule's entries, and any other rule gets a NumberEdit limited to the rule's range.
 * Exactly one of the two pointers is set, and widget, text, SetText and OnChanged each pass the
 * call to whichever one exists. The constructor sets the rule's initial text and then its validity
 * colour.
 */
#include "programming/windows/job_field_control.h"

#include <QComboBox>

#include "programming/windows/number_edit.h"
#include "session/windows/readable_colours.h"

namespace vantrel::programming {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

JobFieldControl::JobFieldControl(const JobFieldRule& rule, QWidget* parent) {
    if (IsChoice(rule)) {
        choice_ = new QComboBox(parent);
        choice_->setEditable(true);
        // What is typed stays as typed: no entry completed into it, none added by Enter.
        choice_->setCompleter(nullptr);
        choice_->setInsertPolicy(QComboBox::NoInsert);
        for (const JobChoiceEntry& entry : rule.entries) choice_->addItem(Text(entry.text));
    } else {
        number_ = new NumberEdit(rule.minimum, rule.maximum, kNumberTypingLimit, parent);
    }
    widget()->setObjectName(Text(rule.control));
    SetText(Text(rule.initial));
    ShowValidity(Acceptable(rule, rule.initial));
}

QWidget* JobFieldControl::widget() const {
    if (choice_) return choice_;
    return number_;
}

QString JobFieldControl::text() const { return choice_ ? choice_->currentText() : number_->text(); }

void JobFieldControl::SetText(const QString& text) {
    if (!choice_) {
        number_->SetText(text);
        return;
    }
    // Returning early here means no change signal fires for the same text.
    if (choice_->currentText() == text) return;
    // An entry's own text selects it; any other stands in the edit.
    const int entry = choice_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // If the text is already the current entry but the edit shows something typed, setEditText is
    // used instead. For example, with entry 0 current and "x" typed, SetText of entry 0's text
    // puts that text back in the edit.
    if (entry >= 0 && entry != choice_->currentIndex())
        choice_->setCurrentIndex(entry);
    else
        choice_->setEditText(text);
}

void JobFieldControl::ShowValidity(bool valid) {
    vantrel::ShowValidity(*widget(), valid);
}

// On an editable list, currentTextChanged fires both for typed text and for a chosen entry. The
// receiver ends the connection when that object is destroyed.
void JobFieldControl::OnChanged(QObject* receiver, std::function<void(const QString&)> changed) {
    if (choice_)
        QObject::connect(choice_, &QComboBox::currentTextChanged, receiver, changed);
    else
        QObject::connect(number_, &NumberEdit::textChanged, receiver, changed);
}

}  // namespace vantrel::programming
