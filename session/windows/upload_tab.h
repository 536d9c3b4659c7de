#pragma once
// The "Upload" tab: requests for the controller's lists and data, each asking
// its revision or choice first, and the "View" buttons of the kept replies.
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "programming/program_handlers.h"
#include "programming/upload_views.h"

#include "session/windows/chooser_lists.h"
#include "session/windows/mid_rev_dialog.h"

namespace vantrel {

class SessionContext;
class TGDataReq;

namespace programming {
class TJobDataForm;
class TpsetIdForm;
}  // namespace programming

class UploadTab : public QWidget {
    Q_OBJECT
public:
    UploadTab(SessionContext& context, QWidget* parent = nullptr);

    void toolClick();
    void psetIdClick();
    void jobIdClick();
    void resDataClick();
    void HistogramClick();
    void PsetDataClick();
    void jobDataClick();
    void TagDataClick();
    void modeIdClick();
    void modeDataClick();
    void GenericDataRequestClick();

    // "Pset/Mset Id" as the button runs it; false when its revision dialog was cancelled.
    bool RequestPsetIds();
    // The generic data request on "Var Pset Data MID 2501", the program of a
    // parameter set: the set the chooser shows is the one asked for, also
    // when the user accepts the entry it offers first. False when nothing was sent.
    bool RequestProgramData();

    // The "View" buttons' windows, over a copy of the kept reply (empty for
    // the windows that hold their data themselves).
    void OpenToolData(const std::string& kept);
    void OpenTagData(const std::string& kept);
    void OpenPsetList(const std::string& kept);
    void OpenJobList(const std::string& kept);
    void OpenModeList(const std::string& kept);
    void OpenPsetData(const std::string& kept);
    void OpenOldResult(const std::string& kept);
    void OpenHistogram(const std::string& kept);
    void OpenModeData(const std::string& kept);
    void OpenJobData(const std::string&);
    void OpenProgramPset(const std::string&);

private:
    // The session's revision dialog, titled for this request when a title is
    // given (and titled "Options" again afterwards); true on OK.
    bool AskRevision(TMIDRev::Variant variant, const QString& title = {});
    // The kept list for a chooser; without one the error box (nothing at all
    // without an engine).
    std::optional<std::string> KeptListOrError(ChooserList list, const char* missingError);
    // The generic data request dialog of this session window.
    TGDataReq& GenericRequestDialog();
    // The generic data request, opened on the entry given (else where the
    // user left it); false when nothing was sent.
    bool RunGenericDataRequest(std::optional<int> entry, bool chooserOfferWritten);
    void ViewClick(int row);
    void OnControlEnabled(const QString& name);
    void OpenList(programming::UploadList list, const std::string& kept);
    void OnJobData(const programming::JobDataUploaded& uploaded);

    SessionContext& context_;
    // One list window per kind, made on first show; children of the session window.
    std::array<QPointer<programming::TpsetIdForm>, 3> listViews_;
    QPointer<programming::TJobDataForm> jobDataView_;
    std::optional<programming::JobDataUploaded> lastJobData_;
};

}  // namespace vantrel
