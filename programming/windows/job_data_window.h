#pragma once
// TJobDataForm "Job Data": an uploaded job (MID 0033), its fields in read-only
// edits and its job list in the grid, one row per parameter set. One per
// session window; it only shows.
#include <QDialog>
#include <array>
#include <string_view>

#include "programming/job_data.h"

class QLineEdit;
class QTableWidget;

namespace vantrel::programming {

class TJobDataForm : public QDialog {
    Q_OBJECT
public:
    explicit TJobDataForm(QWidget* parent);

    // The data field of a job data upload of the revision: every grid row is
    // cleared first, so nothing of a longer earlier list stays.
    void Fill(int revision, std::string_view data);

private:
    std::array<QLineEdit*, kJobFieldCount> fields_{};
    QTableWidget* grid_ = nullptr;
};

}  // namespace vantrel::programming
