#pragma once
// TtoolForm "Tool Data": the tool data the controller last replied, decoded
// from a private copy of the engine's kept reply just before it is shown
// modally. One for the program, serving every session window.
#include <QDialog>
#include <map>
#include <string_view>

#include "monitors/tool_data.h"

class QLabel;

namespace vantrel {

class UserPrompts;

class TtoolForm : public QDialog {
    Q_OBJECT
public:
    TtoolForm(UserPrompts& prompts, QWidget* parent = nullptr);

    void Fill(const ToolDataTexts& tool);
    // The value shown by a control (e.g. "toolSer"); empty for an unknown one.
    QString value(std::string_view control) const;

private:
    std::map<std::string_view, QLabel*> values_;
};

}  // namespace vantrel
