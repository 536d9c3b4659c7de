#pragma once
// Accessible names for the controls of a window, derived from what the window
// already shows: the label that labels a control (the QLabel whose buddy it is,
// or its form row's label) and the control's own caption. A subscription
// button labelled "Results:" with the caption "Subscribe" is "Results:
// Subscribe"; an edit in the form row "Torque:" is "Torque". Screen readers and
// test robots driving the program over AT-SPI tell the controls apart by them.
#include <QString>

class QWidget;

namespace vantrel {

// A label's text as a name: without mnemonic ampersands and the trailing
// colon, blanks collapsed.
QString NameFromLabel(const QString& text);

// "<context>: <name>", or the name alone when there is no context.
QString QualifiedName(const QString& context, const QString& name);

enum class NameContext {
    Label,          // the control's own label and caption only
    GroupAndLabel,  // and the title of the group box around it in front
};

// Names one control from its label and caption. A name set by hand is kept; a
// name derived before is derived again, so that a control whose label or
// caption changed keeps a name in step with it.
void NameControl(QWidget* control, NameContext context = NameContext::Label);

// NameControl for every control of the window, windows of its own excepted.
void NameControls(QWidget* window, NameContext context = NameContext::Label);

}  // namespace vantrel
