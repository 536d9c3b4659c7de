#pragma once
// The application-wide dialogs: each exists once, created on first use, owned
// by the main window, and serves every session window.
#include <QPointer>
#include <QWidget>
#include <map>
#include <typeindex>

namespace vantrel {

class UserPrompts;

class AppDialogs {
public:
    AppDialogs(UserPrompts& prompts, QWidget* owner) : prompts_(prompts), owner_(owner) {}

    // Every dialog class takes (UserPrompts&, QWidget* parent).
    template <class Dialog>
    Dialog& Get() {
        QPointer<QWidget>& slot = dialogs_[std::type_index(typeid(Dialog))];
        if (!slot) slot = new Dialog(prompts_, owner_);
        return static_cast<Dialog&>(*slot);
    }

    // The dialog when it exists; never creates it.
    template <class Dialog>
    Dialog* Find() const {
        const auto found = dialogs_.find(std::type_index(typeid(Dialog)));
        return found == dialogs_.end() ? nullptr : static_cast<Dialog*>(found->second.data());
    }

private:
    UserPrompts& prompts_;
    QWidget* owner_;
    std::map<std::type_index, QPointer<QWidget>> dialogs_;
};

}  // namespace vantrel
