#pragma once
// The two user-text dialogs: four lines on the graph (MID 0111) and four
// characters on the compact display (MID 0110).
#include <QDialog>
#include <QStringList>
#include <array>

class QCheckBox;
class QLineEdit;

namespace vantrel {

class UserPrompts;

inline constexpr int kGraphTextLines = 4;

// Whether the duration edit holds a number.
bool ValidGraphDuration(const QString& text);

class TgraphTextForm : public QDialog {
    Q_OBJECT
public:
    TgraphTextForm(UserPrompts& prompts, QWidget* parent = nullptr);

    // The lines start empty at every opening.
    void ClearLines();
    QStringList lines() const;
    QString duration() const;
    bool acknowledge() const;

private:
    std::array<QLineEdit*, kGraphTextLines> lines_{};
    QLineEdit* duration_ = nullptr;
    QCheckBox* ack_ = nullptr;
};

class TtextCompactForm : public QDialog {
    Q_OBJECT
public:
    TtextCompactForm(UserPrompts& prompts, QWidget* parent = nullptr);

    QString text() const;

private:
    QLineEdit* textCompact_ = nullptr;
};

}  // namespace vantrel
