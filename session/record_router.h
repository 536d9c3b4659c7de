#pragma once
// Delivers the records of a session to whatever registered for their type:
// the desktop window of a subsystem, the headless client's printer, a test.
// Adding a record type needs no change here, in the engine or in the seam.
//
// Lives on the session's thread; consumers run there, in the order they
// registered. A consumer bound to a QObject is forgotten once it is destroyed.
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace vantrel {

class RecordRouter {
public:
    // consumer(const Record&) or consumer(const Record&, const QDateTime& at),
    // at being when the telegram that brought it was handled.
    template <typename Record, typename Consumer>
    void On(QObject* receiver, Consumer consumer) {
        auto call = [consumer = std::move(consumer)](const std::any& record, const QDateTime& at) {
            const Record& typed = *std::any_cast<Record>(&record);
            if constexpr (std::is_invocable_v<Consumer, const Record&, const QDateTime&>)
                consumer(typed, at);
            else
                consumer(typed);
        };
        Add(std::type_index(typeid(Record)), receiver, std::move(call));
    }

    void Deliver(const std::any& record, const QDateTime& at);

private:
    struct Route {
        bool bound = false;  // to a receiver, which may go away
        QPointer<QObject> receiver;
        std::function<void(const std::any&, const QDateTime&)> call;
    };
    void Add(std::type_index type, QObject* receiver, std::function<void(const std::any&, const QDateTime&)> call);

    std::unordered_map<std::type_index, std::vector<std::shared_ptr<const Route>>> routes_;
};

}  // namespace vantrel
