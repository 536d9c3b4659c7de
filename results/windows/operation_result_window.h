#pragma once
// THandHeldResultForm ("Variable Overall/Object Result"): the last operation
// on six pages and every operation as one row of the result list, one window
// per session window. It renders what its OperationResultSession holds; the
// controls of the pages are laid out from the tables of the operation results.
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "results/operation_result.h"
#include "session/windows/paced_refresh.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace vantrel {

class Indicator;
class OperationResultSession;
class UserPrompts;

// The property that tells a control's mark without looking at its colour:
// "plain", "green" or "red".
inline constexpr char kOperationMarkProperty[] = "mark";

class THandHeldResultForm : public QWidget {
    Q_OBJECT
public:
    THandHeldResultForm(OperationResultSession& session, UserPrompts& prompts, QWidget* parent);

    // One telegram as it arrives: the object pages cleared, the first page in
    // front, then its values. A stream of parts is drawn at most ten times a
    // second, ending with the newest: what each part changes is gathered, and
    // a control is set only where the parts together change it.
    void Show(const OperationResultRecord& record);
    // Parts shown that wait for the end of the interval to be drawn.
    bool changesPending() const { return commit_.pending(); }
    // Everything the session holds, drawn again.
    void Render();
    void ShowFirstPage();

    // The list buttons.
    void ClearListClick();
    void BSaveResultListClick();
    void BGetResultListClick();

    QTabWidget* pages() const { return pages_; }
    QTableView* listView() const { return list_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildOverallPage();
    QWidget* BuildValuePage(OperationPage page);
    QWidget* BuildStepPage();
    QWidget* BuildErrorPage();
    QWidget* BuildListPage();
    void Keep(QWidget* control, std::string_view name);
    QWidget* Control(std::string_view name) const;
    void ClearObjectPages();
    void ResetOverallBatch();
    void Apply(const OperationResultRecord& record);
    void Apply(const ControlUpdate& update);
    // A value and mark gathered for an edit or a list.
    void Stage(QLineEdit& edit, QString text, Mark mark);
    void Stage(QComboBox& list, int entry, Mark mark);
    // Sets what was gathered: a part clears the object pages and the next one
    // fills them again, mostly with the values and marks they held (a new
    // palette restyles a control).
    void Commit();
    void PaintErrorShapes(const std::array<std::optional<std::uint32_t>, 2>& words);

    OperationResultSession& session_;
    UserPrompts& prompts_;
    QTabWidget* pages_ = nullptr;
    QTableView* list_ = nullptr;
    QHash<QString, QWidget*> controls_;
    QList<QWidget*> objectControls_;  // of the object pages and the error page: cleared by every part
    // Gathered, not set yet: the last value of each control.
    struct Pending {
        QHash<QLineEdit*, QString> texts;
        QHash<QComboBox*, int> entries;
        QHash<Indicator*, QColor> colours;
        QHash<QLabel*, QString> units;
        QHash<QWidget*, Mark> marks;
        std::optional<QStringList> objectLines;
        bool firstPage = false;
    };
    Pending pending_;
    static constexpr std::chrono::milliseconds kDrawInterval{100};
    PacedRefresh commit_{kDrawInterval, [this] { Commit(); }, this};
};

}  // namespace vantrel
