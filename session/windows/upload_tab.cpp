/*
 * Builds the "Upload" tab from two parallel tables, one of request buttons and one of "View"
 * buttons, laid out in blocks of six rows. A request handler first asks for a revision or a choice
 * through a shared dialog, then hands a request name, its fields and a revision to context_.Send.
 * A view handler copies the reply the engine has kept and opens the matching window on that copy.
 * Every button starts disabled and is enabled by name when the session emits controlEnabled. Job
 * data arrives by a separate path: the session records push it here, and it is kept for the Job
 * Data window.
 */
#include "session/windows/upload_tab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "monitors/tag_text.h"
#include "monitors/tool_data.h"
#include "monitors/windows/tag_data_window.h"
#include "monitors/windows/tool_data_window.h"
#include "protocol/comm_thread.h"
#include "protocol/kept_copies.h"
#include "programming/windows/job_data_window.h"
#include "programming/windows/mode_data_view.h"
#include "programming/windows/program_pset.h"
#include "programming/windows/pset_data_view.h"
#include "programming/windows/upload_list_view.h"
#include "results/windows/histogram_window.h"
#include "results/windows/old_result_window.h"
#include "session/session_controller.h"
#include "session/windows/accessible_names.h"
#include "session/windows/app_dialogs.h"
#include "session/windows/choosers.h"
#include "session/windows/flow_layout.h"
#include "session/windows/generic_data_request_dialog.h"
#include "session/windows/session_context.h"
#include "session/windows/upload_request_dialogs.h"
#include "session/windows/user_prompts.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

// Each entry gives the object name, which OnControlEnabled also looks up, the caption, the tooltip
// and the member function the button calls.
struct RequestButton {
    const char* name;
    const char* caption;
    const char* hint;
    void (UploadTab::*handler)();
};

// The index in this table is the row; rows 0 to 5 form the first block and rows 6 to 10 the
// second.
constexpr std::array kRequests{
    RequestButton{"tool", "Tool Data", "MID 0040 Tool data upload request", &UploadTab::toolClick},
    RequestButton{"psetId", "Pset/Mset Id", "MID 0010 Parameter set ID upload request", &UploadTab::psetIdClick},
    RequestButton{"jobId", "Job Id", "MID 0030 Job ID upload request", &UploadTab::jobIdClick},
    RequestButton{"resData", "Old Result", "MID 0064 Old tightening result upload request", &UploadTab::resDataClick},
    RequestButton{"Histogram", "Histogram", "MID 0300 Histogram upload request", &UploadTab::HistogramClick},
    RequestButton{"PsetData", "Pset Data", "MID 0012 Parameter set data upload request", &UploadTab::PsetDataClick},
    RequestButton{"jobData", "Job Data", "MID 0032 Job data upload request", &UploadTab::jobDataClick},
    RequestButton{"TagData", "Tag Data", "MID 0260 Tool tag ID request", &UploadTab::TagDataClick},
    RequestButton{"modeId", "Mode Id", "MID 2600 Mode ID Upload request", &UploadTab::modeIdClick},
    RequestButton{"modeData", "Mode Data", "MID 0012 Parameter set data upload request", &UploadTab::modeDataClick},
    RequestButton{"GenericDataRequest", "Generic Data Request", "", &UploadTab::GenericDataRequestClick},
};

// Opens a view over a copy of the kept reply.
using ViewOpener = void (UploadTab::*)(const std::string& kept);

// The "View" button beside each request (by row): it shows the kept reply in
// its window, or the error when nothing was kept. A row without an opener
// waits for its window and is not put on the tab.
struct ViewButton {
    const char* name;
    KeptKind kind;  // KeptKind::Count: the window holds its data itself
    const char* missingError;
    ViewOpener open;
    bool needsEngine = false;  // without an engine the button does nothing
};

// Each entry sits at the same index as its request in kRequests. Only the tool and tag views need
// an engine; the others show their error box when nothing is kept.
constexpr std::array kViews{
    ViewButton{"tview", KeptKind::ToolData, "Tool Data not present", &UploadTab::OpenToolData, true},
    ViewButton{"pview", KeptKind::PsetIdList, "Pset Id not present", &UploadTab::OpenPsetList},
    ViewButton{"jview", KeptKind::JobIdList, "Job Id not present", &UploadTab::OpenJobList},
    ViewButton{"rview", KeptKind::OldResult, "Old Result Data not present", &UploadTab::OpenOldResult},
    ViewButton{"hview", KeptKind::HistogramData, "Histogram not available", &UploadTab::OpenHistogram},
    ViewButton{"PsetDataView", KeptKind::PsetData, "Pset Data not present", &UploadTab::OpenPsetData},
    ViewButton{"JobDataView", KeptKind::Count, "", &UploadTab::OpenJobData},
    ViewButton{"Tagview", KeptKind::TagData, "Tag Data not present", &UploadTab::OpenTagData, true},
    ViewButton{"modeview", KeptKind::ModeIdList, "Mode Id not present", &UploadTab::OpenModeList},
    ViewButton{"modeDataView", KeptKind::ModeData, "Mode data not present", &UploadTab::OpenModeData},
    ViewButton{"prpsetdataview", KeptKind::Count, "", &UploadTab::OpenProgramPset},
};
// ViewClick looks up kViews with the request row, so the two tables must stay the same length and
// in the same order.
static_assert(kViews.size() == kRequests.size(), "one view slot beside each request row");

// Index 10 is the last entry of both tables.
constexpr int kProgramPsetViewRow = 10;  // prpsetdataview sits beside the generic request

constexpr int kButtonWidth = 150;
// The tab's blocks of rows, each a request and its view.
constexpr std::size_t kRowsPerBlock = 6;
constexpr int kBlockSpacing = 16;

// Turns numbers into text fields for Send, e.g. 5 becomes "5".
std::string Number(int value) { return std::to_string(value); }

// A fixed size with a minimum width of 150 keeps the columns of every block lined up.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumWidth(kButtonWidth);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!hint.isEmpty()) button->setToolTip(hint);
    // Buttons stay disabled until OnControlEnabled receives their object name.
    button->setEnabled(false);
    return button;
}

}  // namespace

UploadTab::UploadTab(SessionContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Upload", this);
    // Two blocks of requests, each with its views beside it: side by side on a
    // wide tab, one above the other on a narrow one (the window is low).
    auto* blocks = new FlowLayout(group, FlowRules{kBlockSpacing, 2, false});
    QWidget* block = nullptr;
    QGridLayout* grid = nullptr;
    for (std::size_t row = 0; row < kRequests.size(); ++row) {
        // A new block starts every six rows: rows 0 to 5 go into the first, rows 6 to 10 into the
        // second.
        if (row % kRowsPerBlock == 0) {
            block = new QWidget(group);
            grid = new QGridLayout(block);
            grid->setContentsMargins(0, 0, 0, 0);
            blocks->addWidget(block);
        }
        // Row 8, for example, lands in grid row 2 of the second block.
        const int gridRow = static_cast<int>(row % kRowsPerBlock);
        const RequestButton& request = kRequests[row];
        QPushButton* button = MakeButton(block, request.name, request.caption, request.hint);
        grid->addWidget(button, gridRow, 0);
        connect(button, &QPushButton::clicked, this, request.handler);

        const ViewButton& view = kViews[row];
        if (!view.open) continue;
        const QString caption = row == kProgramPsetViewRow ? "ViewDownLoad Program Pset Data" : "View";
        QPushButton* viewButton = MakeButton(block, view.name, caption, {});
        // Every "View" says which upload it shows.
        if (row != kProgramPsetViewRow) viewButton->setAccessibleName(QualifiedName(request.caption, caption));
        grid->addWidget(viewButton, gridRow, 1);
        // The row is captured by value, so each view button passes its own index.
        connect(viewButton, &QPushButton::clicked, this, [this, row] { ViewClick(static_cast<int>(row)); });
    }
    layout->addWidget(group);
    layout->addStretch();
    // The name carried by controlEnabled is an object name from one of the two tables, so request
    // and view buttons are switched on one at a time.
    connect(&context_.session(), &SessionController::controlEnabled, this, &UploadTab::OnControlEnabled);
    // Every job data upload passes through OnJobData, which keeps it for the Job Data window.
    context_.session().records().On<programming::JobDataUploaded>(
        this, [this](const programming::JobDataUploaded& uploaded) { OnJobData(uploaded); });
}

// All requests share one TMIDRev; resetting the title to "Options" afterwards keeps one request's
// title from showing on the next untitled ask.
bool UploadTab::AskRevision(TMIDRev::Variant variant, const QString& title) {
    TMIDRev& revision = context_.midRevision();
    if (!title.isEmpty()) revision.setWindowTitle(title);
    const bool accepted = revision.Ask(variant);
    if (!title.isEmpty()) revision.setWindowTitle("Options");
    return accepted;
}

std::optional<std::string> UploadTab::KeptListOrError(ChooserList list, const char* missingError) {
    // Without an engine this returns quietly, with no error box.
    if (!context_.engine()) return std::nullopt;
    std::optional<std::string> kept = KeptChooserList(context_, list);
    if (!kept) context_.prompts().ErrorBox(context_.window(), missingError);
    return kept;
}

TGDataReq& UploadTab::GenericRequestDialog() {
    QWidget* window = context_.window();
    // Only direct children of the session window are searched; when none is found, a new dialog is
    // parented to that window, so the same dialog and its entries are reused after that.
    if (auto* found = window->findChild<TGDataReq*>(QString(), Qt::FindDirectChildrenOnly)) return *found;
    return *new TGDataReq(context_.prompts(), window);
}

void UploadTab::toolClick() {
    if (!AskRevision(TMIDRev::Variant::WithoutNoAck)) return;
    context_.Send("tool-data-upload", {}, context_.midRevision().revision());
}

void UploadTab::psetIdClick() { RequestPsetIds(); }

bool UploadTab::RequestPsetIds() {
    if (!AskRevision(TMIDRev::Variant::WithNoAck, "Select revision of Pset ID")) return false;
    context_.Send("pset-id-upload", {}, context_.midRevision().revision(), context_.midRevision().noAck());
    return true;
}

void UploadTab::jobIdClick() {
    if (!AskRevision(TMIDRev::Variant::WithoutNoAck, "Select revision of Job ID")) return;
    context_.Send("job-id-upload", {}, context_.midRevision().revision());
}

void UploadTab::resDataClick() {
    ToldResForm& form = context_.dialogs().Get<ToldResForm>();
    if (!form.Ask(true)) return;
    // An id that is not a number is sent as "0".
    context_.Send("old-result-upload", {std::to_string(form.tighteningId())}, form.revision());
}

void UploadTab::HistogramClick() {
    const auto kept = KeptListOrError(ChooserList::PsetIds, "Pset Id not present. Upload Pset Id before reset");
    if (!kept) return;
    ThistoReqForm& form = context_.dialogs().Get<ThistoReqForm>();
    // The set choices are the numbers from the kept Pset Id list, so that list has to be uploaded
    // first.
    if (!form.Ask(ChooserNumbers(*kept, ChooserList::PsetIds))) return;
    // This call passes no revision.
    context_.Send("histogram-upload", {Number(form.pset()), Number(form.typeIndex())});
}

void UploadTab::PsetDataClick() {
    const auto kept = KeptListOrError(ChooserList::PsetIds, "Pset Id not present. Upload Pset Id before select");
    if (!kept) return;
    TpsetForm& form = context_.dialogs().Get<TpsetForm>();
    // TpsetForm is one shared instance; the mode picks what it offers, and it supplies the set,
    // the batch size and the revision.
    if (!form.Choose(TpsetForm::Mode::PsetData, *kept)) return;
    context_.Send("pset-data-upload", {Number(form.chosen()), Number(form.batchSize())}, form.revision());
}

void UploadTab::jobDataClick() {
    const auto kept = KeptListOrError(ChooserList::JobIds, "Job Id not present. Upload Job Id before select");
    if (!kept) return;
    TpsetForm& form = context_.dialogs().Get<TpsetForm>();
    if (!form.Choose(TpsetForm::Mode::Job, *kept)) return;
    context_.Send("job-data-upload", {Number(form.chosen())}, form.revision());
}

void UploadTab::TagDataClick() {
    if (!AskRevision(TMIDRev::Variant::WithoutNoAck)) return;
    context_.Send("tool-tag-upload", {}, context_.midRevision().revision());
}

void UploadTab::modeIdClick() {
    if (!AskRevision(TMIDRev::Variant::WithNoAck, "Select revision of Mode ID")) return;
    context_.Send("mode-id-upload", {}, context_.midRevision().revision(), context_.midRevision().noAck());
}

void UploadTab::modeDataClick() {
    const auto kept = KeptListOrError(ChooserList::ModeIds, "Mode Id not present. Upload Mode Id before select");
    if (!kept) return;
    TpsetForm& form = context_.dialogs().Get<TpsetForm>();
    if (!form.Choose(TpsetForm::Mode::ModeData, *kept)) return;
    context_.Send("mode-data-upload", {Number(form.chosen())}, form.revision());
}

void UploadTab::GenericDataRequestClick() { RunGenericDataRequest(std::nullopt, false); }

bool UploadTab::RequestProgramData() { return RunGenericDataRequest(TGDataReq::kVarPsetData, true); }

// The dialog is run twice: first to pick the entry, then, after a chooser or the old-result dialog
// has filled in the extra data, a second time to confirm. The engine is checked again before
// sending because it may have gone away during the modal steps.
bool UploadTab::RunGenericDataRequest(std::optional<int> entry, bool chooserOfferWritten) {
    if (!context_.engine()) return false;
    TGDataReq& dialog = GenericRequestDialog();
    dialog.setWindowTitle("Generic Data Request");
    if (entry) {
        // The entry is only preselected when a combo named "RequestMID" exists in the dialog.
        if (auto* requested = dialog.findChild<QComboBox*>("RequestMID")) requested->setCurrentIndex(*entry);
    }
    UserPrompts& prompts = context_.prompts();
    dialog.setResult(QDialog::Rejected);
    if (prompts.ExecDialog(&dialog) != QDialog::Accepted) return false;

    const int index = dialog.requestIndex();
    const auto entries = GenericRequestEntries();
    // An index outside the entry list, such as -1, leaves the requested text empty.
    const QString requested =
        index >= 0 && static_cast<std::size_t>(index) < entries.size() ? entries[index].text : QString();
    // The choosers write the extra data through this target and read the requested entry's text
    // from the copy captured here.
    const ExtraDataTarget target{[&dialog](const QString& text) { dialog.SetExtraData(text); },
                                 [requested] { return requested; }};
    // Variable and static pset data both use the Pset Id chooser.
    if (index == TGDataReq::kVarPsetData || index == TGDataReq::kStaticPsetData) {
        const auto kept = KeptListOrError(ChooserList::PsetIds, "Pset Id not present. Upload Pset Id before select");
        if (!kept) return false;
        // The chooser writes only what the user selects: the entry it offers
        // first is written beforehand, so that accepting it asks for that set.
        const std::vector<std::string> offered = GenericChooserEntries(*kept, ChooserList::PsetIds);
        if (chooserOfferWritten && !offered.empty())
            target.write(QString::fromStdString(
                GenPsetExtraData(GenPsetMode::GenericDataRequest, requested.toStdString(), offered.front())));
        if (!TgenPsetSelection::Of(context_).Choose(*kept, TgenPsetSelection::Mode::GenericDataRequest, target))
            return false;
    } else if (index == TGDataReq::kVarJobData || index == TGDataReq::kStaticJobData) {
        const auto kept = KeptListOrError(ChooserList::JobIds, "Job Id not present. Upload Job Id before select");
        if (!kept) return false;
        if (!TgenJobSelection::Of(context_).Choose(*kept, target)) return false;
    } else if (index == TGDataReq::kOldResult) {
        ToldResForm& oldResult = context_.dialogs().Get<ToldResForm>();
        if (!oldResult.Ask(false)) return false;
        dialog.SetExtraData(oldResult.idText());
    }

    // The second run opens with the extra data filled in and must be accepted again.
    dialog.setResult(QDialog::Rejected);
    if (prompts.ExecDialog(&dialog) != QDialog::Accepted || !context_.engine()) return false;
    // The fields are the MID, the wanted revision and the extra data; the header revision is
    // passed separately.
    context_.Send("generic-data-request",
                  {dialog.mid().toStdString(), Number(dialog.wantedRevision()), dialog.extraData().toStdString()},
                  dialog.requestRevision());
    return true;
}

void UploadTab::ViewClick(int row) {
    const ViewButton& view = kViews[static_cast<std::size_t>(row)];
    if (!view.open) return;
    // KeptKind::Count marks the windows that hold their own data, so they open with an empty
    // string.
    if (view.kind == KeptKind::Count) {
        (this->*view.open)({});
        return;
    }
    // The kept replies end with the engine: a view still enabled after a
    // disconnect has nothing to show.
    commThread* engine = context_.engine();
    if (!engine && view.needsEngine) return;
    // Without an engine, a view that does not need one gets no copy and shows its missing-data
    // error.
    const std::optional<std::string> kept = engine ? engine->kept().Get(view.kind) : std::nullopt;
    if (!kept) {
        context_.prompts().ErrorBox(context_.window(), view.missingError);
        return;
    }
    (this->*view.open)(*kept);
}

// Decoded from the copy taken above, so a reply arriving meanwhile does not change what is shown.
void UploadTab::OpenToolData(const std::string& kept) {
    TtoolForm& form = context_.dialogs().Get<TtoolForm>();
    form.Fill(DecodeToolData(kept));
    context_.prompts().ExecDialog(&form);
}

void UploadTab::OpenTagData(const std::string& kept) {
    TtagForm& form = context_.dialogs().Get<TtagForm>();
    form.Fill(QString::fromStdString(KeptTagIdText(kept)));
    context_.prompts().ExecDialog(&form);
}

void UploadTab::OpenList(programming::UploadList list, const std::string& kept) {
    // There is one slot per UploadList value; the QPointer becomes null if the window is deleted,
    // so the window is made again on the next opening.
    QPointer<programming::TpsetIdForm>& view = listViews_[static_cast<std::size_t>(list)];
    if (!view) view = new programming::TpsetIdForm(context_.window());
    view->Fill(list, kept);
    context_.prompts().ExecDialog(view);
}

void UploadTab::OpenPsetList(const std::string& kept) { OpenList(programming::UploadList::PsetIds, kept); }
void UploadTab::OpenJobList(const std::string& kept) { OpenList(programming::UploadList::JobIds, kept); }
void UploadTab::OpenModeList(const std::string& kept) { OpenList(programming::UploadList::ModeIds, kept); }

void UploadTab::OpenPsetData(const std::string& kept) {
    auto& view = context_.dialogs().Get<programming::TPsetDataForm>();
    view.Fill(kept);
    context_.prompts().ExecDialog(&view);
}

void UploadTab::OpenOldResult(const std::string& kept) {
    auto& view = context_.dialogs().Get<TresultForm>();
    view.Fill(kept);
    context_.prompts().ExecDialog(&view);
}

// Drawn with the set's tolerance band when the session kept that set's data.
void UploadTab::OpenHistogram(const std::string& kept) {
    commThread* engine = context_.engine();
    // The set data is read anew on every opening, so a later Pset Data upload changes the band the
    // next time.
    const std::optional<std::string> setData = engine ? engine->kept().Get(KeptKind::PsetData) : std::nullopt;
    auto& view = context_.dialogs().Get<ThistogramForm>();
    view.Fill(kept, setData ? KeptSetLimits(DecodeHistogram(kept), *setData) : std::nullopt);
    context_.prompts().ExecDialog(&view);
}

void UploadTab::OpenModeData(const std::string& kept) {
    auto& view = context_.dialogs().Get<programming::TmodeDataF>();
    view.Fill(kept);
    context_.prompts().ExecDialog(&view);
}

// Made on first show from the last job data of the session; refilled while it
// is open whenever another one arrives.
void UploadTab::OpenJobData(const std::string&) {
    if (!jobDataView_) jobDataView_ = new programming::TJobDataForm(context_.window());
    // Before any job data has arrived, the window is shown without being filled.
    if (lastJobData_) jobDataView_->Fill(lastJobData_->revision, lastJobData_->data);
    // The window is not run modally here, so OnJobData can refill it while it stays open.
    ShowInFront(*jobDataView_);
}

void UploadTab::OnJobData(const programming::JobDataUploaded& uploaded) {
    // The data is always stored; a hidden window gets it the next time OpenJobData runs.
    lastJobData_ = uploaded;
    if (jobDataView_ && jobDataView_->isVisible()) jobDataView_->Fill(uploaded.revision, uploaded.data);
}

// The program window in its full configuration; its sends are MID 2500.
void UploadTab::OpenProgramPset(const std::string&) {
    if (!context_.engine()) return;
    // When the session window has no program window, nothing opens.
    programming::ProgramPset* program = programming::ProgramPset::Of(*context_.window());
    if (!program) return;
    const std::optional<programming::ProgramSend> send =
        program->Open(programming::TDownLoadPrPset::Configuration::Full);
    // Something is sent only when Open returns a send.
    if (send) context_.Send("program-data-download", {send->downloadText});
}

void UploadTab::OnControlEnabled(const QString& name) {
    // findChild searches recursively, so buttons inside the blocks are found; unknown names are
    // ignored.
    if (auto* button = findChild<QPushButton*>(name)) button->setEnabled(true);
}

}  // namespace vantrel
