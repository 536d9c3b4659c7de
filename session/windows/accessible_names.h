#pragma once
// Accessible names for the controls of a window, derived from what the window
// already shows: the label that labels a control (the QLabel whose buddy it is,
// or its form row's label) and the control's own caption. A subscription
// button labelled "Results:" with the caption "Subscribe" is "Results:
// Subscribe"; an edit in the form row "Torque:" is "Torque". Screen readers and
// test robots driving the program over AT-SPI tell the controls apart by them.
//
// Header only, so that the windows of every subsystem can use it.
#include <QAbstractButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace vantrel {

// A label's text as a name: without mnemonic ampersands and the trailing
// colon, blanks collapsed.
inline QString NameFromLabel(const QString& text);

// "<context>: <name>", or the name alone when there is no context.
inline QString QualifiedName(const QString& context, const QString& name);

enum class NameContext {
    Label,          // the control's own label and caption only
    GroupAndLabel,  // and the title of the group box around it in front
};

// Names one control from its label and caption. A name set by hand is kept; a
// name derived before is derived again, so that a control whose label or
// caption changed keeps a name in step with it.
inline void NameControl(QWidget* control, NameContext context = NameContext::Label);

// NameControl for every control of the window, windows of its own excepted.
inline void NameControls(QWidget* window, NameContext context = NameContext::Label);

// ---- definitions ----

namespace accessible_names_detail {

// The name this helper gave the control last, to tell it from a name set by hand.
inline constexpr char kDerivedName[] = "vantrelDerivedAccessibleName";

inline QString WithoutMnemonics(const QString& text) {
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
inline QLabel* LabelOf(QWidget& control) {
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

inline QString CaptionOf(const QWidget& control) {
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    return button ? NameFromLabel(button->text()) : QString();
}

// The title of the group box the control sits in, within its window.
inline QString GroupTitleOf(const QWidget& control) {
    for (const QWidget* above = control.parentWidget(); above && !above->isWindow(); above = above->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(above)) return NameFromLabel(group->title());
    return {};
}

// Empty where the control's own caption says enough (Qt names a button by it).
inline QString DerivedName(QWidget& control, NameContext context) {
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

}  // namespace accessible_names_detail

inline QString NameFromLabel(const QString& text) {
    QString name = accessible_names_detail::WithoutMnemonics(text).simplified();
    while (name.endsWith(QLatin1Char(':'))) name = name.chopped(1).simplified();
    return name;
}

inline QString QualifiedName(const QString& context, const QString& name) {
    if (context.isEmpty()) return name;
    if (name.isEmpty()) return context;
    return context + QStringLiteral(": ") + name;
}

inline void NameControl(QWidget* control, NameContext context) {
    if (!control) return;
    // A form row's label becomes the field's buddy: Qt tells readers of the
    // pair (a combo box on Linux is named by its value and found by its label).
    if (QLabel* label = accessible_names_detail::LabelOf(*control); label && !label->buddy()) label->setBuddy(control);
    const QString current = control->accessibleName();
    const QString derivedBefore = control->property(accessible_names_detail::kDerivedName).toString();
    if (!current.isEmpty() && current != derivedBefore) return;  // named by hand
    const QString derived = accessible_names_detail::DerivedName(*control, context);
    if (derived.isEmpty() && derivedBefore.isEmpty()) return;
    control->setAccessibleName(derived);
    control->setProperty(accessible_names_detail::kDerivedName, derived);
}

inline void NameControls(QWidget* window, NameContext context) {
    if (!window) return;
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->window() == window) NameControl(control, context);
}

}  // namespace vantrel
