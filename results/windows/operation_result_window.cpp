/*
 * Builds the operation result window as tabbed pages of named controls and fills them from
 * operation result records. Every control a record can address is kept in controls_ under its
 * object name, and those on the object pages are also kept in objectControls_. Updates are not
 * written at once: Stage, Apply and PaintErrorShapes collect texts, list entries, colours, unit
 * texts, marks and object lines in pending_, and Commit writes them and empties it. Show stages
 * one record over blanked object pages and leaves the commit to commit_. Render, on each showing,
 * restages the session's kept parts and commits.
 */
#include "results/windows/operation_result_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "results/windows/operation_result_session.h"
#include "results/windows/result_list_model.h"
#include "results/windows/trace_table_text.h"
#include "session/windows/accessible_names.h"
#include "session/windows/fitting_scroll_area.h"
#include "session/windows/indicator.h"
#include "session/windows/readable_colours.h"
#include "session/windows/screen_fit.h"
#include "session/windows/user_prompts.h"
#include "session/windows/whole_file.h"

namespace vantrel {
namespace {

constexpr int kLaidOutStages = 8;  // stages 5 to 8 are laid out and never filled
// Default width in pixels of each result list column.
constexpr int kListColumnWidth = 135;
constexpr int kValuePairsPerRow = 2;
constexpr int kErrorPairsPerRow = 3;
// 64 MiB; larger files are refused before they are read.
constexpr qint64 kLargestListFile = 64LL * 1024 * 1024;
// The mark colours: shapes take them as they are, and text takes them through ReadableOn.
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

// Each byte becomes one character, whatever its value.
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

struct PageCaption {
    OperationPage page;
    const char* caption;
};
// The order is the tab order, and the constructor takes static_cast<int>(page) as a tab index, so
// each OperationPage value must equal its entry's position here.
constexpr PageCaption kPages[] = {
    {OperationPage::Overall, "OverallOpRes"},
    {OperationPage::ObjectHead, "Object Result Head"},
    {OperationPage::AngleTorque, "Angle and Torque"},
    {OperationPage::CurrentSelfTapPrevail, "Current, SelfTap, Prevail and Postview"},
    {OperationPage::FourStepMultistage, "FourStep Multistage"},
    {OperationPage::Error, "Error"},
    {OperationPage::ResultList, "Result List"},
};

// The fixed fields the pages show before the entries' controls.
struct FixedControl {
    OperationPage page;
    const char* name;
    const char* caption;
    // Null for an edit; otherwise gives the entries of the control's list.
    const OperationChoices* (*choices)();
};
const OperationChoices* StatusChoices() { return &OperationStatusChoices(); }
const OperationChoices* TypeChoices() { return &OperationTypeChoices(); }
constexpr FixedControl kFixedControls[] = {
    {OperationPage::Overall, "ENumbOfMessages", "Number of messages:", nullptr},
    {OperationPage::Overall, "EMessageNumber", "Message number:", nullptr},
    {OperationPage::Overall, "EResultId", "Result id:", nullptr},
    {OperationPage::Overall, "ECycleEndTime", "Cycle end time:", nullptr},
    {OperationPage::Overall, "OverallStatus", "Overall status:", StatusChoices},
    {OperationPage::Overall, "OperationType", "Operation type:", TypeChoices},
    {OperationPage::Overall, "ENumberOfObjects", "Number of objects:", nullptr},
    {OperationPage::ObjectHead, "EObjNumbOfMessages", "Object number of messages:", nullptr},
    {OperationPage::ObjectHead, "EObjMessageNumber", "Object message number:", nullptr},
    {OperationPage::ObjectHead, "EObjIdentifier", "Object result id:", nullptr},
    {OperationPage::ObjectHead, "EObjectId", "Object id:", nullptr},
};

// The text colour and the mark property of an edit or a list.
void ShowMark(QWidget& control, Mark mark) {
    const char* name = mark == Mark::Plain ? "plain" : mark == Mark::Green ? "green" : "red";
    // Setting a palette restyles the control: not again for the mark it has.
    if (control.property(kOperationMarkProperty).toString() == QLatin1String(name)) return;
    // Plain takes the application's default text colour. Green and red are passed to ReadableOn
    // with this control's base colour.
    QPalette palette = control.palette();
    const QColor base = palette.color(QPalette::Base);
    const QColor text = mark == Mark::Plain ? QPalette().color(QPalette::Text)
                                             : ReadableOn(mark == Mark::Green ? kGreen : kRed, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    control.setPalette(palette);
    // Recording the mark is what lets the check above skip a repeat.
    control.setProperty(kOperationMarkProperty, name);
}

QComboBox* NewList(const OperationChoices& choices, QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (const std::string_view entry : choices.entries) list->addItem(Latin1(entry));
    return list;
}

// The name of a stage's control from the stage-1 name ("EMsTq1" -> "EMsTq6").
QString StageName(std::string_view firstStage, int stage) {
    QString name = Latin1(firstStage);
    // Drops exactly one trailing character, so the stage-1 name must end in a single digit.
    name.chop(1);
    return name + QString::number(stage);
}

QString FileError(const QString& path, const QString& why) { return QStringLiteral("%1: %2").arg(path, why); }

}  // namespace

THandHeldResultForm::THandHeldResultForm(OperationResultSession& session, UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), prompts_(prompts) {
    setObjectName("THandHeldResultForm");
    setWindowTitle("Variable Overall/Object Result");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("PageControl1");
    pages_->setAccessibleName("Operation result pages");
    for (const PageCaption& page : kPages) {
        QWidget* content = nullptr;
        switch (page.page) {
            case OperationPage::Overall: content = BuildOverallPage(); break;
            case OperationPage::FourStepMultistage: content = BuildStepPage(); break;
            case OperationPage::Error: content = BuildErrorPage(); break;
            case OperationPage::ResultList: content = BuildListPage(); break;
            default: content = BuildValuePage(page.page); break;
        }
        // Every page but the result list is wrapped in a FittingScrollArea; the list's table view
        // scrolls by itself.
        if (page.page != OperationPage::ResultList)
            content = new FittingScrollArea(content, QString(page.caption) + " values", nullptr);
        pages_->addTab(content, page.caption);
    }
    layout->addWidget(pages_);
    // Runs after every page exists. Each kept control is tested against each object page, found by
    // the tab that page's value indexes, and those inside one join objectControls_; controls of
    // the overall page and the result list never do.
    for (QWidget* control : controls_)
        for (const PageCaption& page : kPages)
            if (page.page != OperationPage::Overall && page.page != OperationPage::ResultList &&
                pages_->widget(static_cast<int>(page.page))->isAncestorOf(control))
                objectControls_.push_back(control);
    // Order matters: names are given once every control exists, then the blank object pages and
    // batch fields are staged, and Commit writes them, so the window starts empty.
    NameControls(this);
    ClearObjectPages();
    ResetOverallBatch();
    Commit();
}

void THandHeldResultForm::Keep(QWidget* control, std::string_view name) {
    control->setObjectName(Latin1(name));
    // A repeated name replaces the earlier control in controls_, leaving that one unreachable by
    // name.
    controls_.insert(control->objectName(), control);
}

// An unknown name gives nullptr, and each caller's qobject_cast then gives nullptr, so the update
// is skipped.
QWidget* THandHeldResultForm::Control(std::string_view name) const { return controls_.value(Latin1(name), nullptr); }

QWidget* THandHeldResultForm::BuildOverallPage() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* group = new QGroupBox("Overall Operation Result", page);
    auto* grid = new QGridLayout(group);
    int placed = 0;
    const auto add = [&](QWidget* control, const char* caption) {
        auto* label = new QLabel(caption, group);
        label->setBuddy(control);
        const int row = placed / kValuePairsPerRow;
        const int column = (placed % kValuePairsPerRow) * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(control, row, column + 1);
        ++placed;
    };
    for (const FixedControl& fixed : kFixedControls) {
        if (fixed.page != OperationPage::Overall) continue;
        QWidget* control = fixed.choices ? static_cast<QWidget*>(NewList(*fixed.choices(), group)) : new QLineEdit(group);
        Keep(control, fixed.name);
        add(control, fixed.caption);
    }
    for (const OperationPidRow& row : OperationPidRows()) {
        // Controller figure rows get no control here; the session passes them to the result
        // subscription window.
        if (row.page != OperationPage::Overall || row.controllerFigure) continue;
        QWidget* control = row.choices ? static_cast<QWidget*>(NewList(*row.choices, group)) : new QLineEdit(group);
        Keep(control, row.controls[0]);
        // The temporary string lasts until add returns, which is as long as its c_str() is used.
        add(control, std::string(row.caption).c_str());
    }
    auto* memo = new QPlainTextEdit(group);
    memo->setReadOnly(true);
    // The memo keeps at most 1000 lines, dropping the oldest.
    memo->setMaximumBlockCount(1000);
    Keep(memo, "ObjectOverallStatusList");
    auto* memoLabel = new QLabel("Objects:", group);
    memoLabel->setBuddy(memo);
    // The first row that no pair uses: placed 9 with 2 pairs a row fills rows 0 to 4, so (9 + 1) /
    // 2 puts the memo in row 5.
    const int memoRow = (placed + kValuePairsPerRow - 1) / kValuePairsPerRow;
    grid->addWidget(memoLabel, memoRow, 0, Qt::AlignTop);
    // Spans from column 1 to the last control column, 3 columns with 2 pairs a row.
    grid->addWidget(memo, memoRow, 1, 1, 2 * kValuePairsPerRow - 1);
    outer->addWidget(group);
    return page;
}

QWidget* THandHeldResultForm::BuildValuePage(OperationPage which) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int placed = 0;
    const auto add = [&](QWidget* control, std::string_view caption, std::string_view unitLabel) {
        auto* label = new QLabel(Latin1(caption), page);
        label->setBuddy(control);
        const int row = placed / kValuePairsPerRow;
        // Each pair takes three grid columns: caption, control and unit.
        const int column = (placed % kValuePairsPerRow) * 3;
        grid->addWidget(label, row, column);
        grid->addWidget(control, row, column + 1);
        if (!unitLabel.empty()) {
            auto* unit = new QLabel(page);
            // Wide enough for the unit text before any unit arrives.
            unit->setMinimumWidth(unit->fontMetrics().horizontalAdvance("ft lbf "));
            Keep(unit, unitLabel);
            unit->setAccessibleName(NameFromLabel(Latin1(caption)) + " unit");
            grid->addWidget(unit, row, column + 2);
        }
        ++placed;
    };
    for (const FixedControl& fixed : kFixedControls)
        if (fixed.page == which) {
            auto* edit = new QLineEdit(page);
            Keep(edit, fixed.name);
            add(edit, fixed.caption, {});
        }
    for (const OperationPidRow& row : OperationPidRows()) {
        // Stepped rows go to the stage table of BuildStepPage, and error word rows get no control
        // on this page.
        if (row.page != which || row.steps != StepRule::None || row.rule == OperationRule::ErrorWord) continue;
        QWidget* control = row.choices ? static_cast<QWidget*>(NewList(*row.choices, page)) : new QLineEdit(page);
        Keep(control, row.controls[0]);
        add(control, row.caption, row.unitLabels[0]);
    }
    // A stretching empty row under the last one pushes the pairs to the top.
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* THandHeldResultForm::BuildStepPage() {
    auto* page = BuildValuePage(OperationPage::FourStepMultistage);
    // BuildValuePage gives the page a QGridLayout, which this cast depends on.
    auto* grid = static_cast<QGridLayout*>(page->layout());
    // The stage table goes under the page's value pairs.
    const int firstRow = grid->rowCount();
    std::vector<const OperationPidRow*> stepRows;
    for (const OperationPidRow& row : OperationPidRows())
        if (row.page == OperationPage::FourStepMultistage && row.steps != StepRule::None) stepRows.push_back(&row);
    auto* table = new QGridLayout;
    // Row 0 holds the captions from column 1 on; column 0 holds the stage captions.
    for (std::size_t c = 0; c < stepRows.size(); ++c)
        table->addWidget(new QLabel(Latin1(stepRows[c]->caption), page), 0, static_cast<int>(c) + 1);
    for (int stage = 1; stage <= kLaidOutStages; ++stage) {
        const QString stageCaption = QStringLiteral("Stage %1").arg(stage);
        table->addWidget(new QLabel(stageCaption, page), stage, 0);
        for (std::size_t c = 0; c < stepRows.size(); ++c) {
            const OperationPidRow& row = *stepRows[c];
            // Stages past kOperationSteps are laid out disabled, under a name from StageName, and
            // are not kept, so no update can reach them. Kept stages take controls[stage - 1].
            const bool filled = stage <= kOperationSteps;
            const auto index = static_cast<std::size_t>(stage - 1);
            QWidget* control = nullptr;
            // A Shape row shows a coloured indicator for each stage rather than a text.
            if (row.rule == OperationRule::Shape) control = new Indicator(page);
            else if (row.choices) control = NewList(*row.choices, page);
            else control = new QLineEdit(page);
            control->setEnabled(filled);
            control->setAccessibleName(stageCaption + " " + Latin1(row.caption));
            if (filled) Keep(control, row.controls[index]);
            else control->setObjectName(StageName(row.controls[0], stage));
            auto* cell = new QHBoxLayout;
            // A list is read with its label: the stage it stands in.
            if (row.choices) {
                auto* label = new QLabel(QStringLiteral("S%1").arg(stage), page);
                label->setBuddy(control);
                cell->addWidget(label);
            }
            cell->addWidget(control);
            if (!row.unitLabels[0].empty()) {
                auto* unit = new QLabel(page);
                unit->setAccessibleName(stageCaption + " " + Latin1(row.caption) + " unit");
                if (filled) Keep(unit, row.unitLabels[index]);
                else unit->setObjectName(StageName(row.unitLabels[0], stage));
                cell->addWidget(unit);
            }
            table->addLayout(cell, stage, static_cast<int>(c) + 1);
        }
    }
    // One row spanning every column the value pairs use.
    grid->addLayout(table, firstRow, 0, 1, grid->columnCount());
    // The stretch goes to the row after the table, keeping the table at the top.
    grid->setRowStretch(firstRow + 1, 1);
    return page;
}

QWidget* THandHeldResultForm::BuildErrorPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int placed = 0;
    for (const ErrorShapeRow& row : ErrorShapeRows()) {
        auto* shape = new Indicator(page);
        Keep(shape, row.shape);
        auto* label = new QLabel(Latin1(row.caption), page);
        label->setBuddy(shape);
        shape->setAccessibleName(NameFromLabel(label->text()));
        // Three shape pairs a row, each pair two grid columns wide.
        const int r = placed / kErrorPairsPerRow;
        const int c = (placed % kErrorPairsPerRow) * 2;
        grid->addWidget(label, r, c);
        grid->addWidget(shape, r, c + 1);
        ++placed;
    }
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* THandHeldResultForm::BuildListPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    list_ = new QTableView(page);
    list_->setObjectName("ListOfResults");
    list_->setAccessibleName("Result list");
    // The table reads the session's list model directly, so list changes need no Commit.
    list_->setModel(&session_.listModel());
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->horizontalHeader()->setDefaultSectionSize(kListColumnWidth);
    list_->setMinimumHeight(list_->verticalHeader()->defaultSectionSize() * 8);
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    // click is a member function of this form, connected with the form as receiver.
    const auto addButton = [&](const char* name, const char* caption, void (THandHeldResultForm::*click)()) {
        auto* button = new QPushButton(caption, page);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, click);
        buttons->addWidget(button);
    };
    addButton("ClearList", "Clear list", &THandHeldResultForm::ClearListClick);
    addButton("BSaveResultList", "Save Result list", &THandHeldResultForm::BSaveResultListClick);
    addButton("BGetResultList", "Get Result list", &THandHeldResultForm::BGetResultListClick);
    buttons->addStretch();
    layout->addLayout(buttons);
    return page;
}

void THandHeldResultForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Every showing renders from the session's store, so a window that was hidden misses nothing.
    Render();
    KeepOnScreen(*this);
}

void THandHeldResultForm::ShowFirstPage() {
    // Clearing the flag means a commit already requested does not switch pages a second time.
    pending_.firstPage = false;
    pages_->setCurrentIndex(0);
}

// Edits emptied, lists at their first entry, fonts plain, shapes (the error
// shapes too: no bolt keeps another's errors) in the button face colour.
void THandHeldResultForm::ClearObjectPages() {
    // Only object page controls are reset; the overall page keeps its values until the next
    // overall record.
    for (QWidget* control : objectControls_) {
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            Stage(*edit, QString(), Mark::Plain);
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            Stage(*list, 0, Mark::Plain);
        } else if (auto* shape = qobject_cast<Indicator*>(control)) {
            pending_.colours.insert(shape, Indicator::FaceColor());
        }
    }
}

void THandHeldResultForm::ResetOverallBatch() {
    // The batch fields sit on the overall page, outside objectControls_, so an overall record
    // resets them here; a name with no control is skipped.
    for (const char* name : {"BatchSize", "BatchCounter"})
        if (auto* edit = qobject_cast<QLineEdit*>(Control(name))) Stage(*edit, QString(), Mark::Plain);
    for (const char* name : {"LOckAtBatchDone", "BatchStatus"})
        if (auto* list = qobject_cast<QComboBox*>(Control(name))) Stage(*list, 0, Mark::Plain);
}

void THandHeldResultForm::Stage(QLineEdit& edit, QString text, Mark mark) {
    // A later staging of the same control replaces the earlier one, so an update staged after
    // ClearObjectPages wins over its blank.
    pending_.texts.insert(&edit, std::move(text));
    pending_.marks.insert(&edit, mark);
}

void THandHeldResultForm::Stage(QComboBox& list, int entry, Mark mark) {
    pending_.entries.insert(&list, entry);
    pending_.marks.insert(&list, mark);
}

void THandHeldResultForm::Apply(const ControlUpdate& update) {
    QWidget* control = Control(update.control);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        Stage(*edit, TraceTableText(update.text), update.mark);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        Stage(*list, update.entry, update.mark);
    } else if (auto* shape = qobject_cast<Indicator*>(control)) {
        // Any mark but Green paints a shape red.
        pending_.colours.insert(shape, update.mark == Mark::Green ? kGreen : kRed);
    }
    // The unit label is looked up on its own, and its text is decoded as UTF-8.
    if (auto* unit = qobject_cast<QLabel*>(Control(update.unitLabel)))
        pending_.units.insert(unit, QString::fromUtf8(update.unitText));
}

void THandHeldResultForm::PaintErrorShapes(const std::array<std::optional<std::uint32_t>, 2>& words) {
    // Without either word, the shapes keep what was staged: the face colour after a blanking.
    if (!words[0] && !words[1]) return;
    for (const ErrorShapeRow& row : ErrorShapeRows()) {
        auto* shape = qobject_cast<Indicator*>(Control(row.shape));
        if (!shape) continue;
        // A shape whose bit ErrorBitSet cannot decide stays as staged.
        if (const std::optional<bool> set = ErrorBitSet(row, words)) pending_.colours.insert(shape, *set ? kRed : kGreen);
    }
    // With any error word present, the spare shape is staged red.
    if (auto* spare = qobject_cast<Indicator*>(Control(kSpareShape))) pending_.colours.insert(spare, kRed);
}

void THandHeldResultForm::Apply(const OperationResultRecord& record) {
    if (record.mid == kOperationOverallMid) {
        // Only an overall record resets the batch fields and replaces the object lines; an object
        // record leaves both as they are.
        ResetOverallBatch();
        QStringList lines;
        for (const std::string& line : record.objectLines) lines.push_back(Latin1(line));
        pending_.objectLines = std::move(lines);
    }
    for (const ControlUpdate& update : record.updates) Apply(update);
    PaintErrorShapes(record.errorWords);
}

void THandHeldResultForm::Show(const OperationResultRecord& record) {
    ClearObjectPages();
    // Each record shown while the window is open brings the first page to the front at commit.
    pending_.firstPage = true;
    Apply(record);
    commit_.Request();
}

// Overall first, then object, so the object part's updates win where both name a control.
void THandHeldResultForm::Render() {
    ClearObjectPages();
    if (session_.overall()) Apply(*session_.overall());
    if (session_.object()) Apply(*session_.object());
    Commit();
}

void THandHeldResultForm::Commit() {
    // Written in a fixed order: page, texts, list entries, shape colours, units, then marks and
    // object lines.
    if (pending_.firstPage) ShowFirstPage();
    for (auto text = pending_.texts.cbegin(); text != pending_.texts.cend(); ++text) {
        QLineEdit& edit = *text.key();
        // An unchanged text is left alone, so its cursor is not moved back.
        if (edit.text() == text.value()) continue;
        edit.setText(text.value());
        edit.setCursorPosition(0);
    }
    for (auto entry = pending_.entries.cbegin(); entry != pending_.entries.cend(); ++entry)
        entry.key()->setCurrentIndex(entry.value());
    for (auto colour = pending_.colours.cbegin(); colour != pending_.colours.cend(); ++colour)
        colour.key()->SetColor(colour.value());
    for (auto unit = pending_.units.cbegin(); unit != pending_.units.cend(); ++unit) unit.key()->setText(unit.value());
    // ShowMark itself skips a control already showing that mark.
    for (auto mark = pending_.marks.cbegin(); mark != pending_.marks.cend(); ++mark) ShowMark(*mark.key(), mark.value());
    if (pending_.objectLines) {
        auto* memo = qobject_cast<QPlainTextEdit*>(Control("ObjectOverallStatusList"));
        // The memo is rewritten only when its joined lines differ, one appended line at a time.
        if (memo && memo->toPlainText() != pending_.objectLines->join(QLatin1Char('\n'))) {
            memo->clear();
            for (const QString& line : *pending_.objectLines) memo->appendPlainText(line);
        }
    }
    // Emptied, so the next commit writes only what is staged after this one.
    pending_ = {};
}

// Clears the session's list model; the table shows the change through the model.
void THandHeldResultForm::ClearListClick() { session_.listModel().ClearList(); }

// The list in the tab-separated form it is read back from; as comma-separated
// values for a spreadsheet when the name ends in .csv.
void THandHeldResultForm::BSaveResultListClick() {
    const QString path = prompts_.SaveFileName(this, "Save Result list", QString(),
                                               "Text files (*.txt);;Xcel file (*.xls);;CSV file (*.csv);;Any file (*.*)",
                                               "txt");
    if (path.isEmpty()) return;
    const ResultList& list = session_.listModel().list();
    // The suffix is compared ignoring case, so list.CSV also gets comma-separated values; the .xls
    // choice writes the tab-separated form.
    const bool csv = QFileInfo(path).suffix().compare("csv", Qt::CaseInsensitive) == 0;
    const std::string text = csv ? list.CsvText() : list.SavedText();
    QString error;
    if (!WriteWholeFile(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error))
        prompts_.ErrorBox(this, FileError(path, error));
}

void THandHeldResultForm::BGetResultListClick() {
    const QString path =
        prompts_.OpenFileName(this, "Get Result list", QString(), "Text files (*.txt);;Any file (*.*)");
    if (path.isEmpty()) return;
    // QFileInfo gives 0 for a missing file, which passes here and is left to ReadWholeFile.
    if (QFileInfo(path).size() > kLargestListFile) {
        prompts_.ErrorBox(this, FileError(path, "The file is too large for a result list"));
        return;
    }
    QString error;
    const std::optional<QByteArray> bytes = ReadWholeFile(path, &error);
    if (!bytes) {
        prompts_.ErrorBox(this, FileError(path, error));
        return;
    }
    // Load answers with a refusal text, or with nothing when the list took the file.
    if (const std::optional<std::string> refused =
            session_.listModel().Load(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()))))
        prompts_.ErrorBox(this, FileError(path, QString::fromStdString(*refused)));
}

}  // namespace vantrel
