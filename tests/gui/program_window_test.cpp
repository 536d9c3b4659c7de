// The "DownLoad Program Pset" window over its program model, without a
// controller: what the builder makes of the table, how user edits and the
// program's own changes reach the model, the marks, the typing limits, the
// configurations, the sends and the preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "programming/parameter_table.h"
#include "programming/windows/program_preview.h"
#include "programming/windows/program_pset.h"
#include "programming/windows/program_texts.h"
#include "session/windows/readable_colours.h"
#include "sim/program_store.h"
#include "support/scripted_prompts.h"

namespace vantrel::testing {
namespace {

using programming::ParameterRows;
using programming::SendKind;
using programming::TDownLoadPrPset;
using Configuration = TDownLoadPrPset::Configuration;

// Builds the QString from the view's pointer and its explicit length, because a string_view need
// not end in a null and its data alone could run past the text.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A program data upload of the simulator's short program of a set: tool max
// speed 1200 rpm, speeds 50 %, 25 %, 10 %, torque target 25.0.
std::string ShortProgram(int pset) { return sim::ProgramDataText(sim::ShortProgram(pset)); }

// An upload with one entry besides the set's identity.
std::string Upload(const std::string& entry) {
    // The prefix and the identity entry are fixed, so the only thing a caller varies is the single
    // entry appended directly after them, with no separator.
    return "001002" "01000001010000000" "7" + entry;
}

// Each test gets a fresh ProgramPset with no controller behind it: scripted prompts answer its
// dialogs and errors, and a bare widget serves as its host.
class ProgramWindow : public ::testing::Test {
protected:
    // The program is built in SetUp from the prompts and host declared above it, so both exist
    // first; being declared last, it is also destroyed first, before anything it refers to.
    void SetUp() override { program = std::make_unique<programming::ProgramPset>(prompts, host); }

    TDownLoadPrPset& window() { return program->window(); }
    QLineEdit* Edit(const char* name) { return Found<QLineEdit>(name); }
    QComboBox* List(const char* name) { return Found<QComboBox>(name); }
    // Reads the dynamic "mark" property as text, so tests can compare it with "plain", "green" or
    // "maroon".
    QString Mark(const char* name) { return Found<QWidget>(name)->property("mark").toString(); }
    QString Unit(const char* name) { return Found<QLabel>(name)->text(); }
    QPushButton* Button(const char* name) { return Found<QPushButton>(name); }

    // Finds a child anywhere under the window by object name. A missing child is a non-fatal
    // failure that names it and yields nullptr; callers that must not continue add their own
    // ASSERT, as the table test does.
    template <class Widget>
    Widget* Found(const char* name) {
        auto* widget = window().findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The user replaces a field's text by typing.
    void Type(const char* name, const QString& text) {
        QLineEdit* edit = Edit(name);
        edit->selectAll();
        // Typing an empty text would press no key and leave the selection in place, so Backspace
        // is what clears the selected text here.
        if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
        else QTest::keyClicks(edit, text);
    }
    // The user moves a list to an entry with the keyboard (a refused choice
    // puts the list back: the keys are pressed once each all the same).
    void Choose(const char* name, int position) {
        QComboBox* list = List(name);
        // A list with nothing selected has index -1; Home first moves it to an entry, so the steps
        // below are counted from a real position. For example, going to position 1 from -1 is Home
        // to 0, then one Down.
        if (list->currentIndex() < 0) QTest::keyClick(list, Qt::Key_Home);
        // The step count is taken once, before any key is sent. If the window refuses a choice and
        // puts the list back, the remaining keys are still each pressed once.
        const int steps = position - list->currentIndex();
        for (int step = 0; step < std::abs(steps); ++step) QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }

    // Opens the window as its session window does and answers it.
    std::optional<programming::ProgramSend> Open(Configuration configuration,
                                                 const std::function<int(QDialog*)>& user) {
        // The answer is set before Open so that the modal dialog is answered from inside it. Open
        // gives a send only when a send button was pressed; Cancel gives no value.
        prompts.answerDialog = user;
        return program->Open(configuration);
    }

    ScriptedPrompts prompts;
    QWidget host;
    std::unique_ptr<programming::ProgramPset> program;
};

TEST_F(ProgramWindow, IsBuiltFromTheParameterTable) {
    EXPECT_EQ(window().objectName(), "TDownLoadPrPset");
    EXPECT_EQ(window().windowTitle(), "DownLoad Program Pset");
    // Walks every row of the parameter table by its ControlId, which is also the row's index.
    for (programming::ControlId id = 0; id < ParameterRows().size(); ++id) {
        const programming::ParameterRow& row = ParameterRows()[id];
        SCOPED_TRACE(std::string(row.control));
        auto* control = Found<QWidget>(std::string(row.control).c_str());
        ASSERT_NE(control, nullptr);
        // In its group, under its caption.
        const auto* group = qobject_cast<QGroupBox*>(control->parentWidget());
        // Top rows sit in a parent that is not a group box, so the cast yields nullptr; every
        // other row must sit in the box named and titled by its group.
        if (row.group == programming::Group::Top) {
            EXPECT_EQ(group, nullptr);
        } else {
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->objectName(), Q(programming::GroupOf(row.group).name));
            EXPECT_EQ(group->title(), Q(programming::GroupOf(row.group).caption));
        }
        // The caption is whichever label in the same parent has the control as its buddy; if
        // several do, the last one found counts.
        const QLabel* caption = nullptr;
        for (const QLabel* label : control->parentWidget()->findChildren<QLabel*>())
            if (label->buddy() == control) caption = label;
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), Q(row.caption));
        // Rows with a list definition must be combo boxes holding every entry, with the last entry
        // checked as a sample; all other rows must be line edits showing the row's initial text.
        if (const programming::ListDefinition* list = programming::FindList(row.control)) {
            auto* combo = qobject_cast<QComboBox*>(control);
            ASSERT_NE(combo, nullptr);
            ASSERT_EQ(combo->count(), static_cast<int>(list->entries.size()));
            EXPECT_EQ(combo->itemText(combo->count() - 1), Q(list->entries.back()));
            EXPECT_EQ(combo->currentIndex(), list->initialPosition);
            // Nothing selected shows the initial text, greyed.
            EXPECT_EQ(combo->placeholderText(), Q(list->initialText));
        } else {
            auto* edit = qobject_cast<QLineEdit*>(control);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), Q(row.initialText));
        }
        // Before any fill or edit, every control carries the "plain" mark.
        EXPECT_EQ(control->property("mark").toString(), "plain");
    }
    EXPECT_EQ(Edit("EMaxCohNok")->text(), "0");
    EXPECT_EQ(List("EIdentifierTreatment")->currentText(), "Not Used");
    EXPECT_TRUE(Edit("EPsetLastUpdated")->isReadOnly());

    auto* pages = Found<QTabWidget>("PageControl1");
    // There is one tab per page definition, captioned in the same order, and the window opens on
    // the first of them.
    ASSERT_EQ(pages->count(), static_cast<int>(programming::Pages().size()));
    for (int page = 0; page < pages->count(); ++page)
        EXPECT_EQ(pages->tabText(page), Q(programming::Pages()[static_cast<std::size_t>(page)].caption));
    EXPECT_EQ(pages->currentWidget()->objectName(), "SnugYieldSelfTap");
    // A group stands on its page.
    EXPECT_TRUE(Found<QScrollArea>("SpeedRampSetting")->isAncestorOf(Found<QGroupBox>("HighSpeedRundown")));
    // Each defined button shows its caption; Preview is checked on its own.
    for (const programming::ButtonDefinition& button : programming::Buttons())
        EXPECT_EQ(Button(std::string(button.name).c_str())->text(), Q(button.caption));
    EXPECT_EQ(Button("Preview")->text(), "Preview");
}

TEST_F(ProgramWindow, ShowsAnUploadInGreenAlsoWhileOpenAndMarksOnlyWhatTheUserTypesOrChooses) {
    window();
    // Each entry the upload carries turns green, and the report counts the entries that were
    // taken; EtqMin is not in this upload and stays plain.
    program->Fill(ShortProgram(2));
    EXPECT_EQ(Edit("EpsetId")->text(), "2");
    EXPECT_EQ(Edit("EpsetName")->text(), "Sim program");
    EXPECT_EQ(Edit("EPsetLastUpdated")->text(), "2026-01-01:00:00:00");
    EXPECT_EQ(List("TighteningControlType")->currentText(), "TQCON_ANGMON");
    EXPECT_EQ(List("EToolType")->currentIndex(), 1);
    for (const char* name : {"EtqTarget", "EStep1Speed", "TighteningControlType", "ERotationDirection", "EbatchSize"})
        EXPECT_EQ(Mark(name), "green") << name;
    EXPECT_EQ(Edit("EStep1Speed")->text(), "50");
    EXPECT_EQ(Unit("LStep1SpeedUnit"), "%");
    EXPECT_EQ(Mark("EtqMin"), "plain");
    EXPECT_TRUE(Found<QLabel>("LFillReport")->text().startsWith("Taken from the controller: 13 of 13 entries"));

    // A user edit turns the control maroon and reaches the model at once, as text for an edit and
    // as a list position for a combo box.
    Type("EtqTarget", "30");
    Choose("ETraceStart", 1);
    EXPECT_EQ(Mark("EtqTarget"), "maroon");
    EXPECT_EQ(Mark("ETraceStart"), "maroon");
    EXPECT_EQ(program->model().value("EtqTarget")->text, "30");
    EXPECT_EQ(program->model().value("ETraceStart")->position, 1);
    // The set's identity is always sent and never marked by an edit.
    Type("EpsetName", "Renamed");
    EXPECT_EQ(Mark("EpsetName"), "green");
    EXPECT_EQ(program->model().value("EpsetName")->text, "Renamed");

    // Text and entries put in by the program are no edits: a new upload turns
    // what it carries green and leaves the rest as it was.
    program->Fill(ShortProgram(3));
    EXPECT_EQ(Edit("EtqTarget")->text(), "25.0");
    EXPECT_EQ(Mark("EtqTarget"), "green");
    EXPECT_EQ(Mark("ETraceStart"), "maroon");
    EXPECT_EQ(Edit("EpsetId")->text(), "3");
    // After that upload, the changed send lists the three identity entries first, followed by the
    // one entry that is still marked maroon.
    std::vector<int> changed;
    for (const programming::PreviewEntry& entry : program->model().Preview(SendKind::Changed))
        changed.push_back(entry.pid);
    EXPECT_EQ(changed, (std::vector<int>{1203, 1001, 1000, 1006}));
}

TEST_F(ProgramWindow, TypingLimitsStopTheUserButNeverCutWhatTheProgramPutsIn) {
    const std::string longName(30, 'N');
    // The name is 30 characters, longer than the 25 a user may type, together with a soft start
    // speed given in rpm.
    program->Fill("001003" "01000001010000000" "7" "01001030040000000" + longName +
                  "02055003011010000" "900");  // soft start speed in rpm
    // Loaded whole, though longer than what may be typed.
    EXPECT_EQ(Edit("EpsetName")->text(), Q(longName));
    EXPECT_EQ(Edit("ESoftStartSpeed")->text(), "900");
    EXPECT_EQ(Unit("LSoftStartSpeedUnit"), "rpm");

    const struct {
        const char* field;
        bool replace;       // select all first
        std::string typed;  // a key sequence; "\b" is Backspace
        std::string shown;
    } cases[] = {
        {"EpsetName", false, "x", "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"},  // no longer than it is
        {"EpsetName", false, "\bx", "NNNNNNNNNNNNNNNNNNNNNNNNNNNNN"},  // shortened, then no growth
        {"EpsetName", true, "abcdefghijklmnopqrstuvwxyz0", "abcdefghijklmnopqrstuvwxy"},  // 25
        {"ESoftStartSpeed", false, "12", "90012"},  // 5 while the field shows rpm
        {"EStep1Speed", true, "1234", "123"},       // 3 for percent
        {"EAbortTime", true, std::string(70, '9'), std::string(60, '9')},  // no limit in the table: what an entry takes
    };
    // With replace set, the whole text is selected first; otherwise the cursor goes to the end
    // with no selection. Keys are sent one at a time, and '\b' stands for Backspace.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        QLineEdit* edit = Edit(c.field);
        if (c.replace) edit->selectAll();
        else edit->end(false);
        for (const char key : c.typed) {
            if (key == '\b') QTest::keyClick(edit, Qt::Key_Backspace);
            else QTest::keyClick(edit, key);
        }
        // After each case, the model's text must equal what the field shows, so a refused key
        // changes neither.
        EXPECT_EQ(edit->text(), Q(c.shown));
        EXPECT_EQ(Q(program->model().value(c.field)->text), edit->text());
    }
}

TEST_F(ProgramWindow, ASpeedUnitChosenByTheUserConvertsTheSpeedsOrChangesNothing) {
    program->Fill(ShortProgram(2));
    // Choosing RPM converts each speed using the tool's maximum of 1200 rpm: 50 % becomes 1200 ×
    // 50 / 100 = 600, 25 % becomes 300 and 10 % becomes 120. Every converted field and the unit
    // list itself are marked maroon.
    Choose("SpeedUnit", 1);
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("; ").toStdString();
    for (const auto& [field, label, shown] : {std::tuple{"EStep1Speed", "LStep1SpeedUnit", "600"},
                                              {"EStep2Speed", "LStep2SpeedUnit", "300"},
                                              {"ESoftStartSpeed", "LSoftStartSpeedUnit", "120"}}) {
        EXPECT_EQ(Edit(field)->text(), shown) << field;
        EXPECT_EQ(Unit(label), "rpm") << field;
        EXPECT_EQ(Mark(field), "maroon") << field;
    }
    EXPECT_EQ(Mark("SpeedUnit"), "maroon");
    // Going back to Percent reverses the conversion: 600 × 100 / 1200 = 50.
    Choose("SpeedUnit", 0);
    EXPECT_EQ(Edit("EStep1Speed")->text(), "50");
    EXPECT_EQ(Unit("LStep1SpeedUnit"), "%");

    // An upload that selects the unit is no choice of the user's: nothing converts.
    program->Fill(Upload("02103001010000000" "1"));
    // The list shows RPM, but the speeds and their unit labels are left exactly as they were.
    EXPECT_EQ(List("SpeedUnit")->currentText(), "RPM");
    EXPECT_EQ(Edit("EStep1Speed")->text(), "50");
    EXPECT_EQ(Unit("LStep1SpeedUnit"), "%");

    // A speed that cannot be converted: the error, and the unit stays as it was.
    Choose("SpeedUnit", 0);
    // A speed that is not a number stops the conversion with an error. The list returns to
    // Percent, and EStep2Speed keeps its 25 %, so no speed changes.
    Type("EStep1Speed", "5x");
    Choose("SpeedUnit", 1);
    EXPECT_EQ(prompts.errors, QStringList{"'5x' is not a valid integer value"});
    EXPECT_EQ(List("SpeedUnit")->currentText(), "Percent");
    EXPECT_EQ(Edit("EStep2Speed")->text(), "25");
    EXPECT_EQ(Unit("LStep2SpeedUnit"), "%");
}

TEST_F(ProgramWindow, AnUnknownToolMaximumSpeedConvertsNothing) {
    // Without an upload there is no tool maximum speed, so the choice is refused and the list goes
    // back to its first entry.
    Type("EStep1Speed", "50");
    Choose("SpeedUnit", 1);
    EXPECT_EQ(prompts.errors, QStringList{"Tool max speed unknown: speeds not converted"});
    EXPECT_EQ(List("SpeedUnit")->currentIndex(), 0);
    EXPECT_EQ(Edit("EStep1Speed")->text(), "50");
}

TEST_F(ProgramWindow, TheDynamicSetsNameWaitsForItsNumber) {
    // Typing the dynamic set's name before its number gives an error; the text stays in the field
    // but is not marked. Once a number is set, the same typing turns the field maroon.
    Type("EDynPsetName", "Dyn");
    EXPECT_EQ(prompts.errors.value(0), "You must set the Dynamic Pset Id first");
    EXPECT_EQ(Mark("EDynPsetName"), "plain");
    EXPECT_EQ(Edit("EDynPsetName")->text(), "Dyn");
    prompts.errors.clear();
    Type("EDynPsetId", "12");
    Type("EDynPsetName", "Dyn");
    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_EQ(Mark("EDynPsetName"), "maroon");
}

TEST_F(ProgramWindow, EachConfigurationShowsItsSendsAndEverySendLeavesItsText) {
    program->Fill(ShortProgram(7));
    Type("EtqTarget", "30");
    // The three texts are taken once, before any dialog opens, so every case is compared against
    // the same model state.
    const std::string changed = program->model().ChangedSend();
    const std::string full = program->model().FullSend();
    const std::string dynamic = program->model().DynamicSelectionSend().downloadText;
    const struct {
        Configuration configuration;
        const char* button;
        SendKind kind;
        std::string text;
    } cases[] = {
        {Configuration::Full, "SendChanged", SendKind::Changed, changed},
        {Configuration::Full, "SendProgramPset", SendKind::Full, full},
        {Configuration::Dynamic, "SendDynPsetSel", SendKind::Dynamic, dynamic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QStringList shown;
        // The lambda records which widgets are visible and then clicks the case's button; the
        // dialog's result tells Open whether a send was chosen.
        const auto send = Open(c.configuration, [&](QDialog* dialog) {
            for (const char* name : {"SendChanged", "SendProgramPset", "SendDynPsetSel", "EDynPsetId", "EDynPsetName",
                                     "LDynPsetId", "LDynPsetName", "Preview", "Cancel"})
                if (Found<QWidget>(name)->isVisibleTo(dialog)) shown << name;
            Button(c.button)->click();
            return dialog->result();
        });
        if (c.configuration == Configuration::Full)
            EXPECT_EQ(shown, QStringList({"SendChanged", "SendProgramPset", "EDynPsetId", "EDynPsetName", "LDynPsetId",
                                          "LDynPsetName", "Preview", "Cancel"}));
        else
            EXPECT_EQ(shown, QStringList({"SendDynPsetSel", "Preview", "Cancel"}));
        ASSERT_TRUE(send.has_value());
        EXPECT_EQ(send->kind, c.kind);
        EXPECT_EQ(send->downloadText, c.text);
        // The set number 7 comes from the upload above, and the window keeps the text of its last
        // send.
        EXPECT_EQ(send->psetIdText, "7");
        EXPECT_EQ(window().downloadText(), c.text);
    }
    EXPECT_EQ(changed.substr(0, 6), "001004");
    EXPECT_EQ(dynamic.substr(0, 3), "004");

    // Cancel sends nothing and keeps the last text.
    EXPECT_FALSE(Open(Configuration::Full, [&](QDialog* dialog) {
        Button("Cancel")->click();
        return dialog->result();
    }));
    EXPECT_EQ(window().downloadText(), dynamic);
}

TEST_F(ProgramWindow, TheDynamicSendRefusesASetNumberItCannotCarry) {
    const struct {
        const char* typed;
        const char* loaded;  // four digits only an upload can put in
    } cases[] = {{"abc", nullptr}, {"", nullptr}, {"-1", nullptr}, {nullptr, "1000"}};
    // Typed text that is not a number, empty text, a negative number, and a four-digit number from
    // an upload are each refused with the same error and no send.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : c.loaded);
        prompts.errors.clear();
        if (c.loaded) program->Fill(std::string("001001" "01000004010000000") + c.loaded);
        const auto send = Open(Configuration::Dynamic, [&](QDialog* dialog) {
            if (c.typed) Type("EpsetId", c.typed);
            Button("SendDynPsetSel")->click();
            return dialog->result();
        });
        EXPECT_FALSE(send.has_value());
        EXPECT_EQ(prompts.errors, QStringList{"Invalid Pset Id"});
        // A refused number that came from an upload is left in the field as it was.
        if (c.loaded) {
            EXPECT_EQ(Edit("EpsetId")->text(), c.loaded);
        }
    }
}

TEST_F(ProgramWindow, ThePreviewListsTheEntriesOfTheSendsOfTheConfiguration) {
    program->Fill(ShortProgram(2));
    Type("EtqTarget", "30");
    // The typed torque and the rpm conversion give the changed send entries whose sent value
    // differs from the controller's.
    Choose("SpeedUnit", 1);  // the speeds to rpm
    const struct {
        Configuration configuration;
        QStringList offered;
    } cases[] = {
        {Configuration::Full, {"Send Changed", "Send All/Create Dyn Pset"}},
        {Configuration::Dynamic, {"Send Dynamic Changed Pset and Selection"}},
    };
    for (const auto& c : cases) {
        // For each configuration, the preview offers only that configuration's sends. For every
        // send chosen in it, the table has one row per entry of the model's preview, and the
        // heading matches that send.
        window().Configure(c.configuration);
        prompts.answerDialog = [&](QDialog* dialog) {
            auto* preview = qobject_cast<programming::TProgramPreview*>(dialog);
            EXPECT_NE(preview, nullptr);
            // Rejecting on a failed cast keeps the lambda from using a null preview.
            if (!preview) return int(QDialog::Rejected);
            auto* send = preview->findChild<QComboBox*>("PreviewSend");
            auto* entries = preview->findChild<QTableWidget*>("PreviewEntries");
            QStringList offered;
            for (int at = 0; at < send->count(); ++at) offered << send->itemText(at);
            EXPECT_EQ(offered, c.offered);
            for (int at = 0; at < send->count(); ++at) {
                send->setCurrentIndex(at);
                const auto expected = program->model().Preview(preview->shownSend());
                EXPECT_EQ(entries->rowCount(), static_cast<int>(expected.size()));
                EXPECT_EQ(preview->findChild<QLabel*>("PreviewHeading")->text(),
                          Q(programming::SendHeading(preview->shownSend(), program->model())));
            }
            return int(QDialog::Accepted);
        };
        window().PreviewClick();
    }
    // The lines of the changed send: the controller's value beside the one sent.
    window().Configure(Configuration::Full);
    prompts.answerDialog = [](QDialog*) { return int(QDialog::Accepted); };
    window().PreviewClick();
    // The preview dialog is still reachable from the window after it was accepted.
    const auto* entries = window().preview()->findChild<QTableWidget*>("PreviewEntries");
    // Finds a row by its PID in column 0 and step in column 1, and returns its remaining cells;
    // gives an empty list when no row matches.
    auto line = [&](const QString& pid, const QString& step) {
        for (int row = 0; row < entries->rowCount(); ++row)
            if (entries->item(row, 0)->text() == pid && entries->item(row, 1)->text() == step) {
                QStringList cells;
                for (int column = 2; column < entries->columnCount(); ++column) cells << entries->item(row, column)->text();
                return cells;
            }
        return QStringList{};
    };
    // The cells are the description, the controller's value, the value sent, and the unit. Step 1
    // speed shows the controller's 5000 at 0.01 %, which is 50 %, beside the 600 rpm that is sent.
    EXPECT_EQ(line("02000", "0000"), QStringList({"Torque: Torque Target", "25.0", "30", "torque"}));
    EXPECT_EQ(line("02052", "0001"), QStringList({"Speed and Ramp: Step 1 Speed", "5000 0.01 %", "600", "rpm"}));
    EXPECT_EQ(line("01001", "0000"), QStringList({"Pset Name", "Sim program", "Sim program", ""}));
    // An edit while it is shown shows at once.
    Type("EtqTarget", "31");
    // The table follows edits while it is shown, with no need to reopen it.
    EXPECT_EQ(line("02000", "0000").value(2), "31");
}

// The colours are chosen for the palette each time the window opens.
TEST_F(ProgramWindow, MarksStayReadableWhenThePaletteTurnsDark) {
    // This gives one control with each mark: EtqTarget and TighteningControlType are green, EtqMin
    // and ETraceStart are maroon, and EtqMax is plain.
    program->Fill(ShortProgram(2));
    Type("EtqMin", "1");
    Choose("ETraceStart", 1);
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        dark.setColor(role, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    Open(Configuration::Full, [&](QDialog*) {
        for (const char* name : {"EtqTarget", "EtqMin", "TighteningControlType", "ETraceStart", "EtqMax"}) {
            QWidget* control = Found<QWidget>(name);
            // Combo boxes are judged by button text on button colour, line edits by text on base
            // colour; each pair needs a contrast ratio of at least 3.0.
            const bool list = qobject_cast<QComboBox*>(control) != nullptr;
            const QColor text = control->palette().color(list ? QPalette::ButtonText : QPalette::Text);
            EXPECT_GE(ContrastRatio(text, dark.color(list ? QPalette::Button : QPalette::Base)), 3.0) << name;
        }
        return int(QDialog::Rejected);
    });
    // The application palette is global and outlives the fixture, so the light one is put back for
    // later tests.
    QApplication::setPalette(light);
}

}  // namespace
}  // namespace vantrel::testing
