#pragma once
// "Mode data upload": an uploaded mode (MID 2603) with one line per bolt.
#include <QDialog>
#include <string_view>

class QLabel;
class QListWidget;

namespace vantrel {
class UserPrompts;
}

namespace vantrel::programming {

class TmodeDataF : public QDialog {
    Q_OBJECT
public:
    TmodeDataF(UserPrompts& prompts, QWidget* parent);

    // The kept MID 2603 reply: revision tag, then the data field.
    void Fill(std::string_view kept);

private:
    QLabel* modeId_ = nullptr;
    QLabel* modeName_ = nullptr;
    QLabel* boltCount_ = nullptr;
    QListWidget* lines_ = nullptr;
};

}  // namespace vantrel::programming
