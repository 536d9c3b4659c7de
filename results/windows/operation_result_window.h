#pragma once
// THandHeldResultForm ("Variable Overall/Object Result"): the last operation
// on six pages and every operation as one row of the result list, one window
// per session window. It renders what its OperationResultSession holds; the
// controls of the pages are laid out from the tables of the operation results.
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include "results/operation_result.h"

class QTabWidget;
class QTableView;

namespace vantrel {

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
    // front, then its values.
    void Show(const OperationResultRecord& record);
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
    // Marks are gathered while a telegram is shown and set once at the end:
    // a control cleared and marked again keeps its palette when the mark is the same.
    void SetMark(QWidget& control, Mark mark);
    void ShowMarks();
    void PaintErrorShapes(const std::array<std::optional<std::uint32_t>, 2>& words);

    OperationResultSession& session_;
    UserPrompts& prompts_;
    QTabWidget* pages_ = nullptr;
    QTableView* list_ = nullptr;
    QHash<QString, QWidget*> controls_;
    QList<QWidget*> objectControls_;  // of the object pages and the error page: cleared by every part
    QHash<QWidget*, Mark> marks_;  // not set yet
};

}  // namespace vantrel
