#include "session/windows/accessible_names.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace vantrel {
namespace {

// The name this helper gave the control last, to tell it from a name set by hand.
constexpr char kDerivedName[] = "vantrelDerivedAccessibleName";

QString WithoutMnemonics(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        // "&&" stands for one ampersand, a single one marks the mnemonic.
        if (text[at] == QLatin1Char('&')) {
            if (at + 1 < text.size() && text[at + 1] == QLatin1Char('&')) {
                plain += QLatin1Char('&');
                ++at;
            }
            continue;
        }
        plain += text[at];
    }
    return plain;
}

// The label of the control: the QLabel whose buddy it is, or the label of its
// row in a form layout of its parent.
QLabel* LabelOf(QWidget& control) {
    const QWidget* parent = control.parentWidget();
    if (!parent) return nullptr;
    for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == &control) return label;
    for (const QFormLayout* form : parent->findChildren<QFormLayout*>()) {
        if (form->parentWidget() != parent) continue;
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(&control))) return label;
    }
    return nullptr;
}

QString CaptionOf(const QWidget& control) {
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    return button ? NameFromLabel(button->text()) : QString();
}

// The title of the group box the control sits in, within its window.
QString GroupTitleOf(const QWidget& control) {
    for (const QWidget* above = control.parentWidget(); above && !above->isWindow(); above = above->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(above)) return NameFromLabel(group->title());
    return {};
}

// Empty where the control's own caption says enough (Qt names a button by it).
QString DerivedName(QWidget& control, NameContext context) {
    const QLabel* labelled = LabelOf(control);
    const QString label = labelled ? NameFromLabel(labelled->text()) : QString();
    const QString caption = CaptionOf(control);
    const QString own = label.isEmpty() ? caption : QualifiedName(label, caption);
    if (own.isEmpty()) return {};
    if (context == NameContext::GroupAndLabel) {
        const QString group = GroupTitleOf(control);
        if (!group.isEmpty()) return QualifiedName(group, own);
    }
    return label.isEmpty() ? QString() : own;
}

}  // namespace

QString NameFromLabel(const QString& text) {
    QString name = WithoutMnemonics(text).simplified();
    while (name.endsWith(QLatin1Char(':'))) name = name.chopped(1).simplified();
    return name;
}

QString QualifiedName(const QString& context, const QString& name) {
    if (context.isEmpty()) return name;
    if (name.isEmpty()) return context;
    return context + QStringLiteral(": ") + name;
}

void NameControl(QWidget* control, NameContext context) {
    if (!control) return;
    // A form row's label becomes the field's buddy: Qt tells readers of the
    // pair (a combo box on Linux is named by its value and found by its label).
    if (QLabel* label = LabelOf(*control); label && !label->buddy()) label->setBuddy(control);
    const QString current = control->accessibleName();
    const QString derivedBefore = control->property(kDerivedName).toString();
    if (!current.isEmpty() && current != derivedBefore) return;  // named by hand
    const QString derived = DerivedName(*control, context);
    if (derived.isEmpty() && derivedBefore.isEmpty()) return;
    control->setAccessibleName(derived);
    control->setProperty(kDerivedName, derived);
}

void NameControls(QWidget* window, NameContext context) {
    if (!window) return;
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->window() == window) NameControl(control, context);
}

}  // namespace vantrel
