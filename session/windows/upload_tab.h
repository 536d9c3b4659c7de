#pragma once
// The "Upload" tab: requests for the controller's lists and data, each asking
// its revision or choice first, and the "View" buttons of the kept replies.
#include <QWidget>
#include <optional>
#include <string>

#include "session/windows/chooser_lists.h"
#include "session/windows/mid_rev_dialog.h"

class QGridLayout;

namespace vantrel {

class SessionContext;
class TGDataReq;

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

    SessionContext& context_;
    QGridLayout* grid_ = nullptr;
};

}  // namespace vantrel
