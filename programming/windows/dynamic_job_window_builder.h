#pragma once
// Builds the "Dynamic Job" window: the numbered fields in two columns (01 to
// 11 on the left, 12 to 19 on the right) from the field table, the component
// grid below them with its popup menu, and the buttons. Texts, colours and
// rows are the window's business.
#include <vector>

#include "programming/windows/job_field_control.h"

class QAction;
class QDialog;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace vantrel::programming {

struct DynamicJobWindowParts {
    std::vector<JobFieldControl> fields;  // by DynamicJobField
    QLineEdit* jobName = nullptr;
    QLineEdit* nbrComp = nullptr;
    QTableWidget* grid = nullptr;
    QMenu* popupMenu = nullptr;
    QAction* removeComponent = nullptr;  // `Cut1`
    QPushButton* add = nullptr;          // `Button1`
    QPushButton* clearAll = nullptr;     // `Button2`
    QPushButton* save = nullptr;
    QPushButton* load = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// Builds into window, which gets its object name and caption too.
DynamicJobWindowParts BuildDynamicJobWindow(QDialog& window);

}  // namespace vantrel::programming
