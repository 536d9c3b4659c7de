#pragma once
// The table of received MIDs: what the engine does with each and which
// application acknowledge it sends under which condition.
#include <span>
#include <string_view>

namespace vantrel {

enum class AckCondition {
    None,
    A,  // DoNotSendAck clear and RxNoAck clear
    B,  // DoNotSendAck clear
    C,  // RxNoAck clear
};

bool AckAllowed(AckCondition condition, bool doNotSendAck, bool rxNoAck);

// What the handler of a row does before the acknowledge.
enum class Handler {
    CommStartAck, CommandError, CommandAccepted,
    PsetIdList, PsetData, SelectedPset, LockAtBatchDone, MultiIdAck, MultiDataAck,
    JobIdList, JobData, JobInfo, ToolData, PairingStatus, VehicleId, TighteningResult,
    OldResult, AlarmIndication, AlarmAcknowledged, AlarmStatus, TimeReply, SyncStatus,
    SyncResult, MultiSpindleStation, MultiSpindleBolt, LineControlStarted, LineControlAlert,
    MultipleIdentifiers, ExternalInputs, IoDeviceStatus, RelayFunction, DiginFunction,
    Silent, SelectorSocket, TagData, HistogramData, VantrelDisabled, RadioToolStatus,
    TraceCurve, TracePlot, OperationOverall, OperationObject, ProgramData, ModeIdList,
    ModeData, SelectedMode, LinkAck, LinkError, KeepAlive,
};

// Who gives a row its meaning: the engine itself (link level, keep-alive,
// kept uploads), the handler its subsystem registers, or nobody yet (only its
// acknowledge goes out). A handler that needs the session itself (the link
// level and identity of the start acknowledge, a revision fallback, a drop,
// the end of the session) asks for it as a SessionStep; the engine has no
// case for its MID.
enum class RowMeaning { Engine, Subsystem, AcknowledgeOnly };
RowMeaning MeaningOf(Handler handler);

// Every row, sorted by MID.
std::span<const struct DispatchRow> DispatchRows();

enum class AckDataKind {
    None,
    Fixed,        // ackData as given
    Mid108Flag,   // one digit: 1 when ACKMID108 is ticked, else 0
};

struct DispatchRow {
    int mid;
    Handler handler;
    int ackMid;  // 0: no application acknowledge
    AckCondition condition;
    AckDataKind ackDataKind;
    std::string_view ackData;
    int pauseBeforeMs;  // the multi-spindle results wait on the engine thread first
};

// The row of a received MID, or nullptr ("Received Garbage").
const DispatchRow* FindDispatchRow(int mid);

}  // namespace vantrel
