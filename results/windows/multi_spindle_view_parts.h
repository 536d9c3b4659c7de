#pragma once
// What the station and bolt windows share: the read-only edits of a layout's
// fixed fields under their captions, and a grid over a text model.
#include <QString>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "results/multi_spindle.h"

class QLineEdit;
class QTableView;
class QWidget;

namespace vantrel {

class TextGridModel;

class FieldEdits {
public:
    // The edits, named as the fields' edits, `columns` caption and edit pairs a line.
    FieldEdits(std::span<const MultiSpindleField> fields, int columns, QWidget& parent);
    QWidget* widget() const { return widget_; }
    // Every edit shows its field's text; a field without a value is emptied.
    void Show(const std::vector<FieldValue>& values);
    QLineEdit* edit(std::string_view name) const;

private:
    QWidget* widget_;
    std::map<std::string_view, QLineEdit*> edits_;
};

// A read-only view of the model, with the object name given and the name a screen reader says.
QTableView* MakeGrid(TextGridModel& model, const char* objectName, const QString& readName, QWidget& parent);

}  // namespace vantrel
