#pragma once
// The control of a dynamic job field, as the "Dynamic Job" window and the
// "Job Component" dialog show it: an edit with spin buttons for a number, a
// list the user may also type into for a choice. Either holds any text; its
// colour says whether the text is acceptable, and so does its "valid"
// property, for whoever reads the window without looking at it.
#include <QString>
#include <functional>

#include "programming/dynamic_job.h"

class QComboBox;
class QObject;
class QWidget;

namespace vantrel::programming {

class NumberEdit;

class JobFieldControl {
public:
    // A child of parent, named after the field, holding its initial text.
    JobFieldControl(const JobFieldRule& rule, QWidget* parent);

    QWidget* widget() const;
    QString text() const;
    // Put in by the program; the same text changes nothing.
    void SetText(const QString& text);
    // Black (the palette's text colour) or red.
    void ShowValidity(bool valid);
    // Calls changed with the text whenever it changes, typed, chosen or stepped.
    void OnChanged(QObject* receiver, std::function<void(const QString&)> changed);

private:
    NumberEdit* number_ = nullptr;
    QComboBox* choice_ = nullptr;
};

}  // namespace vantrel::programming
