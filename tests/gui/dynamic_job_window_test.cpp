// The "Dynamic Job" window and its "Job Component" dialog, offscreen: adding
// components through the dialog, the red fields and their refusals, the text
// OK builds, the component list's limits and removal, and job files.
#include "programming/windows/dynamic_job_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <string>

#include "programming/dynamic_job.h"
#include "programming/windows/job_component_dialog.h"
#include "programming/windows/number_edit.h"
#include "support/table_cells.h"
#include "support/scripted_prompts.h"

namespace vantrel::testing {
namespace {

using programming::NumberEdit;
using programming::TDynamicJobForm;
using programming::TjobCompForm;

// Expected data field at revision 1 for job number 7, name AB and one component typed with the
// default texts. The component is the 15-character group ending in a semicolon that
// OkBuildsTheDataFieldForTheRevision replaces.
constexpr char kRevisionOneText[] =
    "01000702AB                       03010401:005:0:03:00;0510610700800901011101200001300000140000150161170180190";

// What a user types into the fields of the component dialog.
struct ComponentTexts {
    // batchCount is typed even at revision 1, where its field is hidden and not checked.
    QString chanId = "1", id = "5", autoSel = "No", batchSize = "3", maxCo = "0", batchCount = "0";
};

// A missing child adds a non-fatal failure naming it and returns null.
template <class Widget>
Widget* Child(QWidget* parent, const char* name) {
    auto* widget = parent->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The user replaces a field's text by typing: an edit, a number edit, or the edit of a list.
void Type(QWidget* window, const char* name, const QString& text) {
    auto* field = Child<QWidget>(window, name);
    if (auto* list = qobject_cast<QComboBox*>(field)) field = list->lineEdit();
    if (auto* number = qobject_cast<NumberEdit*>(field)) number->selectAll();
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Reads the "valid" dynamic property. A control without it reads as invalid.
bool Valid(QWidget* window, const char* name) { return Child<QWidget>(window, name)->property("valid").toBool(); }

// Presets Rejected so that a refused OK, which leaves the dialog open, reads as Rejected rather
// than as a stale earlier result.
int Press(QDialog* dialog, const char* button) {
    dialog->setResult(QDialog::Rejected);
    Child<QPushButton>(dialog, button)->click();
    return dialog->result();
}

class DynamicJobWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Every dialog opened through prompts is recorded by object name in shown and answered by
        // the reply stored in answers under that name. Dialogs without a reply are rejected.
        prompts.answerDialog = [this](QDialog* dialog) {
            shown << dialog->objectName();
            const auto found = answers.find(dialog->objectName());
            return found == answers.end() ? int(QDialog::Rejected) : found->second(dialog);
        };
        form = std::make_unique<TDynamicJobForm>(prompts, nullptr);
        // Revision 1 keeps the component dialog's batch counter hidden and unchecked.
        form->SetRevision(1);
    }

    // Adds a component as the user does: "Add", the fields typed, "Ok".
    void Add(const ComponentTexts& texts = {}) {
        // texts is captured by value because the reply stays in answers after Add returns. The
        // next Add replaces it.
        answers["TjobCompForm"] = [texts](QDialog* dialog) {
            Type(dialog, "chanId", texts.chanId);
            Type(dialog, "id", texts.id);
            Type(dialog, "autoSel", texts.autoSel);
            Type(dialog, "batchSize", texts.batchSize);
            Type(dialog, "maxCo", texts.maxCo);
            Type(dialog, "batchCount", texts.batchCount);
            return Press(dialog, "Button1");
        };
        // Button1 is Add, which opens the component dialog through prompts.
        Click("Button1");
    }

    void Click(const char* name) { Child<QPushButton>(form.get(), name)->click(); }
    QTableWidget& Grid() { return *Child<QTableWidget>(form.get(), "grid"); }
    QString Cell(int row, int column) { return CellText(Grid(), row, column); }
    QStringList Row(int row) { return RowTexts(Grid(), row); }
    QString Count() { return Child<QLineEdit>(form.get(), "nbrComp")->text(); }
    // OK pressed: whether the window closed with OK.
    bool PressOk() {
        // Presets Rejected so that a refused OK, which leaves the window open, reads as false.
        form->setResult(QDialog::Rejected);
        Click("Ok");
        return form->result() == QDialog::Accepted;
    }

    ScriptedPrompts prompts;
    std::map<QString, std::function<int(QDialog*)>> answers;
    QStringList shown;
    std::unique_ptr<TDynamicJobForm> form;
};

TEST_F(DynamicJobWindow, ShowsItsFieldsWithTheirCaptionsAndInitialTexts) {
    EXPECT_EQ(form->windowTitle(), "Dynamic Job");
    EXPECT_EQ(form->objectName(), "TDynamicJobForm");
    // Every rule's control must have a caption (a label whose buddy it is) and start valid. Lists
    // are checked by their current text and entry count. Every other control must be a NumberEdit.
    for (const programming::JobFieldRule& rule : programming::DynamicJobFieldRules()) {
        const std::string name(rule.control);
        auto* control = Child<QWidget>(form.get(), name.c_str());
        ASSERT_NE(control, nullptr);
        const QLabel* caption = nullptr;
        for (const QLabel* label : form->findChildren<QLabel*>())
            if (label->buddy() == control) caption = label;
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_EQ(caption->text().toStdString(), rule.caption);
        EXPECT_TRUE(Valid(form.get(), name.c_str())) << name;
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            EXPECT_EQ(list->currentText().toStdString(), rule.initial);
            EXPECT_EQ(list->count(), static_cast<int>(rule.entries.size()));
        } else {
            EXPECT_EQ(qobject_cast<NumberEdit*>(control)->text().toStdString(), rule.initial);
        }
    }
    EXPECT_EQ(Child<QComboBox>(form.get(), "jobType")->currentText(), "Forced");
    EXPECT_TRUE(Child<QLineEdit>(form.get(), "nbrComp")->isReadOnly());
    EXPECT_EQ(Count(), "0");
    // The grid always keeps one empty row below the components, so no components still means one
    // row.
    EXPECT_EQ(Grid().rowCount(), 1);
    QStringList headers;
    for (int column = 0; column < Grid().columnCount(); ++column)
        headers << Grid().horizontalHeaderItem(column)->text();
    EXPECT_EQ(headers, QStringList({"Channel", "Pset", "Auto", "Size", "Coherent", "Count", ""}));
    for (const auto& [name, caption] : {std::pair{"Button1", "Add"},
                                        {"Button2", "Clear All"},
                                        {"Ok", "Ok"},
                                        {"Cancel", "Cancel"},
                                        {"SaveJob", "Save..."},
                                        {"LoadJob", "Load..."}})
        EXPECT_EQ(Child<QPushButton>(form.get(), name)->text(), caption);
    EXPECT_EQ(Child<QAction>(form.get(), "Cut1")->text(), "Remove Component");
    EXPECT_LE(form->sizeHint().width(), 1366);
    EXPECT_LE(form->sizeHint().height(), 700);
}

// Every control a user reaches has a name of its own.
TEST_F(DynamicJobWindow, NamesEveryControlDistinctly) {
    // The component dialog is checked as well. Each window is shown so that isVisible reflects the
    // children.
    for (QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(&form->componentDialog())}) {
        window->show();
        QSet<QString> names;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // Only visible, tab-reachable widgets count. Widgets with a focus proxy are skipped,
            // since their proxy is checked in their place.
            if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy()) continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(iface, nullptr);
            QString name = iface->text(QAccessible::Name);
            // For lists the widget's own accessible name is used, not the one from the interface.
            if (qobject_cast<QComboBox*>(widget)) name = widget->accessibleName();
            // The edit of a number edit is named by the number edit.
            if (auto* number = qobject_cast<NumberEdit*>(widget->parentWidget())) name = number->accessibleName();
            EXPECT_FALSE(name.isEmpty()) << widget->objectName().toStdString();
            EXPECT_FALSE(names.contains(name)) << name.toStdString();
            names << name;
        }
        window->hide();
    }
}

TEST_F(DynamicJobWindow, AddPutsTheDialogsTextsIntoTheEmptyRow) {
    // batchCount keeps its default "0", which appears in the Count column. The last column stays
    // empty.
    Add({.chanId = "2", .id = "17", .autoSel = "Yes", .batchSize = "4", .maxCo = "1"});
    EXPECT_EQ(shown, QStringList({"TjobCompForm"}));
    EXPECT_EQ(Grid().rowCount(), 2);
    EXPECT_EQ(Row(0), QStringList({"2", "17", "Yes", "4", "1", "0", ""}));
    EXPECT_EQ(Row(1), QStringList({"", "", "", "", "", "", ""}));
    EXPECT_EQ(Count(), "1");

    // Cancelled: nothing added.
    answers["TjobCompForm"] = [](QDialog* dialog) { return Press(dialog, "Button2"); };
    Click("Button1");
    EXPECT_EQ(Grid().rowCount(), 2);
    EXPECT_EQ(Count(), "1");
}

TEST_F(DynamicJobWindow, TheComponentDialogRefusesARedFieldAndStaysOpen) {
    // The dialog is driven directly here, not through Add, so each press shows its own result.
    TjobCompForm& dialog = form->componentDialog();
    // Channel 20 is accepted and 21 is not.
    Type(&dialog, "chanId", "21");
    EXPECT_FALSE(Valid(&dialog, "chanId"));
    EXPECT_EQ(Press(&dialog, "Button1"), QDialog::Rejected);
    EXPECT_EQ(prompts.errors, QStringList({"Invalid Channel Id!"}));
    Type(&dialog, "chanId", "20");
    EXPECT_TRUE(Valid(&dialog, "chanId"));
    // Auto select must match a list entry exactly, so lower-case "yes" is red.
    Type(&dialog, "autoSel", "yes");
    EXPECT_FALSE(Valid(&dialog, "autoSel"));
    EXPECT_EQ(Press(&dialog, "Button1"), QDialog::Rejected);
    EXPECT_EQ(prompts.errors.last(), "Invalid Auto Select Selection!\n Use one in the list");
    Type(&dialog, "autoSel", "Yes");

    // The hidden batch counter is not checked; shown at revision 999, it is.
    Type(&dialog, "batchCount", "x");
    EXPECT_FALSE(Valid(&dialog, "batchCount"));
    EXPECT_TRUE(Child<QWidget>(&dialog, "batchCount")->isHidden());
    EXPECT_TRUE(Child<QLabel>(&dialog, "Label7")->isHidden());
    EXPECT_EQ(Press(&dialog, "Button1"), QDialog::Accepted);
    // Setting the form's revision to 999 shows the dialog's batch counter and its label, and the
    // red counter then refuses OK.
    form->SetRevision(999);
    EXPECT_FALSE(Child<QWidget>(&dialog, "batchCount")->isHidden());
    EXPECT_FALSE(Child<QLabel>(&dialog, "Label7")->isHidden());
    EXPECT_EQ(Press(&dialog, "Button1"), QDialog::Rejected);
    EXPECT_EQ(prompts.errors.last(), "Invalid Batch Counter!");
}

TEST_F(DynamicJobWindow, OkBuildsTheDataFieldForTheRevision) {
    Type(form.get(), "jobNbr", "7");
    Type(form.get(), "jobName", "AB");
    Add({.batchCount = "4"});
    EXPECT_TRUE(PressOk());
    EXPECT_EQ(form->downloadText(), kRevisionOneText);

    // Opened again at 999: the same job, the component with its batch counter.
    form->SetRevision(999);
    EXPECT_TRUE(PressOk());
    std::string counted = kRevisionOneText;
    // At revision 999 the same component gains its batch counter: the 4 typed becomes ":04" before
    // the semicolon, taking the group from 15 to 18 characters.
    counted.replace(counted.find("01:005:0:03:00;"), 15, "01:005:0:03:00:04;");
    EXPECT_EQ(form->downloadText(), counted);
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(DynamicJobWindow, OkRefusesWithoutComponentsAndAJobNumberOutOfRange) {
    // With no components, OK is refused with its own message before any field is considered.
    EXPECT_FALSE(PressOk());
    EXPECT_EQ(prompts.errors,
              QStringList({"There Must Be At Least One Job Component In A job!\n Click The Add Button"}));
    Add();
    Type(form.get(), "jobNbr", "0");
    EXPECT_FALSE(Valid(form.get(), "jobNbr"));
    EXPECT_FALSE(PressOk());
    EXPECT_EQ(prompts.errors.last(), "Invalid Job Number!");
    // A refused OK leaves the data field empty.
    EXPECT_EQ(form->downloadText(), "");
}

TEST_F(DynamicJobWindow, PaintsFieldsRedWhileTheirTextIsNotAcceptable) {
    const QColor black = QApplication::palette().color(QPalette::Text);
    auto* compJob = Child<NumberEdit>(form.get(), "compJob");
    // 10000 is red, and a step down to 9999 is accepted.
    Type(form.get(), "compJob", "10000");
    EXPECT_FALSE(Valid(form.get(), "compJob"));
    EXPECT_NE(compJob->palette().color(QPalette::Text), black);
    Add();
    EXPECT_FALSE(PressOk());
    EXPECT_EQ(prompts.errors.last(), "Invalid Max time For Compleate Job!");
    // A step down brings it back into its range.
    compJob->stepBy(-1);
    EXPECT_EQ(compJob->text(), "9999");
    EXPECT_TRUE(Valid(form.get(), "compJob"));
    EXPECT_EQ(compJob->palette().color(QPalette::Text), black);

    // A list's typed text must match one of its entries. Choosing "Free" by index makes the field
    // valid again.
    Type(form.get(), "jobType", "Forcd");
    EXPECT_FALSE(Valid(form.get(), "jobType"));
    EXPECT_FALSE(PressOk());
    EXPECT_EQ(prompts.errors.last(), "Invalid Job Type Selection!\n Use one in the list");
    auto* jobType = Child<QComboBox>(form.get(), "jobType");
    jobType->setCurrentIndex(jobType->findText("Free"));
    EXPECT_TRUE(Valid(form.get(), "jobType"));
    EXPECT_TRUE(PressOk());
}

TEST_F(DynamicJobWindow, AddIsDisabledAtNinetyNineComponentsAndClearAllEnablesIt) {
    // After 99 components the grid has 100 rows, counting the empty one, and Add is disabled.
    for (int i = 1; i <= 99; ++i) Add({.id = QString::number(i)});
    EXPECT_EQ(Count(), "99");
    EXPECT_EQ(Grid().rowCount(), 100);
    EXPECT_EQ(Cell(98, 1), "99");
    auto* add = Child<QPushButton>(form.get(), "Button1");
    EXPECT_FALSE(add->isEnabled());
    form->SetRevision(999);
    EXPECT_TRUE(PressOk());
    // At revision 999 each component takes 18 characters. So the length is the revision-1 text
    // minus its one 15-character component, plus 99 times 18.
    EXPECT_EQ(form->downloadText().size(), std::string(kRevisionOneText).size() - 15 + 99 * 18);

    // Button2 on the window is Clear All, which removes every component and enables Add again.
    Click("Button2");
    EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(Count(), "0");
    EXPECT_EQ(Grid().rowCount(), 1);
    EXPECT_EQ(Row(0), QStringList({"", "", "", "", "", "", ""}));
}

TEST_F(DynamicJobWindow, RemoveComponentMovesTheFollowingRowsUp) {
    for (const char* id : {"11", "22", "33"}) Add({.id = id});
    auto* cut = Child<QAction>(form.get(), "Cut1");
    // Cut1 removes the component in the current row, and the rows below move up.
    Grid().setCurrentCell(1, 0);
    cut->trigger();
    EXPECT_EQ(Count(), "2");
    EXPECT_EQ(Grid().rowCount(), 3);
    EXPECT_EQ(Cell(0, 1), "11");
    EXPECT_EQ(Cell(1, 1), "33");
    EXPECT_EQ(Row(2).join(""), "");
    // The empty row is no component.
    Grid().setCurrentCell(2, 0);
    cut->trigger();
    EXPECT_EQ(Count(), "2");
    // The Delete key on the grid does the same.
    form->show();
    QApplication::setActiveWindow(form.get());
    Grid().setFocus();
    Grid().setCurrentCell(0, 0);
    QTest::keyClick(&Grid(), Qt::Key_Delete);
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(Cell(0, 1), "33");
}

// Each test gets its own temporary folder. SetUp stops the test if the folder could not be made.
class DynamicJobFile : public DynamicJobWindow {
protected:
    void SetUp() override {
        DynamicJobWindow::SetUp();
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath("job.job");
    }
    QTemporaryDir folder;
    QString path;
};

TEST_F(DynamicJobFile, SavedThenLoadedGivesTheJobBack) {
    Type(form.get(), "jobNbr", "7");
    // In C++ source "AB;\\x" is the name AB;\x, whose semicolon and backslash must survive the
    // round trip through the file.
    Type(form.get(), "jobName", "AB;\\x");
    Type(form.get(), "toolLoose", "Disable");
    Add({.id = "5"});
    Add({.chanId = "20", .id = "999", .autoSel = "Yes", .batchSize = "99", .maxCo = "99"});
    const programming::DynamicJob saved = form->job();
    prompts.saveFileName = path;
    Click("SaveJob");
    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();

    // Clear All and the changed number and name show that loading replaces the whole job, not only
    // the fields it names.
    Click("Button2");
    Type(form.get(), "jobNbr", "9");
    Type(form.get(), "jobName", "other");
    prompts.openFileName = path;
    Click("LoadJob");
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
    EXPECT_EQ(form->job(), saved);
    EXPECT_EQ(Child<NumberEdit>(form.get(), "jobNbr")->text(), "7");
    EXPECT_EQ(Child<QLineEdit>(form.get(), "jobName")->text(), "AB;\\x");
    EXPECT_EQ(Child<QComboBox>(form.get(), "toolLoose")->currentText(), "Disable");
    EXPECT_EQ(Count(), "2");
    EXPECT_EQ(Row(1), QStringList({"20", "999", "Yes", "99", "99", "0", ""}));
}

TEST_F(DynamicJobFile, ABadFileIsRefusedWithItsLineAndChangesNothing) {
    Type(form.get(), "jobNbr", "7");
    Add();
    const programming::DynamicJob before = form->job();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("vantrel-dynamic-job 1\njobNbr=12\njobName=x\njobType=Sometimes\n");
    file.close();
    prompts.openFileName = path;
    Click("LoadJob");
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_EQ(prompts.errors[0], "Unable to load the dynamic job " + path +
                                     ":\nLine 4: Invalid Job Type Selection!\n Use one in the list");
    // A refused file leaves the job and its fields as they were.
    EXPECT_EQ(form->job(), before);
    EXPECT_EQ(Child<NumberEdit>(form.get(), "jobNbr")->text(), "7");

    prompts.openFileName = folder.filePath("missing.job");
    Click("LoadJob");
    // A missing file records one more error and also changes nothing.
    EXPECT_EQ(prompts.errors.size(), 2);
    EXPECT_EQ(form->job(), before);
}

TEST_F(DynamicJobFile, ARedFieldIsNotSaved) {
    // A red field refuses the save before any file is written.
    Type(form.get(), "displayResult", "x");
    prompts.saveFileName = path;
    Click("SaveJob");
    EXPECT_EQ(prompts.errors, QStringList({"Invalid Display Time In Auto Select !"}));
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace vantrel::testing
