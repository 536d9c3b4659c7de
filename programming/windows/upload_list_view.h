#pragma once
// "Available Psets and Msets", "Available Job", "Available Modes": an
// uploaded list of parameter-set, job or mode numbers. A session window has one
// per list; each is refilled from the kept reply whenever it is opened.
#include <QDialog>
#include <string_view>

#include "programming/upload_views.h"

class QLabel;
class QListWidget;

namespace vantrel::programming {

class TpsetIdForm : public QDialog {
    Q_OBJECT
public:
    explicit TpsetIdForm(QWidget* parent);

    // The caption, labels and entries of the kept list (revision tag, then the data field).
    void Fill(UploadList kind, std::string_view kept);

private:
    QLabel* countLabel_ = nullptr;
    QLabel* no_ = nullptr;
    QLabel* listLabel_ = nullptr;
    QLabel* psets_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace vantrel::programming
