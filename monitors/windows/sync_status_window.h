#pragma once
// TSyncStatForm "Sync Status": the last multi-spindle status (MID 0091) of one
// session, with one grid row per spindle. Shown without blocking; "Close" hides it.
#include <QWidget>

#include "monitors/sync_status.h"

class QLabel;
class QTableWidget;

namespace vantrel {

class TSyncStatForm : public QWidget {
    Q_OBJECT
public:
    explicit TSyncStatForm(QWidget* parent);

    void Render(const SyncStatus& status);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* syncId_ = nullptr;
    QLabel* time_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* spindles_ = nullptr;
    QTableWidget* grid_ = nullptr;
};

}  // namespace vantrel
