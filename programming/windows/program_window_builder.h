#pragma once
// Builds the "DownLoad Program Pset" window from the parameter table: the
// fields above the pages, a page per page of the table holding its groups,
// a row per parameter (caption, control, unit label) with its list entries,
// initial text and typing limit, and the buttons. Nothing here is laid out by
// hand for one parameter; values and marks are the window's business.
#include <QString>
#include <string_view>
#include <vector>

#include "programming/parameter_table.h"

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace vantrel::programming {

class TypingLimitValidator;

// The widgets of one parameter row.
struct ParameterControl {
    QLineEdit* edit = nullptr;   // an edit row
    QComboBox* list = nullptr;   // a list row
    QLabel* caption = nullptr;
    QLabel* unitLabel = nullptr;  // speeds and the loosening ramp
    TypingLimitValidator* limit = nullptr;  // an edit row's
    QWidget* widget() const;
};

struct ProgramWindowParts {
    std::vector<ParameterControl> controls;  // by ControlId
    QLineEdit* lastUpdated = nullptr;
    QTabWidget* pages = nullptr;
    QLabel* fillReport = nullptr;
    QPushButton* preview = nullptr;
    std::vector<QPushButton*> buttons;  // in the order of Buttons()
};

inline constexpr std::string_view kPreviewButton = "Preview";

// Builds into window, which gets its object name and caption too.
ProgramWindowParts BuildProgramWindow(QDialog& window);

}  // namespace vantrel::programming
