#pragma once
// TGDataReq "Generic Data Request": which application data MID 0006 asks
// for, in which revision, with which extra data. One per session window.
#include <QDialog>
#include <optional>
#include <span>

class QComboBox;
class QLineEdit;

namespace vantrel {

class UserPrompts;

struct GenericRequestEntry {
    const char* text;
    int mid;
};

// The entries of "Selected MID/ application data, requested for:", by index.
std::span<const GenericRequestEntry> GenericRequestEntries();
// The four-digit MID written into "Requested MID:" for an entry index.
std::optional<QString> GenericRequestMidText(int index);

class TGDataReq : public QDialog {
    Q_OBJECT
public:
    // The entries whose extra data a chooser fills.
    static constexpr int kStaticPsetData = 3;
    static constexpr int kOldResult = 1;
    static constexpr int kStaticJobData = 7;
    static constexpr int kVarPsetData = 10;
    static constexpr int kVarJobData = 11;

    TGDataReq(UserPrompts& prompts, QWidget* parent = nullptr);

    int requestIndex() const;
    QString mid() const;
    int wantedRevision() const;
    int requestRevision() const;
    QString extraData() const;
    void SetExtraData(const QString& text);

private:
    void RequestMIDChange(int index);

    QComboBox* requestMid_ = nullptr;
    QLineEdit* mid_ = nullptr;
    QComboBox* wantedRevision_ = nullptr;
    QComboBox* subMidRev_ = nullptr;
    QLineEdit* extraData_ = nullptr;
};

}  // namespace vantrel
