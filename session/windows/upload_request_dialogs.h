#pragma once
// The two dialogs the "Upload" tab asks with before its requests: the
// tightening id of an old result (MID 0064, also the extra data of a generic
// data request) and the parameter set and type of a histogram (MID 0300).
// Both are application-wide: context.dialogs().Get<...>().
#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vantrel {

class UserPrompts;

// "Select Tightening id".
class ToldResForm : public QDialog {
    Q_OBJECT
public:
    ToldResForm(UserPrompts& prompts, QWidget* parent = nullptr);

    // Shows the dialog modally, with or without its revision list; true on "Ok".
    bool Ask(bool revisionShown);

    QString idText() const;
    // `id` as a number (0 when it is none).
    unsigned tighteningId() const;
    // The header revision: position in the list + 1.
    int revision() const;

private:
    UserPrompts& prompts_;
    QLineEdit* id_ = nullptr;
    QLabel* revisionLabel_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
};

// "Histogram Request".
class ThistoReqForm : public QDialog {
    Q_OBJECT
public:
    ThistoReqForm(UserPrompts& prompts, QWidget* parent = nullptr);

    // Fills `psetId` with the numbers (first one selected), then shows the
    // dialog modally; true on "Ok".
    bool Ask(const std::vector<int>& psets);

    int pset() const;       // 0 without an entry
    int typeIndex() const;  // position in `histoType`

private:
    UserPrompts& prompts_;
    QComboBox* psetId_ = nullptr;
    QComboBox* histoType_ = nullptr;
};

}  // namespace vantrel
